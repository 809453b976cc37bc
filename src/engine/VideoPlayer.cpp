// The video player over FFmpeg. A file is played only after these checks: the path is opened through the
// "file" protocol alone, the demuxer is the one its extension names (".mp4": the MP4 family, ".webm":
// Matroska/WebM), its video is H.264, VP8, VP9 or AV1 and its sound AAC, Opus or Vorbis, at most
// 3840 x 2160, 1 to 120 frames a second and 10 minutes long. A worker decodes a few frames ahead into
// RGBA pictures of the caller's size; the main thread only copies the frame it shows into the texture.
#include "engine/VideoPlayer.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cmath>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <mutex>
#include <thread>

#include "engine/Audio.h"
#include "engine/Log.h"
#include "engine/Texture.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libavutil/log.h>
#include <libavutil/channel_layout.h>
#include <libavutil/mem.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

namespace engine {

namespace {

// These are FFmpeg decoder names, not codec ids, so one codec can appear under several (AV1 as
// av1, libdav1d and libaom-av1). The list is set on both the demuxer's and the decoder's context,
// so it has to cover each codec that AllowedVideo and AllowedAudio accept.
constexpr const char* CodecWhitelist = "h264,vp8,vp9,av1,libdav1d,libaom-av1,libvpx,libvpx-vp9,aac,opus,libopus,vorbis,libvorbis";
// Bounds the memory held by waiting pictures: at 3840 x 2160 one RGBA frame is 33,177,600 bytes,
// so four take about 133 MB.
constexpr std::size_t FramesAhead = 4;
constexpr int SoundRate = 44100;

// A function-local static is built on first use, so SetFactory also works when called during
// another file's static initialisation.
std::function<std::unique_ptr<VideoPlayer>()>& Factory() {
    static std::function<std::unique_ptr<VideoPlayer>()> factory;
    return factory;
}

bool AllowedVideo(AVCodecID id) {
    return id == AV_CODEC_ID_H264 || id == AV_CODEC_ID_VP8 || id == AV_CODEC_ID_VP9 || id == AV_CODEC_ID_AV1;
}
bool AllowedAudio(AVCodecID id) { return id == AV_CODEC_ID_AAC || id == AV_CODEC_ID_OPUS || id == AV_CODEC_ID_VORBIS; }

std::string Lower(std::string text) {
    // The cast to unsigned char is needed because std::tolower is undefined for negative values,
    // which a plain char can hold for non-ASCII bytes.
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

class FfmpegVideoPlayer : public VideoPlayer {
public:
    // Destroying a std::thread that is still joinable ends the program, and the workers use this
    // object's members, so both must be joined before any member goes away.
    ~FfmpegVideoPlayer() override { Stop(); }

    bool Open(const std::filesystem::path& file, int width, int height) override {
        // FFmpeg's own messages stay quiet: a refusal is reported once, with its reason.
        static std::once_flag quiet;
        std::call_once(quiet, [] { av_log_set_level(AV_LOG_QUIET); });
        // Makes the player reusable: the workers of an earlier file are joined and its state
        // cleared before the members are filled again.
        Stop();
        error_.clear();
        if (!OpenChecked(file, width, height)) {
            const std::string why = error_.empty() ? "refused" : error_;
            // OpenChecked returns early without cleaning up, so this releases whatever it had
            // allocated up to the failing check.
            Stop();
            error_ = why;
            Log::Warning("Video refused: " + file.filename().string() + ": " + why);
            return false;
        }
        ready_ = true;
        // From here until Stop joins it, the worker alone uses format_, codec_, frame_, packet_
        // and sws_; none of them is guarded by the mutex. That is why OpenChecked has to be
        // finished with them before the thread starts.
        worker_ = std::thread([this] { Decode(); });
        // The path is captured by value because the caller's reference may be gone while the sound
        // is still decoding.
        if (hasSound_) soundWorker_ = std::thread([this, file] { DecodeSound(file); });
        return true;
    }

    bool Ready() const override { return ready_; }
    double FrameRate() const override { return rate_; }
    std::int64_t FrameCount() const override { return frames_; }
    std::shared_ptr<Texture> Picture() const override { return picture_; }
    void SetVolume(float volume) override {
        // std::clamp would pass a NaN through, so non-finite values become silence first. The
        // value is kept even without a running voice, and Update hands it to Play later.
        volume_ = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
        if (VoiceHere()) Audio::Backend().SetVolume(voice_, volume_);
    }
    std::string Error() const override { return error_; }

    void PlaySound() override {
        if (!ready_ || !hasSound_) return;
        soundWanted_ = true;
        // The next picture is the one after the last shown; before any picture shown_ is -1, which
        // gives frame 0.
        soundFrom_ = shown_ + 1;
        Update();
    }

    void Update() override {
        // Starts the voice once, when sound is wanted, none was started before and the worker has
        // published its track. Until then each call returns at once, so it is cheap to call every
        // frame.
        if (!soundWanted_ || voice_.Valid() || !soundDone_.load()) return;
        soundWanted_ = false;
        AudioSamples sound;
        {
            std::lock_guard lock(mutex_);
            sound = std::move(sound_);
        }
        // Started late: from where the pictures are.
        const auto skip = static_cast<std::size_t>(static_cast<double>(std::max<std::int64_t>(0, soundFrom_)) / rate_ * SoundRate) * 2;
        // Also covers an empty track, since a skip of 0 is not below a size of 0.
        if (skip >= sound.samples.size()) return;
        if (skip > 0) sound.samples.erase(sound.samples.begin(), sound.samples.begin() + static_cast<std::ptrdiff_t>(skip));
        clip_ = Audio::ClipFromSamples("video", sound);
        if (!clip_) return;
        // Kept beside the voice so that VoiceHere can tell whether the handle still belongs to the
        // current audio backend.
        generation_ = Audio::BackendGeneration();
        voice_ = Audio::Backend().Play(*clip_, volume_, 0);
    }

    bool SoundPlaying() const override { return VoiceHere() && Audio::Backend().IsPlaying(voice_); }
    std::size_t SoundFrames() const override { return soundFrames_.load(); }

    // Drops queued frames older than the wanted one, waits for the worker if that empties the
    // queue, and uploads the front frame only if its index matches exactly. With 3 to 6 queued and
    // 10 wanted, all four are dropped, then 7, 8 and 9 as they arrive, and 10 is shown.
    bool ShowFrame(std::int64_t index) override {
        if (!ready_ || index < 0) return false;
        std::unique_lock lock(mutex_);
        // Frames run forwards: the worker is at most a few frames behind, so a short wait catches up.
        for (;;) {
            while (!queue_.empty() && queue_.front().index < index) queue_.pop_front();
            if (!queue_.empty() || finished_) break;
            // Dropping frames made room, and the worker may be asleep on a full queue; without
            // this wake-up both sides would wait.
            changed_.notify_all();
            // The wait releases the mutex so the worker can push. Each round gives up after 100 ms
            // without a frame, which keeps a slow decoder from blocking the main thread for good.
            if (!changed_.wait_for(lock, std::chrono::milliseconds(100), [this] { return !queue_.empty() || finished_; })) break;
        }
        changed_.notify_all();
        // A front frame newer than the wanted one stays queued, so asking for an earlier index
        // fails without losing a picture still to come.
        if (queue_.empty() || queue_.front().index != index) return false;
        Bitmap bitmap = std::move(queue_.front().bitmap);
        queue_.pop_front();
        changed_.notify_all();
        // The bitmap has been moved out of the queue, so the upload runs without the lock and the
        // worker can go on decoding.
        lock.unlock();
        if (picture_) picture_->SetPixels(std::move(bitmap));
        shown_ = index;
        // While the track is still decoding, its starting point follows the pictures, so a late
        // start in Update is in step with them.
        if (soundWanted_ && !voice_.Valid()) soundFrom_ = index;
        return true;
    }

    // Shuts down in a fixed order: signal both workers, join them, stop the voice, then free what
    // they used. Freeing a context before the join would pull it from under a running decode. Each
    // step tolerates members never set, so it can run twice or after a failed Open. The error text
    // is left alone.
    void Stop() override {
        {
            // The flag is set under the mutex so that it cannot change between the worker's check
            // of its wait condition and its going to sleep, which would lose the wake-up.
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        soundStopping_ = true;
        changed_.notify_all();
        if (worker_.joinable()) worker_.join();
        if (soundWorker_.joinable()) soundWorker_.join();
        if (VoiceHere()) Audio::Backend().Stop(voice_);
        voice_ = {};
        clip_.reset();
        sound_ = {};
        soundWanted_ = false;
        // The stop flags are cleared only after the joins; otherwise a worker could miss the
        // request and the next Open would start with it already set.
        soundStopping_ = false;
        soundDone_ = false;
        soundFrames_ = 0;
        hasSound_ = false;
        shown_ = -1;
        soundFrom_ = 0;
        queue_.clear();
        stopping_ = false;
        finished_ = false;
        ready_ = false;
        if (sws_) sws_freeContext(sws_);
        // Unlike the FFmpeg free calls below, which take a pointer's address and null it,
        // sws_freeContext leaves the pointer dangling.
        sws_ = nullptr;
        if (frame_) av_frame_free(&frame_);
        if (packet_) av_packet_free(&packet_);
        if (codec_) avcodec_free_context(&codec_);
        if (format_) avformat_close_input(&format_);
        picture_.reset();
        decoded_ = 0;
    }

private:
    struct Frame {
        std::int64_t index;
        Bitmap bitmap;
    };

    bool Fail(const std::string& why) {
        error_ = why;
        return false;
    }

    // Runs the checks from cheap to costly and returns at the first failure with its reason in
    // error_. It runs on the caller's thread before any worker exists, so it touches the queue
    // without the lock.
    bool OpenChecked(const std::filesystem::path& file, int width, int height) {
        if (width <= 0 || height <= 0 || width > MaxWidth || height > MaxHeight) return Fail("bad picture size");
        const std::string extension = Lower(file.extension().string());
        const char* demuxer = extension == ".mp4" ? "mp4" : extension == ".webm" ? "webm" : nullptr;
        const char* family = extension == ".mp4" ? "mov,mp4,m4a,3gp,3g2,mj2" : "matroska,webm";
        if (!demuxer) return Fail("not an .mp4 or .webm file");
        const AVInputFormat* input = av_find_input_format(demuxer);
        // The exact name is compared because the same string serves as the format whitelist below;
        // a demuxer registered under another name would be shut out by it.
        if (!input || std::strcmp(input->name, family) != 0) return Fail("no demuxer for " + extension);
        std::error_code fsError;
        if (!std::filesystem::is_regular_file(file, fsError)) return Fail("not a file");

        // The context is allocated by hand so that the whitelists are in place before the first
        // byte is probed. FFmpeg frees these strings with the context, so they must come from
        // av_strdup.
        format_ = avformat_alloc_context();
        if (!format_) return Fail("out of memory");
        format_->protocol_whitelist = av_strdup("file");
        format_->format_whitelist = av_strdup(family);
        format_->codec_whitelist = av_strdup(CodecWhitelist);
        AVDictionary* options = nullptr;
        av_dict_set(&options, "protocol_whitelist", "file", 0);
        // The explicit prefix keeps a colon in the path from being read as a protocol name.
        const std::string url = "file:" + std::filesystem::absolute(file, fsError).string();
        const int opened = avformat_open_input(&format_, url.c_str(), input, &options);
        av_dict_free(&options);
        // On failure avformat_open_input has freed the context and nulled format_, so Stop does
        // not free it again.
        if (opened < 0) return Fail("the file does not open as " + extension);
        if (avformat_find_stream_info(format_, nullptr) < 0) return Fail("no stream information");

        const int video = av_find_best_stream(format_, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
        if (video < 0) return Fail("no video");
        stream_ = video;
        const AVStream* stream = format_->streams[video];
        const AVCodecParameters* parameters = stream->codecpar;
        if (!AllowedVideo(parameters->codec_id)) return Fail(std::string("video codec not allowed: ") + avcodec_get_name(parameters->codec_id));
        const int audio = av_find_best_stream(format_, AVMEDIA_TYPE_AUDIO, -1, video, nullptr, 0);
        // A missing sound track is fine, but one in another codec refuses the whole file, not just
        // its sound.
        if (audio >= 0 && !AllowedAudio(format_->streams[audio]->codecpar->codec_id))
            return Fail(std::string("sound codec not allowed: ") + avcodec_get_name(format_->streams[audio]->codecpar->codec_id));
        hasSound_ = audio >= 0;
        if (parameters->width <= 0 || parameters->height <= 0 || parameters->width > MaxWidth || parameters->height > MaxHeight)
            return Fail("video too large");
        // The average rate is preferred; the stream's base rate is the fallback when the container
        // gives no average.
        AVRational rate = stream->avg_frame_rate.num > 0 && stream->avg_frame_rate.den > 0 ? stream->avg_frame_rate : stream->r_frame_rate;
        rate_ = rate.den > 0 ? av_q2d(rate) : 0.0;
        if (!std::isfinite(rate_) || rate_ < MinFrameRate || rate_ > MaxFrameRate) return Fail("frame rate outside 1..120");
        double seconds = 0;
        // Stream durations count in the stream's own time base: 900,000 units of 1/90,000 s are 10
        // s. The container's duration is the fallback and counts in units of 1/AV_TIME_BASE.
        if (stream->duration != AV_NOPTS_VALUE && stream->duration > 0) seconds = static_cast<double>(stream->duration) * av_q2d(stream->time_base);
        else if (format_->duration != AV_NOPTS_VALUE && format_->duration > 0) seconds = static_cast<double>(format_->duration) / AV_TIME_BASE;
        if (!std::isfinite(seconds) || seconds <= 0 || seconds > MaxSeconds) return Fail("length outside 10 minutes");
        // Some containers store no frame count, so it is estimated: 10 s at 29.97 frames a second
        // is 299.7, rounded to 300. It can therefore differ from the number of frames that decode.
        frames_ = stream->nb_frames > 0 ? stream->nb_frames : static_cast<std::int64_t>(std::llround(seconds * rate_));
        if (frames_ <= 0 || static_cast<double>(frames_) > MaxSeconds * MaxFrameRate) return Fail("no frames");

        const AVCodec* decoder = avcodec_find_decoder(parameters->codec_id);
        if (!decoder) return Fail("no decoder");
        codec_ = avcodec_alloc_context3(decoder);
        if (!codec_ || avcodec_parameters_to_context(codec_, parameters) < 0) return Fail("decoder setup failed");
        codec_->codec_whitelist = av_strdup(CodecWhitelist);
        codec_->thread_count = 2;
        if (avcodec_open2(codec_, decoder, nullptr) < 0) return Fail("decoder does not open");
        frame_ = av_frame_alloc();
        packet_ = av_packet_alloc();
        if (!frame_ || !packet_) return Fail("out of memory");

        width_ = width;
        height_ = height;
        // Alpha is set to 255 so that the picture is opaque black until the first ShowFrame.
        Bitmap black{width, height, std::vector<std::uint8_t>(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, 0)};
        for (std::size_t i = 3; i < black.rgba.size(); i += 4) black.rgba[i] = 255;
        // The first frame proves the file decodes; it waits in the queue as frame 0.
        Bitmap first;
        if (!DecodeNext(first)) return Fail("the first frame does not decode");
        queue_.push_back({0, std::move(first)});
        // The worker numbers its frames from here on, and its first one is frame 1.
        decoded_ = 1;
        picture_ = Texture::FromBitmap(std::move(black));
        return true;
    }

    // The next frame in presentation order as an RGBA picture of the player's size, bars black.
    bool DecodeNext(Bitmap& out) {
        // Asks the decoder for a frame first and feeds it a packet only when it wants more input,
        // since one packet may yield no frame or several.
        for (;;) {
            const int received = avcodec_receive_frame(codec_, frame_);
            if (received == 0) return Convert(out);
            if (received == AVERROR_EOF) return false;
            if (received != AVERROR(EAGAIN)) return false;
            const int read = av_read_frame(format_, packet_);
            if (read < 0) {
                // At the end of the file, or on a read error, an empty packet makes the decoder
                // hand out the frames it still holds; after them it reports AVERROR_EOF and the
                // loop ends.
                if (avcodec_send_packet(codec_, nullptr) < 0) return false;  // drain
                continue;
            }
            if (packet_->stream_index == stream_) {
                const int sent = avcodec_send_packet(codec_, packet_);
                av_packet_unref(packet_);
                if (sent < 0 && sent != AVERROR(EAGAIN)) return false;
            } else {
                av_packet_unref(packet_);
            }
        }
    }

    bool Convert(Bitmap& out) {
        const int sw = frame_->width, sh = frame_->height;
        // Checked for each frame because the size can change within a stream, after the check made
        // on opening.
        if (sw <= 0 || sh <= 0 || sw > MaxWidth || sh > MaxHeight) return false;
        // The smaller ratio fits both sides. 1920 x 1080 into 960 x 960 gives 0.5, so a 960 x 540
        // image with y0 = 210 and bars of 210 rows above and below.
        const double scale = std::min(static_cast<double>(width_) / sw, static_cast<double>(height_) / sh);
        const int dw = std::max(1, static_cast<int>(sw * scale)), dh = std::max(1, static_cast<int>(sh * scale));
        // Reuses the scaler while sizes and format stay the same and replaces it when they change.
        sws_ = sws_getCachedContext(sws_, sw, sh, static_cast<AVPixelFormat>(frame_->format), dw, dh, AV_PIX_FMT_RGBA, SWS_BILINEAR,
                                    nullptr, nullptr, nullptr);
        if (!sws_) return false;
        out.width = width_;
        out.height = height_;
        out.rgba.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4, 0);
        for (std::size_t i = 3; i < out.rgba.size(); i += 4) out.rgba[i] = 255;
        const int x0 = (width_ - dw) / 2, y0 = (height_ - dh) / 2;
        std::uint8_t* planes[4] = {out.rgba.data() + (static_cast<std::size_t>(y0) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x0)) * 4,
                                   nullptr, nullptr, nullptr};
        // The stride is a full row of the output, not of the scaled image, so each row lands below
        // the last and the side bars stay untouched.
        int strides[4] = {width_ * 4, 0, 0, 0};
        const int rows = sws_scale(sws_, frame_->data, frame_->linesize, 0, sh, planes, strides);
        av_frame_unref(frame_);
        return rows > 0;
    }

    // The whole sound track as 44.1 kHz stereo, on its own demuxer (the picture's worker drops sound
    // packets). Opened with the same checks as the pictures; any failure leaves the video silent.
    void DecodeSound(std::filesystem::path file) {
        AVFormatContext* format = nullptr;
        AVCodecContext* codec = nullptr;
        SwrContext* swr = nullptr;
        AVFrame* frame = av_frame_alloc();
        AVPacket* packet = av_packet_alloc();
        AudioSamples sound;
        sound.rate = SoundRate;
        sound.channels = 2;
        // Ten minutes of stereo: 600 x 44,100 x 2 = 52,920,000 samples.
        const std::size_t cap = static_cast<std::size_t>(MaxSeconds * SoundRate) * 2;
        // The work sits in a lambda so that each early return reaches the one cleanup block below;
        // the free calls there accept pointers that are still null.
        const bool ok = [&] {
            if (!frame || !packet) return false;
            const std::string extension = Lower(file.extension().string());
            const char* family = extension == ".mp4" ? "mov,mp4,m4a,3gp,3g2,mj2" : "matroska,webm";
            const AVInputFormat* input = av_find_input_format(extension == ".mp4" ? "mp4" : "webm");
            format = avformat_alloc_context();
            if (!input || !format) return false;
            format->protocol_whitelist = av_strdup("file");
            format->format_whitelist = av_strdup(family);
            format->codec_whitelist = av_strdup(CodecWhitelist);
            AVDictionary* options = nullptr;
            av_dict_set(&options, "protocol_whitelist", "file", 0);
            std::error_code fsError;
            const std::string url = "file:" + std::filesystem::absolute(file, fsError).string();
            const int opened = avformat_open_input(&format, url.c_str(), input, &options);
            av_dict_free(&options);
            if (opened < 0 || avformat_find_stream_info(format, nullptr) < 0) return false;
            const int stream = av_find_best_stream(format, AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0);
            if (stream < 0 || !AllowedAudio(format->streams[stream]->codecpar->codec_id)) return false;
            const AVCodec* decoder = avcodec_find_decoder(format->streams[stream]->codecpar->codec_id);
            if (!decoder || !(codec = avcodec_alloc_context3(decoder))) return false;
            if (avcodec_parameters_to_context(codec, format->streams[stream]->codecpar) < 0) return false;
            codec->codec_whitelist = av_strdup(CodecWhitelist);
            if (avcodec_open2(codec, decoder, nullptr) < 0) return false;
            if (codec->sample_rate <= 0 || codec->sample_rate > 384000 || codec->ch_layout.nb_channels <= 0) return false;
            AVChannelLayout stereo = AV_CHANNEL_LAYOUT_STEREO;
            if (swr_alloc_set_opts2(&swr, &stereo, AV_SAMPLE_FMT_S16, SoundRate, &codec->ch_layout, codec->sample_fmt, codec->sample_rate, 0,
                                    nullptr) < 0 || swr_init(swr) < 0)
                return false;
            // Appends one decoded frame to the track, resampled. The buffer first grows by the
            // resampler's upper estimate, then shrinks to what was written, counted per channel
            // and so doubled. A null frame flushes the samples the resampler still holds. Going
            // past the cap fails the whole track.
            auto convert = [&](const AVFrame* in) {
                const int room = swr_get_out_samples(swr, in ? in->nb_samples : 0);
                if (room <= 0) return true;
                const std::size_t at = sound.samples.size();
                if (at + static_cast<std::size_t>(room) * 2 > cap) return false;
                sound.samples.resize(at + static_cast<std::size_t>(room) * 2);
                auto* out = reinterpret_cast<std::uint8_t*>(sound.samples.data() + at);
                const int got = swr_convert(swr, &out, room, in ? const_cast<const std::uint8_t**>(in->extended_data) : nullptr,
                                            in ? in->nb_samples : 0);
                sound.samples.resize(at + static_cast<std::size_t>(std::max(0, got)) * 2);
                return got >= 0;
            };
            // Takes out the frames that are ready. True means the decoder wants more input or has
            // ended, false a real failure.
            auto drain = [&] {
                for (;;) {
                    const int received = avcodec_receive_frame(codec, frame);
                    if (received == AVERROR(EAGAIN) || received == AVERROR_EOF) return true;
                    if (received < 0) return false;
                    const bool kept = convert(frame);
                    av_frame_unref(frame);
                    if (!kept) return false;
                }
            };
            // The flag is read once per packet, so Stop waits for one packet at most here, not for
            // the rest of the track.
            while (!soundStopping_.load()) {
                const int read = av_read_frame(format, packet);
                if (read < 0) break;
                if (packet->stream_index == stream) {
                    const int sent = avcodec_send_packet(codec, packet);
                    av_packet_unref(packet);
                    // A damaged packet is skipped; the rest of the track still plays.
                    if (sent < 0 && sent != AVERROR(EAGAIN) && sent != AVERROR_INVALIDDATA) return false;
                    if (!drain()) return false;
                } else {
                    av_packet_unref(packet);
                }
            }
            if (soundStopping_.load()) return false;
            avcodec_send_packet(codec, nullptr);
            // The order matters: the decoder's last frames must pass through the resampler before
            // its own remainder is flushed.
            return drain() && convert(nullptr);
        }();
        swr_free(&swr);
        avcodec_free_context(&codec);
        if (format) avformat_close_input(&format);
        av_packet_free(&packet);
        av_frame_free(&frame);
        if (!ok || sound.samples.empty()) {
            // A stop request also ends with ok false, but it is no fault of the file and is not
            // logged.
            if (!soundStopping_.load()) Log::Warning("Video sound does not decode: " + file.filename().string());
            return;
        }
        std::lock_guard lock(mutex_);
        // The length is read before the move empties the local track.
        soundFrames_ = sound.Frames();
        sound_ = std::move(sound);
        // Set last, because Update tests this flag before it takes the mutex and moves sound_ out.
        soundDone_ = true;
    }

    void Decode() {
        for (;;) {
            {
                std::unique_lock lock(mutex_);
                // Sleeps while the queue is full. Only this thread pushes once it runs, so the
                // queue cannot grow past FramesAhead after the check.
                changed_.wait(lock, [this] { return stopping_ || queue_.size() < FramesAhead; });
                if (stopping_) return;
            }
            Bitmap bitmap;
            // Decoding runs without the lock, so ShowFrame can take queued frames meanwhile.
            const bool ok = DecodeNext(bitmap);
            std::lock_guard lock(mutex_);
            if (!ok) {
                // Set at the end of the file and on a decoding error alike; it wakes a waiting
                // ShowFrame, which still gets the frames already queued.
                finished_ = true;
                changed_.notify_all();
                return;
            }
            queue_.push_back({decoded_++, std::move(bitmap)});
            changed_.notify_all();
        }
    }

    AVFormatContext* format_ = nullptr;
    AVCodecContext* codec_ = nullptr;
    AVFrame* frame_ = nullptr;
    AVPacket* packet_ = nullptr;
    SwsContext* sws_ = nullptr;
    int stream_ = -1;
    double rate_ = 0;
    std::int64_t frames_ = 0;
    int width_ = 0, height_ = 0;
    std::atomic<bool> ready_{false};
    float volume_ = 0;
    std::string error_;
    std::shared_ptr<Texture> picture_;

    // The sound track.
    bool VoiceHere() const { return voice_.Valid() && generation_ == Audio::BackendGeneration(); }
    bool hasSound_ = false;
    bool soundWanted_ = false;
    std::int64_t shown_ = -1, soundFrom_ = 0;
    std::atomic<bool> soundStopping_{false}, soundDone_{false};
    std::atomic<std::size_t> soundFrames_{0};
    AudioSamples sound_;
    std::shared_ptr<AudioClip> clip_;
    AudioVoice voice_;
    std::uint64_t generation_ = 0;
    std::thread soundWorker_;

    std::thread worker_;
    // Guards queue_, stopping_, finished_ and sound_ while the workers run.
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<Frame> queue_;
    std::int64_t decoded_ = 0;
    bool stopping_ = false;
    bool finished_ = false;
};

}  // namespace

std::unique_ptr<VideoPlayer> VideoPlayer::Create() {
    // An installed factory goes first; an empty one tests false and leads to the FFmpeg player.
    if (Factory()) return Factory()();
    return std::make_unique<FfmpegVideoPlayer>();
}

void VideoPlayer::SetFactory(std::function<std::unique_ptr<VideoPlayer>()> factory) { Factory() = std::move(factory); }

}  // namespace engine
