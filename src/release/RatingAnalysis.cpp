// The rating analysis: its ordered contributions, the stored text and the panel rows.
#include "release/RatingAnalysis.h"

#include <charconv>
#include <cmath>

#include "core/CustomMath.h"
#include "release/Rating.h"

// Keys stay unique because a known key has its triple overwritten where it stands. Adding "a", "b"
// and then "a" again therefore leaves two entries, with "a" still first.
void RatingAnalysis::Add(const std::string& key, float value, float maximum, float minimum) {
    for (auto& entry : entries_) {
        if (entry.first == key) {
            entry.second = {value, maximum, minimum};
            return;
        }
    }
    entries_.emplace_back(key, AnalysisEntry{value, maximum, minimum});
}

// The pointer aims into the entry vector, so an Add that appends or a Clear can leave it dangling.
// Use it before changing the analysis.
const AnalysisEntry* RatingAnalysis::Find(std::string_view key) const {
    for (const auto& entry : entries_)
        if (entry.first == key) return &entry.second;
    return nullptr;
}

bool RatingAnalysis::Has(std::string_view key) const { return Find(key) != nullptr; }

namespace {

// Returns at least one part and keeps empty ones: "a;;b" gives "a", "" and "b", and an empty text
// gives one empty part. The parts are views, so the text must outlive them.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    while (true) {
        const size_t at = text.find(separator, start);
        if (at == std::string_view::npos) {
            parts.push_back(text.substr(start));
            return parts;
        }
        parts.push_back(text.substr(start, at - start));
        start = at + 1;
    }
}

// Reads a number written with "." or "," as the decimal mark; anything unreadable is 0.
float ReadNumber(std::string_view text) {
    std::string clean;
    clean.reserve(text.size());
    for (char c : text) {
        if (c == ' ') continue;
        clean += (c == ',') ? '.' : c;
    }
    // from_chars does not accept a leading plus sign, so it is removed first.
    if (!clean.empty() && clean[0] == '+') clean.erase(0, 1);
    float value = 0;
    const auto result = std::from_chars(clean.data(), clean.data() + clean.size(), value);
    // Text after a readable number is ignored, so "12x" gives 12. The finite test is needed
    // because from_chars also accepts "inf" and "nan".
    if (result.ec != std::errc() || !std::isfinite(value)) return 0;
    return value;
}

}  // namespace

std::string Rating::FormatNumber(float value) {
    if (!std::isfinite(value)) return "0";
    if (value == 0) return "0";  // never "-0"
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 7);
    return std::string(buffer, result.ptr);
}

// Keys and triples are joined in the same order, since the parser pairs them by position. Entries
// a (0.25, 1, 0) and b (-0.05, 0, 0) become "a;b|0.25;1;0/-0.05;0;0".
std::string Rating::RatingAnalysisToString(const RatingAnalysis& analysis) {
    std::string keys;
    std::string numbers;
    bool first = true;
    for (const auto& [key, entry] : analysis.Entries()) {
        if (!first) {
            keys += ';';
            numbers += '/';
        }
        first = false;
        keys += key;
        numbers += FormatNumber(entry.value) + ";" + FormatNumber(entry.maximum) + ";" + FormatNumber(entry.minimum);
    }
    return keys + "|" + numbers;
}

RatingAnalysis Rating::ParseRatingAnalysis(std::string_view text) {
    RatingAnalysis analysis;
    const size_t bar = text.find('|');
    if (bar == std::string_view::npos) return analysis;
    const auto keys = Split(text.substr(0, bar), ';');
    const std::string_view numbers = text.substr(bar + 1);
    // Split would turn an empty number part into one empty triple, and the first key would then
    // gain an entry of zeros.
    const auto triples = numbers.empty() ? std::vector<std::string_view>{} : Split(numbers, '/');
    // The shorter list sets the number of entries. Numbers missing from a triple become 0, and a
    // repeated key keeps its last triple.
    for (size_t i = 0; i < keys.size() && i < triples.size(); ++i) {
        if (keys[i].empty()) continue;
        const auto parts = Split(triples[i], ';');
        const float value = parts.size() > 0 ? ReadNumber(parts[0]) : 0.f;
        const float maximum = parts.size() > 1 ? ReadNumber(parts[1]) : 0.f;
        const float minimum = parts.size() > 2 ? ReadNumber(parts[2]) : 0.f;
        analysis.Add(std::string(keys[i]), value, maximum, minimum);
    }
    return analysis;
}

AnalysisRowView Rating::DescribeAnalysisRow(float value, float maximum, float minimum) {
    AnalysisRowView row;
    // Rounding comes before the sign tests, so 0.004 is shown as a plain 0 without a plus sign or
    // green colour.
    const float v = CustomMath::Round(value, 2);
    row.roundedValue = v;
    // A maximum of 0 marks a contribution without a range, shown as a signed amount with a full or
    // empty bar.
    if (maximum != 0) {
        row.valueLabel = FormatNumber(v) + " / " + FormatNumber(maximum);
        const float range = maximum - minimum;
        // With minimum -1 and maximum 1, a value of 0.5 fills 1.5 / 2 = 0.75. The range test
        // prevents a division by zero.
        row.fill = (v == minimum || range == 0) ? 0.f : (v - minimum) / range;
    } else if (v <= 0) {
        row.valueLabel = FormatNumber(v);
        row.fill = 0;
    } else {
        row.valueLabel = "+" + FormatNumber(v);
        row.fill = 1;
    }
    const float soft = 200.f / 255.f;
    // Negative values turn reddish with or without a range, while green is kept for gains without
    // one. Other rows stay white.
    if (v < 0) {
        row.color[0] = 1; row.color[1] = soft; row.color[2] = soft;
    } else if (v > 0 && maximum == 0) {
        row.color[0] = soft; row.color[1] = 1; row.color[2] = soft;
    }
    return row;
}

std::string Rating::AnalysisTitle(std::string_view name, int price) {
    return std::string(name) + " | " + std::to_string(price) + "$";
}

