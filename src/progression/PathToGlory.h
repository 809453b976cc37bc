#pragma once
// The path to glory: the player's ladder of levels (taskbar slot 3). Level, experience and collected
// rewards live in the settings and carry over every save; experience comes from all over the game
// through ProgressionHooks::AddXp. Each row pays a free and a premium reward (gems, an unlock flag, a
// counter); levels beyond the last row pile up extra rewards of 10 and 25 gems. The same window hosts
// the daily quests (section 1, or section 4 while they are unavailable).
#include <array>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/HookToken.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "shell/App.h"

class DailyQuests;

namespace engine {
class CanvasGroup;
class GameObject;
class Image;
class ScrollRect;
class Sprite;
class Text;
}  // namespace engine

// One row's rewards, as the data file resources/Progression/ladder.json gives them.
struct LadderReward {
    std::string key;
    int value = 0;
    int type = 0;  // PathToGloryLevel::RewardType
};
struct LadderRowData {
    LadderReward free, premium;
    std::string infoKey;  // text key of the row's info button; empty: no info button
};

class PathToGloryLevel : public engine::Component {
public:
    enum class RewardType { AddIntSetting = 0, SetIntSetting = 1, SetBoolSetting = 2 };

    std::string freeRewardKey;
    int freeRewardValue = 0;
    RewardType freeRewardType = RewardType::AddIntSetting;
    std::string premiumRewardKey;
    int premiumRewardValue = 0;
    RewardType premiumRewardType = RewardType::AddIntSetting;
    std::function<void()> onCollectFreeRewardEvent, onCollectPremiumRewardEvent;
    std::string infoKey;

    engine::Ref<engine::Text> levelText;
    engine::Ref<engine::Image> progressBar;
    engine::Ref<engine::GameObject> reachedMark;
    engine::Ref<engine::GameObject> freeCollect, freeCollected, premiumCollect, premiumCollected, infoButton;

    void Awake() override;
    void FreeeRewardClick();
    void PremiumRewardClick();
    void CheckRewardChanged(int index);
    void UpdateLevel(int index, int level);
    int Id() const { return _id; }

private:
    void Collect(bool premium);
    int _id = 0;
};

class PathToGlory : public shell::App {
public:
    static constexpr int Slot = 3;
    static inline PathToGlory* Instance = nullptr;
    static inline bool QuestsReset = false;
    static inline int _needed = 95;
    static constexpr std::array<float, 3> _xpDifficultyMultipliers{0.75f, 1.0f, 1.25f};

    int _startNeeded = 65;
    std::vector<engine::Ref<PathToGloryLevel>> levels;  // the rows, in level order
    std::shared_ptr<engine::Sprite> levelUpIcon;
    // Info panel
    engine::Ref<engine::Text> infoCurrentLevelText, infoNextLevelText;
    engine::Ref<engine::Image> infoProgressBar;
    // The extra row
    engine::Ref<engine::Text> additionalLevelText, additionalFreeText, additionalPremiumText;
    engine::Ref<engine::GameObject> additionalFreeCollect, additionalPremiumCollect;
    engine::Ref<engine::GameObject> additionalFreeCollected, additionalPremiumCollected, additionalAchieved;
    // Sections: 0 the ladder, 1 the quests, 4 quests unavailable; one background colour each.
    std::vector<engine::Ref<engine::CanvasGroup>> sections;
    std::vector<engine::Color> sectionColors;
    engine::Ref<engine::Image> background;
    engine::Ref<engine::CanvasGroup> rewardInfoPanel;
    engine::Ref<engine::Text> rewardInfoText;
    engine::Ref<engine::GameObject> dailyQuestsTabPing;
    engine::Ref<engine::ScrollRect> scrollView;
    engine::Ref<engine::GameObject> additionalRow;

    // The app in the window body the desktop made for slot 3 (rows from the data file, the quests page).
    static PathToGlory* BuildApp(engine::GameObject* holder, engine::GameObject* body, DailyQuests* quests);
    // The ladder's rows from its data file.
    static const std::vector<LadderRowData>& LadderData();
    static std::vector<LadderRowData> ReadLadder(const std::string& json);
    // Every settings key a row changes.
    static std::set<std::string> RewardKeys();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void ClosePing() override { CheckPing(); }
    void Close() override {}
    void Open() override;
    void OpenInfo() override;

    static void AddXp(int amount);
    static void IncreaseLevel(int neededLevel);
    static int Needed(int level, int startNeeded = 65);
    static int Level();  // "PTGLevel", never below 0
    int RowCount() const;

    void ClickAdditionalFreeReward();
    void ClickAdditionalPremiumReward();
    void CheckPing();
    bool PingWanted();
    void ClickLevelUpNotification();
    void OpenSection(int n);
    void CloseSection(int n);
    void ShowOnly(int n);  // every section but n fades out, n fades in
    void RefreshQuests();
    void ShowRewardInfo(const std::string& key);
    void CloseRewardInfo();
    void OpenNewOffices();
    void OpenFactoryInfo();
    void RefreshRows();
    void UpdateAdditionalLevel();
    int ShownSection() const { return _section; }
    float ScrollX() const;

private:
    void SetBackground(int section);
    int _section = 0;
    int _shownFirst = -1, _shownLast = -1;  // the rows kept active around the view
    std::vector<HookToken> _hooks;
};
