/*
 * Supplies VideoPlayer::Create and SetFactory without a decoder. It defines the same two functions
 * as VideoPlayer.cpp, so a program links one or the other. An installed factory still goes first;
 * otherwise Create returns a stateless player whose Open fails and whose Error gives a fixed
 * reason, even before Open is called.
 */
#include "engine/VideoPlayer.h"

#include "engine/Texture.h"

namespace engine {

namespace {
std::function<std::unique_ptr<VideoPlayer>()>& Factory() {
    static std::function<std::unique_ptr<VideoPlayer>()> factory;
    return factory;
}

// Stands in until a decoder is built in: every file is refused.
class RefusingVideoPlayer : public VideoPlayer {
public:
    bool Open(const std::filesystem::path&, int, int) override { return false; }
    bool Ready() const override { return false; }
    double FrameRate() const override { return 0; }
    std::int64_t FrameCount() const override { return 0; }
    bool ShowFrame(std::int64_t) override { return false; }
    // Null even after Open, so callers must check it.
    std::shared_ptr<Texture> Picture() const override { return nullptr; }
    void SetVolume(float) override {}
    void Stop() override {}
    std::string Error() const override { return "no video decoder"; }
};
}  // namespace

std::unique_ptr<VideoPlayer> VideoPlayer::Create() {
    if (Factory()) return Factory()();
    return std::make_unique<RefusingVideoPlayer>();
}

void VideoPlayer::SetFactory(std::function<std::unique_ptr<VideoPlayer>()> factory) { Factory() = std::move(factory); }

}  // namespace engine
