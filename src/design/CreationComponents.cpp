// The component page of a phone or tablet: the makers of processors and operating systems, their
// products, the chosen product's characteristics and look, and the supply contract it comes with.
#include <algorithm>
#include <charconv>
#include <string>

#include "core/CompanyLogoImage.h"
#include "core/CustomMath.h"
#include "core/Data.h"
#include "core/StoredNames.h"
#include "core/LanguageController.h"
#include "core/Numbers.h"
#include "core/Variables.h"
#include "design/ComponentDesigns.h"
#include "design/Creation.h"
#include "core/DesignString.h"
#include "design/CreationComponentButton.h"
#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/ContentSizeFitter.h"
#include "engine/GameObject.h"
#include "engine/LayoutElement.h"
#include "engine/RectMask2D.h"
#include "engine/RectTransform.h"
#include "engine/ScrollRect.h"
#include "engine/VerticalLayoutGroup.h"
#include "ui/Builders.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/RoundedImage.h"
#include "engine/Text.h"
#include "engine/Tween.h"
#include "market/PartnershipController.h"
#include "previews/MobileOSPreview.h"
#include "shell/TrainingController.h"

namespace {

// Office numbers of the two component kinds; they also index Variables::OfficeKeys, whose text
// prefixes the saved-data keys.
constexpr int Cpu = 2, Os = 3;

std::string KeyOf(int office) { return std::string(Variables::OfficeKeys[static_cast<size_t>(office)]); }

// The market's best rate of a line (or of one characteristic); a stored 0 or less counts as 1.
float MarketBest(const std::string& key) {
    const int best = Data::GetInt(key, 1);
    return best > 0 ? static_cast<float>(best) : 1.0f;
}

// Starts with its own separator, so it can be appended straight to a price.
std::string Stars(float rating) {
    return " | " + CustomMath::RealString(CustomMath::Round(rating, 1)) + "\u2605";
}

bool Contains(const std::vector<int>& list, int value) { return std::find(list.begin(), list.end(), value) != list.end(); }

// A rival operating system's target device is the first entry of its extra values; a record without
// one is not offered to any device.
bool MadeFor(const NewsComponent& record, int deviceOffice) {
    return !record.addValuesArr.value.empty() && record.addValuesArr.value[0] == deviceOffice;
}

}  // namespace

// The order of this list is the order of the maker cards, and it never exceeds the three cards the
// page builds. -1 stands for the player's own company and joins once it has a product of that kind
// to offer.
std::vector<int> Creation::ComponentMakers(int componentOffice, bool forTablet) {
    if (componentOffice == Cpu) {
        std::vector<int> makers{9, 10};
        if (Data::GetInt("CpuRealAmount", 0) > 0) makers.push_back(-1);
        return makers;
    }
    std::vector<int> makers{2, 11};
    if (Data::GetInt(forTablet ? "OSRealAmountTablet" : "OSRealAmountSmartphone", 0) > 0) makers.push_back(-1);
    return makers;
}

