/*
 * Runs a typing game in which the player completes a script word by word before a bar fills.
 * StartHackersAttack resets the state, lets staff try to repel the attack and otherwise draws a
 * script, and ClickButton then moves _id through it while UpdateText redraws the transcript and
 * the choices. Advance is the only clock: it fills the bar and runs the delayed steps that After
 * queues, and those steps carry the game from Announcing to Playing or Outcome and back to Idle.
 * Both endings meet in Finish, whose last step gives the pause back. The words must have been
 * built by Awake before an attack starts.
 */
#include "operations/HackerAttackMiniGame.h"

#include <algorithm>

#include "core/AudioController.h"
#include "core/CustomMath.h"
#include "core/Data.h"
#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/EventSystem.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Navigation.h"
#include "engine/Random.h"
#include "engine/Text.h"
#include "engine/Time.h"
#include "engine/Tween.h"
#include "market/FinanceController.h"
#include "operations/Employees.h"
#include "operations/RandomEvents.h"
#include "ui/Builders.h"
#include "ui/Fade.h"
#include "ui/PanelStack.h"

// The entries lie in private, link-local or documentation ranges, so none of them names a public
// host. Keep to such ranges when adding one, since they are shown on the screen.
const std::array<const char*, 10> HackerAttackMiniGame::Addresses = {
    "10.0.0.23",     "10.12.4.7",  "172.16.8.41",  "172.31.200.5",  "192.168.0.17",
    "192.168.77.102", "169.254.3.9", "192.0.2.44",  "198.51.100.12", "203.0.113.250"};

namespace {
engine::Random& Rng() { return engine::Random::Instance(); }

constexpr int Drawn = -1;  // a slot whose word is drawn when the attack starts

// The scripts: per line the word index of list 0, 1, 2, 3 (a line uses as many lists as it has words).
const std::array<std::vector<std::vector<int>>, HackerAttackMiniGame::Scenarios>& Templates() {
    // These stay unchanged as the master copy, and DrawWords fills in a copy. In scenario 0, {1,
    // 1, 0} reads word 1 of list 0, word 1 of list 1 and word 0 of list 2: "dt invoke
    // check_system".
    static const std::array<std::vector<std::vector<int>>, HackerAttackMiniGame::Scenarios> templates = {{
        {{0, 0}, {1, 1, 0}, {1, 2, 1}, {1, 3}, {0, 4}, {2, 5, 2}, {2, 5, 3, Drawn}, {2, 3}},
        {{3, 8}, {0, 0}, {1, 5}, {1, 1, 0}, {1, 2, 1}, {0, 4}, {2, 5, 2}, {2, 5, 3, Drawn}},
        {{Drawn, Drawn, Drawn, Drawn}, {Drawn, Drawn, Drawn, Drawn}, {Drawn, Drawn, Drawn, Drawn},
         {Drawn, Drawn, Drawn, Drawn}, {Drawn, Drawn, Drawn, Drawn}, {Drawn, Drawn, Drawn, Drawn}},
        {{0, 0, 0}, {1, 0, 1}, {2, 1}, {3, 2, 2, Drawn}, {4, 3}, {5, 4, 3}, {6, 5, 4}, {7, 6}},
        {{0, 0, 0}, {1, 1, 1}, {2, 2, 2}, {3, 3, 3}, {4, 4, 4, Drawn}, {5, 5}, {6, 6, 5}, {7, 7, 6}},
    }};
    return templates;
}
}  // namespace

void HackerAttackMiniGame::Awake() { BuildScenarios(); }

