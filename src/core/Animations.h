#pragma once
// The interface transitions every screen shares: fading groups and graphics, resizing, switching panels
// behind a short fade to black, typewriter text, and fill-bar and pixel-density runs. One per screen.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Routine.h"

namespace engine {
class Canvas;
class CanvasGroup;
class GameObject;
class Graphic;
class Image;
class RectTransform;
class Text;
}  // namespace engine

class Animations : public engine::Singleton<Animations> {
public:

    // The full-screen black cover of panel switches; inactive while no switch runs.
    engine::Ref<engine::Graphic> blackHider;

    // Seconds of each half of a black switch.
    static constexpr float BlackHalf = 0.25f;

    void Awake() override;
    void OnDestroy() override;

    // Panel groups (their plain open and close fade is the UI kit's ui::Fade)
    void CanvasGroupOpacityTransition(engine::CanvasGroup* group, float opacity, float time, float startDelay,
                                      std::function<void()> action, bool disableOnEnd);

    // Graphics (images and labels)
    static void OpenImage(engine::Graphic* graphic, float time, float startDelay, float targetAlpha);
    void OpenImageTransition(engine::Graphic* graphic) { OpenImage(graphic, 0.25f, 0.0f, 1.0f); }
    void OpenImageTransition50(engine::Graphic* graphic) { OpenImage(graphic, 0.25f, 0.0f, 0.2f); }
    static void CloseImage(engine::Graphic* graphic, float time = 0.25f, float startDelay = 0.0f);
    static void ImageAlphaTransition(engine::Graphic* graphic, std::uint8_t alpha, float time);

    void SizeDeltaTransition(engine::RectTransform* rect, float x, float y, float time, float delay);

    // Panel switches behind the black cover: 0.25 s to black, the change, 0.25 s back.
    void BlackTransition(const std::vector<engine::GameObject*>& activate,
                         const std::vector<engine::GameObject*>& deactivate, std::function<void()> change = nullptr);
    void OpenBlack(engine::GameObject* object);
    void CloseBlack(engine::GameObject* object);
    void CloseBlack(engine::Canvas* layer);
    void ChangeBlack(engine::GameObject* a, engine::GameObject* b, std::function<void()> change = nullptr);
    void ChangeBlack(engine::Canvas* a, engine::GameObject* b);
    void ChangeBlack(const std::vector<engine::Canvas*>& on, const std::vector<engine::Canvas*>& off);
    void ChangeBlack(engine::GameObject* a, const std::vector<engine::Canvas*>& off);
    void ChangeBlack(const std::vector<engine::GameObject*>& a, const std::vector<engine::GameObject*>& b);
    // The change step itself: activate, deactivate, then the action.
    static void InvokeChange(const std::vector<engine::GameObject*>& activate,
                             const std::vector<engine::GameObject*>& deactivate, const std::function<void()>& change);
    bool BlackRunning() const;

    // Timed sequences on the screen's Animations.
    static void TextAnim(engine::Text* label, std::string text, float time, float startDelay);
    static void FillAmountAnimation(engine::Image* image, float targetValue, float time, float startDelay);
    static void PixelsPerUnitMultiplierTransition(engine::Image* image, float value, float time, float delay);

    // What the typewriter shows with the first `visible` characters of `text` revealed: the rest stays in
    // the layout, transparent. Counts characters, never bytes, and never cuts inside a rich-text tag.
    static std::string RevealText(std::string_view text, std::size_t visible);
    static std::size_t VisibleLength(std::string_view text);
    // The characters of a text drawn as it is (tags are characters there).
    static std::size_t PlainLength(std::string_view text);

private:
    struct Switch {
        std::vector<engine::Ref<engine::GameObject>> activate;
        std::vector<engine::Ref<engine::GameObject>> deactivate;
        std::function<void()> change;
    };
    void Run(Switch request);
    static void Apply(const Switch& request);
    static bool SameObjects(const Switch& a, const Switch& b);

    static engine::Routine TextRoutine(engine::Ref<engine::Text> label, std::string text, float time, float startDelay);
    static engine::Routine FillRoutine(engine::Ref<engine::Image> image, float target, float time, float startDelay);
    static engine::Routine PixelsRoutine(engine::Ref<engine::Image> image, float value, float time, float delay);
    static void Restart(const void* target, engine::Routine routine);

    Switch _running;
    std::unordered_map<const void*, engine::RoutineHandle> _sequences;  // one sequence per label or image
};
