/*
 * Walks the format once from left to right, copying plain characters and putting arguments in
 * place of placeholders. Doubled braces are tested before single ones, so "{{0}}" gives "{0}" and
 * uses no argument. A malformed phrase throws, and no partial text is returned.
 */
#include "core/PhraseFormat.h"

#include <cctype>

std::string PhraseFormat::Format(std::string_view format, const std::vector<std::string>& args) {
    std::string out;
    out.reserve(format.size() + 16);
    size_t i = 0;
    while (i < format.size()) {
        const char c = format[i];
        if (c == '}') {
            if (i + 1 < format.size() && format[i + 1] == '}') {
                out += '}';
                i += 2;
                continue;
            }
            throw PhraseFormatError("unbalanced '}' at " + std::to_string(i));
        }
        if (c != '{') {
            out += c;
            ++i;
            continue;
        }
        if (i + 1 < format.size() && format[i + 1] == '{') {
            out += '{';
            i += 2;
            continue;
        }
        const size_t close = format.find('}', i);
        if (close == std::string_view::npos) throw PhraseFormatError("unclosed '{' at " + std::to_string(i));
        std::string_view item = format.substr(i + 1, close - i - 1);
        // The format part goes first, so a comma inside it is not taken for a width: "{0:#,#}"
        // leaves "0". "{1,-5:N}" leaves index 1 and width -5.
        if (const size_t colon = item.find(':'); colon != std::string_view::npos) item = item.substr(0, colon);
        std::string_view width_text;
        if (const size_t comma = item.find(','); comma != std::string_view::npos) {
            width_text = item.substr(comma + 1);
            item = item.substr(0, comma);
        }
        while (!item.empty() && item.back() == ' ') item.remove_suffix(1);
        // Six digits at most keep the index from overflowing below.
        if (item.empty() || item.size() > 6) throw PhraseFormatError("bad placeholder at " + std::to_string(i));
        size_t index = 0;
        for (char d : item) {
            if (!std::isdigit(static_cast<unsigned char>(d))) throw PhraseFormatError("bad placeholder at " + std::to_string(i));
            index = index * 10 + static_cast<size_t>(d - '0');
        }
        if (index >= args.size()) throw PhraseFormatError("placeholder {" + std::to_string(index) + "} has no argument");
        const std::string& value = args[index];
        long width = 0;
        // "{0,}" has an empty width and counts as having none.
        if (!width_text.empty()) {
            bool negative = false;
            size_t p = 0;
            while (p < width_text.size() && width_text[p] == ' ') ++p;
            if (p < width_text.size() && width_text[p] == '-') { negative = true; ++p; }
            if (p >= width_text.size()) throw PhraseFormatError("bad width at " + std::to_string(i));
            for (; p < width_text.size(); ++p) {
                if (!std::isdigit(static_cast<unsigned char>(width_text[p]))) throw PhraseFormatError("bad width at " + std::to_string(i));
                width = width * 10 + (width_text[p] - '0');
                // Tested after every digit, so a long run of digits stops before width can
                // overflow.
                if (width > 1000) throw PhraseFormatError("width too large");
            }
            if (negative) width = -width;
        }
        // The width is a minimum and never cuts: "ab" with 5 gets three spaces before it, with -5
        // three after it, and with 1 none.
        const long pad = (width < 0 ? -width : width) - static_cast<long>(value.size());
        if (width > 0 && pad > 0) out.append(static_cast<size_t>(pad), ' ');
        out += value;
        if (width < 0 && pad > 0) out.append(static_cast<size_t>(pad), ' ');
        // The inserted value is not scanned again, so braces inside an argument stay plain text.
        i = close + 1;
    }
    return out;
}