// Turns saved data into ready rows of id, name, price line and bar, without touching the page. The
// player's products come newest first, a rival's in the order of its on-sale list.
std::vector<Creation::ComponentEntry> Creation::ComponentList(int componentOffice, int company, bool forTablet,
                                                              const ContractMap& contracts) {
    const std::string key = KeyOf(componentOffice);
    const float best = MarketBest(key + "MaxTechRate");
    // The bar is the share of the market's best rate: 30 against 120 gives 0.25, and 200 against
    // 120 stops at 1. The floor of 0.01 keeps a sliver for the weakest product.
    auto bar = [best](int rate) { return std::clamp(static_cast<float>(rate) / best, 0.01f, 1.0f); };
    std::vector<ComponentEntry> list;
    if (company < 0) {
        // Processors are limited to ten rows, while systems go by the stored count for the device
        // type.
        const int wanted = componentOffice == Cpu
                               ? std::clamp(Data::GetInt("CpuRealAmount", 0), 0, 10)
                               : Data::GetInt(forTablet ? "OSRealAmountTablet" : "OSRealAmountSmartphone", 0);
        // Walks down from the latest project until enough rows are found. Unfinished projects and
        // systems for the other device are skipped without using up a place, so the count refers
        // to products that can really be listed.
        for (int p = Data::GetInt(key + "Amount", 0) - 1; p >= 0 && static_cast<int>(list.size()) < wanted; --p) {
            const std::string n = std::to_string(p);
            if (!Data::GetBool(key + "DevFinished" + n)) continue;
            if (componentOffice == Os && Data::GetBool("OSForTablets" + n) != forTablet) continue;
            // The player's own line shows the price with the production cost in brackets, such as
            // "120$ (45$)", followed by the rating.
            list.push_back({p, Data::GetString(key + "Name" + n),
                            std::to_string(Data::GetInt(key + "Price" + n, 0)) + "$ (" +
                                std::to_string(Data::GetInt(key + "ProductionCost" + n, 0)) + "$)" +
                                Stars(Data::GetFloat(key + "Rating" + n, 0.0f)),
                            bar(Data::GetInt(key + "TechnologyRate" + n, 1))});
        }
        return list;
    }
    if (company >= Data::Companies) return list;
    // Read once before the loop, as the answer is the same for all the products of this company.
    const bool bought = Contains(Data::GetIntArray("companies_bought"), company);
    const int known = Data::GetComponentsNumber(componentOffice, company);
    for (int id : Data::GetIntArray("Company" + std::to_string(company) + key + "OnSale")) {
        // An id on sale that has no record in the component list is passed over, because
        // GetNewComponent is then called with it directly.
        if (id < 0 || id >= known) continue;
        const auto& record = Data::GetNewComponent(componentOffice, company, id);
        if (componentOffice == Os && !MadeFor(record, forTablet ? 1 : 0)) continue;
        std::string price = std::to_string(record.price);
        const auto contract = contracts.find(ContractKey{componentOffice, company, id});
        // An agreed factor below 1 comes first: a price of 80 with factor 0.75 reads "80$ (60$)".
        // Otherwise a bought company gives its processors at half price and its systems for
        // nothing, the same terms SelectComponent records as a contract. Without either, the plain
        // price stands.
        if (contract != contracts.end() && contract->second < 1.0f)
            price += "$ (" + std::to_string(numbers::ToInt(contract->second * static_cast<float>(record.price))) + "$)";
        else if (bought && componentOffice == Cpu)
            price += "$ (" + std::to_string(numbers::ToInt(static_cast<float>(record.price) * 0.5f)) + "$)";
        else if (bought)
            price += "$ (0$)";
        else
            price += "$";
        list.push_back({id, record.name, price + Stars(record.rating), bar(record.technologyRate)});
    }
    return list;
}

// The index into the per-kind vectors of companies, ids, values and button positions. The
// compatibility rules rely on the same order: processor 0, system 1.
int Creation::ComponentSlot() const { return _selComponentOffice == Os ? 1 : 0; }

