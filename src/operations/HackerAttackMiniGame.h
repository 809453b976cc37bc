#pragma once
// The hacker attack: hackers try to take part of the company's money. A staff member with the special
// skill "hacker_attack_defence" may repel them alone; otherwise the player types the defence on a
// terminal by picking the next word of a short script among four buttons before a bar fills. The bar
// runs on real time from the first pick and jumps 5 % on each wrong pick; a full bar loses the stake.
//
// The attack holds the game paused from the event until its outcome has been shown (the random events
// took the count when the event happened; the attack's end gives it back).
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace engine {
class Button;
class CanvasGroup;
class GameObject;
class Image;
class Text;
}  // namespace engine

class HackerAttackMiniGame : public engine::Component {
public:
    static constexpr int Scenarios = 5;
    static constexpr int ButtonsCount = 4;
    static constexpr float WrongPenalty = 0.05f;
    static constexpr std::array<float, Scenarios> _times = {35, 30, 55, 38, 40};
    // The addresses the defence blocks in scenarios 3 and 4.
    static const std::array<const char*, 10> Addresses;

    enum class Phase { Idle, Announcing, Playing, Outcome };

    // ---- screen elements (HackerAttackMiniGameBuild.cpp) -------------------------------------------
    engine::Ref<engine::CanvasGroup> hackerAttackPanel;
    engine::Ref<engine::CanvasGroup> defaultHackerAttackCg;
    engine::Ref<engine::Image> progressBar;
    engine::Ref<engine::Text> inputText;
    std::array<engine::Ref<engine::Text>, ButtonsCount> buttonTexts;
    std::array<engine::Ref<engine::Image>, ButtonsCount> buttons;
    engine::Ref<engine::CanvasGroup> hackerAttackCg, attackDefendedCg, attackNotDefendedCg;
    engine::Ref<engine::Text> hackerAttackText, attackDefendedText, attackNotDefendedText;
    engine::Color defaultButtonColor{0.10f, 0.22f, 0.14f, 1};
    engine::Color wrongButtonColor{0.55f, 0.12f, 0.14f, 1};
#ifdef PF_DEVELOPER_BUILD
    bool startAttack = false;  // the next frame starts an attack with stake 0
#endif

    static HackerAttackMiniGame* Build(engine::GameObject* root);

    // ---- state --------------------------------------------------------------------------------------
    std::int64_t _damage = 0;
    // Per scenario: lines, each a list of word indexes (word p from list p).
    std::array<std::vector<std::vector<int>>, Scenarios> _scenarios;
    std::array<std::array<std::vector<std::string>, 4>, Scenarios> _commands;
    std::vector<int> _wrongAnswers;
    int _attackScenario = 0;
    int _id = 0;
    int correctButton = 0;
    bool _attackStarted = false;

    void Awake() override;
    void Update() override;

    // Starts an attack with that stake; false while one runs.
    bool StartHackersAttack(std::int64_t damage);
    void ClickButton(int id);
#ifdef PF_DEVELOPER_BUILD
    // Counts the current word as picked, like a right pick that keeps the wrong marks.
    void ContinueAttack();
#endif
    void UpdateText();
    void AttackDefended();
    void AttackNotDefended();

    Phase CurrentPhase() const { return _phase; }
    bool Running() const { return _phase != Phase::Idle; }
    float Fill() const { return _fill; }
    // The scenario's words in order, as drawn for this attack.
    std::vector<std::string> Script() const;
    int WordsCount() const;
    // The word each button offers now.
    const std::array<std::string, ButtonsCount>& Choices() const { return _choices; }
    // Their indexes in the current word's list (-1 for a button left empty).
    const std::array<int, ButtonsCount>& ChoiceIndexes() const { return _choiceIndexes; }
    // The staff member who repelled the attack, or "" when the player defended or lost.
    const std::string& Defender() const { return _defender; }
    // Steps the attack's real time on (the frame's unscaled length in play).
    void Advance(float seconds);

private:
    void BuildScenarios();
    void DrawWords();
    void ShowChoices();
    void Finish(const std::string& text, engine::CanvasGroup* group, engine::Text* label);
    void After(float seconds, std::function<void()> action);
    void SetButtonColor(int index, engine::Color color, float time);
    void FocusButtons();
    // (list, index) of word `n` of the scenario.
    std::pair<int, int> WordAt(int n) const;

    Phase _phase = Phase::Idle;
    float _fill = 0.0f;
    std::string _defender;
    std::array<std::string, ButtonsCount> _choices;
    std::array<int, ButtonsCount> _choiceIndexes{};
    std::array<engine::Color, ButtonsCount> _buttonColors{};
    struct Pending {
        float at;
        std::function<void()> action;
    };
    std::vector<Pending> _pending;
    float _clock = 0.0f;
};
