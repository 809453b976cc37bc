#pragma once
// Mail over SMTP with STARTTLS, one worker thread per message, so a send never blocks a frame.
//
//   engine::SmtpClient client;
//   client.Send(settings, message, [](const engine::SmtpResult& result) { ... });  // on the worker thread
//   client.Shutdown(2.0);   // at quit: running sends get that long, then they are aborted
//
// The link always upgrades with STARTTLS (no plain fallback) and checks the server's certificate and
// host name. The message is composed here: typed text never reaches a header; the body goes as a
// quoted-printable UTF-8 part and attachments as base64, so any line, even "." alone, arrives unchanged.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace engine {

struct SmtpAttachment {
    std::string fileName;  // reduced to safe characters in the header
    std::vector<std::uint8_t> bytes;
};

struct SmtpMessage {
    std::string from;  // plain addresses ("name@host"), checked before sending
    std::string to;
    std::string subject;
    std::string body;  // UTF-8
    std::vector<SmtpAttachment> attachments;
};

struct SmtpSettings {
    std::string host;
    int port = 587;
    std::string user;
    std::string password;  // never logged, never written anywhere
    std::string caFile;    // tests: a certificate authority of their own; empty uses the system's
    long connectTimeoutSeconds = 15;
    long timeoutSeconds = 60;
};

struct SmtpResult {
    bool ok = false;
    std::string error;  // empty on success; never holds the password
};

class SmtpClient {
public:
    using Handler = std::function<void(const SmtpResult&)>;

    SmtpClient() = default;
    ~SmtpClient();  // aborts what still runs and waits for the workers
    SmtpClient(const SmtpClient&) = delete;
    SmtpClient& operator=(const SmtpClient&) = delete;

    // Starts the send on a worker thread and returns at once. `onDone` runs on that worker thread once
    // the transfer has ended, successfully, failed or aborted. False (and no call) when the message is
    // refused before any transfer: an address that is not a plain address, or no host.
    bool Send(const SmtpSettings& settings, SmtpMessage message, Handler onDone, std::string* refusal = nullptr);

    // Sends still running.
    std::size_t Running() const;
    // Waits at most `seconds` for the running sends, then aborts the rest and waits for their workers
    // (an aborted transfer stops within a moment). Nothing is running afterwards.
    void Shutdown(double seconds);
    // Waits at most `seconds` for the running sends; true when none is left.
    bool WaitIdle(double seconds);

    // The message as it goes on the wire, CR LF line ends. `date` is an RFC 5322 date, `messageId` the
    // part before "@" of the Message-ID.
    static std::string Compose(const SmtpMessage& message, std::string_view date, std::string_view messageId);
    static std::string QuotedPrintable(std::string_view text);
    static std::string Base64(const std::uint8_t* data, std::size_t size, std::size_t lineLength = 76);
    static std::string Base64(std::string_view text, std::size_t lineLength = 76) {
        return Base64(reinterpret_cast<const std::uint8_t*>(text.data()), text.size(), lineLength);
    }
    // A header's text: ASCII without line breaks as it is, anything else as one UTF-8 encoded word.
    static std::string HeaderText(std::string_view text);
    // A plain address: one "@", no blank, control character, "<", ">", "," or quote.
    static bool ValidAddress(std::string_view address);
    // The current time as an RFC 5322 date (UTC).
    static std::string DateNow();

private:
    struct Transfer {
        std::thread worker;
        std::atomic<bool> abort{false};
        bool done = false;
    };
    void Finished(Transfer* transfer);

    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::list<std::unique_ptr<Transfer>> transfers_;
};

}  // namespace engine
