#pragma once
// One row of the rating analysis panel: a contribution's title, its value against its range, a bar and,
// when the language explains the contribution, an explanation button.
#include <string>

#include "engine/Component.h"

namespace engine {
class Text;
class Image;
class Button;
}  // namespace engine

class RatingAnalysisRow : public engine::Component {
public:
    engine::Text* titleText = nullptr;
    engine::Text* ratingText = nullptr;
    engine::Image* ratingProgressBar = nullptr;
    engine::Button* infoButton = nullptr;

    void Initialize(const std::string& key, float value, float maximum, float minimum);
    void ClickInfoButton();
    const std::string& DescriptionKey() const { return _descriptionKey; }

private:
    std::string _descriptionKey;
};
