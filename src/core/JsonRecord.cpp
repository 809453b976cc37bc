/*
 * Holds the parts of the JSON reader and writer that need more than a line, plus the helpers for
 * nlohmann documents. The writer appends to one string, and a single comma flag, set after each
 * value, decides whether the next one needs a separator. The reader moves one cursor through the
 * text: names and strings go through StringInto, Int and numeric bools through Long, and real
 * numbers through Number. A value that does not fit the request ends in Fail, which throws with
 * the cursor's offset. Both sides share one UTF-8 check, so bad bytes become U+FFFD whether they
 * are written or read.
 */
#include "core/JsonRecord.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

#include "core/Numbers.h"
#include "engine/Utf8.h"

namespace {

// Length of the valid multi-byte UTF-8 sequence at s[i] (no overlongs, no surrogates, at most U+10FFFF),
// or 0 when there is none.
size_t Utf8SequenceLength(const unsigned char* s, size_t i, size_t n) {
    // The first byte fixes the length, and low and high narrow the range of the second byte only;
    // later bytes take 0x80 to 0xBF. C0 and C1 are left out because they could only start overlong
    // forms of ASCII.
    const unsigned char c = s[i];
    size_t length = 0;
    unsigned char low = 0x80, high = 0xBF;
    if (c >= 0xC2 && c <= 0xDF) length = 2;
    else if (c >= 0xE0 && c <= 0xEF) {
        length = 3;
        // E0 followed by less than A0 would encode a value below U+0800, which fits in two bytes.
        if (c == 0xE0) low = 0xA0;
        // ED followed by A0 or more would encode a surrogate, U+D800 to U+DFFF.
        if (c == 0xED) high = 0x9F;
    } else if (c >= 0xF0 && c <= 0xF4) {
        length = 4;
        // The same limits for four bytes: F0 needs at least 90 to reach U+10000, and F4 at most 8F
        // to stay within U+10FFFF.
        if (c == 0xF0) low = 0x90;
        if (c == 0xF4) high = 0x8F;
    }
    // A sequence cut off by the end of the text is refused here, before the loop would read past
    // it.
    if (length == 0 || i + length > n) return 0;
    for (size_t k = 1; k < length; ++k) {
        const unsigned char b = s[i + k];
        if (b < (k == 1 ? low : 0x80) || b > (k == 1 ? high : 0xBF)) return 0;
    }
    return length;
}

// Replaces every byte of out[from..] that does not start a valid UTF-8 sequence by U+FFFD.
void ReplaceInvalidUtf8(std::string& out, size_t from) {
    // This pointer looks into out, so out must stay unchanged until the swap at the end; the
    // repaired text grows in a separate string.
    const auto* s = reinterpret_cast<const unsigned char*>(out.data());
    const size_t n = out.size();
    size_t i = from;
    while (i < n && s[i] < 0x80) ++i;
    // Pure ASCII needs no repair and returns without a copy.
    if (i == n) return;
    std::string fixed(out, 0, i);
    while (i < n) {
        if (s[i] < 0x80) {
            fixed += static_cast<char>(s[i++]);
        } else if (const size_t length = Utf8SequenceLength(s, i, n)) {
            fixed.append(out, i, length);
            i += length;
        } else {
            fixed += "\xEF\xBF\xBD";
            // Moving on by one byte keeps a good character after a broken sequence: E2 82 41 gives
            // two U+FFFD and then "A".
            ++i;
        }
    }
    out.swap(fixed);
}

// Appends text as JSON string content: quotes, backslashes and control characters escaped, UTF-8 kept,
// and any byte sequence that is not UTF-8 replaced by U+FFFD.
void Escape(std::string& out, std::string_view text) {
    static const char* hex = "0123456789abcdef";
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    size_t n = text.size();
    size_t i = 0;
    while (i < n) {
        // Plain runs go in one append.
        size_t run = i;
        while (run < n && s[run] >= 0x20 && s[run] < 0x80 && s[run] != '"' && s[run] != '\\') ++run;
        if (run > i) {
            out.append(text.data() + i, run - i);
            i = run;
            if (i == n) break;
        }
        unsigned char c = s[i];
        if (c < 0x80) {
            switch (c) {
                case '"': out += "\\\""; break;
                case '\\': out += "\\\\"; break;
                case '\b': out += "\\b"; break;
                case '\f': out += "\\f"; break;
                case '\n': out += "\\n"; break;
                case '\r': out += "\\r"; break;
                case '\t': out += "\\t"; break;
                default:
                    if (c < 0x20) {
                        out += "\\u00";
                        out += hex[c >> 4];
                        out += hex[c & 15];
                    } else {
                        out += static_cast<char>(c);
                    }
            }
            ++i;
            continue;
        }
        const size_t length = Utf8SequenceLength(s, i, n);
        if (length != 0) {
            out.append(text.data() + i, length);
            i += length;
        } else {
            out += "\xEF\xBF\xBD";
            ++i;
        }
    }
}


}  // namespace

