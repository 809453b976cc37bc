#pragma once
// The office picture of one office level on the desktop. Each desk carries a status row for the staff
// member at that position in the staff list (holiday, study or a low-energy warning that offers a
// holiday), and each working day the member's points rise from the desk as small numbered markers.
// Rows and markers hold no game state: everything shown is read from the staff records when it is drawn.
#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace engine {
class GameObject;
}

namespace shell {

class EmployeeProgressBars;
class MenuPoint;

class Office : public engine::Component {
public:
    int level = 0;
    std::vector<engine::Vector2> desks;  // desk positions in the picture (layout units from its centre)

    std::vector<engine::Ref<EmployeeProgressBars>> progressBars;  // one per desk, in desk order
    float sizeMultiplier = 1.0f;  // scale of the markers and of their rise
    bool autoPositions = true;    // marker starts derived from the rows
    float addY = -50.0f;
    std::vector<engine::Vector2> pointsStartPositions;  // one per desk
    engine::Ref<engine::GameObject> pointsParent;        // where markers are made (the picture)

    // Builds the rows and the marker starts over the desks of `picture` (the desks set beforehand).
    static Office* Build(engine::GameObject* picture, int level, std::vector<engine::Vector2> desks);
    // The desks of an office level, from the pictures' own table (layout units of a 760 x 475 picture).
    static std::vector<engine::Vector2> Desks(int level);

    void Start() override;
    // Refreshes every desk's row from the staff records.
    virtual void UpdateProgressBars();
    // One member's day: a development and a research marker over desk `desk` (none for an amount of 0).
    virtual void GeneratePoints(int desk, int devAmount, int resAmount);
    // The markers shown now (tests and the screenshots look at them).
    int MarkersShown() const;

private:
    MenuPoint* NewMarker(int desk);
    // The markers' starts, from the rows once they stand where the picture put them.
    void EnsurePositions();
    bool _positioned = false;
};

}  // namespace shell
