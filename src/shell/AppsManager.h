#pragma once
// The usual way to reach an app: one reference per app, filled when the object that carries the apps
// wakes, from the app components on that object (by their desktop slot).
#include "engine/Component.h"

namespace shell {

class App;

class AppsManager : public engine::Component {
public:
    static constexpr int Slots = 13;
    // Slot order: 0 Creation, 1 Learning, 2 CreatedList, 3 PathToGlory, 4 Upgrades, 5 Employees, 6 News,
    // 7 CompaniesRating, 8 Marketing, 9 Achievements, 10 ShopController (the gift notice), 11 Statistic,
    // 12 Benchmarks (no taskbar button).
    static inline App* Creation = nullptr;
    static inline App* Learning = nullptr;
    static inline App* CreatedList = nullptr;
    static inline App* PathToGlory = nullptr;
    static inline App* Upgrades = nullptr;
    static inline App* Employees = nullptr;
    static inline App* News = nullptr;
    static inline App* CompaniesRating = nullptr;
    static inline App* Marketing = nullptr;
    static inline App* Achievements = nullptr;
    static inline App* ShopController = nullptr;
    static inline App* Statistic = nullptr;
    static inline App* Benchmarks = nullptr;

    void Awake() override;
    void OnDestroy() override;

    static App** Reference(int slot);  // null for a slot outside 0..12
    static void Clear();
};

}  // namespace shell