// ---- Writer --------------------------------------------------------------------------------------------

void JsonWriter::Float(float value) {
    // Must come before Separate(): Null() places its own comma, and a second call would write two.
    if (!std::isfinite(value)) {
        Null();
        return;
    }
    Separate();
    char buffer[32];
    // Without a precision, to_chars gives the shortest text that reads back as the same float,
    // whatever the locale: 0.1f becomes 0.1, and 1e20f becomes 1e+20, whose exponent already marks
    // it as real.
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    std::string_view digits(buffer, static_cast<size_t>(result.ptr - buffer));
    out_ += digits;
    // Whole numbers keep a fraction so the text says it is a real number: 1.0, not 1.
    if (digits.find_first_of(".e") == std::string_view::npos) out_ += ".0";
    comma_ = true;
}

void JsonWriter::Bool(bool value) {
    Separate();
    out_ += value ? "true" : "false";
    comma_ = true;
}

void JsonWriter::String(std::string_view text) {
    Separate();
    out_ += '"';
    Escape(out_, text);
    out_ += '"';
    comma_ = true;
}

void JsonWriter::Null() {
    Separate();
    out_ += "null";
    comma_ = true;
}

// ---- Reader --------------------------------------------------------------------------------------------

void JsonReader::Fail(std::string_view expected) const {
    throw RecordReadError("Unreadable record: expected " + std::string(expected) + " at offset " + std::to_string(pos_));
}

// The cursor moves only on a match, so the offset in the error points at the character that was
// found instead.
void JsonReader::Expect(char c, std::string_view what) {
    if (Peek() != c) Fail(what);
    ++pos_;
}

// Consumes nothing but white space when the value is something else, so a caller can test for null
// first and then read the real value.
bool JsonReader::Null() {
    if (Peek() == 'n' && text_.substr(pos_, 4) == "null") {
        pos_ += 4;
        return true;
    }
    return false;
}

// The returned view points into the text or into keyBuffer_, which the next escaped name
// overwrites. Callers must finish comparing the name before they read a nested object.
std::string_view JsonReader::KeyName() {
    if (Peek() != '"') Fail("a member name");
    // Names without escapes are read in place.
    size_t start = pos_ + 1;
    size_t end = start;
    while (end < text_.size() && text_[end] != '"' && text_[end] != '\\') ++end;
    if (end < text_.size() && text_[end] == '"') {
        pos_ = end + 1;
        return text_.substr(start, end - start);
    }
    // Reached on an escape or a missing closing quote. The cursor still stands at the opening
    // quote, so StringInto reads the whole name again and reports the missing end.
    keyBuffer_.clear();
    StringInto(keyBuffer_);
    return keyBuffer_;
}

std::string JsonReader::String() {
    std::string out;
    StringInto(out);
    return out;
}

