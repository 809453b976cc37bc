#pragma once
#include <memory>

#include "engine/Graphic.h"
#include "engine/Sprite.h"

namespace engine {

// A sprite (or a plain coloured rectangle without one) drawn in the object's rect.
//   Simple: the sprite stretched over the rect (or fitted inside it with preserve aspect).
//   Sliced: 9-slice; the corners keep their size, scaled by the pixels-per-unit multiplier. With
//           sliced fill on, the picture is cut at the fill amount (horizontal or vertical, from the
//           fill origin) without squeezing its borders: a bar that fills and keeps its rounded ends.
//   Tiled:  the sprite repeated at its own size from the lower-left corner.
//   Filled: a part of the sprite shown by fill amount: horizontal, vertical, or radial around
//           the centre (360), an edge (180) or a corner (90), from an origin, clockwise or not.
class Image : public Graphic {
public:
    enum class Type { Simple, Sliced, Tiled, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };
    // Origins by method. Horizontal: Left, Right. Vertical: Bottom, Top.
    // Radial90: BottomLeft, TopLeft, TopRight, BottomRight. Radial180 and Radial360: Bottom, Left, Top, Right.
    enum OriginHorizontal { Left = 0, Right = 1 };
    enum OriginVertical { Bottom = 0, Top = 1 };
    enum Origin90 { BottomLeft = 0, TopLeft = 1, TopRight = 2, BottomRight = 3 };
    enum Origin180 { Origin180Bottom = 0, Origin180Left = 1, Origin180Top = 2, Origin180Right = 3 };
    enum Origin360 { Origin360Bottom = 0, Origin360Right = 1, Origin360Top = 2, Origin360Left = 3 };

    const std::shared_ptr<Sprite>& GetSprite() const { return sprite_; }
    void SetSprite(std::shared_ptr<Sprite> sprite);
    Type GetType() const { return type_; }
    void SetType(Type type);
    bool PreserveAspect() const { return preserveAspect_; }
    void SetPreserveAspect(bool value);
    bool FillCenter() const { return fillCenter_; }
    void SetFillCenter(bool value);
    FillMethod GetFillMethod() const { return fillMethod_; }
    void SetFillMethod(FillMethod method);
    int FillOrigin() const { return fillOrigin_; }
    void SetFillOrigin(int origin);
    bool FillClockwise() const { return fillClockwise_; }
    void SetFillClockwise(bool value);
    float FillAmount() const { return fillAmount_; }
    void SetFillAmount(float amount);  // clamped to 0..1
    bool SlicedFill() const { return slicedFill_; }
    void SetSlicedFill(bool value);
    float PixelsPerUnitMultiplier() const { return pixelsPerUnitMultiplier_; }
    void SetPixelsPerUnitMultiplier(float value);  // at least 0.01

    // Sizes the rect to the sprite's own size in units.
    void SetNativeSize();

    Texture* MainTexture() const override { return sprite_ ? sprite_->GetTexture() : nullptr; }
    void PopulateMesh(Mesh& mesh, float pixelsPerUnit) override;

private:
    void Simple(Mesh& mesh, Rect r) const;
    void Sliced(Mesh& mesh, Rect r) const;
    void Tiled(Mesh& mesh, Rect r) const;
    void Filled(Mesh& mesh, Rect r) const;
    Rect AspectRect(Rect r) const;
    float UnitsPerPixel() const;

    std::shared_ptr<Sprite> sprite_;
    Type type_ = Type::Simple;
    bool preserveAspect_ = false;
    bool fillCenter_ = true;
    FillMethod fillMethod_ = FillMethod::Radial360;
    int fillOrigin_ = 0;
    bool fillClockwise_ = true;
    float fillAmount_ = 1.0f;
    float pixelsPerUnitMultiplier_ = 1.0f;
    bool slicedFill_ = false;
};

}  // namespace engine
