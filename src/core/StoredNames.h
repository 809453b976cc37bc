#pragma once
// Names the player typed, as every screen reads them back: a stored name is cut to its field's limit
// (code points, never inside one), so a damaged or hand-edited save cannot hand a screen a megabyte.
#include <string>
#include <string_view>

namespace StoredNames {

// The company-name fields (the player's and the rivals') take 30 characters.
inline constexpr int CompanyNameLimit = 30;

// The first `limit` code points of `text`.
std::string Cut(std::string_view text, int limit);

// The player's company name ("CompanyName" of the current slot), cut to its field.
std::string CompanyName();

}  // namespace StoredNames
