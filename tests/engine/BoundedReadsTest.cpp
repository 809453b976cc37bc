// Reads that a hostile file could make unbounded: pictures that declare a huge size, files that are
// devices, directories, pipes or just too large.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <fstream>

#include "engine/FileSystem.h"
#include "engine/Log.h"
#include "engine/Png.h"
#include "support/TempFolder.h"

using engine::FileSystem;
using engine::Png;
namespace fs = std::filesystem;

namespace {
struct QuietLog {
    QuietLog() { engine::Log::SetSink([](engine::Log::Level, std::string_view) {}); }
    ~QuietLog() { engine::Log::SetSink({}); }
};

std::vector<std::uint8_t> Fixture(const char* name) {
    auto bytes = FileSystem::ReadBytes(fs::path(PF_FIXTURES_DIR) / "pictures" / name);
    EXPECT_TRUE(bytes) << name;
    return bytes.value_or(std::vector<std::uint8_t>{});
}
}  // namespace

TEST(PngBounds, APictureDeclaringMoreThan4096ASideIsRefusedBeforeDecoding) {
    QuietLog quiet;
    // 17 KB that a decoder would turn into 12000 x 12000 pixels (over half a gigabyte).
    const auto huge = Fixture("huge.png");
    ASSERT_LT(huge.size(), 20000u);
    EXPECT_EQ(Png::ReadDeclaredSize(huge)->width, 12000);
    EXPECT_FALSE(Png::Decode(huge));

    const auto edge = Png::Decode(Fixture("edge-ok.png"));
    ASSERT_TRUE(edge);
    EXPECT_EQ(edge->width, 4096);
    EXPECT_EQ(edge->height, 2);
    EXPECT_FALSE(Png::Decode(Fixture("edge-over.png")));

    // A JPEG frame header declaring 5000 x 10, and bytes that are neither format.
    std::vector<std::uint8_t> jpeg = {0xFF, 0xD8, 0xFF, 0xC0, 0x00, 0x11, 0x08, 0x00, 0x0A, 0x13, 0x88, 0x03};
    jpeg.resize(64, 0);
    ASSERT_TRUE(Png::ReadDeclaredSize(jpeg));
    EXPECT_EQ(Png::ReadDeclaredSize(jpeg)->width, 5000);
    EXPECT_FALSE(Png::Decode(jpeg));
    const std::vector<std::uint8_t> bmp = {'B', 'M', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_FALSE(Png::ReadDeclaredSize(bmp));
    EXPECT_FALSE(Png::Decode(bmp));
}

TEST(ReadTextBounds, OnlyRegularFilesUpToTheCapAreRead) {
    QuietLog quiet;
    TempFolder dir;
    const auto fifo = dir.path() / "pipe";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const auto big = dir.path() / "big.bin";
    {
        std::ofstream out(big);
    }
    fs::resize_file(big, FileSystem::MaxReadBytes + 1);  // sparse: costs no disk
    const auto atCap = dir.path() / "cap.bin";
    {
        std::ofstream out(atCap);
    }
    fs::resize_file(atCap, FileSystem::MaxReadBytes);

    for (const fs::path& refused : {fs::path("/dev/zero"), dir.path(), fifo, big, dir.path() / "missing"}) {
        EXPECT_FALSE(FileSystem::ReadText(refused)) << refused;
        EXPECT_FALSE(FileSystem::ReadBytes(refused)) << refused;
    }
    // A logo path pointing at a device or a folder copies nothing either.
    EXPECT_FALSE(FileSystem::Copy("/dev/zero", dir.path() / "logo-0.png"));
    EXPECT_FALSE(FileSystem::Exists(dir.path() / "logo-0.png"));

    const auto read = FileSystem::ReadText(atCap);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->size(), FileSystem::MaxReadBytes);
    ASSERT_TRUE(FileSystem::WriteAtomic(dir.path() / "a.txt", std::string_view("plain")));
    EXPECT_EQ(*FileSystem::ReadText(dir.path() / "a.txt"), "plain");
}
