/*
 * Attachment texts are read in path order before the message is moved from, so their indexes match
 * its attachments.
 */
#include "platform/MailRecorder.h"

#include "engine/FileSystem.h"

namespace platform {

void MailRecorder::Send(MailMessage message) {
    Sent sent;
    for (const auto& path : message.attachments) sent.attachmentTexts.push_back(engine::FileSystem::ReadText(path).value_or(""));
    sent.message = std::move(message);
    sent_.push_back(std::move(sent));
}

}  // namespace platform