// Appends to out, copying plain runs whole and stopping at a quote, a backslash, a raw control
// character or the end of the text.
void JsonReader::StringInto(std::string& out) {
    if (Peek() != '"') Fail("a string");
    ++pos_;
    // Marks where this string starts, so the UTF-8 repair leaves earlier content of out alone.
    const size_t begin = out.size();
    bool wide = false;  // bytes above ASCII were copied as they stand and must be checked
    while (true) {
        size_t start = pos_;
        while (pos_ < text_.size() && text_[pos_] != '"' && text_[pos_] != '\\' &&
               static_cast<unsigned char>(text_[pos_]) >= 0x20) {
            wide = wide || static_cast<unsigned char>(text_[pos_]) >= 0x80;
            ++pos_;
        }
        out.append(text_.data() + start, pos_ - start);
        if (pos_ >= text_.size()) Fail("the end of a string");
        char c = text_[pos_++];
        if (c == '"') {
            // A damaged or foreign text may hold bytes that are not UTF-8: they read as U+FFFD, as the
            // writer would have written them.
            if (wide) ReplaceInvalidUtf8(out, begin);
            return;
        }
        // Only a raw control character is left at this point, and JSON allows those only in
        // escaped form.
        if (c != '\\') Fail("an escaped control character");
        if (pos_ >= text_.size()) Fail("an escape");
        char e = text_[pos_++];
        switch (e) {
            case '"': out += '"'; break;
            case '\\': out += '\\'; break;
            case '/': out += '/'; break;
            case 'b': out += '\b'; break;
            case 'f': out += '\f'; break;
            case 'n': out += '\n'; break;
            case 'r': out += '\r'; break;
            case 't': out += '\t'; break;
            case 'u': {
                auto hex4 = [&]() -> std::uint32_t {
                    if (pos_ + 4 > text_.size()) Fail("four hex digits");
                    std::uint32_t v = 0;
                    auto r = std::from_chars(text_.data() + pos_, text_.data() + pos_ + 4, v, 16);
                    // from_chars stops quietly at the first character that is not a hex digit, so
                    // "12g4" is caught by how far it got.
                    if (r.ptr != text_.data() + pos_ + 4) Fail("four hex digits");
                    pos_ += 4;
                    return v;
                };
                std::uint32_t code = hex4();
                if (code >= 0xD800 && code <= 0xDBFF && text_.substr(pos_, 2) == "\\u") {
                    pos_ += 2;
                    std::uint32_t second = hex4();
                    if (second >= 0xDC00 && second <= 0xDFFF) code = 0x10000 + ((code - 0xD800) << 10) + (second - 0xDC00);
                    else code = 0xFFFD;
                } else if (code >= 0xD800 && code <= 0xDFFF) {
                    code = 0xFFFD;
                }
                engine::AppendUtf8(out, static_cast<char32_t>(code));
                break;
            }
            default: Fail("a valid escape");
        }
    }
}