// Switches the page to the maker on card k: it records the company, rebuilds the product list and
// then hands over to SelectComponent, which fills in everything about a product. A card with no
// maker behind it does nothing.
void Creation::SelectComponentCompany(int k) {
    if (k < 0 || k >= static_cast<int>(_componentTypeCompanies.size())) return;
    const size_t slot = static_cast<size_t>(ComponentSlot());
    // Pressing the current card again skips the recolouring but still refreshes the list below.
    if (_selCompanyButton != k) {
        auto look = [this](int button, bool selected) {
            if (button < 0 || button >= static_cast<int>(componentManufacturerButtons.size())) return;
            if (auto* fill = componentManufacturerButtons[static_cast<size_t>(button)].Get())
                engine::Tweens::GraphicColor(fill, selected ? engine::Color{1, 1, 1, 1} : engine::Color{1, 1, 1, 0.196f}, 0.1f);
        };
        look(_selCompanyButton, false);
        look(k, true);
    }
    _selCompanyButton = k;
    const int company = _componentTypeCompanies[static_cast<size_t>(k)];
    // Kept before the slot is overwritten, because the choice further down depends on whether the
    // maker really changed.
    const int previous = _componentCompanies[slot];
    _componentCompanies[slot] = company;
    if (componentManufacturerText)
        componentManufacturerText->SetText(
            LanguageController::GetCapString(_selComponentOffice == Os ? "developer" : "manufacturer") + ": " +
            (company < 0 ? StoredNames::CompanyName() : Data::COMPANY_NAMES[static_cast<size_t>(company)]));

    const auto list = ComponentList(_selComponentOffice, company, _officeID == 1, Contracts);
    // These ids translate a row's position into a product id. They and the buttons must both be in
    // place before SelectComponent runs, since it looks up the id and tints the button.
    _componentsListIDs.clear();
    for (const auto& entry : list) _componentsListIDs.push_back(entry.id);
    ShowComponentButtons(list);

    if (list.empty()) {
        // Nothing to offer: nothing is chosen, and nothing can be negotiated.
        _componentButtonIDs[slot] = -1;
        // The stored id becomes -1 as well, which CheckDeviceCompatibility reports as no system
        // installed when the slot is the system's.
        _selComponentButton = -1;
        _componentIDs[slot] = -1;
        _componentsValues[slot].clear();
        ShowComponentRows({}, 0);
        SetPartnershipButton(false);
        ShowComponentPreviewLine("", 0.01f);
        UpdateParametrs();
        return;
    }
    // Coming back to the same maker restores the row chosen before. With position 2 remembered, a
    // list of five selects row 2, while a list of two falls back to row 0.
    int select = 0;
    if (company == previous && _componentButtonIDs[slot] >= 0 && _componentButtonIDs[slot] < static_cast<int>(list.size()))
        select = _componentButtonIDs[slot];
    else
        _componentButtonIDs[slot] = -1;
    // ShowComponentButtons has just cleared the backgrounds, so there is no earlier row for
    // SelectComponent to fade.
    _selComponentButton = -1;
    SelectComponent(select);
}

