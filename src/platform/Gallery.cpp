/*
 * Lists the PNG and JPEG files of some folders by reading only their headers, and decodes a file
 * once it is picked. Inspect holds the checks for both steps: List drops what fails it, and Load
 * runs it again before decoding. Trouble with a file gives nullopt or a shorter list.
 */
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

// A file shorter than count gives the bytes it has; nullopt means it could not be opened.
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
    const auto declared = engine::Png::ReadDeclaredSize(b);
    if (!declared) return std::nullopt;
    GalleryPicture picture;
    // Whatever is not PNG counts as JPEG here, so a third format in the engine's reader would need
    // its own case.
    picture.format = declared->format == engine::Png::Format::Png ? GalleryPicture::Format::Png : GalleryPicture::Format::Jpeg;
    picture.width = declared->width;
    picture.height = declared->height;
    return picture;
}

std::optional<GalleryPicture> Gallery::Inspect(const std::filesystem::path& file) {
    std::error_code ec;
    // The error code overloads do not throw, so a missing or unreadable file is simply refused.
    if (!std::filesystem::is_regular_file(file, ec)) return std::nullopt;
    auto size = std::filesystem::file_size(file, ec);
    if (ec || size == 0 || size > MaxFileBytes) return std::nullopt;
    auto prefix = ReadPrefix(file, 64 * 1024);  // JPEG metadata may come before the frame header
    if (!prefix) return std::nullopt;
    auto picture = ReadHeader(*prefix);
    // Checked on the header, before decoding, so a small file that declares a huge picture costs
    // no memory for its pixels. A side of exactly 4096 passes.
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
    // Folders given to the constructor replace the defaults altogether. Otherwise the pictures
    // folder comes before the data folder's, which matters when the list reaches its cap.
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
        // With an error code, a folder that cannot be opened counts as empty.
        for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
            // Leaves this folder only, but the later ones stop here too. The cap comes before the
            // sort, so directory order and not the name decides which 500 stay.
            if (pictures.size() >= MaxListed) break;
            auto ext = entry.path().extension().string();
            std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
            // A cheap filter before the file is opened. The format comes from the header, so a
            // JPEG named "a.PNG" is listed as a JPEG.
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
    // The file may have grown since Inspect, so the bytes really read are measured again.
    if (!bytes || bytes->size() > MaxFileBytes) return std::nullopt;
    auto bitmap = engine::Png::Decode(*bytes);
    if (!bitmap || bitmap->Empty() || bitmap->width > MaxDimension || bitmap->height > MaxDimension) {
        engine::Log::Warning("Gallery picture not loaded: " + picture.name);
        return std::nullopt;
    }
    return bitmap;
}

std::optional<engine::Bitmap> GalleryRecorder::Load(const GalleryPicture& picture) {
    // Noted before the lookup, so a failed load is recorded too. If two pictures share a name, the
    // first one's bitmap is returned.
    loaded.push_back(picture.name);
    for (std::size_t i = 0; i < pictures.size() && i < bitmaps.size(); ++i)
        if (pictures[i].name == picture.name) return bitmaps[i];
    return std::nullopt;
}

}  // namespace platform
