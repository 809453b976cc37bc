/*
 * Converts between encoded pictures and plain RGBA bitmaps, leaving the compression to SDL_image.
 * Decoding reads the declared size from the header itself and calls the library only when both
 * sides are within MaxSide. Encoding goes through an SDL stream that writes into a vector, and
 * Save touches the disk only once the whole picture is encoded.
 */
#include "engine/Png.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "engine/FileSystem.h"
#include "engine/Log.h"

namespace engine {

// Packs red into the top byte and alpha into the lowest, so opaque red is 0xFF0000FF. Outside the
// picture the result is 0, transparent black.
std::uint32_t Bitmap::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return 0;
    const std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
    return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | p[3];
}

namespace {
std::uint32_t Be32(const std::uint8_t* p) {
    return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | p[3];
}
std::uint16_t Be16(const std::uint8_t* p) { return static_cast<std::uint16_t>((p[0] << 8) | p[1]); }
}  // namespace

std::optional<Png::Declared> Png::ReadDeclaredSize(std::span<const std::uint8_t> b) {
    static const std::uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // The signature takes 8 bytes and the chunk length 4, which puts the type at 12, the width at
    // 16 and the height at 20; hence at least 24 bytes.
    if (b.size() >= 24 && std::equal(signature, signature + 8, b.begin()) &&
        std::equal(b.begin() + 12, b.begin() + 16, "IHDR")) {
        const std::uint32_t w = Be32(&b[16]), h = Be32(&b[20]);
        // Anything larger would turn negative in the int fields.
        if (w > 0x7fffffff || h > 0x7fffffff) return std::nullopt;
        return Declared{Format::Png, static_cast<int>(w), static_cast<int>(h)};
    }
    if (b.size() >= 4 && b[0] == 0xFF && b[1] == 0xD8) {
        // Walk the segments to the first start-of-frame marker, which holds the size.
        std::size_t i = 2;
        while (i + 4 <= b.size()) {
            if (b[i] != 0xFF) return std::nullopt;
            const std::uint8_t marker = b[i + 1];
            // Extra 0xFF bytes may pad the space before a marker, so step by one until the marker
            // code itself.
            if (marker == 0xFF) {
                ++i;
                continue;
            }
            // These markers stand alone, with no length field after them.
            if (marker == 0xD8 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {
                i += 2;
                continue;
            }
            const std::uint16_t length = Be16(&b[i + 2]);
            if (length < 2) return std::nullopt;
            // C4, C8 and CC lie in the same range but are not frame headers.
            const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
            if (frame) {
                // Marker, length and one precision byte take 5 bytes; the height follows at 5 and
                // the width at 7, so 9 bytes must be present.
                if (i + 9 > b.size()) return std::nullopt;
                return Declared{Format::Jpeg, Be16(&b[i + 7]), Be16(&b[i + 5])};
            }
            if (marker == 0xD9 || marker == 0xDA) return std::nullopt;  // image data before any frame header
            // The length counts its own two bytes but not the marker: a segment at 2 with length
            // 16 leads to the next marker at 20.
            i += 2 + length;
        }
    }
    return std::nullopt;
}

std::optional<Bitmap> Png::Decode(std::span<const std::uint8_t> bytes) {
    if (bytes.empty()) return std::nullopt;
    // A small file may declare a huge picture; the decoder would allocate all of it.
    const auto declared = ReadDeclaredSize(bytes);
    if (!declared || declared->width <= 0 || declared->height <= 0 || declared->width > MaxSide ||
        declared->height > MaxSide) {
        if (declared)
            Log::Warning("Picture refused: it declares " + std::to_string(declared->width) + " x " +
                         std::to_string(declared->height) + " pixels");
        return std::nullopt;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!rw) return std::nullopt;
    // The 1 makes SDL_image close the stream, on failure as well.
    SDL_Surface* loaded = IMG_Load_RW(rw, 1);
    if (!loaded) return std::nullopt;
    // RGBA32 means the bytes lie in memory as R, G, B, A on either byte order, which is the layout
    // Bitmap uses.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) return std::nullopt;
    // The limit is checked again on the size the decoder really produced.
    if (rgba->w > MaxSide || rgba->h > MaxSide) {
        SDL_FreeSurface(rgba);
        return std::nullopt;
    }
    Bitmap out;
    out.width = rgba->w;
    out.height = rgba->h;
    out.rgba.resize(static_cast<std::size_t>(out.width) * out.height * 4);
    SDL_LockSurface(rgba);
    // Copied row by row, because the surface's pitch may exceed width * 4 while the bitmap has no
    // padding.
    for (int y = 0; y < out.height; ++y) {
        std::memcpy(&out.rgba[static_cast<std::size_t>(y) * out.width * 4],
                    static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::size_t>(y) * rgba->pitch,
                    static_cast<std::size_t>(out.width) * 4);
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return out;
}

std::optional<std::vector<std::uint8_t>> Png::Encode(const Bitmap& bitmap) {
    // The surface below trusts the given width and height, so a buffer too short for them must be
    // refused here.
    if (bitmap.Empty() || bitmap.rgba.size() < static_cast<std::size_t>(bitmap.width) * bitmap.height * 4) return std::nullopt;
    // The surface borrows the bitmap's pixels without copying them, so freeing it leaves them in
    // place; saving only reads them.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(bitmap.rgba.data()), bitmap.width,
                                                              bitmap.height, 32, bitmap.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return std::nullopt;
    // SDL_image writes into a growing memory stream of our own.
    std::vector<std::uint8_t> out;
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) {
        SDL_FreeSurface(surface);
        return std::nullopt;
    }
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->hidden.unknown.data1 = &out;
    rw->hidden.unknown.data2 = nullptr;  // write position
    rw->size = [](SDL_RWops* ctx) -> Sint64 { return static_cast<Sint64>(static_cast<std::vector<std::uint8_t>*>(ctx->hidden.unknown.data1)->size()); };
    rw->seek = [](SDL_RWops* ctx, Sint64 offset, int whence) -> Sint64 {
        auto* buf = static_cast<std::vector<std::uint8_t>*>(ctx->hidden.unknown.data1);
        // The position is kept as a number inside the data2 pointer, which saves a separate
        // allocation.
        Sint64 pos = reinterpret_cast<std::intptr_t>(ctx->hidden.unknown.data2);
        if (whence == RW_SEEK_SET) pos = offset;
        else if (whence == RW_SEEK_CUR) pos += offset;
        else pos = static_cast<Sint64>(buf->size()) + offset;
        if (pos < 0) return -1;
        ctx->hidden.unknown.data2 = reinterpret_cast<void*>(static_cast<std::intptr_t>(pos));
        return pos;
    };
    rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    rw->write = [](SDL_RWops* ctx, const void* ptr, size_t size, size_t num) -> size_t {
        auto* buf = static_cast<std::vector<std::uint8_t>*>(ctx->hidden.unknown.data1);
        std::size_t pos = static_cast<std::size_t>(reinterpret_cast<std::intptr_t>(ctx->hidden.unknown.data2));
        std::size_t n = size * num;
        // Grows only past the end, so a write after seeking back overwrites bytes and keeps the
        // tail. At position 8, a write of 4 bytes needs a size of 12.
        if (buf->size() < pos + n) buf->resize(pos + n);
        std::memcpy(buf->data() + pos, ptr, n);
        ctx->hidden.unknown.data2 = reinterpret_cast<void*>(static_cast<std::intptr_t>(pos + n));
        // SDL expects the number of objects written, not bytes.
        return num;
    };
    rw->close = [](SDL_RWops* ctx) -> int {
        SDL_FreeRW(ctx);
        return 0;
    };
    // The 1 closes the stream, and the close callback frees it, so rw must not be used afterwards.
    const int result = IMG_SavePNG_RW(surface, rw, 1);
    SDL_FreeSurface(surface);
    if (result != 0 || out.empty()) return std::nullopt;
    return out;
}

bool Png::Save(const Bitmap& bitmap, const std::filesystem::path& file) {
    auto bytes = Encode(bitmap);
    if (!bytes) {
        Log::Error("Could not encode a PNG for " + file.string());
        return false;
    }
    std::error_code ec;
    // With the error code a failure here does not throw; the write below decides the result.
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    return FileSystem::WriteAtomic(file, *bytes);
}

}  // namespace engine
