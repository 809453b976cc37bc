/*
 * Draws a texture, or the part of it that uvRect_ picks, as one quad over the object's rect. The
 * setters ask for a new mesh when their value really changes.
 */
#include "engine/RawImage.h"

#include "engine/GameObject.h"
#include "engine/RectTransform.h"

namespace engine {

void RawImage::SetTexture(std::shared_ptr<Texture> texture) {
    if (texture == texture_) return;
    texture_ = std::move(texture);
    SetVerticesDirty();
}

void RawImage::SetUvRect(Rect uv) {
    if (uv == uvRect_) return;
    uvRect_ = uv;
    SetVerticesDirty();
}

void RawImage::SetNativeSize() {
    if (!texture_) return;
    // A texture 200 pixels wide with uvRect_.width 0.5 gives a rect 100 units wide.
    Transform().SetSizeWithCurrentAnchors(0, static_cast<float>(texture_->Width()) * uvRect_.width);
    Transform().SetSizeWithCurrentAnchors(1, static_cast<float>(texture_->Height()) * uvRect_.height);
}

// The default uvRect_ puts v = 1 at the lower-left corner and v = 0 at the upper-right.
void RawImage::PopulateMesh(Mesh& mesh, float) {
    const Rect r = Transform().GetRect();
    if (r.width <= 0 || r.height <= 0) return;
    // Texture rows run from the top; uvRect counts from the bottom.
    mesh.AddQuad(r.Min(), r.Max(), color_, {uvRect_.x, 1.0f - uvRect_.y}, {uvRect_.x + uvRect_.width, 1.0f - (uvRect_.y + uvRect_.height)});
}

}  // namespace engine
