// The name page: series and model names with their rules, the series order, the form factors and their
// unlock, the operating system's device, new-or-update choice and names, and the one-off rebuild of the
// series order of old saves.
#include <algorithm>
#include <set>

#include "core/AudioController.h"
#include "core/CustomDebug.h"
#include "core/CustomMath.h"
#include "core/Data.h"
#include "core/LanguageController.h"
#include "core/Variables.h"
#include "design/Creation.h"
#include "design/CreationServices.h"
#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/InputField.h"
#include "engine/RectTransform.h"
#include "engine/Text.h"
#include "engine/Tween.h"
#include "shell/UIController.h"
#include "ui/Fade.h"

using engine::Tweens;

namespace {

// Turns what the player picks and types on the name page into a checked product name or system
// name. The selection methods update the chosen form factor, series or device and then run
// UpdateName or UpdateOSName, which judge the whole input again from the fields and the stored
// data. Each of these leaves a correctness flag and puts either the finished name or the reason
// for refusal on the confirm label. A series has two numbers that must not be mixed:
// _seriesOrderID is a place in the player's order, _selSeries the index into the stored names, and
// both equal the number of series when a new one is being named.
constexpr engine::Ease Smooth = engine::Ease::InOutQuad;
constexpr float T = 0.25f;

// `flag` is the stored bool that the purchase sets, `key` the language key of the locker's
// caption.
struct LockerPrice {
    int points, gems;
    const char* flag;
    const char* key;
};
// Entry i belongs to form factor i + 1, because form factor 0 has no locker. The flip form factor
// (1) is entry 0 and costs 250 points and 50 gems.
constexpr LockerPrice kLockers[2] = {{250, 50, "FlipPhonesUnlocked", "flip"}, {350, 75, "FoldPhonesUnlocked", "fold"}};

// An empty string counts as blank too, since all_of holds for an empty range. This only tests: the
// names are never trimmed, so "Star" and "Star " are different names.
bool Blank(const std::string& s) {
    return std::all_of(s.begin(), s.end(), [](unsigned char ch) { return ch == ' ' || ch == '\t' || ch == '\n' || ch == '\r'; });
}

// A missing field reads as empty text, so the name checks refuse it like a field left blank.
std::string TextOf(const engine::Ref<engine::InputField>& field) { return field ? field->GetText() : std::string(); }

void Alpha(engine::Graphic* g, float a) {
    if (g) Tweens::GraphicAlpha(g, a, T).SetEase(Smooth);
}

void OpenGroup(engine::CanvasGroup* g) {
    if (g) ui::Fade::In(g);
}
// Skips a group that is already inactive, so callers may close one without knowing its state.
void CloseGroup(engine::CanvasGroup* g) {
    if (g && g->Owner()->ActiveSelf()) ui::Fade::Out(g);
}

}  // namespace

// The key under which the series lists are stored. Flip and fold phones have series lists of their
// own, while finished products stay under _officeKey for all three form factors. Outside office 0
// the form factor has no effect.
std::string Creation::SeriesKey() const {
    if (_officeID == 0 && _smartphoneType == 1) return "FlipSmartphone";
    if (_officeID == 0 && _smartphoneType == 2) return "FoldSmartphone";
    return _officeKey;
}

// ---- stored series lists, read defensively -----------------------------------------------------------

std::vector<int> Creation::SeriesOrder(const std::string& seriesKey) {
    // The list of names decides how many series exist; the stored order has to fit it.
    const int n = static_cast<int>(Data::GetStringArray(seriesKey + "Series").size());
    const auto stored = Data::GetIntArray(seriesKey + "SeriesOrder");
    std::vector<int> order;
    std::vector<bool> seen(static_cast<size_t>(n), false);
    bool damaged = static_cast<int>(stored.size()) != n;
    for (int id : stored) {
        // Ids out of range or seen before are dropped. With four series and a stored {2, 0, 2, 7},
        // the loop keeps 2 and 0, and the fill below adds 1 and 3. The result holds each id from 0
        // to n - 1 exactly once, which ChangeSeries relies on when it indexes by position.
        if (id < 0 || id >= n || seen[static_cast<size_t>(id)]) {
            damaged = true;
            continue;
        }
        seen[static_cast<size_t>(id)] = true;
        order.push_back(id);
    }
    // Valid ids keep their order; the series the order lost follow, oldest first.
    for (int id = 0; id < n; ++id)
        if (!seen[static_cast<size_t>(id)]) order.push_back(id);
    // The repair is only returned, not stored, so the saved list stays as it was.
    if (damaged) CustomDebug::LogError("Series order of " + seriesKey + " did not fit its " + std::to_string(n) + " series: rebuilt");
    return order;
}

