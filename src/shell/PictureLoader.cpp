/*
 * Turns a link into picture bytes and bytes into a bitmap, as two separate tasks: the caller
 * passes Fetch's result on to Decode. A resource link is settled before Fetch returns; any other
 * link is settled later by the HTTP callback.
 */
#include "shell/PictureLoader.h"

#include "engine/HttpClient.h"
#include "engine/Resources.h"

namespace shell {

engine::Task<PictureLoader::Bytes> PictureLoader::Fetch(const std::string& url, const Limits& limits) {
    engine::Task<Bytes> download;
    if (url.rfind(ResourcePrefix, 0) == 0) {
        // "resource:" is 9 characters, so "resource:promo/a" looks up "promo/a".
        const std::string path(url.substr(ResourcePrefix.size()));
        auto data = engine::Resources::LoadBytes(path, {".png", ".jpg"});
        if (!data) download.SetError("no picture " + path);
        else if (data->size() > limits.maxBytes) download.SetError("picture " + path + " is over " + std::to_string(limits.maxBytes) + " bytes");
        else download.SetResult(std::make_shared<std::vector<std::uint8_t>>(std::move(*data)));
        return download;
    }
    engine::HttpRequestOptions options;
    options.maxBytes = limits.maxBytes;
    options.timeoutSeconds = limits.timeoutSeconds;
    // The callback holds its own copy of the task, since the local one is gone once Fetch returns.
    engine::HttpClient::Instance().GetBytes(url, [download](const engine::HttpResponse& response) mutable {
        if (response.Ok()) download.SetResult(std::make_shared<std::vector<std::uint8_t>>(response.body));
        else download.SetError(response.error);
    }, options);
    return download;
}

engine::Task<PictureLoader::Picture> PictureLoader::Decode(Bytes bytes, int maxSide) {
    return engine::Task<Picture>::Run([bytes, maxSide]() {
        auto bitmap = std::make_shared<engine::Bitmap>();
        // Bad bytes give a null picture, not a task error, so callers must test the result.
        if (!bytes || !engine::HttpClient::DecodeImage(*bytes, *bitmap)) return Picture();
        if (bitmap->width > maxSide || bitmap->height > maxSide) return Picture();
        return bitmap;
    });
}

}  // namespace shell
