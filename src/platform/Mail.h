#pragma once
// Mail to the game's makers (feedback, tester reports). The game sends through Mail::Instance(); the
// local service (SmtpMail) is installed by default and tests install a MailRecorder.
#include <filesystem>
#include <string>
#include <vector>

namespace platform {

struct MailMessage {
    std::string subject;
    std::string body;                                // UTF-8, any text
    std::vector<std::filesystem::path> attachments;  // files, read when the mail is sent
};

class Mail {
public:
    virtual ~Mail() = default;

    // Hands the message over and returns at once; the outcome is not reported.
    virtual void Send(MailMessage message) = 0;
    // At quit: sends still running get `seconds`, then they are kept in the outbox.
    virtual void Shutdown(double seconds) { (void)seconds; }

    // The service in use; never null. SetInstance(nullptr) restores the local one.
    static Mail& Instance();
    static void SetInstance(Mail* service);
};

}  // namespace platform
