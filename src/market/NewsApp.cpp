// The news app side of News: opening, the info line, the feed's filter, the item panel and the flow of a
// rival product's preview.
#include <algorithm>
#include <exception>

#include "core/CompanyLogoImage.h"
#include "core/CustomDebug.h"
#include "core/Data.h"
#include "core/LanguageController.h"
#include "core/PhraseFormat.h"
#include "core/Variables.h"
#include "engine/Canvas.h"
#include "engine/Dropdown.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "market/NewComponentButton.h"
#include "market/News.h"
#include "market/NewsPreviewView.h"
#include "market/NewsScrollView.h"
#include "shell/UIController.h"
#include "ui/Fade.h"

namespace {
std::string FormatText(const std::string& key, const std::string& format, const std::vector<std::string>& args) {
    try {
        return PhraseFormat::Format(format, args);
    } catch (const std::exception& error) {
        // A faulty translation is logged under its key and shown unformatted, so a bad text never
        // stops an item from opening.
        CustomDebug::LogError(key + " text: " + error.what());
        return format;
    }
}
std::string Format(const std::string& key, const std::vector<std::string>& args) {
    return FormatText(key, LanguageController::GetCapString(key), args);
}
// A text with plural forms, in the form that fits `count`.
std::string FormatCount(const std::string& key, std::int64_t count, const std::vector<std::string>& args) {
    return FormatText(key, LanguageController::GetCapPlural(key, count), args);
}
std::string Joined(const std::vector<std::string>& names) {
    std::string out;
    for (size_t i = 0; i < names.size(); ++i) out += (i ? ", " : "") + names[i];
    return out;
}
void SetText(const engine::Ref<engine::Text>& text, const std::string& value) {
    if (auto* t = text.Get()) t->SetText(value);
}
// "Cpu;3" -> office 2, number 3; false (and one log line) for an entry without a line or a number.
bool ParseEntry(const std::string& entry, int& office, int& number) {
    const auto split = entry.find(';');
    office = split == std::string::npos ? -1 : Variables::OfficeId(entry.substr(0, split));
    // "Cpu;" fails here for want of a digit. An entry without ";" already has office -1, so split
    // is a real position whenever the second test runs.
    bool ok = office >= 0 && split + 1 < entry.size();
    number = 0;
    if (ok) {
        for (size_t i = split + 1; i < entry.size() && ok; ++i) {
            const char c = entry[i];
            // The limit is tested before the next digit is added, so the number cannot pass
            // 999999999 and the int never overflows. A failed entry may leave a partial number
            // behind; callers must look at the result first.
            ok = c >= '0' && c <= '9' && number < 100'000'000;
            number = number * 10 + (c - '0');
        }
    }
    if (!ok) CustomDebug::LogError("News entry names no product: \"" + entry + "\"");
    return ok;
}
}  // namespace

void News::FillFilter() {
    auto* dropdown = filterDropdown.Get();
    if (!dropdown) return;
    std::vector<std::string> options{LanguageController::GetCapString("all")};
    for (auto key : Variables::OFFICE_TITLE_KEYS) options.push_back(LanguageController::GetCapString(key));
    dropdown->ClearOptions();
    dropdown->AddOptions(options);
    // Option 0 is "all". The value is set without notifying, so filling the list does not itself
    // ask for a feed top-up.
    dropdown->SetValueWithoutNotify(0);
}

// Acts on a request left by OpenNewFromMenu or OpenComponentPreviewFromMenu. With neither pending,
// an ordinary opening changes nothing here, so the app shows what it showed before.
void News::Open() {
    if (_newFromMenu >= 0) {
        // A preview still open from earlier is hidden first, so that it does not stay up along
        // with the requested item.
        if (previewView) previewView->Hide(true);
        OpenNew(_newFromMenu);
        _newFromMenu = -1;
    } else if (_openMenuPreview) {
        if (auto* panel = newBg.Get()) {
            // Hidden at once instead of through CloseNew, whose fade would still show the old item
            // while the preview opens.
            panel->SetAlpha(0);
            panel->Owner()->SetActive(false);
        }
        // Page 0 of 1: a product reached from the ranking stands alone, without the other products
        // of its presentation.
        OpenComponentPreview(_officeID, _companyID, _id, 0, 1, true);
        _openMenuPreview = false;
    }
}

void News::OpenInfo() {
    auto* line = infoTitle.Get();
    if (!line) return;
    // "NewId" counts the items, so the latest has the number below it: a count of 6 means item 5.
    // With no items the line shows the app's own title.
    const int n = Data::GetInt("NewId", 0) - 1;
    if (n < 0) {
        line->SetText(LanguageController::GetCapString(appKey));
        return;
    }
    const std::string sid = std::to_string(n);
    std::string text = Data::GetString("NewDate" + sid, "") + "  |  ";
    const int type = Data::GetInt("NewType" + sid, 0);
    if (type == 1) {
        text += Format("presentation", {Data::GetString("CompanyName", "")});
    } else if (type == 0) {
        const int company = Data::GetInt("NewCompany" + sid, 0);
        // A company number outside the table leaves only the date and the separator in the line.
        if (company >= 0 && company < Data::Companies) text += Format("presentation", {Data::COMPANY_NAMES[static_cast<size_t>(company)]});
    }
    line->SetText(text);
}

