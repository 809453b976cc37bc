#pragma once
// The mail service's test double: keeps every message with the attachments' content at the moment of
// sending, and sends nothing.
#include <string>
#include <vector>

#include "platform/Mail.h"

namespace platform {

class MailRecorder : public Mail {
public:
    struct Sent {
        MailMessage message;
        std::vector<std::string> attachmentTexts;  // empty text for a file that could not be read
    };

    void Send(MailMessage message) override;
    void Shutdown(double seconds) override { shutdownSeconds.push_back(seconds); }

    const std::vector<Sent>& sent() const { return sent_; }
    void Clear() { sent_.clear(); }
    std::vector<double> shutdownSeconds;

private:
    std::vector<Sent> sent_;
};

}  // namespace platform
