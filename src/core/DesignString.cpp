#include "core/DesignString.h"

#include <array>
#include <charconv>
#include <cmath>

#include "core/Variables.h"
#include "engine/Log.h"

namespace {

const std::array<std::string, 4>& Defaults() {
    static const std::string device =
        "0;0;0;1;16;0;0;1;0;0;0;0|0.341;0.341;0.341;1.000;0.294;0.294;0.294;1.000;0.220;0.220;0.220;1.000;1.000;"
        "1.000;1.000;1.000;1.000;1.000;1.000;1.000;1.000;1.000;1.000;0.392;1.000;1.000;1.000;0.392;1.000;1.000;"
        "1.000;1.000;0.617;0.617;0.617;1.000;0.483;0.483;0.483;1.000;0.251;0.251;0.251;1.000;0.414;0.414;0.414;"
        "1.000|278.88;67.20;100.00;100.00;271.56;100.00;198.29;198.29|190.00;176.16;190.00;61.40;-128.05;295.55;"
        "100.55;287.60;0.00;-262.56;0.00;0.00;0.00;-250.69;0.00;0.00|9;9;9;9;9;6;8;9;2;0;5;5;9;45;1;1;8;2;5;2;0;"
        "1;1;6;7;7;1;5;0;0;0;2;2;13;0;9;4;8;1;1;1;1;1;3;1;1;1;3;6;3;7;11;6;10;1;1;1;1;5;1;1;1";
    // Phones and tablets start from the same look; the tablet's line has one level more ("keyboard", 0).
    static const std::array<std::string, 4> defaults{
        device, device + ";0",
        "1;12|0.170;0.170;0.170;1.000;0.170;0.170;0.170;1.000|279.51;125.72;120.75;120.75|0.00;-83.64;0.00;85.89",
        "0;0;8;0;0;312;0;8|1.000;1.000;1.000;1.000;1.000;1.000;1.000;0.078;1.000;1.000;1.000;1.000;0.000;0.000;"
        "0.000;1.000;0.000;0.000;0.000;1.000;0.236;0.673;1.000;1.000;0.047;0.249;1.000;1.000;1.000;1.000;1.000;"
        "1.000|300.00;300.00;350.00;100.00;350.00;75.00;200.00;75.00|0.00;0.00;0.00;-250.00;0.00;-225.00;0.00;"
        "-325.00|0;0;0;0;0;0;0;0;0;0;0;0;0;0;0;0;0;0;0;0;0;0;0;0;0;0;0;0;0;0;0;0;0;0;0;0"};
    return defaults;
}

int Line(int officeID) { return officeID >= 0 && officeID < 4 ? officeID : 0; }

// Empty pieces are kept: "1;2;" gives three parts, the last empty, and an empty text gives one
// empty part. The parts are views into the text, which must outlive them.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find(separator, start);
        parts.push_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return parts;
}

// Entries of one section; an empty section has none.
std::vector<std::string_view> Entries(const std::vector<std::string_view>& sections, std::size_t index) {
    // Without this check an empty section would split into one empty entry and be reported as a
    // bad number read as 0.
    if (index >= sections.size() || sections[index].empty()) return {};
    return Split(sections[index], ';');
}

// The whole piece must be a number: "12a", " 12", an empty piece and a value outside int's range
// all give nothing.
std::optional<int> ParseInt(std::string_view s) {
    int value = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    if (ec != std::errc() || end != s.data() + s.size() || s.empty()) return std::nullopt;
    return value;
}

// Fixed format refuses exponents: "1e5" stops at the 'e' and fails the end check. The finite check
// is needed because from_chars accepts "inf" and "nan".
std::optional<float> ParseFloat(std::string_view s) {
    if (!s.empty() && s.front() == '+') return std::nullopt;
    float value = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value, std::chars_format::fixed);
    if (ec != std::errc() || end != s.data() + s.size() || s.empty() || !std::isfinite(value)) return std::nullopt;
    return value;
}

std::string Quote(std::string_view s) { return "\"" + std::string(s.substr(0, 24)) + "\""; }