// The templates refer to these words by position, so inserting or reordering words changes the
// scripts. A word added at the end of a list leaves the fixed slots alone and only widens the
// draws and the wrong choices.
void HackerAttackMiniGame::BuildScenarios() {
    const std::vector<std::string> tools0 = {"run", "dt", "rt", "cd", "delete", "finish", "start", "execute", "user", "git"};
    const std::vector<std::string> tools1 = {"defence-tool", "invoke", "disconnect", "finish", "repair-tool",
                                             "start", "run", "execute", "path", "export"};
    const std::vector<std::string> tools2 = {"check_system", "user321834", "analysis", "repair", "start",
                                             "run", "db237811", "delete", "clear", "find"};
    // In scenarios 0 and 1 this list is reached only through a drawn slot, so its order does not
    // matter.
    const std::vector<std::string> tools3 = {"db283749", "db347673", "db787325", "db536258", "db030195", "db678342"};
    // All sixteen four-bit patterns, each once. A repeated word would put two buttons with the
    // same label on the screen, only one of them counted as right.
    const std::vector<std::string> bits = {"0000", "0001", "0010", "0100", "1000", "0011", "0110", "1100",
                                           "1010", "0101", "1001", "1110", "0111", "1101", "1011", "1111"};
    const std::vector<std::string> addresses(Addresses.begin(), Addresses.end());
    _commands[0] = {tools0, tools1, tools2, tools3};
    _commands[1] = _commands[0];
    _commands[2] = {bits, bits, bits, bits};
    _commands[3] = {std::vector<std::string>{"start", "analyze", "trace", "block", "deploy", "monitor", "enhance", "run", "execute", "finish"},
                    {"attack", "attacker", "user", "countermeasures", "network", "firewall", "vulnerabilities", "monitor", "analysis",
                     "disconnect"},
                    {"reflection", "patterns", "IP", "traffic", "security", "attack", "user", "id", "finish", "stop"},
                    addresses};
    _commands[4] = {std::vector<std::string>{"initiate", "detect", "conduct", "trace", "blacklist", "implement", "monitor", "fortify", "start",
                                             "run"},
                    {"defensive", "intrusion", "log", "attacker", "user", "countermeasures", "network", "firewall", "attack", "monitor"},
                    {"protocol", "attempt", "analysis", "origin", "IP", "countermeasures", "traffic", "security", "reflection", "patterns",
                     "finish"},
                    addresses};
    _scenarios = Templates();
}

void HackerAttackMiniGame::DrawWords() {
    // Starts again from the template, because the last attack with this scenario replaced its
    // drawn slots with fixed indexes. Without the copy the same words would come back each time.
    _scenarios[static_cast<size_t>(_attackScenario)] = Templates()[static_cast<size_t>(_attackScenario)];
    auto& lines = _scenarios[static_cast<size_t>(_attackScenario)];
    const auto& lists = _commands[static_cast<size_t>(_attackScenario)];
    for (auto& line : lines)
        for (size_t p = 0; p < line.size(); ++p)
            if (line[p] == Drawn) line[p] = Rng().RangeExclusive(0, static_cast<int>(lists[p].size()));
}

int HackerAttackMiniGame::WordsCount() const {
    int n = 0;
    for (const auto& line : _scenarios[static_cast<size_t>(_attackScenario)]) n += static_cast<int>(line.size());
    return n;
}

// Walks the lines, taking each length off n until n falls inside one. In scenario 0, n = 4 passes
// the first line of two words and becomes 2, which is the third word of the second line: list 2,
// index 0. An n beyond the script gives {0, 0}.
std::pair<int, int> HackerAttackMiniGame::WordAt(int n) const {
    for (const auto& line : _scenarios[static_cast<size_t>(_attackScenario)]) {
        if (n < static_cast<int>(line.size())) return {n, line[static_cast<size_t>(n)]};
        n -= static_cast<int>(line.size());
    }
    return {0, 0};
}

// Needs a scenario whose slots DrawWords has filled, because a slot still holding Drawn is no
// valid index.
std::vector<std::string> HackerAttackMiniGame::Script() const {
    std::vector<std::string> words;
    const auto& lists = _commands[static_cast<size_t>(_attackScenario)];
    for (const auto& line : _scenarios[static_cast<size_t>(_attackScenario)])
        for (size_t p = 0; p < line.size(); ++p) words.push_back(lists[p][static_cast<size_t>(line[p])]);
    return words;
}

