#pragma once
// The mail service: SMTP with STARTTLS on port 587 through engine::SmtpClient, on a worker thread. A mail
// that cannot go (no complete account, a refused or failed send, a send cut off at quit) is kept as one
// .eml file in the data folder's "outbox/", so nothing typed is lost; nothing is resent.
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>

#include "engine/SmtpClient.h"
#include "platform/Mail.h"

namespace platform {

class SmtpMail : public Mail {
public:
    struct Account {
        std::string host;
        int port = 587;
        std::string user;      // the sender's address and login
        std::string password;  // never logged, never written
        std::string to;
        std::string caFile;    // tests only: their own certificate authority
        bool Complete() const { return !host.empty() && !user.empty() && !password.empty() && !to.empty(); }
        static Account FromBuildSettings();
    };

    SmtpMail() = default;  // the build settings' account, read at the first send
    explicit SmtpMail(Account account) : account_(std::move(account)) {}
    ~SmtpMail() override;

    void Send(MailMessage message) override;
    void Shutdown(double seconds) override;
    // Waits at most `seconds` for the sends still running; true when none is left (tests, tools).
    bool WaitIdle(double seconds) { return client_.WaitIdle(seconds); }

    static std::filesystem::path OutboxFolder();

private:
    // Writes the composed message to the outbox; the file's name, or empty when it could not be written.
    static std::string KeepInOutbox(const engine::SmtpMessage& message, const std::filesystem::path& folder, const std::string& stamp,
                                    const std::string& date);

    std::optional<Account> account_;
    engine::SmtpClient client_;
};

}  // namespace platform