// Gathers every character that can occur in a number, then requires from_chars to use them all, so
// "1.2.3" fails as a whole and does not read as 1.2.
double JsonReader::Number() {
    Peek();
    size_t start = pos_;
    while (pos_ < text_.size()) {
        char c = text_[pos_];
        if ((c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E') ++pos_;
        else break;
    }
    double value = 0;
    std::string_view number = text_.substr(start, pos_ - start);
    auto r = std::from_chars(number.data(), number.data() + number.size(), value);
    if (number.empty() || r.ptr != number.data() + number.size() || r.ec == std::errc::invalid_argument) {
        // Back to the start, so the error gives the offset of the number and not of its end.
        pos_ = start;
        Fail("a number");
    }
    if (r.ec == std::errc::result_out_of_range) {
        // Too small reads as 0, too large as an infinity that the callers clamp.
        if (number.find("e-") != std::string_view::npos || number.find("E-") != std::string_view::npos) return 0.0;
        return number[0] == '-' ? -HUGE_VAL : HUGE_VAL;
    }
    return value;
}

// Adds up the digits as an integer because a double is exact only up to 2^53: 9007199254740993
// would come back as 9007199254740992.
std::int64_t JsonReader::Long() {
    Peek();
    const size_t start = pos_, size = text_.size();
    size_t i = pos_;
    bool negative = i < size && text_[i] == '-';
    if (negative) ++i;
    const size_t digits = i;
    std::uint64_t magnitude = 0;
    bool overflow = false;
    for (; i < size && text_[i] >= '0' && text_[i] <= '9'; ++i) {
        auto d = static_cast<std::uint64_t>(text_[i] - '0');
        // Tests before multiplying, as unsigned arithmetic would wrap silently. The loop still
        // runs over the remaining digits after an overflow.
        if (magnitude > (std::numeric_limits<std::uint64_t>::max() - d) / 10) overflow = true;
        else magnitude = magnitude * 10 + d;
    }
    // Catches a lone minus sign as well as text that is no number.
    if (i == digits) Fail("an integer");
    if (overflow || (i < size && (text_[i] == '.' || text_[i] == 'e' || text_[i] == 'E'))) {
        // A real number (or a huge one) where an integer belongs reads truncated and clamped.
        pos_ = start;
        return numbers::ToLong(Number());
    }
    pos_ = i;
    constexpr auto top = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
    // The magnitude is unsigned because the lowest value, -2^63, has no positive counterpart in 64
    // bits; it is returned through the limit and not by negation.
    if (negative) return magnitude > top ? std::numeric_limits<std::int64_t>::min() : -static_cast<std::int64_t>(magnitude);
    return magnitude > top ? std::numeric_limits<std::int64_t>::max() : static_cast<std::int64_t>(magnitude);
}

// Unlike Float, this does not clamp: 3000000000 throws, since a cut-off id or count would look
// like a real one.
int JsonReader::Int() {
    std::int64_t value = Long();
    if (value > std::numeric_limits<int>::max() || value < std::numeric_limits<int>::min()) Fail("a 32-bit integer");
    return static_cast<int>(value);
}

float JsonReader::Float() {
    if (Null()) return 0.0f;  // how a NaN or an infinity was written
    double value = Number();
    // The comparison is made in double because converting a value beyond float's range is
    // undefined. 1e39, or an infinity from Number, becomes the largest float.
    constexpr double largest = static_cast<double>(std::numeric_limits<float>::max());
    if (value > largest) return std::numeric_limits<float>::max();
    if (value < -largest) return -std::numeric_limits<float>::max();
    return static_cast<float>(value);
}

bool JsonReader::Bool() {
    char c = Peek();
    if (c == 't' && text_.substr(pos_, 4) == "true") {
        pos_ += 4;
        return true;
    }
    if (c == 'f' && text_.substr(pos_, 5) == "false") {
        pos_ += 5;
        return false;
    }
    // Older texts may carry a bool as a number.
    if (c == '-' || (c >= '0' && c <= '9')) return Long() != 0;
    Fail("true or false");
}

// Skipped values go through the same parsing as wanted ones, so a broken escape or number inside
// an unknown member still fails the read.
void JsonReader::Skip() {
    char c = Peek();
    if (c == '{' || c == '[') {
        // Unknown members are skipped by recursion; a damaged text must not be able to exhaust the stack.
        if (++skipDepth_ > 512) Fail("less deeply nested values");
        if (c == '{') Object([&](std::string_view) { Skip(); });
        else Array([&] { Skip(); });
        // Counts nesting and not the number of values: 512 open levels pass and the next one
        // fails, while any number of siblings is fine.
        --skipDepth_;
    } else if (c == '"') {
        std::string ignored;
        StringInto(ignored);
    } else if (Null()) {
    } else if (c == 't' || c == 'f') {
        Bool();
    } else {
        // Whatever is left must be a number; a stray bracket or the end of the text fails there.
        Number();
    }
}

void JsonReader::End() {
    // Peek returns '\0' at the end but also for a real zero byte in the text, so the position has
    // to be checked too.
    if (Peek() != '\0' || pos_ != text_.size()) Fail("the end of the text");
}

// ---- nlohmann helpers ------------------------------------------------------------------------------------

namespace json_record {

// Goes through text because a plain cast keeps the float's rounding error: 0.1f would become
// 0.10000000149011612, while parsing its shortest text gives 0.1. Each failure falls back to the
// cast.
double FloatToJson(float value) {
    if (!std::isfinite(value)) return static_cast<double>(value);  // written as null
    char buffer[32];
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    if (error != std::errc()) return static_cast<double>(value);
    double shortest = 0;
    auto parsed = std::from_chars(buffer, end, shortest);
    if (parsed.ec != std::errc()) return static_cast<double>(value);
    return shortest;
}

// Follows JsonReader::Float for null and for clamping, so both paths read a float alike. Strings
// and bools throw.
float FloatFromJson(const OrderedJson& value) {
    if (value.is_null()) return 0.0f;
    if (!value.is_number()) throw RecordReadError("expected a number, found " + std::string(value.type_name()));
    double number = value.get<double>();
    constexpr double largest = static_cast<double>(std::numeric_limits<float>::max());
    if (number > largest) return std::numeric_limits<float>::max();
    if (number < -largest) return -std::numeric_limits<float>::max();
    return static_cast<float>(number);
}

// Call this before reading members: find() on an array or a number finds nothing, so
// json_record::Read would take every member as missing and keep the defaults without an error.
void RequireObject(const OrderedJson& json, std::string_view what) {
    if (!json.is_object())
        throw RecordReadError(std::string(what) + " must be a JSON object, found " + std::string(json.type_name()));
}

// The arguments ask for no indentation, keep UTF-8 unescaped and choose the replacing handler;
// nlohmann's default handler throws on invalid UTF-8.
std::string Dump(const OrderedJson& json) { return json.dump(-1, ' ', false, OrderedJson::error_handler_t::replace); }

// Errors here are nlohmann's own exceptions, so a caller that catches only RecordReadError will
// not see them.
OrderedJson Parse(std::string_view text) { return OrderedJson::parse(text.begin(), text.end()); }

}  // namespace json_record
