#pragma once
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Renderer.h"

namespace engine {

class Texture;
class DrawContext;

// A corner of a graphic's mesh in the object's local units (relative to its pivot, y up).
// uv: texture coordinates, v = 0 at the top row of the texture.
struct UIVertex {
    Vector2 position;
    Color color;
    Vector2 uv;
};

// A graphic's own mesh, built in local units. Subclasses fill it in PopulateMesh.
class Mesh {
public:
    std::vector<UIVertex> vertices;
    std::vector<int> indices;

    void Clear() {
        vertices.clear();
        indices.clear();
    }
    int AddVertex(Vector2 position, Color color, Vector2 uv = {}) {
        vertices.push_back({position, color, uv});
        return static_cast<int>(vertices.size()) - 1;
    }
    void AddTriangle(int a, int b, int c) { indices.insert(indices.end(), {a, b, c}); }
    // An axis-aligned quad; uvMin is the texture coordinate at `min` (lower-left), uvMax at `max`.
    void AddQuad(Vector2 min, Vector2 max, Color color, Vector2 uvMin = {0, 1}, Vector2 uvMax = {1, 0});
};

// How pixels relate to layout units while drawing: pixel = origin + world * scale (y flips).
struct DrawView {
    float originX = 0, originY = 0;  // pixel position of world (0, 0)
    float scaleX = 1, scaleY = -1;
    Vector2 ToPixels(Vector2 world) const { return {originX + world.x * scaleX, originY + world.y * scaleY}; }
    float PixelsPerUnit() const { return scaleX; }
    bool operator==(const DrawView&) const = default;
    // The window: from the layout space's current fit.
    static DrawView Screen();
    // A render target `width` x `height` pixels showing `worldRect`.
    static DrawView Target(const Rect& worldRect, int width, int height);
};

// Anything drawn on a canvas: images, raw images, labels and the controls' own shapes. The mesh
// is cached and rebuilt only when the graphic, its rect or its group alpha changed.
class Graphic : public Component {
public:
    Color GetColor() const { return color_; }
    void SetColor(Color color);
    float Alpha() const { return color_.a; }
    void SetAlpha(float alpha) { SetColor(color_.WithAlpha(alpha)); }

    // Whether the pointer can hit this graphic.
    bool RaycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool value) { raycastTarget_ = value; }

    // The texture the mesh samples; null draws vertex colours only.
    virtual Texture* MainTexture() const { return nullptr; }
    // Fills `mesh` in local units. `pixelsPerUnit` is how many output pixels a unit covers now
    // (text renders its glyphs at that density).
    virtual void PopulateMesh(Mesh& mesh, float pixelsPerUnit);
    // Call when anything that shapes the mesh changed.
    void SetVerticesDirty() {
        meshDirty_ = true;
        ++drawVersion_;
        ++shapeVersion_;
    }

    // How many of the mesh's first vertices and indices are plain axis-aligned quads (a filled
    // rounded shape's middle, for instance). They are drawn as a mesh of their own on whole pixels,
    // which the software renderer copies as rectangles, and the rest meets them there.
    virtual std::pair<std::size_t, std::size_t> LeadingQuads() const { return {0, 0}; }

    // Whether a pointer at `screenPoint` (window pixels) hits this graphic, rect and flags aside.
    virtual bool Raycast(Vector2 screenPoint) const;

    // Draws through the context's renderer; override to draw more than one mesh.
    virtual void Draw(DrawContext& context);
    // Changes whenever what this graphic draws changed (lets an unchanged frame be skipped).
    std::uint64_t DrawVersion() const { return drawVersion_; }
    // Changes only when the shape of the mesh changed (not when it moved or was recoloured), for
    // effects that keep what they made of it.
    std::uint64_t ShapeVersion() const { return shapeVersion_; }

    void OnEnable() override;
    void OnDisable() override;

protected:
    Color color_ = Color::White();

private:
    bool raycastTarget_ = true;
    bool meshDirty_ = true;
    Mesh mesh_;
    std::vector<Vertex> pixels_;
    std::uint64_t transformVersion_ = ~0ull;
    float drawnAlpha_ = -1;
    DrawView drawnView_;
    std::uint64_t drawVersion_ = 0;
    std::uint64_t shapeVersion_ = 0;
};

// A component that draws its object's subtree itself, for instance into a texture first
// (rounded masks, pixelation). Found on the object; the subtree is then not drawn normally.
class SubtreeDrawer {
public:
    virtual ~SubtreeDrawer() = default;
    virtual void DrawSubtree(DrawContext& context, GameObject& object) = 0;
    // Return true when DrawSubtree draws only through the context (Submit, DrawChildren,
    // DrawSubtreeInto, graphics' Draw) and never through the renderer directly: it then also runs
    // in the dry pass (context.Dry()), so a frame with it can be kept when nothing changed.
    virtual bool DrawsThroughContextOnly() const { return false; }
};

}  // namespace engine
