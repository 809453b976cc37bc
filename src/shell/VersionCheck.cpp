/*
 * Turns dotted version texts into lists of numbers and decides whether a remote version is ahead
 * of the running one. Parts does the reading for both the weighted id and the comparison, which
 * works on the lists themselves and not on the ids. No state is kept, and a text that cannot be
 * read ends in nullopt or false.
 */
#include "shell/VersionCheck.h"

#include <algorithm>
#include <charconv>

namespace shell {

namespace {
std::string RemoveAll(std::string text, std::string_view what) {
    // Each search starts again at the front, so a match formed by a removal goes too: \"bebetata\"
    // becomes \"beta\", then empty.
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what)) text.erase(at, what.size());
    return text;
}

bool TestBuild(std::string_view version) {
    return version.find("beta") != std::string_view::npos || version.find("alfa") != std::string_view::npos;
}

bool Blank(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; });
}
}  // namespace

std::optional<std::vector<std::int64_t>> VersionCheck::Parts(std::string_view version) {
    std::string text = RemoveAll(RemoveAll(RemoveAll(std::string(version), "alpha"), "beta"), " ");
    std::vector<std::int64_t> parts;
    std::size_t start = 0;
    while (true) {
        auto end = text.find('.', start);
        std::string_view part(text.data() + start, (end == std::string::npos ? text.size() : end) - start);
        std::int64_t value = 0;
        if (part.empty() || !std::all_of(part.begin(), part.end(), [](char c) { return c >= '0' && c <= '9'; }))
            return std::nullopt;
        auto [ptr, ec] = std::from_chars(part.data(), part.data() + part.size(), value);
        if (ec != std::errc() || ptr != part.data() + part.size()) return std::nullopt;
        parts.push_back(value);
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return parts;
}

std::optional<std::int64_t> VersionCheck::GetVersionId(std::string_view version) {
    auto parts = Parts(version);
    if (!parts) return std::nullopt;
    std::int64_t sum = 0, weight = 100'000'000;
    for (auto part : *parts) {
        // Dividing tests the product without computing it; at the first weight, parts up to
        // 92,233,720,368 pass. From the sixth part on the weight is 0, which must not be divided
        // by.
        if (weight > 0 && part > (INT64_MAX - sum) / weight) return std::nullopt;
        sum += weight * part;
        weight /= 100;
    }
    return sum;
}

bool VersionCheck::NewVersionAvailable(std::string_view running, std::string_view remote) {
    if (Blank(remote) || remote == running || TestBuild(running)) return false;
    auto mine = Parts(running), theirs = Parts(remote);
    if (!mine || !theirs) return false;
    const auto count = std::max(mine->size(), theirs->size());
    // Without the padding 1.5 would compare as older than 1.5.0, since a shorter list sorts first
    // when the rest is equal.
    mine->resize(count, 0);
    theirs->resize(count, 0);
    return *mine < *theirs;
}

std::string VersionCheck::Label(std::string_view running) {
    return TestBuild(running) ? std::string(running) : "v" + std::string(running);
}

}  // namespace shell