// Installs the product at list position k in the current slot and brings the rest of the page in
// line: row highlight, supply terms, characteristics, preview line and drawing. Both a pressed row
// and SelectComponentCompany come through here.
void Creation::SelectComponent(int k) {
    if (k < 0 || k >= static_cast<int>(_componentsListIDs.size())) return;
    const size_t slot = static_cast<size_t>(ComponentSlot());
    if (auto* drawing = DefaultDesigns::Instance()) {
        if (_officeID == 1)
            drawing->SetTabletPreviewType(0);
        else
            drawing->SetSmartphonePreviewType(0);
    }
    // The old row is faded before the new one is lit, so that pressing the selected row again ends
    // with it lit.
    if (_selComponentButton >= 0 && _selComponentButton < static_cast<int>(_componentButtons.size()))
        if (auto* button = _componentButtons[static_cast<size_t>(_selComponentButton)].Get())
            if (button->bg) engine::Tweens::GraphicAlpha(button->bg.Get(), 0.0f, 0.1f);
    // One index follows the highlighted row of the list on show; the other is kept per slot, so
    // the choice can be restored when the maker's list is opened again.
    _selComponentButton = k;
    _componentButtonIDs[slot] = k;
    const int id = _componentsListIDs[static_cast<size_t>(k)];
    _componentIDs[slot] = id;
    if (k < static_cast<int>(_componentButtons.size()))
        if (auto* button = _componentButtons[static_cast<size_t>(k)].Get())
            if (button->bg) engine::Tweens::GraphicColor(button->bg.Get(), {1, 1, 1, 0.196f}, 0.1f);

    const int company = _componentCompanies[slot];
    const ContractKey key{_selComponentOffice, company, id};
    // Nothing is left to negotiate for the player's own product or one with a contract, and
    // training does without negotiation. Testing for a contract first also keeps an agreed factor
    // from being replaced by the bought-company terms below.
    if (company < 0 || Contracts.count(key) || shell::TrainingController::IsTraining) {
        SetPartnershipButton(false);
    } else if (Contains(Data::GetIntArray("companies_bought"), company)) {
        // A bought company needs no talks, so its terms are entered at once: factor 0 makes a
        // system free, and 0.5 turns a processor price of 90 into 45.
        Contracts[key] = _selComponentOffice == Os ? 0.0f : 0.5f;
        SetPartnershipButton(false);
    } else {
        SetPartnershipButton(true);
    }

    const std::string officeKey = KeyOf(_selComponentOffice);
    // Own products are read from saved data and rivals from their record. For an own product the
    // record stays at its defaults, which is why later uses of it first test the company.
    std::vector<int> levels;
    int rate = 0;
    NewsComponent rival;
    if (company < 0) {
        levels = Data::GetIntArray(officeKey + "Values" + std::to_string(id));
        rate = Data::GetInt(officeKey + "TechnologyRate" + std::to_string(id), 0);
    } else {
        rival = Data::GetNewComponent(_selComponentOffice, company, id);
        // A record without values gives an empty list, and ShowComponentRows then hides all the
        // rows.
        levels = rival.Values().value_or(std::vector<int>{});
        rate = rival.technologyRate;
    }
    _componentsValues[slot] = levels;
    ShowComponentRows(levels, rate);

    // The share may run past 1 for a product above the stored best. The preview bar narrows it
    // again to 0.1 to 1, so rate 15 against 300 gives 0.05 here and a bar of 0.1.
    const float g = std::clamp(static_cast<float>(rate) / MarketBest(officeKey + "MaxTechRate"), 0.01f, 9.99f);
    std::string line;
    if (_selComponentOffice == Cpu) {
        const int price = company < 0 ? Data::GetInt("CpuPrice" + std::to_string(id), 0) : rival.price;
        // The price category is shown as a run of dollar signs, one more than its number, so
        // category 0 still has one: category 2 at a price of 120 reads "$$$  |  120$".
        line = std::string(static_cast<size_t>(Variables::PriceCategory(Cpu, price) + 1), '$') + "  |  " +
               std::to_string(price) + "$";
    } else if (company >= 0) {
        line = std::to_string(rival.price) + "$";
    } else {
        const std::string n = std::to_string(id);
        // Licence types 0 and 1 are shown as words because no price applies to the line; another
        // type shows the stored price.
        const int licence = Data::GetInt("OSLicenseType" + n, 0);
        line = licence == 1 ? "Free" : licence == 0 ? "Private" : std::to_string(Data::GetInt("OSPrice" + n, 0)) + "$";
    }
    ShowComponentPreviewLine(line, std::clamp(g, 0.1f, 1.0f));
    UpdateParametrs();
    DrawComponentLook(company, id, levels, rival);
}

// Opens the talks for the selected rival product. The hooks are connected first, so the
// conversation starts with a way to report back to this page.
void Creation::PartnershipClick() {
    const size_t slot = static_cast<size_t>(ComponentSlot());
    const int company = _componentCompanies[slot];
    const int id = _componentIDs[slot];
    if (company < 0 || id < 0) return;
    auto* controller = PartnershipController::Instance();
    if (!controller) return;
    ConnectPartnership(*controller);
    controller->StartCreationConversation(_selComponentOffice, company, id);
}

