#pragma once
// One row of the mock file explorer's folder panel: a click opens its folder.
#include "engine/Component.h"
#include "engine/Object.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

class FileExplorerApp;

class RouteFolderRow : public engine::Component {
public:
    engine::Ref<engine::Image> background, icon;
    engine::Ref<engine::Text> title;
    engine::Ref<FileExplorerApp> app;
    int id = 0;

    void Click();
};
