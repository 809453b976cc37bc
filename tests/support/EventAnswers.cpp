/*
 * Finds whatever event is open through the controllers' static instances and plays it with the
 * same buttons a player has, falling back to direct calls when a close button is not visible. One
 * call goes through the hacker attack, the plain event panel and the dilemma in that order. The
 * random source and the counter are shared by all callers until they are seeded again.
 */
#include "support/EventAnswers.h"

#include <random>

#include "engine/Button.h"
#include "engine/GameObject.h"
#include "operations/HackerAttackMiniGame.h"
#include "operations/MiniGamesController.h"
#include "operations/RandomEvents.h"
#include "shell/UIController.h"

namespace {
// Kept apart from the game's own generator, so drawing an answer does not shift the game's random
// sequence. The fixed start value makes unseeded runs repeatable.
std::mt19937_64& Choices() {
    static std::mt19937_64 choices{29};
    return choices;
}
int& Answered() {
    static int answered = 0;
    return answered;
}

void PressClose(RandomEvents& events) {
    if (auto* close = events.dilemmaCloseButton.Get(); close && close->Owner()->ActiveInHierarchy())
        close->Press();
    else
        events.CloseDilemma();
}

// An answer outside the range, such as -1, is replaced by a drawn one. The others follow in a
// circle: with three answers and a first choice of 2, the order is 2, 0, 1. It stops once the
// result shows or the dilemma has closed.
void Answer(RandomEvents& events, int answer) {
    const int answers = events.DilemmaAnswers();
    if (answers > 0) {
        int first = answer >= 0 && answer < answers ? answer : static_cast<int>(Choices()() % static_cast<std::uint64_t>(answers));
        for (int k = 0; k < answers && events.DilemmaOpen() && !events.DilemmaResultMode(); ++k) {
            if (auto* button = events.dilemmaButtons[static_cast<size_t>((first + k) % answers)].Get()) button->Press();
            if (auto* desktop = shell::UIController::Instance) desktop->CloseNotEnoughMoneyPanel();
        }
    }
    // Closes the result, or the dilemma itself when it has no answers or none was accepted.
    if (events.DilemmaOpen()) PressClose(events);
}
}  // namespace

// Also restarts the count, so a test that seeds first counts only its own events.
void SeedEventAnswers(std::uint64_t seed) {
    Choices().seed(seed);
    Answered() = 0;
}

int EventsAnswered() { return Answered(); }

bool AnswerEvent(int answer) {
    bool handled = false;
    if (auto* holder = MiniGamesController::Instance)
        if (auto* attack = holder->hackerAttack.Get(); attack && attack->Running()) {
            // Bounded, so an attack that never ends cannot hang the test. Outside the playing
            // phase only time moves it on, a quarter of a second per step.
            for (int step = 0; step < 10'000 && attack->Running(); ++step) {
                if (attack->CurrentPhase() == HackerAttackMiniGame::Phase::Playing)
                    attack->ClickButton(attack->correctButton);
                else
                    attack->Advance(0.25f);
            }
            handled = true;
        }
    if (auto* events = RandomEvents::Instance) {
        if (events->EventPanelOpen()) {
            if (auto* close = events->randomEventCloseButton.Get(); close && close->Owner()->ActiveInHierarchy())
                close->Press();
            else
                events->CloseRandomEvent();
            handled = true;
        }
        if (events->DilemmaOpen()) {
            Answer(*events, answer);
            handled = true;
        }
    }
    // Counts once per call, even if more than one kind of event was open.
    if (handled) ++Answered();
    return handled;
}
