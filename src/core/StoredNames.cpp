/*
 * Shortens stored names by stepping over whole code points from the start, then keeping the bytes
 * passed.
 */
#include "core/StoredNames.h"

#include "core/Data.h"
#include "engine/Log.h"
#include "engine/Utf8.h"

namespace StoredNames {

std::string Cut(std::string_view text, int limit) {
    std::size_t i = 0;
    // A limit of 0 or less gives an empty string; a text shorter than the limit comes back whole.
    for (int n = 0; n < limit && i < text.size(); ++n) engine::NextCodepoint(text, i);
    return std::string(text.substr(0, i));
}

std::string CompanyName() {
    const std::string stored = Data::GetString("CompanyName");
    std::string name = Cut(stored, CompanyNameLimit);
    // Cut only drops bytes from the end, so a differing size proves a cut.
    if (name.size() != stored.size()) {
        // Logged once per length met, not once per screen that reads it.
        static std::size_t logged = 0;
        if (logged != stored.size()) {
            logged = stored.size();
            engine::Log::Warning("Company name of " + std::to_string(stored.size()) + " bytes cut to its field's " +
                                 std::to_string(CompanyNameLimit) + " characters");
        }
    }
    return name;
}

}  // namespace StoredNames