// Resets everything the last attack left, queues the steps of the announcement and returns at
// once. Whether a defender steps in is decided here, before the player sees anything but the
// announcement.
bool HackerAttackMiniGame::StartHackersAttack(std::int64_t damage) {
    if (_phase != Phase::Idle) return false;
    for (int i = 0; i < ButtonsCount; ++i) SetButtonColor(i, defaultButtonColor, 0);
    _wrongAnswers.clear();
    _damage = damage;
    _attackStarted = false;
    // Queued times are measured on _clock, so the queue and the clock are reset together. A step
    // kept from before would otherwise come due at the wrong moment.
    _pending.clear();
    _clock = 0;
    _defender.clear();
    _phase = Phase::Announcing;

    if (auto* panel = hackerAttackPanel.Get()) {
        if (auto* stack = ui::PanelStack::Current()) {
            stack->SetOnCancel(panel, [] {});  // the attack is played out, never dismissed
            stack->Open(panel);
        } else {
            ui::Fade::In(panel);
        }
    }
    if (auto* area = defaultHackerAttackCg.Get()) area->Owner()->SetActive(false);
    if (auto* text = hackerAttackText.Get()) text->SetText(EventText("hacker_attack_event"));
    if (auto* cg = hackerAttackCg.Get()) ui::Fade::In(cg);
    for (auto* cg : {attackDefendedCg.Get(), attackNotDefendedCg.Get()})
        if (cg) cg->Owner()->SetActive(false);

    // Staff with the defence skill each get a roll from 0 to 99, in list order, until one
    // succeeds. The comparison includes equality, so a value of 14 wins on the rolls 0 to 14,
    // which is 15 in 100.
    for (const Employee& e : Data::MyEmployees) {
        if (Employees::SpecialSkill(e) != 3) continue;
        if (e.special_skill_value >= Rng().RangeExclusive(0, 100)) {
            _defender = e.name;
            break;
        }
    }

    // The script, the transcript and the buttons are prepared while the announcement still covers
    // them. With a defender they are never shown, so nothing is drawn.
    if (_defender.empty()) {
        _fill = 0;
        if (auto* bar = progressBar.Get()) bar->SetFillAmount(0);
        _attackScenario = Rng().RangeExclusive(0, Scenarios);
        DrawWords();
        _id = 0;
        UpdateText();
    }

    After(2.5f, [this] {
        if (auto* cg = hackerAttackCg.Get()) ui::Fade::Out(cg);
    });
    // Comes a quarter of a second after the announcement starts to fade. With a defender the phase
    // goes straight to Outcome, so the bar never runs and clicks are ignored.
    After(2.75f, [this] {
        if (!_defender.empty()) {
            _phase = Phase::Outcome;
            Finish(EventText("attack_defended_by", {_defender}), attackDefendedCg.Get(), attackDefendedText.Get());
            return;
        }
        _phase = Phase::Playing;
        if (auto* area = defaultHackerAttackCg.Get()) ui::Fade::In(area);
        FocusButtons();
    });
    return true;
}

// Gives the first word button the selection, so the choices can be reached by keyboard or gamepad
// without a click first.
void HackerAttackMiniGame::FocusButtons() {
    if (auto* first = buttons[0].Get()) engine::EventSystem::Instance().SetSelectedGameObject(first->Owner());
}

// Splits the script at _id into finished words, the current word and the words to come, then joins
// them with colour tags. It also detects the end: when _id has passed the last word, it declares
// the attack defended instead of offering new choices.
void HackerAttackMiniGame::UpdateText() {
    const auto& lines = _scenarios[static_cast<size_t>(_attackScenario)];
    const auto& lists = _commands[static_cast<size_t>(_attackScenario)];
    std::string done, current, rest;
    int n = 0;
    for (size_t l = 0; l < lines.size(); ++l) {
        for (size_t p = 0; p < lines[l].size(); ++p, ++n) {
            const std::string word = " " + lists[p][static_cast<size_t>(lines[l][p])];
            const bool first = p == 0;
            const std::string lineBreak = first && l > 0 ? "\n" : "";
            if (n < _id) {
                done += lineBreak + (first ? ">" : "") + word;
            } else if (n == _id) {
                // The line break before the current word goes to the finished part, so the
                // highlighted part holds just the prompt sign and the word.
                done += lineBreak;
                current = (first ? ">" : "") + word;
            } else {
                rest += lineBreak + (first ? ">" : "") + word;
            }
        }
    }
    std::string transcript = "<color=\"#8CFF7A\">" + done + "</color>";
    const bool finished = _id >= n;
    // The words to come carry no tag and so take the label's own colour.
    if (!finished) transcript += "<color=\"#FFFFFF\">" + current + "</color>" + rest;
    if (auto* text = inputText.Get()) text->SetText(transcript);
    if (finished) {
        AttackDefended();
        return;
    }
    ShowChoices();
}

