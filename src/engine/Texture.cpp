/*
 * Builds textures from pixels or encoded bytes and tracks the one uploaded copy a renderer holds.
 * Accepted pixel and filter changes raise version_, while SetNative records the version given for
 * the copy, so comparing the two shows whether the copy is stale.
 */
#include "engine/Texture.h"

#include "engine/Png.h"
#include "engine/Renderer.h"

namespace engine {

std::shared_ptr<Texture> Texture::FromBitmap(Bitmap bitmap, Filter filter) {
    if (bitmap.Empty()) return nullptr;
    // The constructor is private, which rules out std::make_shared.
    std::shared_ptr<Texture> t(new Texture());
    t->width_ = bitmap.width;
    t->height_ = bitmap.height;
    t->bitmap_ = std::move(bitmap);
    t->filter_ = filter;
    return t;
}

std::shared_ptr<Texture> Texture::FromImageBytes(std::span<const std::uint8_t> bytes, Filter filter) {
    auto bitmap = Png::Decode(bytes);
    if (!bitmap) return nullptr;
    return FromBitmap(std::move(*bitmap), filter);
}

std::shared_ptr<Texture> Texture::RenderTarget(int width, int height, Filter filter) {
    if (width <= 0 || height <= 0) return nullptr;
    std::shared_ptr<Texture> t(new Texture());
    t->width_ = width;
    t->height_ = height;
    t->target_ = true;
    t->filter_ = filter;
    return t;
}

Texture::~Texture() {
    // An owner that goes away first must have called ForgetNative, or this would call through a
    // dangling pointer.
    if (owner_) owner_->Release(*this);
}

void Texture::SetFilter(Filter filter) {
    if (filter_ == filter) return;
    filter_ = filter;
    ++version_;
}

void Texture::SetPixels(Bitmap bitmap) {
    // A render target stays without pixels, and an empty bitmap leaves the old picture in place.
    if (target_ || bitmap.Empty()) return;
    width_ = bitmap.width;
    height_ = bitmap.height;
    bitmap_ = std::move(bitmap);
    ++version_;
}

void Texture::SetNative(Renderer* owner, void* handle, std::uint64_t version) {
    if (owner != owner_ || handle != native_) contentKey_ = 0;  // a new copy starts empty
    owner_ = owner;
    native_ = handle;
    nativeVersion_ = version;
}

void Texture::ForgetNative() {
    contentKey_ = 0;
    owner_ = nullptr;
    native_ = nullptr;
    nativeVersion_ = 0;
}

}  // namespace engine
