/*
 * Plays whole days by stepping the loaded screen one long frame at a time, clearing events before
 * each frame and offers after it. Both would otherwise hold the game and the day would never end,
 * which the frame limit reports as a test failure.
 */
#include "support/OfferAnswers.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "core/TimeController.h"
#include "engine/World.h"
#include "market/PartnershipController.h"
#include "support/EventAnswers.h"
#include "support/StepFrames.h"

bool AnswerOffer(OfferAnswer answer, float counterShare) {
    PartnershipController* p = PartnershipController::Instance();
    if (!p || !p->Waiting()) return false;
    switch (answer) {
        case OfferAnswer::Accept: p->ConfirmRequest(); break;
        case OfferAnswer::Refuse: p->DenyRequest(); break;
        case OfferAnswer::CounterOffer:
            // An offer that cannot be negotiated is accepted as it stands, so a counter-offer
            // still settles it.
            if (!p->_negotiable) {
                p->ConfirmRequest();
                break;
            }
            p->ConversationClick();
            // The share is cut to a whole price but never goes below the rival's wanted multiple:
            // at a price of 210, a share of 0.95 gives 199, and a wanted multiple of 0.97 lifts
            // that to 203.7.
            p->OnConversationSliderChanged(
                std::max(static_cast<float>(static_cast<int>(counterShare * static_cast<float>(p->_requestProductPrice))),
                         p->_wantedMult * static_cast<float>(p->_requestProductPrice)));
            p->ConfirmConversationOffer();
            p->CloseConversation();
            break;
    }
    return true;
}

int PlayGameDays(int days, OfferAnswer answer, int* offers) {
    constexpr int kFrameLimit = 20000;  // frames of one day; a day this long is stuck
    int frames = 0;
    for (int day = 0; day < days; ++day) {
        const int before = TimeController::TotalDays;
        int dayFrames = 0;
        // A new day number is not enough, since the tick may still be running; the day counts once
        // both are done.
        while (TimeController::TotalDays == before || (TimeController::Instance() && TimeController::Instance()->InTick())) {
            // Fetched again each round, because the screen may have gone during the last frame.
            auto* clock = TimeController::Instance();
            if (!clock) {
                ADD_FAILURE() << "no game screen";
                return frames;
            }
            if (!clock->InTick()) AnswerEvent();  // an event's panel or attack, played out as a player does
            // Something paused the clock, so it is set going again, but not in the middle of a
            // tick.
            if (TimeController::TactSpeed == 0 && !clock->InTick()) clock->TimeScaleButton(2);
            // A frame as long as the day uses up the whole countdown at once; 1 second stands in
            // when the length is not positive.
            StepFrames(1, clock->DayLength() > 0.0f ? clock->DayLength() : 1.0f);
            // The offer is answered even when the caller passes no counter.
            if (AnswerOffer(answer) && offers) ++*offers;
            if (++dayFrames > kFrameLimit) {
                ADD_FAILURE() << "day " << before << " never ended";
                return frames + dayFrames;
            }
        }
        frames += dayFrames;
    }
    return frames;
}
