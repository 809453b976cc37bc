#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// One code point from UTF-8 at `i`, advancing `i`; a malformed or cut-off sequence gives U+FFFD
// and skips one byte.
char32_t NextCodepoint(std::string_view text, std::size_t& i);

// Appends the UTF-8 form of one code point.
void AppendUtf8(std::string& out, char32_t codepoint);

}  // namespace engine
