/*
 * Passes the row's achievement number to the current Achievements instance for collection.
 */
#include "progression/AchievementRow.h"

#include "progression/Achievements.h"

void AchievementRow::Click() {
    if (auto* app = Achievements::Instance) app->GetAchievementGem(id);
}
