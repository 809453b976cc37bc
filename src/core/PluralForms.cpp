/*
 * Chooses among the forms of a text separated by "|": FormIndex turns a count into a position by
 * the language's rules, and Pick cuts the text and takes that form.
 */
#include "core/PluralForms.h"

#include <vector>

namespace {
// The numbers are positions in LanguageController::LanguageCodes; languages not named here follow
// the default rule.
enum Lang { En = 0, Ru = 1, Fr = 3, Pt = 5, Hi = 7, Pl = 8, Uk = 9, Zh = 10, Id = 12 };
}

int PluralForms::FormCount(int language) {
    switch (language) {
        case Ru:
        case Uk:
        case Pl: return 3;
        case Zh:
        case Id: return 1;
        default: return 2;
    }
}

int PluralForms::FormIndex(int language, std::int64_t n) {
    // Negative counts (a loss of fans) take the form of their size.
    const std::uint64_t a = n < 0 ? 0 - static_cast<std::uint64_t>(n) : static_cast<std::uint64_t>(n);
    const std::uint64_t ten = a % 10, hundred = a % 100;
    switch (language) {
        case Ru:
        case Uk:
            // 21 gives form 0, 22 form 1 and 5 form 2; 11 to 14 also give form 2, as do 111 to
            // 114.
            if (ten == 1 && hundred != 11) return 0;
            if (ten >= 2 && ten <= 4 && (hundred < 12 || hundred > 14)) return 1;
            return 2;
        case Pl:
            // Only 1 itself is singular here, so 21 gives form 2.
            if (a == 1) return 0;
            if (ten >= 2 && ten <= 4 && (hundred < 12 || hundred > 14)) return 1;
            return 2;
        case Zh:
        case Id: return 0;
        case Fr:
        case Pt:
        // Zero shares the first form with 1.
        case Hi: return a <= 1 ? 0 : 1;
        default: return a == 1 ? 0 : 1;
    }
}

std::string PluralForms::Pick(std::string_view text, int language, std::int64_t n) {
    std::vector<std::string_view> forms;
    for (size_t start = 0;;) {
        const size_t bar = text.find('|', start);
        forms.push_back(text.substr(start, bar == std::string_view::npos ? std::string_view::npos : bar - start));
        if (bar == std::string_view::npos) break;
        start = bar + 1;
    }
    const size_t index = static_cast<size_t>(FormIndex(language, n));
    // A text with too few forms gives its last one, so one without a bar comes back whole. The
    // loop stores at least one piece, even for empty text.
    return std::string(forms[index < forms.size() ? index : forms.size() - 1]);
}