// The table starts at zero, so missing rows or cells stay 0. Negative values become 0, and
// anything beyond four rows of three is ignored.
std::array<std::array<int, 3>, 4> Creation::SeriesCameras(const std::string& key) {
    std::array<std::array<int, 3>, 4> table{};
    const auto stored = CustomMath::Get2DArray(key, "");
    if (!stored) return table;
    for (size_t r = 0; r < 4 && r < stored->size(); ++r)
        for (size_t k = 0; k < 3 && k < (*stored)[r].size(); ++k) table[r][k] = std::max(0, (*stored)[r][k]);
    return table;
}

void Creation::UpdateSeriesOrder() {
    if (Data::GetBool("SeriesOrderUpdated", false)) return;
    // The flag keeps this to one run. A second run would replace an order the player has since
    // arranged with the plain 0, 1, 2 written below.
    Data::SetBool("SeriesOrderUpdated", true);
    for (const char* key : {"Smartphone", "Tablet", "Cpu"}) {
        const int n = static_cast<int>(Data::GetStringArray(std::string(key) + "Series").size());
        std::vector<int> order(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i) order[static_cast<size_t>(i)] = i;
        Data::SetIntArray(std::string(key) + "SeriesOrder", order);
    }
}

// ---- names ---------------------------------------------------------------------------------------------

void Creation::UpdateName() {
    // Stays false on every refusal. _productName then still holds the last accepted name, so it
    // means something only together with this flag.
    _nameCorrect = false;
    const std::string S = SeriesKey();
    const auto series = Data::GetStringArray(S + "Series");
    const int n = static_cast<int>(series.size());
    const std::string seriesText = TextOf(seriesInput), modelText = TextOf(modelInput);
    std::string refusal, full;
    // Index n stands for a new series, which needs both texts and a series name not yet in this
    // list. With no series at all, ChangeSeries sets the index to 0, which equals n and leads here
    // as well.
    if (_selSeries >= n) {
        if (Blank(seriesText)) refusal = "enter_series_name";
        else if (Blank(modelText)) refusal = "enter_model_name";
        else if (std::find(series.begin(), series.end(), seriesText) != series.end()) refusal = "series_name_used";
        else full = seriesText + " " + modelText;
    } else if (Blank(modelText)) {
        refusal = "enter_model_name";
    } else {
        // The name comes from the stored list, not from the field, because the field shows the
        // series together with its last model in brackets.
        full = series[static_cast<size_t>(std::max(0, _selSeries))] + " " + modelText;
    }
    if (refusal.empty()) {
        // Counted under the office key, so a flip phone can't take the full name of an ordinary
        // one. Cancelled developments give their names free again.
        const int amount = Data::GetInt(_officeKey + "Amount", 0);
        for (int i = 0; i < amount; ++i)
            if (!Data::GetBool(_officeKey + "DevCanceled" + std::to_string(i), false) &&
                Data::GetString(_officeKey + "Name" + std::to_string(i)) == full) {
                refusal = "model_name_used";
                break;
            }
    }
    if (refusal.empty()) {
        _productName = full;
        _nameCorrect = true;
        if (auto* t = confirmNameText.Get()) t->SetText(LanguageController::GetCapString("create") + " " + full);
    } else if (auto* t = confirmNameText.Get()) {
        t->SetText(LanguageController::GetCapString(refusal));
    }
}

