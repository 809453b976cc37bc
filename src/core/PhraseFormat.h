#pragma once
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// A phrase whose placeholders do not fit the arguments given.
struct PhraseFormatError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class PhraseFormat {
public:
// Composite formatting of review phrases: {0}, {1}, ... filled from `args`, "{{" and "}}" are
// literal braces, and {n,width} pads (negative width pads on the right). A format part after ':'
// is accepted and ignored, since the callers pass ready-made texts. Throws PhraseFormatError on a
// missing argument or a malformed brace.
    static std::string Format(std::string_view format, const std::vector<std::string>& args);
};

