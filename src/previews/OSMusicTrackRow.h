#pragma once
// One song of the mock music player's lists: cover, title, author, like button and a playing-now
// indicator that pulses while its song plays.
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"

#include <string>

namespace engine {
class Image;
class Text;
}  // namespace engine

class OSMusicTrackRow : public engine::Component {
public:
    engine::Ref<engine::Image> background, coverMask, cover, likeButton, indicator;
    engine::Ref<engine::Text> title, author;
    engine::Color likeColor{1.0f, 0.33f, 0.45f, 1};
    float animSpeed = 0.5f;
    bool isFavourite = false;  // shown in the liked list
    int _id = 0;
    bool _isPlaying = false, _isPaused = false, _isUp = true;
    engine::Color _inactiveLikeColor{1, 1, 1, 50.0f / 255.0f};

    void Initialize(int id);
    void UpdateDesign(int designLevel, bool isLight, const std::string& font);
    void Play();
    void Pause(bool b) { _isPaused = b; }
    void Stop();
    void OnClick();
    void OnLikeClick();
    void Update() override;
    // The like button's colour for a like flag.
    engine::Color LikeColour(bool liked) const { return liked ? likeColor : _inactiveLikeColor; }
};