// `t` is -1 or 1 for the arrows and 0 to show the current place again, for instance after the list
// behind it has changed.
void Creation::ChangeSeries(int t) {
    const std::string S = SeriesKey();
    const auto names = Data::GetStringArray(S + "Series");
    const int n = static_cast<int>(names.size());
    if (n == 0) {
        if (auto* f = seriesInput.Get()) {
            f->SetReadOnly(false);
            if (t == 0) f->SetText("");
        }
        // Without any series there is nothing to step through, so the arrows fade out and the
        // field is open for the first name.
        for (auto& arrow : seriesButtons) Alpha(arrow.Get(), 0);
        _selSeries = 0;
        _seriesOrderID = 0;
        UpdateName();
        for (auto& line : seriesUnderline) Alpha(line.Get(), 150.0f / 255);
        return;
    }
    // There are n + 1 places, the last one for a new series, and the ends don't wrap. The clamp
    // below matters for t = 0: a place of 5 kept from a longer list becomes 3 when only three
    // series exist.
    if ((t == 1 && _seriesOrderID >= n) || (t == -1 && _seriesOrderID <= 0)) return;
    _seriesOrderID = std::clamp(_seriesOrderID + t, 0, n);
    const int p = _seriesOrderID;
    Alpha(seriesButtons[0].Get(), p == 0 ? 50.0f / 255 : 225.0f / 255);
    Alpha(seriesButtons[1].Get(), p == n ? 50.0f / 255 : 225.0f / 255);
    const auto order = SeriesOrder(S);
    // Translates the place into a series index. With the order {2, 0, 1}, place 0 selects series
    // 2, and place 3 gives 3, the new series.
    _selSeries = p < n ? order[static_cast<size_t>(p)] : n;
    if (p == n) {
        if (auto* f = seriesInput.Get()) {
            f->SetReadOnly(false);
            f->SetTextWithoutNotify("");
        }
        for (auto& line : seriesUnderline) Alpha(line.Get(), 150.0f / 255);
    } else {
        const auto lastModels = Data::GetStringArray(S + "SeriesLastModels");
        // The list of last models may be shorter than the list of names; the brackets then stay
        // empty.
        const std::string last = static_cast<size_t>(_selSeries) < lastModels.size() ? lastModels[static_cast<size_t>(_selSeries)] : "";
        if (auto* f = seriesInput.Get()) {
            f->SetTextWithoutNotify(names[static_cast<size_t>(_selSeries)] + " (" + last + ")");
            // The text now includes the last model, so it is a label and must not be edited as a
            // name.
            f->SetReadOnly(true);
        }
        for (auto& line : seriesUnderline) Alpha(line.Get(), 0);
    }
    _creationStarted = false;
    UpdateName();
}

// ---- form factors ----------------------------------------------------------------------------------

void Creation::SelectSmartphoneType(int f) {
    // Choosing the current form factor again does nothing, so the series place is kept. The locked
    // ones are refused here as well as by their disabled buttons.
    if (f < 0 || f > 2 || f == _smartphoneType) return;
    if (f == 2 && !Data::GetBool("FoldPhonesUnlocked", false)) return;
    if (f == 1 && !Data::GetBool("FlipPhonesUnlocked", false)) return;
    auto scale = [](engine::GameObject* o, float s) {
        if (o) Tweens::Scale(&o->Transform(), s, T).SetEase(Smooth);
    };
    // The old button is shrunk while _smartphoneType still names it; the member changes only after
    // both animations are set up.
    scale(smartphoneTypeTransforms[static_cast<size_t>(_smartphoneType)].Get(), 0.75f);
    Alpha(smartphoneTypeFills[static_cast<size_t>(_smartphoneType)].Get(), 0);
    scale(smartphoneTypeTransforms[static_cast<size_t>(f)].Get(), 1);
    Alpha(smartphoneTypeFills[static_cast<size_t>(f)].Get(), 0.16f);
    _smartphoneType = f;
    _creationStarted = false;
    // SeriesKey now leads to another list, where the old place would mean a different series.
    // Start at the first one and let ChangeSeries load it.
    _seriesOrderID = 0;
    ChangeSeries(0);
}

void Creation::ClickSmartphoneLocker(int locker) {
    if (locker < 0 || locker > 1) return;
    const auto& price = kLockers[locker];
    // Both balances must cover the price before anything is taken. The points are read from the
    // ordinary data, the gems from the settings.
    if (Data::GetInt("ResearchPoints", 0) < price.points || Data::GetIntSetting("Gems", 0) < price.gems) {
        AudioController::PlaySound("error");
        return;
    }
    // The gems go first: the points are taken and the flag set only once the wallet has paid.
    if (!Services().RemoveGems(price.gems, false)) return;
    Data::AddInt("ResearchPoints", -price.points);
    Data::SetBool(price.flag, true);
    if (auto* desktop = shell::UIController::Instance) desktop->UpdateResearchPoints();
    // Paying for one form factor can put the other out of reach. From 599 points, the flip
    // purchase leaves 349, so the fold's price of 350 turns red.
    UpdateLockerTexts();
}

