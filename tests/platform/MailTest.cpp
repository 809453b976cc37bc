/*
 * Sends reports through SmtpMail to a local SMTP test server and checks where each one ends up:
 * received by the server, or kept as a file in the outbox folder. The fixture puts the data folder
 * in a temporary folder and collects the log lines, so a test can look at both afterwards. The
 * SmtpMail tests build an account, send, let the sending finish or be cut off, and then compare
 * server, outbox and log. The last test replaces the Mail instance with a recorder and needs no
 * server.
 */
#include <gtest/gtest.h>

#include <mutex>

#include "engine/FileSystem.h"
#include "engine/Log.h"
#include "platform/Mail.h"
#include "platform/MailRecorder.h"
#include "platform/SmtpMail.h"
#include "support/SmtpTestServer.h"
#include "support/TempFolder.h"

using platform::SmtpMail;

namespace {

// ExpectNoPasswordAnywhere searches for this exact text, so it must not turn up in the contents of
// Report().
constexpr const char* kPassword = "qwertyuiopasdfgh";

class MailService : public ::testing::Test {
protected:
    void SetUp() override {
        engine::FileSystem::SetDataFolder(folder.path());
        engine::Log::SetSink([this](engine::Log::Level, std::string_view line) { log.emplace_back(line); });
    }
    // The sink holds a pointer to this fixture, so it is taken out before the log vector is
    // destroyed.
    void TearDown() override { engine::Log::SetSink({}); }

    SmtpMail::Account Account(const char* ca) const {
        SmtpMail::Account account;
        account.host = "127.0.0.1";
        account.port = server.port();
        account.user = "game@example.test";
        account.password = kPassword;
        account.to = "makers@example.test";
        account.caFile = std::string(PF_FIXTURES_DIR "/smtp/") + ca;
        return account;
    }
    // directory_iterator throws on a missing folder, hence the check first. The order of the
    // entries is unspecified, so index the result only when it holds a single file.
    std::vector<std::filesystem::path> Outbox() const {
        std::vector<std::filesystem::path> files;
        if (std::filesystem::exists(SmtpMail::OutboxFolder()))
            for (const auto& entry : std::filesystem::directory_iterator(SmtpMail::OutboxFolder())) files.push_back(entry.path());
        return files;
    }
    // Each call writes the attachment anew. The body has a line with a lone dot, which ends a
    // message in SMTP unless the sender doubles it.
    platform::MailMessage Report() const {
        engine::FileSystem::WriteAtomic(folder.path() / "attachment-0.json", std::string("{\"settings\":1}"));
        return {"bug", "It crashed.\n.\nTwice.", {folder.path() / "attachment-0.json"}};
    }
    void ExpectNoPasswordAnywhere() const {
        for (const auto& line : log) EXPECT_EQ(line.find(kPassword), std::string::npos) << line;
        for (const auto& file : Outbox()) EXPECT_EQ(engine::FileSystem::ReadText(file)->find(kPassword), std::string::npos);
    }

    TempFolder folder;
    SmtpTestServer server;
    std::vector<std::string> log;  // written by the worker under the log's lock, read after it has ended
};

}  // namespace

TEST_F(MailService, DeliversWithTheAccountAndKeepsNothing) {
    SmtpMail mail(Account("ca.pem"));
    mail.Send(Report());
    ASSERT_TRUE(mail.WaitIdle(30));
    const auto received = server.received();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].to, "<makers@example.test>");
    EXPECT_NE(received[0].data.find("Subject: bug\r\n"), std::string::npos);
    EXPECT_NE(received[0].data.find("filename=\"attachment-0.json\""), std::string::npos);
    EXPECT_TRUE(Outbox().empty());
    ExpectNoPasswordAnywhere();
}

TEST_F(MailService, AFailedSendIsLoggedAndKeptInTheOutbox) {
    // Only the CA file differs from the account that delivers.
    SmtpMail mail(Account("other-ca.pem"));
    mail.Send(Report());
    ASSERT_TRUE(mail.WaitIdle(30));
    EXPECT_TRUE(server.received().empty());
    const auto files = Outbox();
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(files[0].extension(), ".eml");
    const auto text = *engine::FileSystem::ReadText(files[0]);
    EXPECT_NE(text.find("Subject: bug\r\n"), std::string::npos);
    EXPECT_NE(text.find("filename=\"attachment-0.json\""), std::string::npos);
    bool logged = false;
    // rfind with position 0 can match only at the start of the line, so this is a prefix test.
    for (const auto& line : log) logged = logged || line.rfind("Mail not sent (", 0) == 0;
    EXPECT_TRUE(logged);
    ExpectNoPasswordAnywhere();
}

TEST_F(MailService, WithoutACompleteAccountTheMailGoesToTheOutboxAtOnce) {
    for (int missing = 0; missing < 4; ++missing) {
        auto account = Account("ca.pem");
        // Each pass empties one of these four fields. The outbox is not cleared between passes, so
        // it must hold 1, 2, 3 and then 4 files.
        std::string* fields[] = {&account.host, &account.user, &account.password, &account.to};
        fields[missing]->clear();
        SmtpMail mail(account);
        mail.Send(Report());
        EXPECT_EQ(Outbox().size(), static_cast<std::size_t>(missing + 1));  // written before Send returns
    }
    EXPECT_TRUE(server.commands().empty());
    ExpectNoPasswordAnywhere();
}

TEST_F(MailService, ASendCutOffAtQuitGoesToTheOutbox) {
    server.hangAfterGreeting = true;
    SmtpMail mail(Account("ca.pem"));
    mail.Send(Report());
    // No time is left for the delivery, and the file must be there once Shutdown returns.
    mail.Shutdown(0.0);
    EXPECT_EQ(Outbox().size(), 1u);
}

TEST_F(MailService, TheRecorderKeepsTheAttachmentsAsTheyWereWhenSent) {
    platform::MailRecorder recorder;
    platform::Mail::SetInstance(&recorder);
    platform::Mail::Instance().Send(Report());
    engine::FileSystem::WriteAtomic(folder.path() / "attachment-0.json", std::string("changed"));
    // The instance is set by raw pointer, so it is reset before the recorder goes out of scope,
    // and before an ASSERT can leave the test early.
    platform::Mail::SetInstance(nullptr);
    ASSERT_EQ(recorder.sent().size(), 1u);
    EXPECT_EQ(recorder.sent()[0].attachmentTexts, std::vector<std::string>{"{\"settings\":1}"});
}