// Gives the controller what it needs to change this page without knowing its widgets. The
// callbacks hold a plain pointer to the wizard, so the wizard must outlive their use.
void Creation::ConnectPartnership(PartnershipController& controller) {
    PartnershipController::CreationHooks hooks;
    // The address is passed rather than a copy, so the controller works on the wizard's own
    // contracts.
    hooks.contracts = &Contracts;
    hooks.updateParametrs = [this] { UpdateParametrs(); };
    hooks.hidePartnershipButton = [this] { SetPartnershipButton(false); };
    // The position is fixed now, so choosing another row of the same list during the talks does
    // not send the agreed price to that row.
    const int button = _selComponentButton;
    // The text is added after the existing price line. The position is checked when the callback
    // runs, because the list may have shrunk by then.
    hooks.appendPriceText = [this, button](const std::string& text) {
        if (button < 0 || button >= static_cast<int>(_componentButtons.size())) return;
        if (auto* row = _componentButtons[static_cast<size_t>(button)].Get())
            if (row->price) row->price->SetText(row->price->GetText() + text);
    };
    controller.SetCreationHooks(std::move(hooks));
}

// Makes the number of rows match the list and then rewrites them all, so rows are reused between
// makers. With six rows and a list of four, the last two are destroyed and the first four
// refilled.
void Creation::ShowComponentButtons(const std::vector<ComponentEntry>& list) {
    // The list grows and shrinks to the maker's products; surplus buttons go from the end.
    while (_componentButtons.size() > list.size()) {
        if (auto* button = _componentButtons.back().Get()) engine::GameObject::Destroy(button->Owner());
        _componentButtons.pop_back();
    }
    // Without a parent no row can be made, and the filling loop then stops at the rows that exist.
    auto* parent = componentButtonsParent.Get();
    while (parent && _componentButtons.size() < list.size()) {
        auto* button = CreationComponentButton::Build(parent, ComponentButtonWidth, [this](int k) { SelectComponent(k); });
        LinkComponentButton(button);
        _componentButtons.emplace_back(button);
    }
    for (size_t i = 0; i < list.size() && i < _componentButtons.size(); ++i) {
        auto* button = _componentButtons[i].Get();
        if (!button) continue;
        // The id is the position in the list, not the product's id; SelectComponent translates it
        // through _componentsListIDs.
        button->id = static_cast<int>(i);
        if (button->componentName) button->componentName->SetText(list[i].name);
        if (button->price) button->price->SetText(list[i].price);
        if (button->progressBar) button->progressBar->SetFillAmount(list[i].bar);
        if (button->bg) {
            // A highlight tween still running from the last selection would go on changing the
            // colour after the alpha is cleared, so it is stopped first.
            engine::Tweens::Kill(button->bg.Get());
            button->bg->SetAlpha(0);
        }
    }
}

