#pragma once
// One pie chart: a caption with the sum, and one radially filled image and caption per slice. The slices
// follow each other round the circle from the top, each short of its share by a small gap.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

class RadialChart : public engine::Component {
public:
    engine::Ref<engine::Text> title;
    std::vector<engine::Ref<engine::Image>> sectionImages;
    std::vector<engine::Ref<engine::Text>> sectionTitles;
    int addSpaceDegree = 2;  // the gap between slices, in degrees

    // Slices beyond the images there are are left out. A sum of 0 fills nothing.
    void SetValues(const std::string& chartTitle, const std::vector<std::int64_t>& values,
                   const std::vector<std::string>& sectionTitleTexts, const std::string& unit);
};
