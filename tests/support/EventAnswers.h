#pragma once
// Plays out the random event that holds the game, as a player would, so headless games go on past
// events: a plain event's panel is closed, a dilemma is answered (a given button, or one drawn from a
// seeded source of its own so the game's draws stay the game's) and its result closed, and a hacker
// attack is played to its end by picking the right word every time.
//
//   PlayGameDays(365);           // answers offers and events on the way (OfferAnswers.h)
//   AnswerEvent(2);              // or by hand: button 2 of the open dilemma
//
// An answer whose payment is refused leaves the dilemma open; the helper then closes the
// not-enough-money notice and tries the other answers in order.
#include <cstdint>

// True when an event was open and has been played out.
bool AnswerEvent(int answer = -1);
// Seeds the helper's own choice of answers (-1 answers).
void SeedEventAnswers(std::uint64_t seed);
// How many events the helper has played out since the last seeding.
int EventsAnswered();
