/*
 * Builds sprites from textures, image bytes or resource paths, and turns their pixel rectangle
 * into texture coordinates. The shorter Create overloads and FromImageBytes lead into the Create
 * that takes a rect, where the border and scale are made valid. Load adds a cache keyed by path
 * that holds weak pointers, so a sprite is shared while somebody owns it and read again
 * afterwards. The cache has no lock, so calls that use it must not overlap on different threads.
 */
#include "engine/Sprite.h"

#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/Log.h"
#include "engine/Resources.h"

namespace engine {

namespace {
// The transparent comparison lets Load look up a string_view without building a string first.
std::map<std::string, std::weak_ptr<Sprite>, std::less<>>& Cache() {
    static std::map<std::string, std::weak_ptr<Sprite>, std::less<>> cache;
    return cache;
}
}  // namespace

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture) { return Create(std::move(texture), Border{}, 100.0f); }

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, Border border, float ppu) {
    if (!texture) return nullptr;
    // The size has to be read before the next line moves the texture away.
    const Rect rect(0, 0, static_cast<float>(texture->Width()), static_cast<float>(texture->Height()));
    return Create(std::move(texture), rect, border, ppu);
}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, Rect rect, Border border, float ppu) {
    if (!texture) return nullptr;
    auto s = std::make_shared<Sprite>();
    s->texture_ = std::move(texture);
    s->rect_ = rect;
    // Borders larger than the picture would fold the slices over each other.
    border.left = std::clamp(border.left, 0.0f, rect.width);
    // Left is clamped first and right gets what remains: with width 10, left 8 and right 5 become
    // 8 and 2. Bottom and top share the height likewise.
    border.right = std::clamp(border.right, 0.0f, rect.width - border.left);
    border.bottom = std::clamp(border.bottom, 0.0f, rect.height);
    border.top = std::clamp(border.top, 0.0f, rect.height - border.bottom);
    s->border_ = border;
    // Zero, negative and NaN all fail the test and give 100.
    s->pixelsPerUnit_ = ppu > 0 ? ppu : 100.0f;
    return s;
}

std::shared_ptr<Sprite> Sprite::FromImageBytes(std::span<const std::uint8_t> bytes) {
    return Create(Texture::FromImageBytes(bytes));
}

std::shared_ptr<Sprite> Sprite::Load(std::string_view path) {
    auto& cache = Cache();
    if (auto it = cache.find(path); it != cache.end())
        if (auto alive = it->second.lock()) return alive;
    auto bytes = Resources::LoadBytes(path, {".png", ".jpg", ".jpeg"});
    if (!bytes) {
        Log::Warning("Sprite not found: " + std::string(path));
        return nullptr;
    }
    auto texture = Texture::FromImageBytes(*bytes);
    if (!texture) {
        Log::Warning("Sprite is not a PNG or JPEG picture: " + std::string(path));
        return nullptr;
    }
    Border border;
    float ppu = 100.0f;
    if (auto side = Resources::LoadText(std::string(path) + ".slice")) {
        // Parsing without exceptions: malformed text yields a value that is no object, so it ends
        // in the warning below and the defaults stay.
        auto json = nlohmann::json::parse(*side, nullptr, false);
        if (json.is_object() && json.contains("border") && json["border"].is_array() && json["border"].size() == 4) {
            const auto& b = json["border"];
            if (b[0].is_number() && b[1].is_number() && b[2].is_number() && b[3].is_number())
                border = {b[0].get<float>(), b[1].get<float>(), b[2].get<float>(), b[3].get<float>()};
        } else {
            Log::Warning("Slice file of " + std::string(path) + " has no border of four numbers");
        }
        if (json.is_object() && json.contains("pixelsPerUnit") && json["pixelsPerUnit"].is_number())
            ppu = json["pixelsPerUnit"].get<float>();
    }
    auto sprite = Create(std::move(texture), border, ppu);
    // Also replaces an expired entry. Failed loads return earlier and leave no entry, so they are
    // tried again next time.
    cache[std::string(path)] = sprite;
    return sprite;
}

// Sprites still held stay valid, but the next Load of their path makes a new one.
void Sprite::ClearCache() { Cache().clear(); }

// A rect at x 32, 64 wide, in a 128 pixel texture spans u 0.25 to 0.75. Without a texture the
// corners span 0 to 1.
float Sprite::U0() const { return texture_ ? rect_.x / texture_->Width() : 0; }
float Sprite::V0() const { return texture_ ? rect_.y / texture_->Height() : 0; }
float Sprite::U1() const { return texture_ ? (rect_.x + rect_.width) / texture_->Width() : 1; }
float Sprite::V1() const { return texture_ ? (rect_.y + rect_.height) / texture_->Height() : 1; }

}  // namespace engine
