#pragma once
// Builds the rating analysis panel of the game screen under `parent` and wires it into `rating`: a
// card with the product's title, its total rating and bar, one row per contribution and an explanation
// pop-up. The panel starts hidden.
namespace engine {
class GameObject;
}
class Rating;

class RatingAnalysisPanel {
public:
    static engine::GameObject* Build(engine::GameObject* parent, Rating* rating);
};