// Offers the right word together with up to three different wrong ones from the same list, and
// records which button holds the right one. It needs an _id inside the script, which UpdateText
// checks before calling it.
void HackerAttackMiniGame::ShowChoices() {
    const auto [list, correct] = WordAt(_id);
    const auto& words = _commands[static_cast<size_t>(_attackScenario)][static_cast<size_t>(list)];
    const int size = static_cast<int>(words.size());
    // The first word of a list is offered only when it is the right one.
    std::vector<int> picks = {correct};
    // Counts the wrong words that can be offered: all except index 0 and the right one. The loop
    // below must not ask for more than this or it would never end. A list of 3 words with the
    // right one at index 1 leaves one wrong word, so two buttons are used and two stay empty.
    const int available = std::max(size - 1 - (correct == 0 ? 0 : 1), 0);
    while (static_cast<int>(picks.size()) < 1 + std::min(ButtonsCount - 1, available)) {
        const int k = Rng().RangeExclusive(1, size);
        if (std::find(picks.begin(), picks.end(), k) == picks.end()) picks.push_back(k);
    }
    Rng().Shuffle(picks);
    for (int i = 0; i < ButtonsCount; ++i) {
        const bool used = i < static_cast<int>(picks.size());
        // The -1 is what makes ClickButton ignore an empty button.
        _choiceIndexes[static_cast<size_t>(i)] = used ? picks[static_cast<size_t>(i)] : -1;
        _choices[static_cast<size_t>(i)] = used ? words[static_cast<size_t>(picks[static_cast<size_t>(i)])] : "";
        if (auto* label = buttonTexts[static_cast<size_t>(i)].Get()) label->SetText(_choices[static_cast<size_t>(i)]);
        if (used && picks[static_cast<size_t>(i)] == correct) correctButton = i;
    }
}

// A wrong pick costs bar and leaves the word as it is, while a right pick moves on to the next
// word. A button already marked wrong is ignored, so each mistake is charged once per word.
void HackerAttackMiniGame::ClickButton(int id) {
    if (_phase != Phase::Playing || id < 0 || id >= ButtonsCount || _choiceIndexes[static_cast<size_t>(id)] < 0) return;
    if (std::find(_wrongAnswers.begin(), _wrongAnswers.end(), id) != _wrongAnswers.end()) return;
    // The bar waits for this flag, so the player may read the first choices without losing time.
    _attackStarted = true;
    if (id != correctButton) {
        _wrongAnswers.push_back(id);
        _fill += WrongPenalty;
        if (auto* bar = progressBar.Get()) bar->SetFillAmount(std::min(_fill, 1.0f));
        SetButtonColor(id, wrongButtonColor, 0.15f);
        AudioController::PlaySound("error");
        return;
    }
    ++_id;
    // The marks belong to buttons, not words. They have to be cleared before the next word puts
    // new choices on the same buttons, or ClickButton would refuse them.
    for (int wrong : _wrongAnswers) SetButtonColor(wrong, defaultButtonColor, 0.25f);
    _wrongAnswers.clear();
    UpdateText();
}

#ifdef PF_DEVELOPER_BUILD
void HackerAttackMiniGame::ContinueAttack() {
    if (_phase != Phase::Playing) return;
    ++_id;
    UpdateText();
}
#endif

void HackerAttackMiniGame::Update() {
#ifdef PF_DEVELOPER_BUILD
    if (startAttack && _phase == Phase::Idle) {
        startAttack = false;
        // Finish gives one pause back at the end of each attack, so a start from here has to take
        // one first to keep the count even.
        if (auto* events = RandomEvents::Instance) events->HoldPause();
        StartHackersAttack(0);
    }
#endif
    // Unscaled time keeps the attack moving while the game is paused.
    Advance(engine::Time::UnscaledDeltaTime());
}