// Brings a list to exactly `count` entries and reports any difference. Existing entries stay in
// place: extra ones are cut from the end, and missing ones come from the same index of the
// defaults. With 3 sizes of 4 for office 0, the fourth becomes the default 198.29 by 198.29.
template <class T>
void Fit(std::vector<T>& values, int count, const std::vector<T>& defaults, const char* what,
         std::vector<std::string>& problems) {
    const int had = static_cast<int>(values.size());
    if (had == count) return;
    problems.push_back(std::to_string(had) + " " + what + " of " + std::to_string(count));
    if (had > count) {
        values.resize(static_cast<std::size_t>(count));
        return;
    }
    for (int i = had; i < count; ++i)
        values.push_back(i < static_cast<int>(defaults.size()) ? defaults[static_cast<std::size_t>(i)] : T{});
}

}  // namespace

// Colours count as whole colours and sizes and positions as pairs, so 12 colours take 48 numbers
// in the text. The level count follows the key list in Variables, so a key added there also needs
// a level in the default text.
DesignString::Counts DesignString::CountsOf(int officeID) {
    switch (Line(officeID)) {
        case 2: return {2, 2, 2, 2, 0};
        case 3: return {8, 8, 4, 4, static_cast<int>(Variables::CHAR_KEYS()[3].size())};
        default: return {12, 12, 4, 8, static_cast<int>(Variables::CHAR_KEYS()[static_cast<std::size_t>(Line(officeID))].size())};
    }
}

const std::string& DesignString::DefaultDesign(int officeID) { return Defaults()[static_cast<std::size_t>(Line(officeID))]; }

const DesignArrays& DesignString::DefaultArrays(int officeID) {
    static const std::array<DesignArrays, 4> arrays = [] {
        std::array<DesignArrays, 4> a;
        for (int o = 0; o < 4; ++o) {
            std::vector<std::string> ignored, ignoredLevels;
            bool hasLevels = false;
            // Uses ParseRaw and not Read, because Read asks for these default arrays itself and
            // would re-enter this static while it is being initialised.
            a[static_cast<std::size_t>(o)] = ParseRaw(o, Defaults()[static_cast<std::size_t>(o)], ignored, ignoredLevels, hasLevels);
        }
        return a;
    }();
    return arrays[static_cast<std::size_t>(Line(officeID))];
}

// Parses without checking the counts. An unreadable entry becomes 0 instead of being skipped, so
// the entries after it keep their index. Level problems go to their own list so that Read can drop
// them when the caller supplies the levels.
DesignArrays DesignString::ParseRaw(int officeID, std::string_view text, std::vector<std::string>& problems,
                                    std::vector<std::string>& levelProblems, bool& hasLevels) {
    DesignArrays d;
    const auto sections = Split(text, '|');
    const auto values = Entries(sections, 0);
    for (std::size_t i = 0; i < values.size(); ++i) {
        auto v = ParseInt(values[i]);
        if (!v) problems.push_back("design value " + std::to_string(i) + " " + Quote(values[i]) + " read as 0");
        d.designValues.push_back(v.value_or(0));
    }
    auto floats = [&](std::size_t section, const char* what) {
        std::vector<float> out;
        const auto entries = Entries(sections, section);
        for (std::size_t i = 0; i < entries.size(); ++i) {
            auto v = ParseFloat(entries[i]);
            if (!v) problems.push_back(std::string(what) + " entry " + std::to_string(i) + " " + Quote(entries[i]) + " read as 0");
            out.push_back(v.value_or(0.0f));
        }
        return out;
    };
    const auto colours = floats(1, "colour");
    if (colours.size() % 4 != 0) problems.push_back(std::to_string(colours.size()) + " colour numbers, not whole colours");
    // Only whole colours are taken: 10 numbers give two colours and the last two numbers are
    // dropped. Testing i + 3 against the size also avoids an unsigned underflow on an empty list.
    for (std::size_t i = 0; i + 3 < colours.size(); i += 4)
        d.colors.push_back({colours[i], colours[i + 1], colours[i + 2], colours[i + 3]});
    auto pairs = [&](std::size_t section, const char* what, std::vector<engine::Vector2>& into) {
        const auto numbers = floats(section, what);
        if (numbers.size() % 2 != 0) problems.push_back(std::to_string(numbers.size()) + " " + what + " numbers, not whole pairs");
        for (std::size_t i = 0; i + 1 < numbers.size(); i += 2) into.push_back({numbers[i], numbers[i + 1]});
    };
    pairs(2, "size", d.sizes);
    pairs(3, "position", d.positions);
    hasLevels = Line(officeID) != 2 && sections.size() > 4;
    if (hasLevels) {
        const auto levels = Entries(sections, 4);
        for (std::size_t i = 0; i < levels.size(); ++i) {
            auto v = ParseInt(levels[i]);
            if (!v) levelProblems.push_back("Can't parse spl[" + std::to_string(i) + "]: " + std::string(levels[i]));
            d.addValues.push_back(v.value_or(0));
        }
    }
    return d;
}

