#pragma once
// The achievements app (taskbar slot 9): goals measured every 10 s on values of the store, each with a
// target and a gem reward (resources/Progression/achievements.json). Reaching one pays experience and a
// notice in every game, its gems once per profile (collected here); progress and unlocks go to the game
// service, and reports it has not confirmed wait in the setting "report_achievements" to be sent again.
// Nothing is measured in the easier mode or in a game the sandbox tools marked.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/SaveEvent.h"
#include "engine/Object.h"
#include "shell/App.h"

class AchievementRow;
class AchievementsInfo;

namespace engine {
class GameObject;
class Sprite;
class Text;
}  // namespace engine

namespace ui {
class ScrollViewNavigation;
}

// The list as the data file gives it, in parallel arrays indexed by achievement number.
struct AchievementList {
    std::vector<std::string> achievementKeys, achievementFillValues, charKeys;
    std::vector<int> types;  // 0 save int, 1 save float, 2 save long, 3 save bool, 4 setting int, 5 setting bool
    std::vector<std::int64_t> neededValues;
    std::vector<int> rewardGems;
    std::vector<bool> isSecret;
    std::vector<std::string> achievementCloudKeys, achievementGooglePlayKeys;
    int Count() const { return static_cast<int>(achievementKeys.size()); }
};

class Achievements : public shell::App {
public:
    static constexpr int Slot = 9;
    static inline Achievements* Instance = nullptr;

    // The list (from List() unless a test sets its own before the app starts).
    AchievementList list;
    engine::Ref<engine::GameObject> notAvailableInMagnovarMode;
    std::array<engine::Ref<engine::GameObject>, 3> platformAchievementIcons;  // 0 Android and others, 1 Apple, 2 Windows
    float updateRate = 10.0f;
    // The screen: the list's content and scroll view, the item maker, the counter and the notices' icon.
    engine::Ref<engine::GameObject> content;
    engine::Ref<ui::ScrollViewNavigation> scrollNavigation;
    std::function<AchievementRow*(engine::GameObject* parent)> rowTemplate;
    engine::Ref<engine::Text> counterText, infoText;
    std::shared_ptr<engine::Sprite> achievementIcon;
    float rowHeight = 124.0f;

    // The game's list, read once from its data file; needs no screen.
    static const AchievementList& List();
    static AchievementList ReadList(const std::string& json);
    // What the statistics read of the game's list.
    static const AchievementsInfo& Info();
    // The app in the window body the desktop made for slot 9.
    static Achievements* BuildApp(engine::GameObject* holder, engine::GameObject* body);
    // The measured value of a store key by its type (0 for an unknown type).
    static std::int64_t MeasuredValue(int type, const std::string& key);
    // value x 100 / target as a percentage clamped to 0..100 (target above 0).
    static float Progress(std::int64_t value, std::int64_t target);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void ClosePing() override { CheckPing(); }
    void Close() override {}
    void Open() override { UpdateProgressBars(); }
    void OpenInfo() override;

    void CheckAchievements();
    void GetAchievementGem(int achievement);
    void OpenAchievementsUI();
    void ShowLeaderboardsUI();
    void UpdateLanguage();
    void UpdateProgressBars();  // the items' display and their order
    void UpdateItems();
    void CheckPing();

    int Count() const { return list.Count(); }
    std::string Title(int achievement) const;
    const std::vector<int>& PendingReports() const { return _achievementsToReport; }
    const std::vector<std::string>& PlatformIds() const { return _platformIds; }
    const std::vector<engine::Ref<AchievementRow>>& Rows() const { return _rows; }
    int UnlockedInGame() const;
    std::string CounterText() const;

private:
    void BuildList();
    void ReportUnlocked();
    void Report(int achievement, float progress);
    void AddPending(int achievement);
    void RemovePending(int achievement);
    bool Measurable(int achievement);

    std::vector<int> _achievementsToReport;
    std::vector<std::string> _platformIds;
    std::vector<engine::Ref<AchievementRow>> _rows;
    std::vector<bool> _badTargetLogged;
    float _countdown = 10.0f;
    SaveSubscription _saveSubscription;
    std::size_t _languageListener = 0;
    bool _built = false;
};
