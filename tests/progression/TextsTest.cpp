#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include <nlohmann/json.hpp>

#include "progression/DailyQuests.h"
#include "progression/PathToGlory.h"
#include "progression/ShopController.h"

// The keys progression builds at run time (quest titles by kind, the ladder's info buttons, the shop's
// item names) are all in English.
TEST(ProgressionTexts, EveryKeyTheDataNamesIsInEnglish) {
    std::ifstream file(std::string(PF_SOURCE_DIR) + "/resources/Languages/lang-0.json");
    ASSERT_TRUE(file);
    std::set<std::string> english;
    const auto json = nlohmann::json::parse(file);
    for (const auto& entry : json.at("values")) {
        std::string id = entry.at("id").get<std::string>();
        if (!id.empty() && id[0] == '+') id.erase(0, 1);
        english.insert(id);
    }
    std::set<std::string> wanted(DailyQuests::_dailyQuestTitleKeys.begin(), DailyQuests::_dailyQuestTitleKeys.end());
    for (const auto& row : PathToGlory::LadderData())
        if (!row.infoKey.empty()) wanted.insert(row.infoKey);
    for (const auto& item : ShopController::Catalogue()) wanted.insert(item.titleKey);
    for (const auto& key : wanted) EXPECT_TRUE(english.count(key)) << key;
}