void News::OpenNewFromMenu(int newID) {
    // Has to be set before the desktop call, because Open reads it while the app is being opened,
    // and it is cleared right afterwards.
    _newFromMenu = newID;
    if (auto* desktop = shell::UIController::Instance) desktop->OpenMarketApp(appID);
    // A refused opening (the desktop's delay) must not open this item at the next ordinary opening.
    _newFromMenu = -1;
}

void News::OpenNew(int id) {
    _selNew = id;
    if (auto* panel = newBg.Get()) ui::Fade::In(panel);
    const std::string sid = std::to_string(id);
    SetText(newDateText, Data::GetString("NewDate" + sid, ""));
    const int type = Data::GetInt("NewType" + sid, 0);
    // Counts the buttons filled so far; it is also the index of the next one, and all buttons from
    // it on are hidden at the end.
    size_t used = 0;
    if (type == 1) {
        const auto offices = Data::GetIntArray("NewOfficeIDs" + sid);
        const auto numbers = Data::GetIntArray("NewComponentIDs" + sid);
        // The lists are read in pairs, so the shorter one sets the count: three lines with two
        // numbers give two products. More than four pairs are cut to the four buttons.
        size_t pairs = std::min(offices.size(), numbers.size());
        if (pairs > static_cast<size_t>(ItemButtons)) {
            CustomDebug::LogError("News item " + sid + " holds more than four products");
            pairs = ItemButtons;
        }
        std::vector<std::string> names;
        for (size_t i = 0; i < pairs; ++i) {
            auto* button = componentButtons[used].Get();
            if (!button) continue;
            button->Owner()->SetActive(true);
            button->Initialize(offices[i], numbers[i]);
            const int office = offices[i];
            // A product of an unknown line still counts, with an empty name; the check keeps
            // OfficeKeys from being indexed out of range.
            names.push_back(office >= 0 && office < Variables::OfficesCount
                                ? Data::GetString(std::string(Variables::OfficeKeys[static_cast<size_t>(office)]) + "Name" + std::to_string(numbers[i]), "")
                                : std::string());
            ++used;
        }
        const std::string company = Data::GetString("CompanyName", "");
        SetText(newTitle, Format("presentation", {company}));
        SetText(newText, FormatCount("presented_products", static_cast<std::int64_t>(names.size()), {company, std::to_string(names.size()), Joined(names)}));
        if (auto* icon = newIcon.Get()) icon->SetSprite(CompanyLogoImage::SpriteOf(Data::LogoSprite));
    } else if (type == 0) {
        if (debug) CustomDebug::Log("Open presentation new");
        _companyID = Data::GetInt("NewCompany" + sid, 0);
        _newComponents.clear();
        _newOffices.clear();
        const bool rival = _companyID >= 0 && _companyID < Data::Companies;
        if (!rival) CustomDebug::LogError("News item " + sid + " names no rival: " + std::to_string(_companyID));
        std::vector<std::string> names;
        // Without a valid rival the list is empty, so no product is looked up for a company that
        // does not exist, and the buttons are all hidden below.
        for (const std::string& entry : rival ? Data::GetStringArray("NewComponents" + sid) : std::vector<std::string>{}) {
            if (used >= static_cast<size_t>(ItemButtons)) {
                CustomDebug::LogError("News item " + sid + " holds more than four products");
                break;
            }
            int office = 0, number = 0;
            if (!ParseEntry(entry, office, number)) continue;
            const NewsComponent* record = nullptr;
            try {
                record = &Data::GetNewComponent(office, _companyID, number);
            } catch (const std::exception& error) {
                CustomDebug::LogError(std::string("News item ") + sid + ": " + error.what());
                // An entry that cannot be read takes no button, so the filled buttons and
                // _newComponents keep the same order without gaps.
                continue;
            }
            if (used == 0) {
                // The number of the first product shown becomes the base to which the preview adds
                // a button's index.
                _id = number;
                _officeID = office;
            }
            // _newOffices and _newComponents grow together; the preview uses one index for both.
            _newOffices.push_back(entry.substr(0, entry.find(';')));
            _newComponents.push_back(*record);
            names.push_back(record->name);
            if (auto* button = componentButtons[used].Get()) {
                button->Owner()->SetActive(true);
                button->Initialize(static_cast<int>(used), id, *record);
            }
            ++used;
        }
        const std::string company = rival ? Data::COMPANY_NAMES[static_cast<size_t>(_companyID)] : std::string();
        SetText(newTitle, Format("presentation", {company}));
        if (names.size() == 1) {
            SetText(newText, Format("company_presented_product", {company, names[0]}));
        } else {
            SetText(newText, FormatCount("presented_products", static_cast<std::int64_t>(names.size()), {company, std::to_string(names.size()), Joined(names)}));
        }
        if (auto* icon = newIcon.Get(); icon && rival) icon->SetSprite(CompanyLogoImage::SpriteOf(Data::CompanyLogo(_companyID)));
    }
    // An item of another type filled nothing, so its buttons are left as they are.
    if (type == 0 || type == 1)
        for (size_t i = used; i < componentButtons.size(); ++i)
            if (auto* button = componentButtons[i].Get()) button->Owner()->SetActive(false);
}

