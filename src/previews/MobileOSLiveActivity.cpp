/*
 * Fills a card with a random song or live activity from the smartphone preview whenever it is
 * enabled. A missing preview or an empty list makes the card switch itself off. For an activity,
 * two random draws go to Progress, which turns them into a line of text.
 */
#include "previews/MobileOSLiveActivity.h"

#include <cmath>
#include <cstdio>

#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Random.h"
#include "engine/Text.h"

namespace {

// 8, 10.5, 10.25: no trailing zeros.
std::string Shortest(double value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.2f", value);
    // Two decimals guarantee a point that stops the stripping of zeros: 10.00 becomes "10." and
    // then 10, not 1.
    std::string s = buffer;
    while (!s.empty() && s.back() == '0') s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s == "-0" ? "0" : s;
}

}  // namespace

std::string MobileOSLiveActivity::Progress(const MobileOSPreview::LiveActivity& a, float r1, float r2, const std::string& previous) {
    const int m = static_cast<int>(r1 * static_cast<float>(a.maxValue));
    // With maxValue 45, r1 0.75 and r2 0.5, m is 33, the total drops to the even 32 and the line
    // reads "16 min / 32 min". Totals below 5 become 5.
    if (a.progressUnit == MobileOSPreview::ProgressUnit::Time) {
        int total = m - m % 2;
        if (total <= 5) total = 5;
        const int done = static_cast<int>(r2 * static_cast<float>(total));
        return Shortest(done) + " min / " + Shortest(total) + " min";
    }
    if (a.progressUnit == MobileOSPreview::ProgressUnit::Distance) {
        int total = m - m % 5;
        if (total <= 5) total = 5;
        // Distance moves in quarter steps: a total of 30 with r2 0.375 gives 45 quarters, so
        // "11.25km / 30km".
        const double done = std::round(static_cast<int>(r2 * static_cast<float>(total) * 4.0f) / 4.0 * 100.0) / 100.0;
        return Shortest(done) + "km / " + Shortest(total) + "km";
    }
    return previous;
}

void MobileOSLiveActivity::OnEnable() {
    MobileOSPreview* phone = MobileOSPreview::SmartphoneOS;
    if (!phone) {
        Owner()->SetActive(false);
        return;
    }
    if (type == ActivityType::Music) {
        const auto song = phone->GetRandomSong();
        if (!song) {
            Owner()->SetActive(false);  // no songs: no player
            return;
        }
        if (icon) {
            icon->SetSprite(song->albumCover);
            icon->SetColor(engine::Color::White());
        }
        if (title) title->SetText(song->title);
        if (description) description->SetText(song->band);
        return;
    }
    const auto activity = phone->GetRandomActivity();
    if (!activity) {
        Owner()->SetActive(false);
        return;
    }
    if (icon) {
        icon->SetSprite(activity->icon);
        icon->SetColor(activity->iconColor);
    }
    if (title) title->SetText(activity->title);
    auto& random = engine::Random::Instance();
    const float r1 = random.RangeFloat(0.5f, 1.0f);
    const float r2 = random.RangeFloat(0.25f, 0.75f);
    if (description) description->SetText(Progress(*activity, r1, r2, description->GetText()));
}
