#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <vector>

#include "engine/Texture.h"

namespace engine {

// Image file coding: PNG and JPEG in, PNG out.
class Png {
public:
    // Decodes PNG or JPEG bytes to RGBA; nullopt when they are not a picture we can read.
    static std::optional<Bitmap> Decode(std::span<const std::uint8_t> bytes);
    static std::optional<std::vector<std::uint8_t>> Encode(const Bitmap& bitmap);
    // Encodes and writes atomically; false on any failure.
    static bool Save(const Bitmap& bitmap, const std::filesystem::path& file);
};

}  // namespace engine
