#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/Graphic.h"
#include "engine/Math.h"
#include "engine/Renderer.h"

namespace engine {

class GameObject;
class Texture;

// What a graphic inherits from the tree above it while drawing and hit-testing.
struct DrawState {
    std::optional<PixelRect> clip;  // pixels of the current output
    float alpha = 1.0f;             // canvas groups multiplied down
    bool interactable = true;
    bool blocksRaycasts = true;
};

// One drawing pass over a tree: the renderer, how layout maps to its pixels, the state above.
class DrawContext {
public:
    DrawContext(Renderer& renderer, DrawView view) : renderer_(renderer), view_(view) {}

    Renderer& GetRenderer() const { return renderer_; }
    const DrawView& View() const { return view_; }
    const DrawState& State() const { return state_; }
    void SetState(const DrawState& state) { state_ = state; }

    // Draws a mesh already in output pixels under the current clip.
    void Submit(std::span<const Vertex> vertices, std::span<const int> indices, Texture* texture);
    // Draws the children of `object` (not the object's own graphics) as usual.
    void DrawChildren(GameObject& object);
    // Draws `object`'s whole subtree into `target`, which shows `worldRect`; the output returns to
    // what it was. The target is cleared to transparent first.
    void DrawSubtreeInto(GameObject& object, Texture& target, const Rect& worldRect, bool includeSelf = true);

    // A dry pass prepares meshes and sums up what would be drawn, without drawing.
    bool Dry() const { return dry_; }
    std::uint64_t Signature() const { return signature_; }
    // False once something was met whose picture may change unseen (then nothing can be kept).
    bool Cacheable() const { return cacheable_; }
    // Times a subtree was drawn into a texture, and times its picture there was still right and kept.
    int SubtreesDrawn() const { return subtreesDrawn_; }
    int SubtreesKept() const { return subtreesKept_; }

private:
    friend class CanvasRenderer;
    void WalkDraw(GameObject& object, const DrawState& state, bool includeSelf);

    Renderer& renderer_;
    DrawView view_;
    DrawState state_;
    bool dry_ = false;
    GameObject* drawingInto_ = nullptr;
    std::uint64_t signature_ = 1469598103934665603ull;
    bool cacheable_ = true;
    int drawerDepth_ = 0;

    // What each texture drawn into by DrawSubtreeInto will show, summed up by the dry pass (0: not
    // known, always drawn). The real pass skips drawing a subtree whose texture still shows it.
    std::vector<std::pair<const Texture*, std::uint64_t>> planned_;
    const DrawContext* plan_ = nullptr;
    std::uint64_t keptEpoch_ = 0;
    int subtreesDrawn_ = 0, subtreesKept_ = 0;
    std::uint64_t PlannedKey(const Texture* target) const;

    // The kept picture under a modal layer (ModalBackdrop). The dry pass finds the topmost marked
    // layer and sums up what lies under it; the real pass either draws that part into the picture
    // (Record) or skips it and copies the picture (Copy).
    enum class Under { Draw, Record, Copy };
    bool ModalEnter(GameObject& o, const DrawState& st);
    Under under_ = Under::Draw;
    GameObject* modal_ = nullptr;
    std::vector<const GameObject*> modalPath_;  // the layer and its ancestors
    Texture* picture_ = nullptr;
    bool modalReached_ = false;
    GameObject* foundModal_ = nullptr;
    float foundModalAlpha_ = 0;
    bool modalInDrawer_ = false;
    std::uint64_t underSignature_ = 0;
    void Mix(std::uint64_t value) { signature_ = (signature_ ^ value) * 1099511628211ull; }
};

// A graphic as found by the tree walk, with the state it inherits; in draw order.
struct DrawItem {
    Graphic* graphic = nullptr;
    DrawState state;
};

// Draws the world's canvases: canvases by sort order, then objects in hierarchy order (a parent
// before its children, siblings by index). Canvas groups multiply alpha down, RectMask2D clips
// its subtree to its rect, a switched-off Canvas hides its subtree. Roots without a canvas draw
// as a layer of sort order 0.
class CanvasRenderer {
public:
    static CanvasRenderer& Instance();

    Rgba8 ClearColour() const { return clear_; }
    void SetClearColour(Rgba8 colour) { clear_ = colour; }

    // Clears and draws the whole world to the screen. Returns false when the frame was unchanged
    // and the renderer kept the previous one, so nothing needed drawing or presenting.
    bool Draw(Renderer& renderer);
    // Forces the next Draw to redraw the screen. Pictures kept in textures (masks, pixelation, the
    // modal backdrop) whose content did not change are used again.
    void Invalidate() { lastSignature_ = 0; }
    // Forces the next Draw to draw everything again, kept pictures included.
    void ForgetKeptPictures() {
        lastSignature_ = 0;
        modalSignature_ = 0;
        ++keptEpoch_;
    }
    // The last real pass's counts of subtrees drawn into textures and kept there.
    int SubtreesDrawn() const { return subtreesDrawn_; }
    int SubtreesKept() const { return subtreesKept_; }

    // Every visible graphic in draw order with its inherited state, in window pixels.
    std::vector<DrawItem> Collect() const;

    // The tree walk: visits objects of `root` in order; `enter` may return false to skip a subtree.
    struct Visitor {
        std::function<bool(GameObject&, const DrawState&)> enter;
        std::function<void(Graphic&, const DrawState&)> graphic;
    };
    static void Walk(GameObject& root, const DrawState& state, const DrawView& view, const Visitor& visitor, bool includeSelf = true);
    // The world's layers (objects starting a canvas or a canvas-less root) in drawing order,
    // with the state each inherits.
    static std::vector<std::pair<GameObject*, DrawState>> Layers(const DrawView& view);

private:
    CanvasRenderer() = default;
    Rgba8 clear_{0, 0, 0, 255};
    std::uint64_t lastSignature_ = 0;
    std::shared_ptr<Texture> modalPicture_;
    std::uint64_t modalSignature_ = 0;
    const GameObject* modalFor_ = nullptr;
    int lastWidth_ = 0, lastHeight_ = 0;
    std::uint64_t keptEpoch_ = 1;
    int subtreesDrawn_ = 0, subtreesKept_ = 0;
};

}  // namespace engine
