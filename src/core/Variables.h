#pragma once
// The fixed tables of the four product lines ("offices"): keys, characteristic lists and their order of
// importance, design rows, colour transparency, office capacities and rents, the cost of opening a line,
// and the price-category rule. Built once, on first use; only the rents change while a game runs.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/StoreKeys.h"

class Variables {
public:
    static constexpr int OfficesCount = 4;

    static constexpr std::array<std::string_view, 4> OfficeKeys = store_keys::OfficeKeyTexts;
    // The component lines a phone or tablet is built from: processor, operating system.
    static constexpr std::array<int, 2> SmartphoneComponentOfficeIds{2, 3};
    // Factor of the cost (money, research points, gems) and experience of opening each line.
    static constexpr std::array<int, 4> OfficeOpenMultipliers{1, 2, 3, 3};
    // By the number of lines already unlocked, before the line's factor.
    static constexpr std::array<std::int64_t, 5> OfficeOpenPrices{0, 50'000'000, 100'000'000, 200'000'000,
                                                                  350'000'000};
    static constexpr std::array<int, 5> OfficeOpenResearchPoints{0, 50, 100, 200, 300};
    static constexpr std::array<std::string_view, 4> OFFICE_TITLE_KEYS{"smartphones", "tablets", "processors", "os"};
    static constexpr std::array<std::string_view, 4> ComponentTitleKeys{"smartphone", "tablet", "processor", "os"};
    // Employees an office holds, by office level 0..9.
    static constexpr std::array<int, 10> OfficeCapacities{1, 4, 8, 12, 16, 20, 24, 30, 36, 42};
    static constexpr std::array<std::int64_t, 10> OFFICE_DEFAULT_EXPENSES{
        100'000, 250'000, 1'000'000, 2'500'000, 5'000'000, 10'000'000, 15'000'000, 20'000'000, 30'000'000, 50'000'000};
    // The monthly rents in force for the current game; the upgrades set them when the game screen starts.
    static inline std::array<std::int64_t, 10> OfficeExpenses = OFFICE_DEFAULT_EXPENSES;

    // Per line: the characteristic keys (62, 63, 23, 36). A characteristic's index is its position here.
    static const std::array<std::vector<std::string>, 4>& CHAR_KEYS();
    // Per line: every characteristic index once, most important first.
    static const std::array<std::vector<int>, 4>& CHAR_IMPORTANCE();
    // Per line and characteristic index: whether it can become obsolete.
    static const std::array<std::vector<bool>, 4>& CHARS_CAN_BE_OBSOLETE();
    // Per line: the text keys of the design rows (24, 24, 4, 14); a key may appear twice.
    static const std::array<std::vector<std::string>, 4>& DesignKeys();
    // Per line and design colour slot: whether the colour picker offers transparency.
    static const std::array<std::vector<bool>, 4>& ColorAlphas();

    // Index of an office key; -1 for anything else.
    static int OfficeId(std::string_view officeKey);
    // The characteristic keys of a line; throws std::invalid_argument / std::out_of_range for an unknown line.
    static const std::vector<std::string>& ComponentKeys(std::string_view officeKey);
    static const std::vector<std::string>& ComponentKeys(int officeId);
    // Index of a characteristic key within its line; -1 when the line has no such key.
    static int CharIndex(int officeId, std::string_view key);
    // Length of the longest characteristic list (63).
    static int MaxCharsNumber();

    // The translated line name / product name, first letter capitalised on request.
    static std::string OfficeTitle(int officeId, bool capitalised);
    static std::string ComponentTitle(int officeId, bool capitalised);

    // Records a new highest released price of a line (save int office key + "MaxPrice").
    static void UpdateMaxPrice(int officeId, int price);
    // 0 up to half the line's highest price, 1 up to three quarters, 2 above (and for a highest price of 0).
    static int PriceCategory(int officeId, int price);

private:
    static int _maxCharsNumber;
};
