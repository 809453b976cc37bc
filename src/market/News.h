#pragma once
// The rivals' news and releases. For now it carries the name of the rival product record; the feed,
// the release schedule and the record's computing constructors join it here.
#include "core/NewsComponent.h"

class News {
public:
    using Component = NewsComponent;
};