// Fills the prebuilt rows with the levels, then one row for the overall technology rate, and hides
// the rest. Nine levels with nine known names use rows 0 to 8, put the rate in row 9 and hide
// those from 10 on. With no levels the rate row is hidden too.
void Creation::ShowComponentRows(const std::vector<int>& levels, int rate) {
    const int office = _selComponentOffice;
    const std::string key = KeyOf(office);
    const auto& keys = Variables::ComponentKeys(office);
    // Levels without a name, or names without a level, are left out, so both lists can be indexed
    // below.
    const size_t shown = std::min(levels.size(), keys.size());
    for (size_t i = 0; i < componentCharacteristics.size(); ++i) {
        auto& row = componentCharacteristics[i];
        const bool isRate = i == shown && !levels.empty();
        if (row.object) row.object->SetActive(i < shown || isRate);
        // Hidden rows keep their old texts, since nothing reads them until they are refilled.
        if (i > shown || (i == shown && !isRate)) continue;
        float fill = 0, colour = 1;
        std::string title, percent;
        if (isRate) {
            // The percentage may go up to 999 to show a lead over the market, while the bar below
            // stops at full.
            const float g = std::clamp(static_cast<float>(rate) / MarketBest(key + "MaxTechRate"), 0.01f, 9.99f);
            title = LanguageController::GetCapString("technology_rate") + ": " + std::to_string(rate);
            percent = std::to_string(numbers::ToInt(g * 100.0f)) + "%";
            fill = std::clamp(g, 0.1f, 1.0f);
            // Puts the share on a scale from 1 to 10 for RatingColor: 0.05 gives 1, 0.45 gives 4.5
            // and 1.8 gives 10.
            colour = g < 0.1f ? 1.0f : std::min(g, 1.0f) * 10.0f;
        } else {
            const int level = levels[i];
            const int index = static_cast<int>(i);
            const float best = MarketBest(key + "MaxTechRate" + std::to_string(i));
            // A level is first turned into a rate and then measured against the best of that one
            // characteristic, not of the whole product. A rate of 62 against 100 fills 0.62 of the
            // bar and is coloured as 6.2.
            const float h = std::clamp(static_cast<float>(Creation::LevelRate(office, index, level)) / best, 0.01f, 9.99f);
            title = LanguageController::GetCapString(keys[i]) + ": " + Creation::LevelText(office, index, level);
            percent = std::to_string(numbers::ToInt(h * 100.0f)) + "%";
            fill = std::clamp(h, 0.1f, 1.0f);
            colour = fill * 10.0f;
        }
        if (row.title) row.title->SetText(title);
        if (row.progressText) row.progressText->SetText(percent);
        if (row.progressBar) {
            row.progressBar->SetFillAmount(fill);
            row.progressBar->SetColor(RatingColor(colour, 1.0f));
        }
    }
}

// A hidden button stays active but is transparent and lets presses through. Input is switched at
// once while the look fades over a quarter second, so a button on its way out can no longer be
// pressed.
void Creation::SetPartnershipButton(bool shown) {
    auto* object = partnershipButton.Get();
    if (!object) return;
    auto* group = object->GetComponent<engine::CanvasGroup>();
    if (!group) group = object->AddComponent<engine::CanvasGroup>();
    group->SetInteractable(shown);
    group->SetBlocksRaycasts(shown);
    // Needed in case the object was switched off elsewhere; hiding leaves it active so that the
    // fade can be seen.
    if (shown) object->SetActive(true);
    engine::Tweens::Fade(group, shown ? 1.0f : 0.0f, 0.25f);
}

// Writes to the tablet or the phone drawing, whichever is in design, and does nothing when there
// is no drawing.
void Creation::ShowComponentPreviewLine(const std::string& line, float fill) {
    auto* drawing = DefaultDesigns::Instance();
    if (!drawing) return;
    const auto& device = _officeID == 1 ? drawing->Tablet() : drawing->Phone();
    if (auto* text = device.componentsText.Get()) text->SetText(line);
    if (auto* bar = device.componentsProgressBar.Get()) bar->SetFillAmount(fill);
}

void Creation::DrawComponentLook(int company, int id, const std::vector<int>& levels, const NewsComponent& rival) {
    const int office = _selComponentOffice;
    auto* drawing = DefaultDesigns::Instance();
    // Stays null when there is no drawing; a processor then has nowhere to appear and is not
    // drawn.
    auto* area = drawing ? (_officeID == 1 ? drawing->Tablet() : drawing->Phone()).componentsArea.Get() : nullptr;
    // The overlay's chip picture is the processor's: choosing a system must not show it.
    if (area) area->SetActive(office != Os);
    if (office == Os) {
        // The chosen system runs on the device's own screen (the redraw installs it); its live preview
        // shows the lock screen while it is being chosen.
        if (auto* preview = _officeID == 1 ? MobileOSPreview::TabletOS : MobileOSPreview::SmartphoneOS)
            preview->ChangePreviewTypeInstantly(1);
        return;
    }
    // A processor is drawn in the device's components overlay.
    auto* view = componentView.Get();
    if (!view || !area) return;
    // Set again on each call because the phone and the tablet have separate overlays and the view
    // must draw into the current one. Index 2 is the processor's office number.
    view->cpuArea = area;
    view->componentParents[2] = area;
    const std::string key = KeyOf(office);
    const std::string n = std::to_string(id);
    // An own processor without a saved design gets the default one. A rival's comes from a
    // callback that may not be set, and an empty result is replaced by the default in the
    // UpdateDesign call.
    const std::string design = company < 0 ? Data::GetString(key + "Design" + n, DesignString::DefaultDesign(office))
                                           : (MobileOSPreview::companyDesigns ? MobileOSPreview::companyDesigns(office, company)
                                                                              : std::string());
    const auto logo = CompanyLogoImage::SpriteOf(company < 0 ? Data::LogoSprite : Data::CompanyLogo(company));
    const std::string name = company < 0 ? Data::GetString(key + "Name" + n) : rival.name;
    view->UpdateDesign(Cpu, name, design.empty() ? DesignString::DefaultDesign(office) : design, levels, logo, true);
}

