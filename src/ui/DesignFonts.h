#pragma once
// The fonts a player picks for a device's title and box text, a chip's marking and a system's names.
// The list comes from resources/Devices/fonts.json; a font's design value is its position there. Each
// is registered with the font library under its name, borrowing the game's own faces for scripts it
// lacks, so a product name in any language still draws.
#include <string>
#include <vector>

class DesignFonts {
public:
    // Reads the list and registers the faces that can be found (once; later calls only return).
    static void Register();
    // Family names by design value; a font whose file is missing maps to "Sans".
    static const std::vector<std::string>& Names();
    // The family of a stored design value, clamped into the list.
    static const std::string& Font(int designValue);
    static int Count() { return static_cast<int>(Names().size()); }
};
