#pragma once
// Everything daily or paid in gems on the game screen: the network date (fetched, then advanced by the
// minute), the gem wallet, the ten daily quests with their main prize and the quests gift, and (in
// DailyQuestsGifts.cpp) the 8-hour gift, the 10-day daily reward, the lottery and the slot machine.
// Not an app: it sits beside the clock and runs every frame. The ladder app shows its quest rows and
// the gem shop its gifts; the screen objects below are filled by their builders and may be missing.
#include <array>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "core/HookToken.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "platform/NetworkDate.h"

namespace engine {
class CanvasGroup;
class Image;
class Sprite;
class Text;
}  // namespace engine

// One quest row of the ladder app's quests page.
struct DailyQuestRow {
    engine::Ref<engine::Text> title;
    engine::Ref<engine::Image> progressBar;
    engine::Ref<engine::GameObject> collect;
    engine::Ref<engine::GameObject> collectGlow;
    engine::Ref<engine::GameObject> collectedCheckmark;
    engine::Ref<engine::Text> gemsText;
    engine::Ref<engine::Text> skipText;
    engine::Ref<engine::GameObject> skipObject;
    int id = 0;
    void Click() const;
    void Skip() const;
};

class DailyQuests : public engine::Singleton<DailyQuests> {
public:
    static constexpr int Kinds = 13;
    static constexpr int Rows = 10;
    static constexpr std::array<const char*, Kinds> _dailyQuestTitleKeys{
        "develop_x_components", "sell_x_components", "play_x_days", "spend_x_minutes", "spend_x_research_points",
        "research_x_technologies", "hire_x_employees", "make_x_deals", "play_lottery_x_times",
        "play_slot_machine_x_times", "get_review_x", "upgrade_office", "get_shop_gift_x_times"};

    // ---- screen objects ------------------------------------------------------------------------------
    std::vector<engine::Ref<engine::Text>> gemTexts;
    std::vector<std::string> textsEndings;
    engine::Ref<engine::GameObject> noWifiPing;
    engine::Ref<engine::CanvasGroup> noWifiPanel;
    engine::Ref<engine::CanvasGroup> noGemsPanel;
    std::shared_ptr<engine::Sprite> questIcon;
    std::vector<DailyQuestRow> rows;
    engine::Ref<engine::Text> dailyQuestMainPrizeText;
    engine::Ref<engine::Image> dailyQuestsMainPrizeProgressBar;
    engine::Ref<engine::CanvasGroup> dailyQuestsMainPrizeCollectObject;
    engine::Ref<engine::GameObject> dailyQuestsMainPrizeGemsText;
    engine::Ref<engine::GameObject> dailyQuestsMainPrizeCheckmark;
    engine::Ref<engine::Image> questsGiftImage;
    engine::Ref<engine::CanvasGroup> questsGiftProgressBarBg;
    engine::Ref<engine::Image> questsGiftProgressBar;
    engine::Ref<engine::Text> questsGiftProgressText;
    engine::Ref<engine::CanvasGroup> questsGift;
    engine::Ref<engine::Text> questsGiftText;
    // Gift
    engine::Ref<engine::Image> giftImage;
    engine::Ref<engine::Text> giftWaitText;
    engine::Ref<engine::Image> giftRewardIcon;
    engine::Ref<engine::GameObject> giftButton;
    engine::Ref<engine::Text> giftRewardText;
    engine::Ref<engine::GameObject> giftNoInternet, giftDefault;
    std::vector<std::shared_ptr<engine::Sprite>> giftSprites;
    // Daily reward
    engine::Ref<engine::CanvasGroup> dailyRewardsPanel;
    std::vector<engine::Ref<engine::Text>> dailyRewardDayTexts, dailyRewardGemTexts;
    std::vector<engine::Ref<engine::Image>> dailyRewardStrokes;
    std::vector<engine::Ref<engine::CanvasGroup>> dailyRewardCollected;
    // Lottery
    std::vector<engine::Ref<engine::CanvasGroup>> lotteryGroupCGs;
    std::vector<engine::Ref<engine::Text>> lottery1Texts, lottery2Texts, lottery5Texts;
    engine::Ref<engine::Text> lotteryResultText;
    // Slot machine: two stacked symbol images per reel
    std::array<engine::Ref<engine::Image>, 3> slotMachineReward1Images, slotMachineReward2Images;
    std::vector<std::shared_ptr<engine::Sprite>> rewardSprites;
    std::vector<engine::Ref<engine::Image>> rewardStrokes;
    engine::Ref<engine::Text> slotMachineGemsText;

    // ---- lifecycle -----------------------------------------------------------------------------------
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    // One frame of the network date and the countdowns (Update with the frame's real length).
    void Frame(float deltaSeconds);