void HackerAttackMiniGame::Advance(float seconds) {
    if (_phase == Phase::Idle) return;
    _clock += seconds;
    if (_phase == Phase::Playing && _attackStarted) {
        // A wrong pick that filled the bar ends the attack here, on the next frame.
        if (_fill >= 1.0f) {
            AttackNotDefended();
        } else {
            // _times is the number of seconds an empty bar needs to fill. In scenario 0 that is 35
            // seconds, and a wrong pick costs 5 % of it, or 1.75 seconds.
            _fill += seconds / _times[static_cast<size_t>(_attackScenario)];
            if (auto* bar = progressBar.Get()) bar->SetFillAmount(std::min(_fill, 1.0f));
            if (_fill >= 1.0f) AttackNotDefended();
        }
    }
    // Due steps run in order; a step may schedule more.
    while (true) {
        // The search starts afresh on each pass, because the step just run may have added to the
        // queue or emptied it.
        auto due = std::find_if(_pending.begin(), _pending.end(), [this](const Pending& p) { return p.at <= _clock; });
        if (due == _pending.end()) break;
        // The step is moved out and erased before it runs. It may change _pending itself, which
        // would invalidate the iterator and could destroy the function while it is running.
        auto action = std::move(due->action);
        _pending.erase(due);
        action();
    }
}

// The delay counts from _clock, which only Advance moves, so queued steps stand still whenever
// Advance is not called.
void HackerAttackMiniGame::After(float seconds, std::function<void()> action) {
    _pending.push_back({_clock + seconds, std::move(action)});
}

void HackerAttackMiniGame::AttackDefended() {
    _attackStarted = false;
    _phase = Phase::Outcome;
    if (auto* area = defaultHackerAttackCg.Get()) ui::Fade::Out(area);
    Finish(EventText("attack_defended"), attackDefendedCg.Get(), attackDefendedText.Get());
}

// The phase check lets the stake be taken once per attack, because the phase becomes Outcome
// below.
void HackerAttackMiniGame::AttackNotDefended() {
    if (_phase != Phase::Playing) return;
    FinanceController::RemoveMoney(_damage, "N", "Hacker attack", true, false);
    // The message is built before _damage is cleared, since it shows the amount.
    const std::string text = EventText("attack_not_defended", {CustomMath::FormatInt(_damage)});
    _damage = 0;
    _attackStarted = false;
    _phase = Phase::Outcome;
    if (auto* area = defaultHackerAttackCg.Get()) ui::Fade::Out(area);
    Finish(text, attackNotDefendedCg.Get(), attackNotDefendedText.Get());
}

// Shows the outcome and queues the way out: the message fades at 2.4 seconds, the panel closes at
// 2.5, and at 2.75 the game is idle again. Until that last step Running stays true and a new
// attack is refused.
void HackerAttackMiniGame::Finish(const std::string& text, engine::CanvasGroup* group, engine::Text* label) {
    if (label) label->SetText(text);
    if (group) ui::Fade::In(group);
    After(2.4f, [group] {
        if (group) ui::Fade::Out(group);
    });
    After(2.5f, [this] {
        if (auto* panel = hackerAttackPanel.Get()) {
            // Mirrors the start: a panel opened through the stack is closed through it, and one
            // that was only faded in is faded out.
            if (auto* stack = ui::PanelStack::Current(); stack && stack->IsOpen(panel))
                stack->Close(panel);
            else
                ui::Fade::Out(panel);
        }
    });
    After(2.75f, [this] {
        // The pause is released last, when the phase already allows a new attack and no old step
        // is left in the queue.
        _phase = Phase::Idle;
        _pending.clear();
        if (auto* events = RandomEvents::Instance) events->ReleasePause();
    });
}

// Changes a word button's colour at once when time is zero or less, otherwise gradually.
// _buttonColors holds the colour last applied, so a gradual change begins from what is on the
// screen, even halfway through an earlier one.
void HackerAttackMiniGame::SetButtonColor(int index, engine::Color color, float time) {
    auto* image = buttons[static_cast<size_t>(index)].Get();
    if (!image) return;
    auto* button = image->Owner()->GetComponent<engine::Button>();
    auto apply = [this, index, button, image](engine::Color c) {
        _buttonColors[static_cast<size_t>(index)] = c;
        if (button)
            ui::SetButtonColor(button, c);
        else
            image->SetColor(c);
    };
    if (time <= 0) {
        apply(color);
        return;
    }
    engine::Tweens::Colour([this, index] { return _buttonColors[static_cast<size_t>(index)]; }, apply, color, time, image, image,
                           "wrongMark");
}
