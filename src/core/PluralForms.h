#pragma once
// Texts the code fills with a count carry one form per plural class of their language, separated by
// "|": one|other (en, de, es, it, tr; fr, pt, hi count 0 as one), one|few|many (ru, uk, pl) and a
// single form (zh-CN, id). This picks the form that fits a number.
#include <cstdint>
#include <string>
#include <string_view>

class PluralForms {
public:
    // How many forms a plural text of the language holds.
    static int FormCount(int language);
    // The form's index for n (0 = one; ru/uk/pl: 1 = few, 2 = many).
    static int FormIndex(int language, std::int64_t n);
    // The form of `text` that fits n. A text with fewer forms than the language needs (an English
    // fallback, an old file) gives its last form for the later classes; a text without "|" is itself.
    static std::string Pick(std::string_view text, int language, std::int64_t n);
};
