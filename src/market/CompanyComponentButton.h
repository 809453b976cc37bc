#pragma once
// One product in a company's product list: its line's icon, name and price. The player's open the
// catalogue on that product, a rival's its preview in the news app.
#include <string>

#include "engine/Component.h"
#include "engine/Object.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

class CompanyComponentButton : public engine::Component {
public:
    engine::Ref<engine::Image> officeIcon;
    engine::Ref<engine::Text> title, price;
    int _company = -1;
    int _id = 0;
    int _officeID = 0;

    // False (with one log line) when the product names no record: the button stays empty.
    bool Initialize(int company, const std::string& officeKey, int id);
    void Click();
};
