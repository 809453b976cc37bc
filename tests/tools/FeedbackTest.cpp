// The feedback form, filled in as a player does, and the tester's yearly report.
#include <gtest/gtest.h>

#include "../shell/DesktopFixture.h"
#include "../shell/RealMenuFixture.h"
#include "core/Data.h"
#include "engine/Device.h"
#include "engine/InputField.h"
#include "engine/PreferenceStore.h"
#include "engine/Text.h"
#include "platform/MailRecorder.h"
#include "shell/FeedbackForm.h"
#include "shell/FoundingState.h"
#include "support/PlayDays.h"
#include "support/RealInput.h"
#include "support/Sweep.h"
#include "tools/Feedback.h"
#include "tools/TestingTools.h"

namespace {

// Walks the menu to the form with real clicks. Mail goes to a recorder, so the tests can read what
// would have been sent.
class FeedbackForm : public RealMenuFixture {
protected:
    void SetUp() override {
        RealMenuFixture::SetUp();
        // Mail keeps a plain pointer to this member, so TearDown has to clear it before the
        // fixture is destroyed.
        platform::Mail::SetInstance(&mail);
        Data::StartNewSlot(0);
        Data::SetIntSetting("SavesAmount", 1);
        Data::SetString("SaveVersion", "1.3.0");
        // Stores slot 0 once, so that "save-0" exists and the tests can tell stored data from data
        // set later in memory.
        Data::Save();
    }
    void TearDown() override {
        platform::Mail::SetInstance(nullptr);
        RealMenuFixture::TearDown();
    }
    static Feedback& OpenForm(RealInput& input) {
        Menu(input);
        Open(input, "Canvas/MenuGroup/Settings", "Canvas/SettingsPanel");
        Open(input, "Canvas/SettingsPanel/Panel/Feedback", "Canvas/FeedbackPanel", 0.6f);
        EXPECT_TRUE(Feedback::Current());
        return *Feedback::Current();
    }
    // The click gives the field the focus; without it the typed text would not go there.
    static void Fill(RealInput& input, const char* field, std::string_view text) {
        input.Click(RealInput::Find(std::string("Canvas/FeedbackPanel/Panel/") + field));
        input.Type(text);
    }
    static void Send(RealInput& input) { input.Click(RealInput::Find("Canvas/FeedbackPanel/Panel/Send")); }

