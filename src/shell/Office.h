#pragma once
// The office picture of one office level on the desktop. The staff fill its desks' progress bars; until
// they do, a day's refresh changes nothing.
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"

namespace shell {

class Office : public engine::Component {
public:
    int level = 0;
    std::vector<engine::Vector2> desks;  // desk positions in the picture (layout units from its centre)

    virtual void UpdateProgressBars() {}
};

}  // namespace shell
