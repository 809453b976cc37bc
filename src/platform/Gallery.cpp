#include "platform/Gallery.h"

#include "engine/FileSystem.h"
#include "engine/Log.h"
#include "engine/Png.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>

namespace platform {

namespace {
Gallery* installed = nullptr;

std::uint32_t Be32(const std::uint8_t* p) { return (std::uint32_t(p[0]) << 24) | (p[1] << 16) | (p[2] << 8) | p[3]; }
std::uint16_t Be16(const std::uint8_t* p) { return std::uint16_t((p[0] << 8) | p[1]); }

std::optional<std::vector<std::uint8_t>> ReadPrefix(const std::filesystem::path& file, std::size_t count) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::vector<std::uint8_t> bytes(count);
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(count));
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    return bytes;
}
}  // namespace

Gallery& Gallery::Instance() {
    static LocalGallery local;
    return installed ? *installed : local;
}

void Gallery::SetInstance(Gallery* gallery) { installed = gallery; }

std::optional<GalleryPicture> Gallery::ReadHeader(std::span<const std::uint8_t> b) {
    static const std::uint8_t png[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    GalleryPicture picture;
    if (b.size() >= 24 && std::equal(png, png + 8, b.begin()) && std::equal(b.begin() + 12, b.begin() + 16, "IHDR")) {
        picture.format = GalleryPicture::Format::Png;
        auto w = Be32(&b[16]), h = Be32(&b[20]);
        if (w > 0x7fffffff || h > 0x7fffffff) return std::nullopt;
        picture.width = static_cast<int>(w);
        picture.height = static_cast<int>(h);
        return picture;
    }
    if (b.size() >= 4 && b[0] == 0xFF && b[1] == 0xD8) {
        // Walk the segments to the first start-of-frame marker, which holds the size.
        std::size_t i = 2;
        while (i + 4 <= b.size()) {
            if (b[i] != 0xFF) return std::nullopt;
            std::uint8_t marker = b[i + 1];
            if (marker == 0xFF) { ++i; continue; }
            if (marker == 0xD8 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) { i += 2; continue; }
            std::uint16_t length = Be16(&b[i + 2]);
            if (length < 2) return std::nullopt;
            bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
            if (frame) {
                if (i + 9 > b.size()) return std::nullopt;
                picture.format = GalleryPicture::Format::Jpeg;
                picture.height = Be16(&b[i + 5]);
                picture.width = Be16(&b[i + 7]);
                return picture;
            }
            if (marker == 0xD9 || marker == 0xDA) return std::nullopt;  // image data before any frame header
            i += 2 + length;
        }
    }
    return std::nullopt;
}

std::optional<GalleryPicture> Gallery::Inspect(const std::filesystem::path& file) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) return std::nullopt;
    auto size = std::filesystem::file_size(file, ec);
    if (ec || size == 0 || size > MaxFileBytes) return std::nullopt;
    auto prefix = ReadPrefix(file, 64 * 1024);  // JPEG metadata may come before the frame header
    if (!prefix) return std::nullopt;
    auto picture = ReadHeader(*prefix);
    if (!picture || picture->width <= 0 || picture->height <= 0 || picture->width > MaxDimension ||
        picture->height > MaxDimension)
        return std::nullopt;
    picture->path = file;
    picture->name = file.filename().string();
    picture->bytes = size;
    return picture;
}

LocalGallery::LocalGallery(std::vector<std::filesystem::path> folders) : folders_(std::move(folders)) {}

std::vector<std::filesystem::path> LocalGallery::Folders() const {
    if (!folders_.empty()) return folders_;
    std::vector<std::filesystem::path> folders;
    if (const char* xdg = std::getenv("XDG_PICTURES_DIR"); xdg && *xdg) folders.emplace_back(xdg);
    else if (const char* home = std::getenv("HOME"); home && *home) folders.push_back(std::filesystem::path(home) / "Pictures");
    folders.push_back(engine::FileSystem::DataFolder() / "gallery");
    return folders;
}

std::vector<GalleryPicture> LocalGallery::List() {
    std::vector<GalleryPicture> pictures;
    for (const auto& folder : Folders()) {
        std::error_code ec;
        for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
            if (pictures.size() >= MaxListed) break;
            auto ext = entry.path().extension().string();
            std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
            if (ext != ".png" && ext != ".jpg" && ext != ".jpeg") continue;
            if (auto picture = Inspect(entry.path())) pictures.push_back(*picture);
        }
    }
    std::sort(pictures.begin(), pictures.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
    return pictures;
}

std::optional<engine::Bitmap> LocalGallery::Load(const GalleryPicture& picture) {
    if (!Inspect(picture.path)) return std::nullopt;  // changed or removed since it was listed
    auto bytes = engine::FileSystem::ReadBytes(picture.path);
    if (!bytes || bytes->size() > MaxFileBytes) return std::nullopt;
    auto bitmap = engine::Png::Decode(*bytes);
    if (!bitmap || bitmap->Empty() || bitmap->width > MaxDimension || bitmap->height > MaxDimension) {
        engine::Log::Warning("Gallery picture not loaded: " + picture.name);
        return std::nullopt;
    }
    return bitmap;
}

std::optional<engine::Bitmap> GalleryRecorder::Load(const GalleryPicture& picture) {
    loaded.push_back(picture.name);
    for (std::size_t i = 0; i < pictures.size() && i < bitmaps.size(); ++i)
        if (pictures[i].name == picture.name) return bitmaps[i];
    return std::nullopt;
}

}  // namespace platform
