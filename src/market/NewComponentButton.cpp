/*
 * Fills one product button of a news item and passes its click on to the news component. The two
 * Initialize overloads share _componentID: the one for a rival's product stores the index in the
 * item, the one for the player's product stores -1. Click looks at that value alone to decide
 * whether a preview opens, so a button that is used again must be initialized again. Both
 * overloads set the icon through LineIcon, which leaves the image as it was for an unknown line.
 */
#include "market/NewComponentButton.h"

#include "core/CustomDebug.h"
#include "core/CustomMath.h"
#include "core/Data.h"
#include "core/PhraseFormat.h"
#include "core/Variables.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Sprite.h"
#include "engine/Text.h"
#include "market/News.h"

namespace {
constexpr std::array<const char*, 4> kLineIcons{"sprites/icons/line-smartphone", "sprites/icons/line-tablet",
                                                "sprites/icons/line-cpu", "sprites/icons/line-os"};

std::string ButtonText(const std::string& name, int price, float rating) {
    return PhraseFormat::Format("{0}\n{1}$  |  {2}{3}",
                                {name, std::to_string(price), CustomMath::RealString(CustomMath::Round(rating, 1)), "\xE2\x98\x85"});
}

void LineIcon(engine::Image* icon, int office) {
    if (!icon || office < 0 || office >= Variables::OfficesCount) return;
    icon->SetSprite(engine::Sprite::Load(kLineIcons[static_cast<size_t>(office)]));
}
}  // namespace

void NewComponentButton::Initialize(int componentID, int newID, const NewsComponent& component) {
    if (auto* mark = clickArrow.Get()) mark->SetActive(true);
    _componentID = componentID;
    // The record does not carry its line, so the line is read from the stored entry: "Cpu;3" gives
    // "Cpu". An index outside the stored list keeps the icon from before, while the title is still
    // set.
    const auto entries = Data::GetStringArray("NewComponents" + std::to_string(newID));
    if (componentID >= 0 && componentID < static_cast<int>(entries.size())) {
        const std::string& entry = entries[static_cast<size_t>(componentID)];
        LineIcon(icon.Get(), Variables::OfficeId(entry.substr(0, entry.find(';'))));
    }
    if (auto* text = title.Get()) text->SetText(ButtonText(component.name, component.price, component.rating));
}

void NewComponentButton::Initialize(int office, int id) {
    if (auto* mark = clickArrow.Get()) mark->SetActive(false);
    _componentID = -1;
    LineIcon(icon.Get(), office);
    // Checked before OfficeKeys is indexed; the title is emptied so that a reused button does not
    // go on showing its former product.
    if (office < 0 || office >= Variables::OfficesCount) {
        CustomDebug::LogError("News item names no product line: " + std::to_string(office));
        if (auto* text = title.Get()) text->SetText("");
        return;
    }
    const std::string k(Variables::OfficeKeys[static_cast<size_t>(office)]);
    const std::string n = std::to_string(id);
    if (auto* text = title.Get())
        text->SetText(ButtonText(Data::GetString(k + "Name" + n, ""), Data::GetInt(k + "Price" + n, 0), Data::GetFloat(k + "Rating" + n, 0)));
}

void NewComponentButton::Click() {
    if (_componentID < 0) return;
    if (auto* news = News::Instance()) news->OpenComponentPreview(_componentID);
}
