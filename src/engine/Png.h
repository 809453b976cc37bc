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
    // Pictures larger than this on either side are refused before any pixel is allocated.
    static constexpr int MaxSide = 4096;

    enum class Format { Png, Jpeg };
    struct Declared {
        Format format;
        int width = 0;
        int height = 0;
    };
    // The format and size a PNG (its IHDR) or JPEG (its first frame header) declares; nullopt for
    // anything else. Reads only the header, so it is safe on any bytes.
    static std::optional<Declared> ReadDeclaredSize(std::span<const std::uint8_t> bytes);

    // Decodes PNG or JPEG bytes to RGBA; nullopt when they are not a picture we can read or declare
    // more than MaxSide pixels on a side (checked before decoding).
    static std::optional<Bitmap> Decode(std::span<const std::uint8_t> bytes);
    static std::optional<std::vector<std::uint8_t>> Encode(const Bitmap& bitmap);
    // Encodes and writes atomically; false on any failure.
    static bool Save(const Bitmap& bitmap, const std::filesystem::path& file);
};

}  // namespace engine