void Creation::UpdateLockerTexts() {
    const int points = Data::GetInt("ResearchPoints", 0), gems = Data::GetIntSetting("Gems", 0);
    for (int i = 0; i < 2; ++i) {
        const auto& price = kLockers[i];
        const bool unlocked = Data::GetBool(price.flag, false);
        if (auto* l = smartphoneTypeLockers[static_cast<size_t>(i)].Get()) l->SetActive(!unlocked);
        // While locked, the locker takes the clicks, not the form factor under it.
        if (auto* b = smartphoneTypeTransforms[static_cast<size_t>(i + 1)].Get())
            if (auto* button = b->GetComponent<engine::Button>()) button->SetInteractable(unlocked);
        if (auto* t = smartphoneTypeTexts[static_cast<size_t>(i)].Get()) t->Owner()->SetActive(unlocked);
        if (unlocked) continue;
        // Only the part the player can't afford is coloured. With 300 points and 40 gems, the flip
        // locker shows 250 as usual and 50 in red.
        auto amount = [](int value, const char* mark, bool affordable) {
            const std::string s = std::to_string(value) + mark;
            return affordable ? s : CustomMath::ColorString(s, 1.0f, 0.3f, 0.3f, 1.0f);
        };
        const std::string text = LanguageController::GetCapString(price.key) + "\n" + amount(price.points, "`", points >= price.points) +
                                 " & " + amount(price.gems, "^", gems >= price.gems);
        if (auto* t = smartphoneTypeLockerTexts[static_cast<size_t>(i)].Get()) t->SetText(text);
    }
}

// ---- operating systems -------------------------------------------------------------------------------

void Creation::SelectOsDeviceType(bool tablets) {
    // Only the highlight depends on a real change. The rest also runs for the same device, which
    // refreshes the locker and the name.
    if (tablets != _osForTablets) {
        Alpha((tablets ? osTabletButtonFill : osSmartphoneButtonFill).Get(), 0.16f);
        Alpha((tablets ? osSmartphoneButtonFill : osTabletButtonFill).Get(), 0);
    }
    // Without a system for this device there is nothing to update, so the locker covers that
    // choice.
    const bool locked = Data::GetInt(tablets ? "OSAmountTablet" : "OSAmountSmartphone", 0) == 0;
    if (auto* l = updateOsLocker.Get()) l->SetActive(locked);
    // Must be set before the calls below, because UpdateOSName compares it with the systems in
    // development.
    _osForTablets = tablets;
    if (osCreationType == 0 || osCreationType == 1) {
        // An open update choice can't stay for a device without systems, so it switches to a new
        // system. Otherwise -2 refreshes the open choice in place.
        if (locked && osCreationType == 1) SelectOSCreationType(0);
        else SelectOSCreationType(-2);
    }
}

// `c` is 1 for a new version of an existing system, 0 for a new system and -2 to refresh without
// changing the choice. Picking the open choice again closes it and leaves osCreationType at -1,
// nothing chosen.
void Creation::SelectOSCreationType(int c) {
    _creationStarted = false;
    // A new version needs a series of the device to continue.
    if (c == 1 && Data::GetStringArray("OSNames" + DeviceWord()).empty()) return;
    // Closes what belongs only to the previous choice. The version field and the create button
    // serve both choices, so they open only when nothing was chosen before and stay open on a
    // switch from one to the other.
    if (c != -2) {
        if (osCreationType == 1) {
            Alpha(updateOSFill.Get(), 0);
            CloseGroup(osSelectionCg.Get());
        } else if (osCreationType == 0) {
            Alpha(developOSFill.Get(), 0);
            CloseGroup(osNameInputCg.Get());
        } else {
            OpenGroup(osVersionInputCg.Get());
            OpenGroup(createOSCg.Get());
            if (auto* rt = osNamePanelButtonsRt.Get()) Tweens::AnchorPosY(&rt->Transform(), 100, T).SetEase(Smooth);
        }
    }
    // The choice's own group has already been closed above; what remains are the shared version
    // field, the create button and the place of the buttons.
    if (c != -2 && c == osCreationType) {
        osCreationType = -1;
        CloseGroup(osVersionInputCg.Get());
        CloseGroup(createOSCg.Get());
        if (auto* rt = osNamePanelButtonsRt.Get()) Tweens::AnchorPosY(&rt->Transform(), -50, T).SetEase(Smooth);
        return;
    }
    if (c == 1) {
        osCreationType = 1;
        Alpha(updateOSFill.Get(), 0.16f);
        OpenGroup(osSelectionCg.Get());
        _selectedOs = 0;
        ChangeOSSeries(0);
    } else if (c == 0) {
        osCreationType = 0;
        Alpha(developOSFill.Get(), 0.16f);
        OpenGroup(osNameInputCg.Get());
    } else if (c == -2) {
        // The device may have changed, so the selected series is checked against its list again.
        // With nothing chosen there is no name to judge.
        if (osCreationType == 1) ChangeOSSeries(0);
        else if (osCreationType == -1) return;
    }
    UpdateOSName();
}

