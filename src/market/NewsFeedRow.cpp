/*
 * Fills a feed row from the saved news item with its id and keeps it in step with the filter.
 * Initialize reads the item, subscribes to the dropdown and applies its current value; later
 * changes arrive through the listener until OnDestroy removes it. The feed's activeNews count is
 * shared by the rows, and visible_ remembers whether this row is counted in it.
 */
#include "market/NewsFeedRow.h"

#include <exception>

#include "core/CustomDebug.h"
#include "core/Data.h"
#include "core/LanguageController.h"
#include "core/PhraseFormat.h"
#include "engine/Dropdown.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "market/News.h"
#include "market/NewsScrollView.h"
#include "ui/ScrollViewNavigation.h"

namespace {
// A phrase that fails to format is logged and shown raw, so one bad translation does not stop the
// feed.
std::string Presentation(const std::string& company) {
    const std::string format = LanguageController::GetCapString("presentation");
    try {
        return PhraseFormat::Format(format, {company});
    } catch (const std::exception& error) {
        CustomDebug::LogError(std::string("presentation text: ") + error.what());
        return format;
    }
}
}  // namespace

// Call it once per row, with feed already set: a second call would count the row again and lose
// the first listener's number.
engine::RectTransform* NewsFeedRow::Initialize(int id) {
    auto* news = News::Instance();
    auto* view = feed.Get();
    // The row is counted as visible first, and the filter call below takes it out again if it must
    // be hidden.
    if (view) ++view->activeNews;
    visible_ = true;
    _id = id;
    const std::string sid = std::to_string(id);
    if (auto* text = date.Get()) text->SetText(Data::GetString("NewDate" + sid, ""));
    const int kind = Data::GetInt("NewType" + sid, 0);
    auto background = [this, news](int line) {
        if (!news || !bg) return;
        if (line >= 0 && line < 4) {
            bg->SetSprite(news->newButtonBackgroundSprites[static_cast<size_t>(line)]);
        } else {
            bg->SetSprite(news->playerPresentationBackgroundSprite);
        }
    };
    if (kind == 1) {
        if (auto* text = title.Get()) text->SetText(Presentation(Data::GetString("CompanyName", "")));
        office = Data::GetInt("NewOffice" + sid, 0);
        type = office < 0 ? 1 : 0;
        background(office);
    } else if (kind == 0) {
        type = 0;
        office = Data::GetInt("NewOffice" + sid, 0);
        const int company = Data::GetInt("NewCompany" + sid, 0);
        if (office < 0 || office > 3 || company < 0 || company >= Data::Companies) {
            CustomDebug::LogError("News item " + sid + " names no line or rival: " + std::to_string(office) + ", " +
                                  std::to_string(company));
            // Drawn on the player's mixed backdrop with no name, and hidden under every line's filter.
            type = 1;
            background(-1);
        } else {
            background(office);
            if (auto* text = title.Get()) text->SetText(Presentation(Data::COMPANY_NAMES[static_cast<size_t>(company)]));
        }
    }
    if (news) {
        if (auto* dropdown = news->filterDropdown.Get()) {
            engine::Ref<NewsFeedRow> self(this);
            filter_ = dropdown;
            filterListener_ = dropdown->onValueChanged.AddListener([self](int value) {
                if (auto* row = self.Get()) row->FilterDropdownValueChanged(value);
            });
            // The listener hears only later changes, so the current value is applied by hand.
            FilterDropdownValueChanged(dropdown->Value());
        }
        if (auto* item = scrollViewNavigationItem.Get()) item->scrollViewNavigation = news->newsScrollViewNavigation;
    }
    return &Owner()->Transform();
}

void NewsFeedRow::FilterDropdownValueChanged(int id) {
    // Filter value 3, for example, shows only office 2. Type 1 rows appear under value 0 alone.
    const bool shown = id == 0 || (id <= 4 && type == 0 && id == office + 1);
    // Counting only real changes keeps repeated calls from shifting the total.
    if (shown != visible_) {
        if (auto* view = feed.Get()) view->activeNews += shown ? 1 : -1;
        visible_ = shown;
    }
    Owner()->SetActive(shown);
    if (auto* view = feed.Get()) view->LayoutRows();
}

void NewsFeedRow::Click() {
    if (auto* news = News::Instance()) news->OpenNew(_id);
}

void NewsFeedRow::OnDestroy() {
    if (auto* dropdown = filter_.Get()) dropdown->onValueChanged.RemoveListener(filterListener_);
}
