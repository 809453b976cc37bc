#pragma once
// Answers the rivals' bulk-deal offers the way a player would, so headless games never stand still on
// an offer, and plays whole game days on a loaded game screen.
//
//   engine::Screens::Load("MainScene");
//   int offers = 0;
//   PlayGameDays(365, OfferAnswer::CounterOffer, &offers);   // a year, every offer countered at 95 %
enum class OfferAnswer { Accept, Refuse, CounterOffer };

// Answers the offer that waits for the player, if one does: accept, refuse, or negotiate with
// `counterShare` of the price (confirm, then close). True when it answered one.
bool AnswerOffer(OfferAnswer answer, float counterShare = 0.95f);

// Runs whole game days (fast speed, a frame per day) until `days` more have passed and no tick is
// running, answering every offer. Returns the frames it took; fails the test when a day never ends.
int PlayGameDays(int days, OfferAnswer answer = OfferAnswer::Refuse, int* offers = nullptr);
