/*
 * Fills one line of a company's product list and opens that product on a click. Initialize must
 * run first, because Click uses the company, product line and id it stored. A negative company
 * means the player, whose name and price are read by key; a rival's come from its news record. A
 * negative _officeID marks a line that could not be filled, and Click ignores it.
 */
#include "market/CompanyComponentButton.h"

#include <exception>

#include "core/CustomDebug.h"
#include "core/Data.h"
#include "core/Variables.h"
#include "engine/Image.h"
#include "engine/Sprite.h"
#include "engine/Text.h"
#include "market/CompaniesRating.h"
#include "market/News.h"

namespace {
// Indexed by the number from OfficeId with no upper check, so another product line needs an icon
// here.
constexpr std::array<const char*, 4> kLineIcons{"sprites/icons/line-smartphone", "sprites/icons/line-tablet",
                                                "sprites/icons/line-cpu", "sprites/icons/line-os"};
}

bool CompanyComponentButton::Initialize(int company, const std::string& officeKey, int id) {
    _company = company;
    _id = id;
    _officeID = Variables::OfficeId(officeKey);
    if (_officeID < 0) {
        CustomDebug::LogError("Product list: no product line \"" + officeKey + "\"");
        return false;
    }
    if (auto* icon = officeIcon.Get()) icon->SetSprite(engine::Sprite::Load(kLineIcons[static_cast<size_t>(_officeID)]));
    std::string name;
    int cost = 0;
    if (company < 0) {
        // For id 3 the keys are officeKey followed by Name3 and Price3; a missing price reads as
        // 0.
        name = Data::GetString(officeKey + "Name" + std::to_string(id), "");
        cost = Data::GetInt(officeKey + "Price" + std::to_string(id), 0);
    } else {
        try {
            const NewsComponent& record = Data::GetNewComponent(_officeID, company, id);
            name = record.name;
            cost = record.price;
        } catch (const std::exception& error) {
            CustomDebug::LogError(std::string("Product list: ") + error.what());
            // The icon is already set by now, so this reset is what keeps Click from opening the
            // failed record.
            _officeID = -1;
            return false;
        }
    }
    if (auto* text = title.Get()) text->SetText(name);
    if (auto* text = price.Get()) text->SetText(std::to_string(cost) + "$");
    return true;
}

void CompanyComponentButton::Click() {
    if (_officeID < 0) return;
    if (_company < 0) {
        // Calling an empty std::function would throw, so a hook not yet installed is skipped.
        if (CompaniesRating::OpenPlayerProduct) CompaniesRating::OpenPlayerProduct(_officeID, _id);
    } else if (auto* news = News::Instance()) {
        news->OpenComponentPreviewFromMenu(_officeID, _id, _company);
    }
}
