/*
 * Keeps a static pointer to each app, indexed by desktop slot. Awake files the app components
 * found on its own object by appID; a later app with the same slot replaces the earlier one.
 * OnDestroy empties a pointer only while it still names its own app, so a replacement stays.
 */
#include "shell/AppsManager.h"

#include "engine/GameObject.h"
#include "shell/App.h"

namespace shell {

App** AppsManager::Reference(int slot) {
    static App** const table[Slots] = {&Creation, &Learning,        &CreatedList, &PathToGlory,
                                       &Upgrades, &Employees,       &News,        &CompaniesRating,
                                       &Marketing, &Achievements,   &ShopController, &Statistic,
                                       &Benchmarks};
    if (slot < 0 || slot >= Slots) return nullptr;
    return table[slot];
}

void AppsManager::Awake() {
    for (auto* app : Owner()->GetComponents<App>())
        if (App** reference = Reference(app->appID)) *reference = app;
}

void AppsManager::OnDestroy() {
    for (auto* app : Owner()->GetComponents<App>())
        if (App** reference = Reference(app->appID); reference && *reference == app) *reference = nullptr;
}

void AppsManager::Clear() {
    for (int i = 0; i < Slots; ++i) *Reference(i) = nullptr;
}

}  // namespace shell