namespace {

// A vertical list that scrolls inside its box; the returned content grows with its rows.
engine::GameObject* ScrollList(engine::GameObject* parent, std::string_view name, float x, float y, float width, float height,
                               float spacing) {
    auto* box = ui::PlacedTopLeft(parent, name, x, y, width, height);
    auto* viewport = ui::Child(box, "Viewport");
    viewport->AddComponent<engine::RectMask2D>();
    viewport->AddComponent<engine::Image>()->SetColor({0, 0, 0, 0});  // takes the wheel and drags between rows
    auto* content = engine::GameObject::Create("Content", viewport);
    auto& rect = content->Transform();
    // Anchored along the viewport's top edge with the pivot at the top, so the content follows the
    // viewport's width and grows downwards as rows are added.
    rect.SetAnchors({0, 1}, {1, 1});
    rect.SetPivot({0.5f, 1});
    rect.SetSizeDelta({0, 0});  // exactly the viewport's width (a new object is 100 wide on its own)
    rect.SetAnchoredPosition({0, 0});
    auto* layout = content->AddComponent<engine::VerticalLayoutGroup>();
    layout->SetSpacing(spacing);
    layout->SetChildControlWidth(true);
    // Rows keep the height they were built with, and the layout sets just their width and place.
    layout->SetChildControlHeight(false);
    layout->SetChildForceExpandHeight(false);
    // Gives the content the height of its rows, which is what makes it scroll: five rows of 96
    // with four gaps of 8 come to 512, more than a box 440 high.
    auto* fitter = content->AddComponent<engine::ContentSizeFitter>();
    fitter->SetVerticalFit(engine::ContentSizeFitter::FitMode::PreferredSize);
    auto* scroll = box->AddComponent<engine::ScrollRect>();
    scroll->SetViewport(&viewport->Transform());
    scroll->SetContent(&rect);
    scroll->SetHorizontal(false);
    scroll->SetMovementType(engine::ScrollRect::MovementType::Clamped);
    return content;
}

}  // namespace

