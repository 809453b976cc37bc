#include "core/DayTickHooks.h"

DayTickHooks& DayTickHooks::Instance() {
    static DayTickHooks hooks;
    return hooks;
}

void DayTickHooks::Clear() { Instance() = DayTickHooks{}; }