void News::CloseNew() {
    if (auto* panel = newBg.Get()) ui::Fade::Out(panel);
}

// ---- the preview -----------------------------------------------------------------------------------

void News::OpenComponentPreview(int id) {
    // Also covers an item of the player's opened first, when no rival products have been loaded.
    if (id < 0 || id >= static_cast<int>(_newComponents.size())) return;
    _previewFromApp = true;
    _openedPreview = id;
    const int office = Variables::OfficeId(_newOffices[static_cast<size_t>(id)]);
    // The numbers of an item's products are taken to follow each other: with _id 12, index 2 opens
    // product 14. While the preview is open, _id is that product's number and _openedPreview its
    // distance from the first.
    OpenComponentPreview(office, _companyID, _id + id, id, static_cast<int>(_newComponents.size()), true);
}

void News::OpenComponentPreview(int officeID, int company, int id, int page, int maxPage, bool openPanel) {
    // Fetched into a local first, so a product that is not found leaves the preview state and the
    // panel unchanged.
    NewsComponent record;
    try {
        record = Data::GetNewComponent(officeID, company, id);
    } catch (const std::exception& error) {
        CustomDebug::LogError(std::string("News preview: ") + error.what());
        return;
    }
    _companyID = company;
    _id = id;
    _officeID = officeID;
    _previewComponent = std::move(record);
    if (previewView) previewView->ShowPage(_previewComponent, officeID, company, page, maxPage, openPanel);
    const int old = _section;
    // Every product starts on section 0, also when paging; the view gets the former section as
    // well, so that it can switch from it.
    _section = 0;
    if (previewView) previewView->SelectSection(old, 0);
}

void News::OpenComponentPreviewFromMenu(int officeID, int id, int company) {
    try {
        // Looked up before anything else, so an unknown product is logged and the app is not
        // opened at all.
        _previewComponent = Data::GetNewComponent(officeID, company, id);
    } catch (const std::exception& error) {
        CustomDebug::LogError(std::string("News preview: ") + error.what());
        return;
    }
    if (previewView) previewView->SetOsBackground(officeID == 3);
    _openMenuPreview = true;
    _previewFromApp = false;
    // With no offset from a first product, ClosePreview subtracts 0 and _id stays the product's
    // own number.
    _openedPreview = 0;
    _officeID = officeID;
    _id = id;
    _companyID = company;
    if (auto* desktop = shell::UIController::Instance) desktop->OpenMarketApp(appID);
    // A refused opening must not show this product at the next ordinary opening.
    _openMenuPreview = false;
}

void News::SwitchPreviewPage(int delta) {
    // A preview opened from the ranking has no neighbours to turn to, so only a delta of 0 gets
    // past this line.
    if (delta != 0 && !_previewFromApp) return;
    const int pages = static_cast<int>(_newComponents.size());
    // Goes back to the first product's number before moving. With _id 14 and _openedPreview 2, a
    // delta of -1 gives base 12 and page 1, so product 13 opens.
    _id -= _openedPreview;
    const int target = _openedPreview + delta;
    // A step past either end keeps the current page, which is then drawn again; the pages do not
    // wrap.
    if (target >= 0 && target < pages) _openedPreview = target;
    if (_openedPreview < 0 || _openedPreview >= pages) {
        // There is no such page, so the offset is added back and _id ends as it was.
        _id += _openedPreview;
        return;
    }
    const int office = Variables::OfficeId(_newOffices[static_cast<size_t>(_openedPreview)]);
    const int first = _id;
    OpenComponentPreview(office, _companyID, first + _openedPreview, _openedPreview, pages, false);
}

void News::SelectPreviewSection(int id) {
    // Sections run from 0 to 3; other numbers are ignored and the current section stays.
    if (id < 0 || id > 3) return;
    const int old = _section;
    _section = id;
    if (previewView) previewView->SelectSection(old, id);
}

void News::ClosePreview() {
    if (previewView) previewView->Hide(false);
    // Returns _id to the item's first product. Without this, closing product 14 at index 2 and
    // then clicking index 1 would ask for 15 instead of 13.
    _id -= _openedPreview;
    // A preview opened from the ranking has no item behind it, so closing it closes the whole app.
    if (!_previewFromApp)
        if (auto* desktop = shell::UIController::Instance) desktop->CloseApp();
}
