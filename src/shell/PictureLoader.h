#pragma once
// A picture fetched by link: "resource:" + a path among the game's resources, or an https link (the
// HTTP client refuses every other scheme). The bytes arrive whole or the task fails; they decode on
// a worker, refused when larger than the limits. Used by the promotion posts and the mock app store.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Task.h"
#include "engine/Texture.h"

namespace shell {

struct PictureLoader {
    static constexpr std::string_view ResourcePrefix = "resource:";
    struct Limits {
        std::size_t maxBytes = 4u * 1024u * 1024u;
        int maxSide = 4096;
        double timeoutSeconds = 30.0;
    };
    using Bytes = std::shared_ptr<std::vector<std::uint8_t>>;
    using Picture = std::shared_ptr<engine::Bitmap>;

    // The bytes behind the link; the error names the reason (refused link, time-out, too large, absent).
    static engine::Task<Bytes> Fetch(const std::string& url, const Limits& limits);
    // Decodes on a worker: null when the bytes are no PNG or JPEG or the picture is over `maxSide`.
    static engine::Task<Picture> Decode(Bytes bytes, int maxSide);
};

}  // namespace shell