    // ---- wallet --------------------------------------------------------------------------------------
    void AddGems(int add);
    bool RemoveGems(int remove, bool showPanel);
    void UpdateGems();
    void GetFreeGems();
    void CloseNoGemsPanel();

    // ---- network date --------------------------------------------------------------------------------
    void CheckGlobalTime();
    bool Online() const;
    bool HasDate() const { return !dateTime.IsMin(); }
    const platform::UtcDateTime& DateTime() const { return dateTime; }
    bool TimeReceived() const { return _timeReceived; }
    bool Fetching() const { return _fetching; }
    void CloseNoWifiPanel();
    bool NoWifiPanelOpen() const { return _noWifiPauseHeld; }

    // ---- quests --------------------------------------------------------------------------------------
    bool QuestsAvailable();
    void CheckDailyQuests();
    void ResetDailyQuests();
    void ProgressDailyQuest(int id, int progress, int officeID);
    void FillRows();
    void UpdateDailyQuestsValues();
    void ClickDailyQuest(int i);
    void SkipQuest(int i);
    void ClickMainReward();
    void OpenQuests();
    void UpdateQuestsGift();
    void ClickQuestsGift();
    // The quest's row text without the reward: the title with its line and target.
    std::string QuestTitle(int kind) const;
    static int SkipCost(int gems);
    // The kind shown in row r ("quest_id_" + r, 0..12; anything else reads 0).
    int RowKind(int r) const;
    int CompletedCount() const;  // rows whose progress reached the target
    int ClaimedCount() const;

    // ---- gift, daily reward, lottery, slot machine (DailyQuestsGifts.cpp) ---------------------------------
    static constexpr std::array<int, 3> _lotteryTicketsNumber{1, 2, 5};
    static constexpr std::array<int, 7> rewards{100, 300, 250, 200, 150, 100, 50};
    bool CheckGiftConnection();
    void CheckGift();
    void CollectGift();
    void CheckDailyReward();
    void ClickDailyReward(int id);
    void CloseDailyReward();
    void PLayLottery(int id);
    void SpinGems();
    void SpinAds();
    void Spin();
    static int SlotSymbol(int r);  // r in 0..99
    // The reward of three final symbols, and the highlight it lights (-1: none).
    static int SlotReward(int a, int b, int c, int* stroke = nullptr);
    // "7h 59m"
    static std::string GiftWaitText(int minutesLeft);

    int MinutesLeft() const { return _minutesLeft; }
    bool IsWaitingGift() const { return _isWaitingGift; }
    bool GiftReady() const { return _giftReady; }
    bool InLottery() const { return _inLottery; }
    bool InSpin() const { return _inSpin; }
    bool DailyRewardOpen() const { return _dailyRewardPauseHeld; }
    const std::vector<int>& Tickets() const { return _ticketIds; }
    const std::array<int, 3>& FinalSymbols() const { return _finalSymbols; }
    // Reads "GiftResetTime": the minimum date when absent or unreadable.
    static platform::UtcDateTime GiftResetTime();

private:
    void OnDate(const platform::NetworkDateAnswer& answer);
    void AdvanceMinute();
    void OpenNoWifiPanel();
    void ShowClaimedCount(int count);
    int ReadIndex(const std::string& key, int lo, int hi, int absent) const;
    engine::Routine GiftCountdown();
    engine::Routine CollectGiftSequence(int reward);
    engine::Routine LotteryDraw();
    engine::Routine SpinSequence();
    engine::Routine QuestsGiftSequence();
    void StopGiftCountdown();
    void PlaceReel(int reel);
    static void TintText(engine::Text* text, engine::Color color, float time);
    static void Flash(engine::Text* text, engine::Color color);

    platform::UtcDateTime dateTime = platform::UtcDateTime::Min();
    bool _timeReceived = false;
    float _timer = 0;
    float _checkDelay = 0;
    bool _fetching = false;
    bool _firstFetch = true;
    bool _questsInitialized = false;
    bool _noWifiPanelShown = false;
    bool _noWifiPauseHeld = false;
    float _questsGiftClickDelay = 0;
    bool _questsGiftRunning = false;
    mutable std::set<std::string> _loggedKeys;
    std::vector<HookToken> _hooks;

    // Gift and daily reward
    int _minutesLeft = 0;
    bool _isWaitingGift = false;
    bool _giftReady = false;
    engine::RoutineHandle _giftCountdown;
    bool _dailyRewardCollected = false;
    bool _dailyRewardPauseHeld = false;
    // Lottery and slots
    std::vector<int> _ticketIds;
    std::vector<engine::Ref<engine::Text>> _lotteryTexts;
    bool _inLottery = false;
    bool _inSpin = false;
    std::array<float, 3> _speeds{};
    std::array<int, 3> _symbol1{}, _symbol2{};
    std::array<int, 3> _finalSymbols{-1, -1, -1};
    std::array<float, 3> _y1{}, _y2{};  // the reels' two images, y from the window's middle
};
