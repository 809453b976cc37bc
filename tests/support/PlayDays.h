#pragma once
// Runs whole game days on a clock as fast as the virtual clock allows: one frame counts the day down,
// the next runs the tick's first step, and the tick's second step follows as soon as the news task of
// the day has finished. A paused clock (a prompt, a panel) is set to fast speed again, as a player would.
//
//   TimeController clock;        // or the clock of a screen built in the test
//   clock.Awake(); clock.StartClock();
//   PlayDays(clock, 30);         // a month of day ticks in milliseconds
#include "core/TimeController.h"

// Returns the number of frames it took; stops (and fails the test) if a tick never finishes.
int PlayDays(TimeController& clock, int days);