// Builds the fixed parts of the page: maker cards, the two scrolling lists, the negotiate button
// and the processor view. It appends to the maker vectors, so it is meant to run once per page.
// The characteristic rows come later, as they need the list parent made here.
void Creation::BuildComponentPage() {
    auto* group = componentsSelectionCg.Get();
    if (!group) return;
    auto* page = group->Owner();
    // Three cards cover the longest list ComponentMakers returns. They are 104 wide at steps of
    // 120, which leaves gaps of 16.
    for (int i = 0; i < 3; ++i) {
        auto* maker = ui::PlacedTopLeft(page, "Maker" + std::to_string(i), 120.0f * static_cast<float>(i), 0, 104, 104);
        // The makers' logos are pictures in their own colours: the chosen maker shows by its light card.
        auto* fill = ui::Rounded(maker, {1, 1, 1, 0.196f}, 24);
        auto* button = maker->AddComponent<engine::Button>();
        button->SetTargetGraphic(fill);
        // The card passes its own index, and the company behind it is looked up at the press, so
        // the cards can serve both processors and systems.
        button->onClick.AddListener([this, i] { SelectComponentCompany(i); });
        // Fills and icons are added in card order, because SelectComponentCompany finds a card's
        // fill by the same index.
        componentManufacturerButtons.emplace_back(fill);
        componentManufacturerIcons.emplace_back(ui::Picture(maker, {.name = "Logo", .size = {72, 72}}));
    }
    componentManufacturerText = ui::Label(page, {.name = "Maker", .anchor = {0, 1}, .position = {340, -140}, .size = {680, 40},
                                                 .fontSize = ui::type::Heading, .bold = true, .align = engine::TextAnchor::MiddleLeft});
    componentButtonsParent = ScrollList(page, "Products", 0, 170, ComponentButtonWidth, 440, 8);
    // Placed 20 to the right of the product list, at the same height.
    componentCharacteristicsParent = ScrollList(page, "Characteristics", ComponentButtonWidth + 20, 170, ComponentRowWidth, 440, 4);
    auto* negotiate = ui::Button(page, {.name = "Partnership", .key = "negotiate", .anchor = {1, 1}, .position = {-150, -52},
                                        .size = {280, 72}, .onClick = [this] { PartnershipClick(); }, .color = ui::palette::Accent});
    partnershipButton = negotiate->Owner();
    // The view that draws a chosen processor into the device's components overlay.
    auto* lookHolder = engine::GameObject::Create("ComponentLook", page);
    // A view of its own, because DrawComponentLook points it at the device's overlay, away from
    // this page.
    componentView = lookHolder->AddComponent<ComponentDesigns>();
    auto* negotiateGroup = negotiate->Owner()->AddComponent<engine::CanvasGroup>();
    // Starts in the hidden state that SetPartnershipButton produces, so the button neither shows
    // nor takes presses before a rival product is selected.
    negotiateGroup->SetAlpha(0);
    negotiateGroup->SetInteractable(false);
    negotiateGroup->SetBlocksRaycasts(false);
}

// Builds the pool of rows that ShowComponentRows refills. It needs the parent from
// BuildComponentPage and does nothing if rows already exist, so calling it again adds no
// duplicates.
void Creation::InitializeLaptopComponentCharacteristics() {
    auto* parent = componentCharacteristicsParent.Get();
    if (!parent || !componentCharacteristics.empty()) return;
    // More rows than the largest number of characteristics, because the technology rate needs one
    // after them.
    for (int i = 0; i < Variables::MaxCharsNumber() + 2; ++i) {
        auto* object = engine::GameObject::Create("Row" + std::to_string(i), parent);
        const float w = ComponentRowWidth;
        object->Transform().SetSizeDelta({w, 54});
        object->AddComponent<engine::LayoutElement>()->SetPreferredHeight(54);
        ComponentRow row;
        row.object = object;
        // The title leaves 100 free on the right for the percentage, which is 90 wide: in a row
        // 500 wide the title ends at 400 and the percentage starts at 410.
        row.title = ui::Label(object, {.name = "Title", .anchor = {0, 1}, .position = {(w - 100) / 2, -16}, .size = {w - 100, 30},
                                       .fontSize = ui::type::Small, .align = engine::TextAnchor::MiddleLeft, .fit = true});
        row.progressText = ui::Label(object, {.name = "Percent", .anchor = {1, 1}, .position = {-45, -16}, .size = {90, 30},
                                              .fontSize = ui::type::Small, .bold = true, .align = engine::TextAnchor::MiddleRight});
        row.progressBar = ui::Bar(object, {.name = "Bar", .x = 0, .y = 38, .width = w, .height = 8});
        // Hidden until ShowComponentRows has something to put in it.
        object->SetActive(false);
        componentCharacteristics.push_back(row);
    }
}
