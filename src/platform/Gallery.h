#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/Texture.h"

namespace platform {

// One picture the player may choose, as read from its file header (nothing decoded yet).
struct GalleryPicture {
    enum class Format { Png, Jpeg };
    std::filesystem::path path;
    std::string name;  // file name shown in the chooser
    Format format = Format::Png;
    int width = 0;
    int height = 0;
    std::uintmax_t bytes = 0;
};

// The device's picture gallery for the company logo: PNG and JPEG files only, within size and
// dimension caps. The game shows the list in its own chooser and loads the picked one.
class Gallery {
public:
    static constexpr std::uintmax_t MaxFileBytes = 16u * 1024 * 1024;
    static constexpr int MaxDimension = 4096;
    static constexpr std::size_t MaxListed = 500;

    virtual ~Gallery() = default;
    // The pictures that pass the checks, by file name.
    virtual std::vector<GalleryPicture> List() = 0;
    // Decodes a listed picture; nullopt when it no longer passes the checks or does not decode.
    virtual std::optional<engine::Bitmap> Load(const GalleryPicture& picture) = 0;
    // Where the pictures are looked for, as the player is told (empty: the device's own gallery).
    virtual std::vector<std::filesystem::path> Places() const { return {}; }

    // Format and size from the first bytes of a file; nullopt for anything but PNG and JPEG.
    static std::optional<GalleryPicture> ReadHeader(std::span<const std::uint8_t> bytes);
    // A file that is a PNG or JPEG within the caps.
    static std::optional<GalleryPicture> Inspect(const std::filesystem::path& file);

    static Gallery& Instance();
    static void SetInstance(Gallery* gallery);  // nullptr restores the local stand-in
};

// The desktop stand-in: the files (not sub-folders) of the user's pictures folder
// ($XDG_PICTURES_DIR, else ~/Pictures) and of the data folder's "gallery".
class LocalGallery : public Gallery {
public:
    explicit LocalGallery(std::vector<std::filesystem::path> folders = {});
    std::vector<GalleryPicture> List() override;
    std::optional<engine::Bitmap> Load(const GalleryPicture& picture) override;
    std::vector<std::filesystem::path> Folders() const;
    std::vector<std::filesystem::path> Places() const override { return Folders(); }

private:
    std::vector<std::filesystem::path> folders_;
};

// The test double: serves the pictures a test gives it.
class GalleryRecorder : public Gallery {
public:
    std::vector<GalleryPicture> List() override { return pictures; }
    std::vector<std::filesystem::path> Places() const override { return places; }
    std::optional<engine::Bitmap> Load(const GalleryPicture& picture) override;

    std::vector<GalleryPicture> pictures;
    std::vector<std::filesystem::path> places;
    std::vector<engine::Bitmap> bitmaps;  // Load returns bitmaps[i] for pictures[i]; none past the end
    std::vector<std::string> loaded;      // names asked for
};

}  // namespace platform
