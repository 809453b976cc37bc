/*
 * Checks how pictures are recognized from their leading bytes, then how a folder is filtered,
 * listed and loaded. Two helpers build the input: a real PNG that can be decoded, and a JPEG
 * header that has a size but no image data. That difference lets the tests separate listing, for
 * which a header is enough, from loading, which needs a complete picture.
 */
#include "platform/Gallery.h"

#include "engine/FileSystem.h"
#include "engine/Png.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

// Four bytes per pixel, all 200. value() throws if encoding fails, so a test never goes on with
// empty input.
std::vector<std::uint8_t> PngBytes(int w, int h) {
    engine::Bitmap bitmap{w, h, std::vector<std::uint8_t>(static_cast<size_t>(w * h * 4), 200)};
    return engine::Png::Encode(bitmap).value();
}

// A JPEG header: start of image, an APP0 segment, then a baseline frame header of the given size.
std::vector<std::uint8_t> JpegHeader(int w, int h, std::uint8_t frameMarker = 0xC0) {
    // The segment length 0x0010 is 16 and counts its own two bytes, so the frame starts at offset
    // 2 + 2 + 16 = 20. A reader has to skip by that length to find it.
    std::vector<std::uint8_t> b{0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x10, 'J', 'F', 'I', 'F', 0, 1, 1, 0, 0, 1, 0, 1, 0, 0};
    // Height comes before width, each with its high byte first: 640 x 480 is stored as 01 E0 02
    // 80. Swapping the pairs would swap the reported sides.
    std::vector<std::uint8_t> frame{0xFF, frameMarker, 0x00, 0x11, 8, std::uint8_t(h >> 8), std::uint8_t(h),
                                    std::uint8_t(w >> 8), std::uint8_t(w), 3};
    b.insert(b.end(), frame.begin(), frame.end());
    // Three bytes for each of the three components. With the 8 bytes from the length field onward
    // they make up the declared length, 0x11 or 17.
    b.resize(b.size() + 9, 0);
    return b;
}

}  // namespace

TEST(Gallery, ReadsFormatAndSizeOfPngAndJpegOnly) {
    struct Case { const char* what; std::vector<std::uint8_t> bytes; bool ok; int w, h; };
    auto png = PngBytes(7, 3);
    std::vector<std::uint8_t> gif{'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    // The truncated PNG keeps its 8-byte signature and 4 bytes of the first chunk, so it ends
    // before the width. The JPEG without a frame goes straight from the start marker to a scan
    // marker, so no size can be found.
    const Case cases[] = {
        {"png", png, true, 7, 3},
        {"jpeg after APP0", JpegHeader(640, 480), true, 640, 480},
        {"progressive jpeg", JpegHeader(30, 20, 0xC2), true, 30, 20},
        {"gif", gif, false, 0, 0},
        {"truncated png", std::vector<std::uint8_t>(png.begin(), png.begin() + 12), false, 0, 0},
        {"jpeg without frame", {0xFF, 0xD8, 0xFF, 0xDA, 0x00, 0x02}, false, 0, 0},
        {"empty", {}, false, 0, 0},
    };
    for (const auto& c : cases) {
        auto header = Gallery::ReadHeader(c.bytes);
        EXPECT_EQ(header.has_value(), c.ok) << c.what;
        if (header && c.ok) {
            EXPECT_EQ(header->width, c.w) << c.what;
            EXPECT_EQ(header->height, c.h) << c.what;
        }
    }
}

TEST(Gallery, ListsOnlyPicturesWithinTheCapsAndLoadsThem) {
    TempFolder temp;
    const auto& d = temp.path();
    engine::FileSystem::WriteAtomic(d / "b-logo.png", PngBytes(8, 8));
    // The upper-case extension must match too, and a bare header is enough to be listed.
    engine::FileSystem::WriteAtomic(d / "a-photo.JPG", JpegHeader(800, 600));
    engine::FileSystem::WriteAtomic(d / "fake.png", std::string("not a picture"));
    engine::FileSystem::WriteAtomic(d / "anim.gif", std::string("GIF89a"));
    // One pixel over the cap in width alone; the height is well within it.
    engine::FileSystem::WriteAtomic(d / "huge.jpg", JpegHeader(Gallery::MaxDimension + 1, 10));
    // A folder with a picture's extension must not be taken for a file.
    std::filesystem::create_directories(d / "sub.png");

    LocalGallery gallery({d});
    auto pictures = gallery.List();
    // Six entries exist and two remain. They come back by name, although b-logo.png was written
    // first.
    ASSERT_EQ(pictures.size(), 2u);
    EXPECT_EQ(pictures[0].name, "a-photo.JPG");
    EXPECT_EQ(pictures[0].format, GalleryPicture::Format::Jpeg);
    EXPECT_EQ(pictures[1].name, "b-logo.png");

    auto bitmap = gallery.Load(pictures[1]);
    ASSERT_TRUE(bitmap);
    EXPECT_EQ(bitmap->width, 8);
    EXPECT_FALSE(gallery.Load(pictures[0]));  // a header alone does not decode

    // A file that changed after listing is checked again.
    engine::FileSystem::WriteAtomic(d / "b-logo.png", std::string("gone bad"));
    EXPECT_FALSE(gallery.Load(pictures[1]));
}
