/*
 * Gathers progress figures into a plain text and mails it when the year-end hook fires. Create
 * makes the single service, Awake subscribes it to the day tick, and EndYear passes Subject and
 * ReportBody to the feedback mailer.
 */
#include "tools/TestingTools.h"

#include "core/CustomMath.h"
#include "core/Data.h"
#include "core/DayTickHooks.h"
#include "core/TimeController.h"
#include "engine/Device.h"
#include "engine/PreferenceStore.h"
#include "tools/Feedback.h"

TestingTools* TestingTools::Create(bool testing) {
    // A repeated call returns the first service and ignores `testing`.
    if (auto* existing = Instance()) return existing;
    auto* tools = engine::GameObject::Create("TestingTools")->AddComponent<TestingTools>();
    // Set only after AddComponent returns, so Awake cannot rely on it; EndYear reads it when the
    // hook fires.
    tools->isTesting = testing;
    return tools;
}

void TestingTools::Awake() {
    // A second copy leaves before subscribing, or each year would be mailed twice.
    if (!ClaimInstance()) return;
    endYear_ = DayTickHooks::Instance().Subscribe(DayTickHook::TestingToolsEndYear, [this] { EndYear(); });
}

// 125 minutes give "2h 5m" (125 / 60 and 125 % 60), and 60 give "1h 0m".
std::string TestingTools::TimeText(int minutes, int gameDays) {
    const std::string days = std::to_string(gameDays) + " game days";
    if (minutes < 60) return std::to_string(minutes) + "m, " + days;
    return std::to_string(minutes / 60) + "h " + std::to_string(minutes % 60) + "m, " + days;
}

std::string TestingTools::Subject() { return "End year: " + std::to_string(TimeController::Year); }

// Missing entries fall back to defaults, so a young save still yields a full report. The telegram
// name comes from the preference store, not from the save data.
std::string TestingTools::ReportBody() {
    std::string body;
    body += "Money: " + CustomMath::FormatInt(Data::GetLong("Balance", 0));
    body += "\n\nFans: " + CustomMath::FormatInt(Data::GetLong("Fans", 0));
    body += "\n\nYear revenue: " + CustomMath::FormatInt(Data::GetLong("YearRevenue", 0));
    body += "\n\nTotal earned: " + CustomMath::FormatInt(Data::GetLong("TotalEarned", 0));
    body += "\n\nOffices unlocked: " + std::to_string(Data::GetInt("OfficesUnlocked", 0));
    body += "\n\nTime spent: " + TimeText(Data::GetInt("Minutes", 0), Data::GetInt("GameDays", 0));
    body += "\n\nDifficulty: " + std::to_string(Data::GetInt("GameMode", 0));
    body += "\n\nTelegram: @" + engine::PreferenceStore::Instance().GetString("telegram", "no telegram");
    body += "\n\n Platform: " + engine::Device::PlatformName();
    body += "\n\nApp version: " + engine::Device::ApplicationVersion();
    body += "\n\nSave version: " + Data::GetString("SaveVersion", "1.1.30");
    return body;
}

void TestingTools::EndYear() {
    if (!isTesting) return;
    Data::Save();  // refused inside the tick ("Save locked"); the tick's own save follows
    Feedback::SendEmail(Subject(), ReportBody());
}
