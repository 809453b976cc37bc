#pragma once
// The design string: the look of a product as one line of text. Sections joined by "|": design values,
// colours (4 numbers each, 3 decimals), element sizes and positions (pairs, 2 decimals) and, except for
// processors, the characteristic levels. Numbers use "." whatever the machine's locale.
//
// Reading never fails: an entry that does not parse reads 0, and every section is padded or cut to its
// line's count with the entries of that line's default design, so a damaged string still draws. What was
// repaired is logged in one line.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"

struct DesignArrays {
    std::vector<int> designValues;
    std::vector<engine::Color> colors;
    std::vector<engine::Vector2> sizes;
    std::vector<engine::Vector2> positions;
    std::vector<int> addValues;  // characteristic levels; empty for processors

    bool operator==(const DesignArrays&) const = default;
};

class DesignString {
public:
    struct Counts {
        int designValues, colors, sizes, positions, levels;
    };
    // Entries per line: 0 smartphone, 1 tablet, 2 processor, 3 operating system.
    static Counts CountsOf(int officeID);
    // The starting design of each line, as the wizard offers it.
    static const std::string& DefaultDesign(int officeID);
    static const DesignArrays& DefaultArrays(int officeID);

    // `callerLevels` replaces section 4 when given. A line outside 0..3 reads as a smartphone.
    static DesignArrays Read(int officeID, std::string_view text,
                             const std::optional<std::vector<int>>& callerLevels = std::nullopt);
    // Writes the arrays as they are (no padding): the writer of what is on screen.
    static std::string Write(int officeID, const DesignArrays& design);

    // Fixed-point text with "." and the given decimals; "-0.00" is written "0.00".
    static std::string Fixed(float value, int decimals);

private:
    static DesignArrays ParseRaw(int officeID, std::string_view text, std::vector<std::string>& problems,
                                 std::vector<std::string>& levelProblems, bool& hasLevels);
};
