#pragma once
#include <array>
#include <cstdint>
#include <functional>

#include "engine/Math.h"

namespace engine {

class GameObject;

// Layout space: reference units with y growing upward, the root rect spanning (0,0)-(1600,900) by
// default, fitted to the window by one replaceable function. Screen points are window pixels with
// y growing downward.
class LayoutSpace {
public:
    struct Fit {
        Vector2 rootSize{1600.0f, 900.0f};  // size of the root rect in layout units
        float scale = 1.0f;                 // pixels per layout unit
        Vector2 offset;                     // pixel position of the root rect's lower-left corner, from the window's lower-left
    };
    using FitFunction = std::function<Fit(Vector2 windowPixels)>;

    static constexpr Vector2 ReferenceSize() { return {1600.0f, 900.0f}; }
    // Uniform scale to fit the reference size, centred (letterboxed).
    static Fit DefaultFit(Vector2 windowPixels);

    // A side of 0 (a minimised window) keeps the fit; WindowSize then reports the 0.
    static void SetWindowSize(int width, int height);
    static Vector2 WindowSize();
    static void SetFitFunction(FitFunction fit);  // empty restores the default
    static const Fit& Current();
    static Rect RootRect();

    static Vector2 WorldToScreen(Vector2 world);
    static Vector2 ScreenToWorld(Vector2 screen);
    static void Reset();  // tests: 1600 x 900 window, default fit
};

// The layout of an interface object, as in the usual anchor model:
// anchors (fractions of the parent rect), pivot (fraction of own rect), anchored position (pivot
// relative to the anchor reference point), size delta (size minus the anchors' span), offsets (edges
// relative to the anchors), local scale and z rotation in degrees. Computed values are cached and
// recomputed only when something above or at this node changed.
class RectTransform {
public:
    explicit RectTransform(GameObject* owner) : owner_(owner) {}
    RectTransform(const RectTransform&) = delete;
    RectTransform& operator=(const RectTransform&) = delete;

    GameObject* Owner() const { return owner_; }

    Vector2 AnchorMin() const { return anchorMin_; }
    Vector2 AnchorMax() const { return anchorMax_; }
    Vector2 Pivot() const { return pivot_; }
    Vector2 AnchoredPosition() const { return anchoredPosition_; }
    Vector2 SizeDelta() const { return sizeDelta_; }
    Vector2 OffsetMin() const { return anchoredPosition_ - Vector2::Scale(sizeDelta_, pivot_); }
    Vector2 OffsetMax() const { return anchoredPosition_ + Vector2::Scale(sizeDelta_, Vector2::One() - pivot_); }
    Vector2 LocalScale() const { return localScale_; }
    float Rotation() const { return rotation_; }

    void SetAnchorMin(Vector2 v);
    void SetAnchorMax(Vector2 v);
    void SetAnchors(Vector2 min, Vector2 max);
    void SetPivot(Vector2 v);
    void SetAnchoredPosition(Vector2 v);
    void SetSizeDelta(Vector2 v);
    void SetOffsetMin(Vector2 v);
    void SetOffsetMax(Vector2 v);
    void SetLocalScale(Vector2 v);
    void SetRotation(float degrees);
    // Sets the size along one axis the way an editor would: size delta relative to the anchors' span.
    void SetSizeWithCurrentAnchors(int axis, float size);
    // Anchors at both corners of the parent (0,0)-(1,1) with zero offsets.
    void Stretch();

    // Own rect relative to the pivot, in local units.
    Rect GetRect() const;
    Vector2 Size() const { return GetRect().Size(); }
    // The pivot's position in the parent's local space.
    Vector2 LocalPosition() const;

    Vector2 WorldPosition() const;  // the pivot, in layout space
    void SetWorldPosition(Vector2 world);
    Vector2 WorldScale() const;
    float WorldRotation() const;
    // Lower-left, upper-left, upper-right, lower-right.
    std::array<Vector2, 4> WorldCorners() const;
    Rect WorldRect() const;  // bounding box of the corners

    Vector2 LocalToWorld(Vector2 local) const;
    Vector2 WorldToLocal(Vector2 world) const;
    Vector2 LocalToScreen(Vector2 local) const { return LayoutSpace::WorldToScreen(LocalToWorld(local)); }
    Vector2 ScreenToLocal(Vector2 screen) const { return WorldToLocal(LayoutSpace::ScreenToWorld(screen)); }
    bool ContainsWorldPoint(Vector2 world) const;
    bool ContainsScreenPoint(Vector2 screen) const { return ContainsWorldPoint(LayoutSpace::ScreenToWorld(screen)); }
    const Matrix2D& LocalToWorldMatrix() const;

    // Changes whenever this node's computed rect or world transform changes (for cached meshes).
    std::uint64_t Version() const {
        Ensure();
        return version_;
    }
    bool Dirty() const { return dirty_; }
    // Marks this node and its subtree for recomputation.
    void MarkDirty();

private:
    friend class World;
    friend class GameObject;

    void Ensure() const {
        if (dirty_) Recompute();
    }
    void Recompute() const;
    Rect ParentRect() const;  // parent's rect in parent local space, or the root rect

    GameObject* owner_;
    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 anchoredPosition_;
    Vector2 sizeDelta_{100.0f, 100.0f};
    Vector2 localScale_{1.0f, 1.0f};
    float rotation_ = 0.0f;

    mutable bool dirty_ = true;
    mutable bool sizeChanged_ = false;  // since the last layout pass
    mutable Rect rect_;
    mutable Vector2 localPosition_;
    mutable Matrix2D world_;
    mutable Matrix2D inverse_;
    mutable Vector2 worldScale_{1.0f, 1.0f};
    mutable float worldRotation_ = 0.0f;
    mutable std::uint64_t version_ = 0;
};

}  // namespace engine
