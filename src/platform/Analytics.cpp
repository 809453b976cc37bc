/*
 * Keeps one bare pointer to the installed analytics service, never deleted here, and answers with
 * a lazily built AnalyticsLog while it is null.
 */
#include "platform/Analytics.h"

#include "platform/AnalyticsLog.h"

namespace platform {

namespace {
Analytics*& Installed() {
    static Analytics* service = nullptr;
    return service;
}
}  // namespace

Analytics& Analytics::Instance() {
    if (Analytics* service = Installed()) return *service;
    static AnalyticsLog local;
    return local;
}

void Analytics::SetInstance(Analytics* service) { Installed() = service; }

}  // namespace platform