// Answers a usable design whatever the text holds, and problems are only logged. Repair works on
// the number of entries: an unreadable entry inside a full list stays 0 and does not take its
// default value.
DesignArrays DesignString::Read(int officeID, std::string_view text, const std::optional<std::vector<int>>& callerLevels) {
    const int line = Line(officeID);
    std::vector<std::string> problems, levelProblems;
    bool hasLevels = false;
    DesignArrays d = ParseRaw(line, text, problems, levelProblems, hasLevels);
    const DesignArrays& defaults = DefaultArrays(line);
    const Counts counts = CountsOf(line);
    Fit(d.designValues, counts.designValues, defaults.designValues, "design values", problems);
    Fit(d.colors, counts.colors, defaults.colors, "colours", problems);
    Fit(d.sizes, counts.sizes, defaults.sizes, "sizes", problems);
    Fit(d.positions, counts.positions, defaults.positions, "positions", problems);
    // The caller's list is taken at its own length, without fitting, and the text's missing or
    // unreadable levels are then no problem to report.
    if (callerLevels) {
        d.addValues = *callerLevels;  // the caller's levels win over the text's
        levelProblems.clear();
    } else if (line != 2) {
        if (!hasLevels) problems.push_back("no levels");
        Fit(d.addValues, counts.levels, defaults.addValues, "levels", problems);
    }
    if (problems.empty() && levelProblems.empty()) return d;
    // Level messages come first, then one sentence naming the office and listing the other
    // problems, so a single read logs at most one error.
    std::string message;
    for (const auto& p : levelProblems) message += (message.empty() ? "" : "; ") + p;
    if (!problems.empty()) {
        std::string repaired = "Design string of " + std::string(Variables::OfficeKeys[static_cast<std::size_t>(line)]) +
                               " repaired from its default design:";
        for (std::size_t i = 0; i < problems.size(); ++i) repaired += (i ? "; " : " ") + problems[i];
        message = message.empty() ? repaired : message + "; " + repaired;
    }
    engine::Log::Error(message);
    return d;
}

// Uses to_chars so that the decimal separator is '.' under every locale, as the parser expects. A
// value that is not finite is written as zero, because reading would refuse it.
std::string DesignString::Fixed(float value, int decimals) {
    if (!std::isfinite(value)) value = 0.0f;
    char buffer[64];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    if (ec != std::errc()) return decimals == 3 ? "0.000" : "0.00";
    std::string s(buffer, end);
    // A small negative value can round to "-0.00", as -0.004 does with two decimals. The sign is
    // dropped only when the text holds nothing but '-', '0' and '.', so "-10.00" keeps it.
    if (s.front() == '-' && s.find_first_not_of("-0.") == std::string::npos) s.erase(0, 1);
    return s;
}

// Writes the lists at the length they have, without fitting them. Rounding to three decimals for
// colours and two for sizes and positions means a design read back can differ slightly from the
// one written.
std::string DesignString::Write(int officeID, const DesignArrays& design) {
    std::string s;
    // Puts ';' between items only, while an item of several numbers adds its own inner separators.
    // An empty list leaves an empty section, which reads back as no entries.
    auto join = [&s](const auto& items, auto&& each) {
        bool first = true;
        for (const auto& item : items) {
            if (!first) s += ';';
            first = false;
            each(item);
        }
    };
    join(design.designValues, [&](int v) { s += std::to_string(v); });
    s += '|';
    join(design.colors, [&](const engine::Color& c) {
        s += Fixed(c.r, 3) + ';' + Fixed(c.g, 3) + ';' + Fixed(c.b, 3) + ';' + Fixed(c.a, 3);
    });
    s += '|';
    auto pair = [&](const engine::Vector2& v) { s += Fixed(v.x, 2) + ';' + Fixed(v.y, 2); };
    join(design.sizes, pair);
    s += '|';
    join(design.positions, pair);
    if (Line(officeID) != 2) {
        // The separator is written even when there are no levels, so the reader still finds a
        // fifth section.
        s += '|';
        join(design.addValues, [&](int v) { s += std::to_string(v); });
    }
    return s;
}
