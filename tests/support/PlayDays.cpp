#include "support/PlayDays.h"

#include <gtest/gtest.h>

#include "support/EventAnswers.h"

int PlayDays(TimeController& clock, int days) {
    constexpr int kFrameLimit = 100000;  // a tick waiting this long on its news task is stuck
    int frames = 0;
    for (int day = 0; day < days; ++day) {
        const int before = TimeController::TotalDays;
        int dayFrames = 0;
        while (TimeController::TotalDays == before || clock.InTick()) {
            if (!clock.InTick()) AnswerEvent();  // an event's panel or attack, played out as a player does
            if (TimeController::TactSpeed == 0 && !clock.InTick()) clock.TimeScaleButton(2);
            // A frame as long as a whole day: the countdown reaches 0 in one frame.
            clock.Frame(clock.DayLength() > 0.0f ? clock.DayLength() : 1.0f);
            if (++dayFrames > kFrameLimit) {
                ADD_FAILURE() << "the day tick of day " << before << " never finished";
                return frames + dayFrames;
            }
        }
        frames += dayFrames;
    }
    return frames;
}
