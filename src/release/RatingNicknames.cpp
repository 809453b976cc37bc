// Reviewer nicknames: a first word, a joining style and, now and then, a two-digit number.
#include "engine/Random.h"
#include "release/Rating.h"

// The sizes 18 and 19 are repeated as draw limits in GenerateNickname and must change with it, or
// words are left out or the index runs past the end.
const std::array<const char*, 18> Rating::NicknameFirst = {
    "Halvaren", "Tovik", "Oculus", "Techno", "Electro", "PC",   "First", "Cyber", "Future",
    "Agent",    "The",   "Old",    "Test",   "Web",     "Mega", "Super", "Best",  "Stupid"};

const std::array<const char*, 19> Rating::NicknameSecond = {
    "Boy",    "Lover", "Com", "Man",   "Girl",  "Guy",    "Dude", "Finder", "Reviewer", "Critic",
    "News",   "Portal", "Site", "Fan", "Games", "Gamer",  "Player", "User", "Ogre"};

// Draws the first word, the style, the second word and the suffix in that order, and once more if
// a number is added. Tovik, style 3, Fan, suffix 13 and 42 give tovik_fan_42.
std::string Rating::GenerateNickname() {
    auto& random = engine::Random::Instance();
    const std::string first = NicknameFirst[static_cast<size_t>(random.RangeExclusive(0, 18))];
    const int style = random.RangeExclusive(0, 7);
    const std::string second = NicknameSecond[static_cast<size_t>(random.RangeExclusive(0, 19))];
    std::string name;
    switch (style) {
        case 0: name = first + second; break;
        case 1: name = first + " " + second; break;
        case 2: name = first + " " + LowerAscii(second); break;
        case 3: name = LowerAscii(first) + "_" + LowerAscii(second); break;
        case 4: name = LowerAscii(first) + "-" + LowerAscii(second); break;
        case 5: name = LowerAscii(first) + "." + LowerAscii(second); break;
        default: name = first + "." + second; break;
    }
    // Six of the sixteen values add a number; 0 to 9 leave the name as it is. Numbers below ten
    // get a leading 0, which keeps them at two digits.
    const int suffix = random.RangeExclusive(0, 16);
    switch (suffix) {
        case 10: name += "0" + std::to_string(random.RangeExclusive(0, 10)); break;
        case 11: name += std::to_string(random.RangeExclusive(10, 100)); break;
        case 12: name += "_0" + std::to_string(random.RangeExclusive(0, 10)); break;
        case 13: name += "_" + std::to_string(random.RangeExclusive(10, 100)); break;
        case 14: name += ".0" + std::to_string(random.RangeExclusive(0, 10)); break;
        case 15: name += "." + std::to_string(random.RangeExclusive(10, 100)); break;
        default: break;
    }
    return name;
}