    platform::MailRecorder mail;
};

TEST_F(FeedbackForm, AShortMessageFlashesRedAndSendsNothing) {
    RealInput input;
    auto& form = OpenForm(input);
    // Subject 0 is the bug report and is chosen from the start, so tests that pick no subject send
    // one.
    EXPECT_EQ(form._selSubject, 0);
    // The four bytes are one emoji, which takes two UTF-16 units: 2 + 2 + 1 = 5, one short of what
    // is accepted. The literal is split because "d" is a hex digit and would be read as part of
    // \x80.
    Fill(input, "Message", "ab\xF0\x9F\x98\x80"
                           "d");  // 5 UTF-16 units
    Send(input);
    auto* text = form.messageInput->TextComponent();
    // Looks about 0.3, 0.7 and 1.1 seconds after the press: red, red, then white again.
    input.Seconds(0.3f);
    EXPECT_EQ(text->GetColor(), (engine::Color{1, 0, 0, 1}));
    input.Seconds(0.4f);
    EXPECT_EQ(text->GetColor(), (engine::Color{1, 0, 0, 1}));
    input.Seconds(0.4f);
    EXPECT_EQ(text->GetColor(), (engine::Color{1, 1, 1, 1}));
    EXPECT_TRUE(mail.sent().empty());
    EXPECT_TRUE(RealInput::Find("Canvas/FeedbackPanel")->ActiveSelf());
    // 2 + 2 + 2 = 6 units. The bug report test sends this same text, so the shortest accepted
    // message has 6.
    EXPECT_EQ(Feedback::Utf16Length("ab\xF0\x9F\x98\x80"
                                    "de"),
              6u);
}

TEST_F(FeedbackForm, ABugReportSavesAndAttachesTheStoredSettingsAndSave) {
    RealInput input;
    auto& form = OpenForm(input);
    // In memory only, so it can be in the mailed save only if the form saves before it attaches.
    Data::SetInt("Unsaved", 41);
    Fill(input, "Message", "ab\xF0\x9F\x98\x80"
                           "de");
    Fill(input, "Contact", "me@example.test");
    Send(input);
    input.Frames(1);
    // The mail count of 1 below shows that this press sends nothing more.
    Send(input);  // a second press while the form closes
    input.Seconds(1.0f);
    ASSERT_EQ(mail.sent().size(), 1u);
    const auto& sent = mail.sent()[0];
    EXPECT_EQ(sent.message.subject, "bug");
    EXPECT_EQ(sent.message.body, "ab\xF0\x9F\x98\x80"
                                 "de\n\n Contact information: me@example.test\n\n App version: " +
                                     engine::Device::ApplicationVersion() + "\n\nSave version: 1.3.0\n\n Platform: " +
                                     engine::Device::PlatformName());
    auto& store = engine::PreferenceStore::Instance();
    ASSERT_EQ(sent.attachmentTexts.size(), 2u);
    // The settings come first and the save second, each exactly as the store holds it.
    EXPECT_EQ(sent.attachmentTexts[0], store.GetString("settings"));
    EXPECT_EQ(sent.attachmentTexts[1], store.GetString("save-0"));
    EXPECT_NE(sent.attachmentTexts[1].find("Unsaved"), std::string::npos);  // saved first
    EXPECT_EQ(sent.message.attachments[0], DataFolder() / "attachment-0.json");
    EXPECT_EQ(sent.message.attachments[1], DataFolder() / "attachment-1.json");
    EXPECT_FALSE(RealInput::Find("Canvas/FeedbackPanel")->ActiveSelf());  // closed behind the black fade
    EXPECT_FALSE(form.Closing() && RealInput::Find("Canvas/FeedbackPanel")->ActiveSelf());
}

TEST_F(FeedbackForm, ABugReportWhileSavingIsLockedCarriesTheLastStoredSave) {
    RealInput input;
    OpenForm(input);
    Data::SetInt("Unsaved", 41);
    // With saving locked the form cannot store the new value; the report still goes out, with the
    // save as it was.
    Data::LockSave(true);
    Fill(input, "Message", "It froze at the year end.");
    Send(input);
    input.Seconds(1.0f);
    // Unlocked before the ASSERTs, which leave the test when they fail and would keep the lock on
    // for later tests.
    Data::LockSave(false);
    ASSERT_EQ(mail.sent().size(), 1u);
    ASSERT_EQ(mail.sent()[0].attachmentTexts.size(), 2u);
    EXPECT_EQ(mail.sent()[0].attachmentTexts[1], engine::PreferenceStore::Instance().GetString("save-0"));
    EXPECT_EQ(mail.sent()[0].attachmentTexts[1].find("Unsaved"), std::string::npos);
}

TEST_F(FeedbackForm, ASuggestionWithoutContactHasNoAttachmentAndDoesNotSave) {
    RealInput input;
    OpenForm(input);
    Data::SetInt("Unsaved", 41);
    // Taken after the unsaved change, so the comparison at the end shows that sending did not
    // write it.
    const std::string stored = engine::PreferenceStore::Instance().GetString("save-0");
    input.Click(RealInput::Find("Canvas/FeedbackPanel/Panel/Subject1"));
    Fill(input, "Message", "More tablets, please.");
    Send(input);
    input.Seconds(1.0f);
    ASSERT_EQ(mail.sent().size(), 1u);
    EXPECT_EQ(mail.sent()[0].message.subject, "suggestion");
    EXPECT_TRUE(mail.sent()[0].message.attachments.empty());
    // A contact left empty keeps its label, with nothing after the space.
    EXPECT_NE(mail.sent()[0].message.body.find("\n\n Contact information: \n\n App version: "), std::string::npos);
    EXPECT_EQ(engine::PreferenceStore::Instance().GetString("save-0"), stored);
    // Opened again, the form takes a new message.
    input.Click(RealInput::Find("Canvas/SettingsPanel/Panel/Feedback"));
    input.Seconds(0.6f);
    // The form is asked for again, and its field must not hold the text sent before.
    EXPECT_EQ(Feedback::Current()->messageInput->GetText(), "");
    input.Click(RealInput::Find("Canvas/FeedbackPanel/Panel/Subject2"));
    Fill(input, "Message", "Thanks for the game!");
    Send(input);
    input.Seconds(1.0f);
    // The recorder keeps the first mail, so the new one is at index 1.
    ASSERT_EQ(mail.sent().size(), 2u);
    EXPECT_EQ(mail.sent()[1].message.subject, "other");
}

TEST_F(FeedbackForm, ATesterBuildsSettingsKeepTheTestersHandleForTheReport) {
    // The flag has to be on while the menu and settings are opened, as that is when the handle's
    // field must appear. It is static and shared with the other tests, so it goes back to false
    // right after.
    shell::FeedbackForm::testerBuild = true;
    RealInput input;
    Menu(input);
    Open(input, "Canvas/MenuGroup/Settings", "Canvas/SettingsPanel");
    shell::FeedbackForm::testerBuild = false;
    input.Click(RealInput::Find("Canvas/SettingsPanel/Panel/TesterHandle"));
    input.Type("nimbus_tester");
    input.Key(engine::Key::Return);
    EXPECT_EQ(engine::PreferenceStore::Instance().GetString("telegram"), "nimbus_tester");
    // The handle is stored as typed; the report puts the @ in front.
    EXPECT_NE(TestingTools::ReportBody().find("\n\nTelegram: @nimbus_tester\n\n"), std::string::npos);
    Restart();  // stored, not only in memory
    EXPECT_EQ(engine::PreferenceStore::Instance().GetString("telegram"), "nimbus_tester");
}

TEST_F(FeedbackForm, TheDesktopMenuOpensTheFormOverItself) {
    RealInput input;
    shell::NewGameChoice choice;
    choice.companyName = "Nimbus Labs";
    shell::FoundingState::ApplyNewGame(choice);
    Data::SetBoolSetting("TrainingFinished", true);
    Data::SetBoolSetting("BaseTrainingPassed", true);
    engine::Screens::Load("MainScene");
    input.Seconds(1.0f);
    input.Click(RealInput::Find("Canvas/Header/MenuButton"));
    input.Seconds(0.6f);
    input.Click(RealInput::Find("Canvas/MenuPanel/Panel/Feedback"));
    input.Seconds(0.6f);
    ASSERT_TRUE(RealInput::Find("Canvas/FeedbackPanel")->ActiveInHierarchy());
    Fill(input, "Message", "The calendar stood still while I wrote this.");
    Send(input);
    input.Seconds(1.0f);
    ASSERT_EQ(mail.sent().size(), 1u);
    // No subject was picked, so this is a bug report with settings and save attached, as from the
    // main menu.
    EXPECT_EQ(mail.sent()[0].attachmentTexts.size(), 2u);
    EXPECT_FALSE(RealInput::Find("Canvas/FeedbackPanel")->ActiveSelf());
    // Sending closes the form alone; the menu it was opened from stays up.
    EXPECT_TRUE(RealInput::Find("Canvas/MenuPanel")->ActiveSelf());
}

// Returns the form's panel, so the settings behind it are not part of this sweep.
const sweep::Add feedbackForm{"tools", "feedback form", [](RealInput& input) {
    RealMenuFixture::Menu(input);
    RealMenuFixture::Open(input, "Canvas/MenuGroup/Settings", "Canvas/SettingsPanel");
    return RealMenuFixture::Open(input, "Canvas/SettingsPanel/Panel/Feedback", "Canvas/FeedbackPanel", 0.6f);
}};

// Derives from the form's fixture, so mail sent by the sweep's click on Send ends in the recorder.
class ToolsSweep : public FeedbackForm, public ::testing::WithParamInterface<std::string> {};
TEST_P(ToolsSweep, Controls) {
    RealInput input;
    sweep::Expect(input, GetParam());
}
INSTANTIATE_TEST_SUITE_P(Windows, ToolsSweep, ::testing::ValuesIn(sweep::Names("tools")), sweep::TestName);

// ---- the tester's report -----------------------------------------------------------------------------

class TesterReport : public DesktopFixture {
protected:
    // The recorder is set before the game starts, so no report can miss it.
    void SetUp() override {
        DesktopFixture::SetUp();
        platform::Mail::SetInstance(&mail);
        shell::NewGameChoice choice;
        choice.companyName = "Nimbus Labs";
        shell::FoundingState::ApplyNewGame(choice);
    }
    void TearDown() override {
        platform::Mail::SetInstance(nullptr);
        DesktopFixture::TearDown();
    }
    platform::MailRecorder mail;
};

TEST_F(TesterReport, TheEndOf2012MailsTheYearThatBeginsAndTheEndedYearsRevenue) {
    RealInput input;
    engine::Screens::Load("MainScene");
    input.Seconds(1.0f);
    ASSERT_TRUE(TestingTools::Instance());
    // Off unless a tester build turns it on, as the next test checks, so it is switched on by
    // hand.
    TestingTools::Instance()->isTesting = true;
    // A game year has 365 days: 364 steps from 1 January reach the last day of 2012, and one more
    // enters 2013 and sends the report.
    PlayDays(Clock(), 364);
    EXPECT_TRUE(mail.sent().empty());
    // Set on the last day, so that the days played before cannot change them. 125 minutes must
    // come out as "2h 5m".
    Data::SetLong("YearRevenue", 1'234'567);
    Data::SetLong("Balance", 9'876'543);
    Data::SetInt("Minutes", 125);
    // Clears the log so that "Save locked" below can only come from the last day.
    ClearLog();
    PlayDays(Clock(), 1);
    ASSERT_EQ(mail.sent().size(), 1u);
    const auto& sent = mail.sent()[0].message;
    EXPECT_EQ(sent.subject, "End year: 2013");
    EXPECT_TRUE(sent.attachments.empty());
    // The balance of 9,876,543 falls by an amount this test does not fix, so only its first digit
    // and the grouping comma are checked.
    EXPECT_EQ(sent.body.rfind("Money: 9,", 0), 0u);  // less the month's expenses, grouped
    EXPECT_NE(sent.body.find("\n\nFans: "), std::string::npos);
    EXPECT_NE(sent.body.find("\n\nYear revenue: 1,234,567\n\nTotal earned: "), std::string::npos);
    EXPECT_NE(sent.body.find("\n\nTime spent: 2h 5m, 365 game days\n\nDifficulty: "), std::string::npos);
    EXPECT_NE(sent.body.find("\n\nTelegram: @no telegram\n\n Platform: " + engine::Device::PlatformName() + "\n\nApp version: "),
              std::string::npos);
    EXPECT_TRUE(Logged("Save locked"));
    EXPECT_EQ(Data::GetLong("YearRevenue"), 0);  // cleared after the report
}

TEST_F(TesterReport, OutsideTesterBuildsNothingIsMailed) {
    RealInput input;
    engine::Screens::Load("MainScene");
    input.Seconds(1.0f);
    ASSERT_TRUE(TestingTools::Instance());
    EXPECT_FALSE(TestingTools::Instance()->isTesting);
    // One day more than the step that mails a report in the test above.
    PlayDays(Clock(), 366);
    EXPECT_TRUE(mail.sent().empty());
}

TEST_F(TesterReport, TheBodyTextsAndASecondCopy) {
    // Hours appear from 60 minutes on: 59 stays "59m", 60 becomes "1h 0m".
    EXPECT_EQ(TestingTools::TimeText(59, 3), "59m, 3 game days");
    EXPECT_EQ(TestingTools::TimeText(125, 40), "2h 5m, 40 game days");
    EXPECT_EQ(TestingTools::TimeText(60, 0), "1h 0m, 0 game days");
    engine::PreferenceStore::Instance().SetString("telegram", "tester_42");
    Data::SetInt("GameMode", 2);
    // The body is built from stored data alone and needs no TestingTools object; the first one is
    // created further down.
    const auto body = TestingTools::ReportBody();
    EXPECT_NE(body.find("\n\nDifficulty: 2\n\nTelegram: @tester_42\n\n Platform: "), std::string::npos);
    EXPECT_NE(body.find("\n\nSave version: "), std::string::npos);
    auto* first = TestingTools::Create(false);
    // A second copy must give way to the first and take its whole object with it.
    auto* second = engine::GameObject::Create("Copy")->AddComponent<TestingTools>();
    (void)second;
    // One frame gives the copy time to go before the world is searched for it.
    Frames(1);
    EXPECT_EQ(TestingTools::Instance(), first);
    EXPECT_EQ(engine::World::Instance().Find("Copy"), nullptr);
}

}  // namespace
