#pragma once
// A video file shown frame by frame at the pace its caller asks for. Opening checks the file before any
// decoding (see VideoPlayer.cpp); a worker thread decodes a few frames ahead, and the main thread only
// uploads the one frame it shows. Every failure is reported (Error()), never thrown.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace engine {

class Texture;

class VideoPlayer {
public:
    // The limits a file must keep to be played.
    static constexpr int MaxWidth = 3840;
    static constexpr int MaxHeight = 2160;
    static constexpr double MinFrameRate = 1.0;
    static constexpr double MaxFrameRate = 120.0;
    static constexpr double MaxSeconds = 600.0;

    virtual ~VideoPlayer() = default;

    // Opens a .mp4 or .webm file and decodes its first frame into a picture of width x height (the
    // video's aspect kept, bars black). False when the file is refused or does not decode.
    virtual bool Open(const std::filesystem::path& file, int width, int height) = 0;
    virtual bool Ready() const = 0;
    virtual double FrameRate() const = 0;
    virtual std::int64_t FrameCount() const = 0;
    // Shows frame `index` (0-based) in Picture(); frames run forwards, so an earlier one is not shown
    // again. False when it is not available (past the end, or a decoding failure).
    virtual bool ShowFrame(std::int64_t index) = 0;
    virtual std::shared_ptr<Texture> Picture() const = 0;
    // The sound track's volume, 0..1 (silent at 0).
    virtual void SetVolume(float volume) = 0;
    // The sound track, decoded whole on a worker of its own from Open on: PlaySound starts it with the
    // frame shown next (a track still decoding starts where the pictures are once it is there), and
    // Update, called every frame, does that start on the main thread. A file without sound plays silently.
    virtual void PlaySound() {}
    virtual void Update() {}
    virtual bool SoundPlaying() const { return false; }
    // The decoded track's sample frames at 44.1 kHz (0 until it is decoded, or without sound).
    virtual std::size_t SoundFrames() const { return 0; }
    // Stops decoding and sound and releases the picture.
    virtual void Stop() = 0;
    virtual std::string Error() const = 0;

    // The FFmpeg player, or what a test installed.
    static std::unique_ptr<VideoPlayer> Create();
    static void SetFactory(std::function<std::unique_ptr<VideoPlayer>()> factory);  // empty restores FFmpeg
};

}  // namespace engine
