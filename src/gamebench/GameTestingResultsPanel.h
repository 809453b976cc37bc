#pragma once
// The results of the device under test, beside the benchmark's list: a row per game, graphics level and
// resolution with its best average frame rate, a note while the benchmark's logos are missing, or a
// no-results line.
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine
class GameTestingResult;

class GameTestingResultsPanel : public engine::Component {
public:
    static inline GameTestingResultsPanel* Instance = nullptr;

    engine::Ref<engine::GameObject> list, content, noResults, noInternetNote;
    std::vector<engine::Ref<GameTestingResult>> results;

    static GameTestingResultsPanel* Build(engine::GameObject* parent);
    void Awake() override;
    void OnDestroy() override;

    // The product's results (officeId, company -1 for the player, product number).
    void UpdateResultsPanel(int officeId, int company, int id);
    int ShownRows() const;
};
