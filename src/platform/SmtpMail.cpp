/*
 * Turns a MailMessage into an SMTP message and either hands it to the client or writes it to the
 * outbox. Send gathers everything the background send will need before it starts: account,
 * attachment bytes, folder, time stamp. One `keep` function serves the three ways a mail can fail
 * to go: an incomplete account, a send refused at the start and a send that ends in an error.
 */
#include "platform/SmtpMail.h"

#include <atomic>
#include <cstdio>

#include "engine/Device.h"
#include "engine/FileSystem.h"
#include "engine/Log.h"
#include "platform/BuildSettings.h"

namespace platform {

// Port and caFile are not read from the settings and keep their defaults, 587 and empty.
SmtpMail::Account SmtpMail::Account::FromBuildSettings() {
    const auto& settings = BuildSettings::Get();
    Account account;
    account.host = settings.smtpHost;
    account.user = settings.smtpUser;
    account.password = settings.smtpPassword;
    account.to = settings.smtpTo;
    return account;
}

// Ends the client with no waiting time while the members still exist.
SmtpMail::~SmtpMail() { Shutdown(0.0); }

std::filesystem::path SmtpMail::OutboxFolder() { return engine::FileSystem::DataFolder() / "outbox"; }

// Static and fed only by its arguments, because it can run from the send's callback, which holds
// no pointer to this object.
std::string SmtpMail::KeepInOutbox(const engine::SmtpMessage& message, const std::filesystem::path& folder, const std::string& stamp,
                                   const std::string& date) {
    // Shared by all instances and atomic, so two mails kept in the same second take different
    // numbers.
    static std::atomic<unsigned> counter{0};
    std::string name;
    // The counter starts again with each run, so a file from an earlier run may hold the name; the
    // next number is tried then, up to 1000 times.
    for (int attempt = 0; attempt < 1000 && name.empty(); ++attempt) {
        const std::string candidate = "mail-" + stamp + "-" + std::to_string(++counter) + ".eml";
        if (!engine::FileSystem::Exists(folder / candidate)) name = candidate;
    }
    if (name.empty()) return {};
    // The error is not read here: a folder that could not be made shows up as a failed write
    // below, and so as an empty name.
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    // The name without its four characters ".eml" also serves as the id given to Compose.
    const auto id = name.substr(0, name.size() - 4);
    if (!engine::FileSystem::WriteAtomic(folder / name, engine::SmtpClient::Compose(message, date, id))) return {};
    return name;
}

void SmtpMail::Send(MailMessage message) {
    // Read once and then kept, so later changes to the build settings do not reach this object.
    if (!account_) account_ = Account::FromBuildSettings();
    engine::SmtpMessage mail;
    mail.from = engine::SmtpClient::ValidAddress(account_->user) ? account_->user : std::string("pocket-foundry@localhost");
    mail.to = engine::SmtpClient::ValidAddress(account_->to) ? account_->to : std::string("makers@localhost");
    mail.subject = std::move(message.subject);
    mail.body = std::move(message.body);
    for (const auto& path : message.attachments) {
        // An unreadable attachment is logged and left out; the rest of the mail still goes.
        auto bytes = engine::FileSystem::ReadBytes(path);
        if (!bytes) {
            engine::Log::Warning("Mail attachment missing: " + path.filename().string());
            continue;
        }
        mail.attachments.push_back({path.filename().string(), std::move(*bytes)});
    }
    // Decided here: the data folder and the clock are the main thread's business.
    const auto outbox = OutboxFolder();
    const auto now = engine::Device::UtcNow();
    // The stamp takes 15 characters: eight for the date, a dash and six for the time.
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "%04d%02d%02d-%02d%02d%02d", now.year, now.month, now.day, now.hour, now.minute, now.second);
    // Everything is captured by value, since the function can outlive this call. The date is taken
    // now, so a mail kept later still carries the time it was sent.
    auto keep = [outbox, stamp = std::string(stamp), date = engine::SmtpClient::DateNow()](const engine::SmtpMessage& kept,
                                                                                          const std::string& why) {
        const auto name = KeepInOutbox(kept, outbox, stamp, date);
        if (name.empty()) engine::Log::Error("Mail not sent (" + why + ") and the outbox could not be written");
        else engine::Log::Warning("Mail not sent (" + why + "): kept in outbox/" + name);
    };
    if (!account_->Complete()) {
        keep(mail, "no mail settings");
        return;
    }
    engine::SmtpSettings settings;
    settings.host = account_->host;
    settings.port = account_->port;
    settings.user = account_->user;
    settings.password = account_->password;
    settings.caFile = account_->caFile;
    std::string refusal;
    // Made before `mail` is moved away: both the callback and the refusal path below need the
    // content again.
    auto copy = std::make_shared<engine::SmtpMessage>(mail);
    const bool started = client_.Send(settings, std::move(mail), [copy, keep](const engine::SmtpResult& result) {
        if (result.ok) engine::Log::Info("Mail sent: " + copy->subject);
        else keep(*copy, result.error);
    }, &refusal);
    // A refused start is dealt with here, with the reason the client wrote into `refusal`.
    if (!started) keep(*copy, refusal);
}

void SmtpMail::Shutdown(double seconds) { client_.Shutdown(seconds); }

}  // namespace platform