// Unlike the product series, this list wraps: with three systems, a step on from 2 gives 0 and a
// step back from 0 gives 2. A step of 0 brings an index left over from a longer list back to 0.
void Creation::ChangeOSSeries(int t) {
    const auto names = Data::GetStringArray("OSNames" + DeviceWord());
    const int m = static_cast<int>(names.size());
    if (m == 0) {
        _selectedOs = 0;
        if (auto* l = osSelectionText.Get()) l->SetText("");
        UpdateOSName();
        return;
    }
    _selectedOs += t;
    if (_selectedOs < 0) _selectedOs = m - 1;
    if (_selectedOs >= m) _selectedOs = 0;
    if (auto* l = osSelectionText.Get())
        l->SetText(names[static_cast<size_t>(_selectedOs)] + " (" +
                   Data::GetString("OSVersion" + DeviceWord() + std::to_string(_selectedOs), "") + ")");
    _creationStarted = false;
    UpdateOSName();
}

void Creation::UpdateOSName() {
    _osNameCorrect = false;
    // With no choice open the flag stays false and the label is left alone.
    if (osCreationType != 0 && osCreationType != 1) return;
    const std::string version = TextOf(osVersionInput);
    // The list without a device word is the one a new system's name is checked against, whichever
    // device is selected.
    const auto allNames = Data::GetStringArray("OSNames");
    std::string refusal, full, seriesName;
    if (osCreationType == 1) {
        const auto names = Data::GetStringArray("OSNames" + DeviceWord());
        if (Blank(version)) {
            refusal = "enter_os_version";
        } else if (_selectedOs < 0 || _selectedOs >= static_cast<int>(names.size())) {
            refusal = "enter_os_name";
        } else {
            seriesName = names[static_cast<size_t>(_selectedOs)];
            // A development records its series by position in the common list, while _selectedOs
            // counts within the device's list, so the name is looked up to get from one to the
            // other.
            const auto at = std::find(allNames.begin(), allNames.end(), seriesName);
            const int position = at == allNames.end() ? -1 : static_cast<int>(at - allNames.begin());
            const int developments = Data::GetInt("Developments", 0);
            for (int j = 0; j < developments; ++j) {
                // Office 3 is the one that makes operating systems; the component number of its
                // developments is the suffix of their "OS" keys.
                if (Data::GetInt("DevelopmentOffice" + std::to_string(j), 0) != 3) continue;
                const std::string p = std::to_string(Data::GetInt("DevelopmentComponent" + std::to_string(j), 0));
                // The same series on the same device may have only one version in development at a
                // time.
                if (Data::GetBool("OSForTablets" + p, false) == _osForTablets && Data::GetInt("OSSeries" + p, -1) == position) {
                    refusal = "os_in_development";
                    break;
                }
            }
            if (refusal.empty()) full = seriesName + " " + version;
        }
    } else {
        const std::string name = TextOf(osNameInput);
        if (Blank(name)) refusal = "enter_os_name";
        else if (Blank(version)) refusal = "enter_os_version";
        else if (std::find(allNames.begin(), allNames.end(), name) != allNames.end()) refusal = "os_name_used";
        else {
            seriesName = name;
            full = name + " " + version;
        }
    }
    if (refusal.empty()) {
        // Stored before the last check, so after "version_name_used" these already hold the
        // refused texts. Only _osNameCorrect tells whether they may be used.
        _osSeriesName = seriesName;
        _osVersionName = version;
        // Compares whole names, since different parts can join to the same text: series "Star"
        // with version "X 2" and series "Star X" with version "2" both give "Star X 2".
        const int amount = Data::GetInt("OSAmount", 0);
        for (int i = 0; i < amount; ++i)
            if (Data::GetString("OSName" + std::to_string(i)) == full) {
                refusal = "version_name_used";
                break;
            }
    }
    // Tested a second time because the loop above may have just refused the name.
    if (refusal.empty()) {
        _osNameCorrect = true;
        if (auto* t = createOSText.Get()) t->SetText(LanguageController::GetCapString("create") + " " + full);
    } else if (auto* t = createOSText.Get()) {
        t->SetText(LanguageController::GetCapString(refusal));
    }
}
