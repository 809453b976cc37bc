#pragma once
// One row of the company ranking: a company's name (in the bought colour for the player and the bought
// rivals), its figure in the current view and a bar against the leader's.
#include <cstdint>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

class CompanyRow : public engine::Component {
public:
    engine::Color boughtColor{0.49f, 0.95f, 1.0f, 1};
    engine::Ref<engine::Text> title, budjetText;
    engine::Ref<engine::Image> progressBar;
    std::int64_t budjet = 0;
    int id = 0;          // -1 the player
    int creation = 0;    // the row's place when made: equal values keep this order

    CompanyRow* Initialize(int companyId);
    void UpdateValue(int type);
    // The bar against the leader's value, over `time` seconds; a leader of 0 or less leaves it empty.
    void UpdateProgressBar(std::int64_t maxValue, float time);
    void Click();
    // Largest first.
    bool operator<(const CompanyRow& other) const { return budjet > other.budjet; }

    // A view's figure of a company: 0 value, 1 revenue of the kept months, 2 monthly revenue, 3 fans.
    static std::int64_t Value(int companyId, int type);
    static bool Bought(int companyId);
};
