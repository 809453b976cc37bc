// The news component's life on the game screen, its schedule, the first release and the news items.
#include "market/News.h"

#include <algorithm>
#include <set>
#include <stdexcept>

#include "core/CustomDebug.h"
#include "core/Data.h"
#include "core/LanguageController.h"
#include "core/TimeController.h"
#include "core/Variables.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "market/FinanceController.h"
#include "market/PartnershipController.h"
#include "platform/Analytics.h"
#include "previews/MobileOSPreview.h"
#include "core/PhraseFormat.h"
#include "market/NewsScrollView.h"
#include "shell/UIController.h"

namespace {
// Uses at(), so an office outside the table throws instead of reading past it; in the release
// routines this ends the one presentation and is logged.
std::string OfficeKey(int office) { return std::string(Variables::OfficeKeys.at(static_cast<size_t>(office))); }
std::string C(int company) { return "Company" + std::to_string(company); }
}  // namespace

News::News() { appID = AppSlot; }

News::~News() {
    // Each pointer is cleared only if it still names this object, so destroying an older component
    // does not unregister a newer one.
    if (instance_ == this) instance_ = nullptr;
    if (Built == this) Built = nullptr;
}

void News::Awake() {
    instance_ = this;
    _newFromMenu = -1;
    _previewFromApp = true;
    _getContractMult = true;
}

void News::Start() {
    App::Start();
    FillFilter();
    if (auto* feed = newsScrollView.Get()) feed->GenerateNews();
    // Must come before the day hook and the first release, since both index _presentations, which
    // is empty until here.
    SetSchedule();
    // The system previews draw a rival's system in its house design.
    MobileOSPreview::companyDesigns = [](int officeID, int company) -> std::string {
        // An empty string means no house design: it is returned for numbers outside the 4 by 12
        // table and for entries marked "-".
        if (officeID < 0 || officeID > 3 || company < 0 || company > 11) return {};
        const std::string& design = NewsSeries::CompanyDesigns()[static_cast<size_t>(officeID)][static_cast<size_t>(company)];
        return design == "-" ? std::string() : design;
    };
    newsHook_ = DayTickHooks::Instance().SubscribeNews([this](int month, int day) { return DailyUpdate(month, day); });
    resetHook_ = DayTickHooks::Instance().Subscribe(DayTickHook::NewsResetReleaseId, [this] { ResetReleaseId(); });
    StartFirstReleaseIfNeeded();
}

void News::OnDestroy() {
    MobileOSPreview::companyDesigns = nullptr;
    // A first release cut short by leaving the screen leaves the founding save as it was: saving
    // stays possible again, and the release runs anew from that save.
    _firstRelease = false;
    _firstReleaseHold.Give();
}

void News::Update() {
    // MakePresentation only counts its new items; the rows are added here, in the frame update,
    // one for each counted item.
    if (_newsOnUpdate > 0) {
        for (int i = 0; i < _newsOnUpdate; ++i) AddFeedRow();
        _newsOnUpdate = 0;
    }
    if (_topUpFeed) {
        // After the rows have followed the filter: a filter that hid them all leaves nothing to scroll.
        _topUpFeed = false;
        if (auto* feed = newsScrollView.Get()) feed->TopUp();
    }
    if (_getContractMult) FillContractPool();
}

void News::AddFeedRow() {
    if (auto* feed = newsScrollView.Get()) feed->AddNew();
}

void News::FillContractPool() {
    // The flag is cleared first and set again by GetContractValue, so the pool is topped up at
    // most once a frame. The first call draws all 10000 values; later calls replace only what was
    // taken.
    _getContractMult = false;
    auto& random = engine::Random::Instance();
    while (_contractValues.size() < static_cast<size_t>(ContractPoolSize))
        _contractValues.push_back(random.RangeFloat(0.75f, 1.1f));
}

float News::GetContractValue() {
    // Between two frame updates nothing refills the pool, so a routine that has used it up gets an
    // exception here rather than a fresh random draw.
    if (_contractValues.empty()) throw std::runtime_error("The contract multiplier pool is empty");
    const float value = _contractValues.front();
    _contractValues.pop_front();
    _getContractMult = true;
    return value;
}

// ---- schedule ------------------------------------------------------------------------------------

void News::SetSchedule() {
    _presentations = NewsSeries::BuildPresentations();
    int position = Data::GetInt("ReleaseId", 0);
    // A saved position outside the schedule falls back to the first presentation; the stored value
    // is not rewritten until the schedule next advances or is reset.
    if (position < 0 || position >= static_cast<int>(_presentations.size())) position = 0;
    PointAt(position);
}

// Keeps releaseID and its date in step. There is no range check: the caller must pass an existing
// position, so the schedule must not be empty.
void News::PointAt(int position) {
    releaseID = position;
    releaseDay = _presentations[static_cast<size_t>(position)].Day();
    releaseMonth = _presentations[static_cast<size_t>(position)].Month();
}

void News::ResetReleaseId() {
    releaseID = 0;
    Data::SetInt("ReleaseId", 0);
}

void News::Advance() {
    int next = releaseID + 1;
    // Wraps after the last position: with 23 presentations, 22 is followed by 0. The new position
    // is stored at once, so a loaded game goes on from there.
    if (next >= static_cast<int>(_presentations.size())) next = 0;
    PointAt(next);
    Data::SetInt("ReleaseId", releaseID);
}

DayTickHooks::Task News::DailyUpdate(int month, int day) {
    const engine::RoutineHandle handle = StartRoutine(DailyUpdateRoutine(month, day));
    // The handle is captured by value, so the test stays usable after this call returns. It turns
    // true when the routine stops running, whether or not a presentation was made.
    return [handle] { return !handle.IsRunning(); };
}

engine::Routine News::DailyUpdateRoutine(int month, int day) {
    // A day never runs while the first release is still making the market.
    if (_firstRelease) co_await engine::WaitWhile([this] { return _firstRelease; });
    if (month < releaseMonth || day < releaseDay) co_return;
    // Position 0 this late means that the schedule has already wrapped. Its date belongs to the
    // coming year but could pass the test above, so the first presentation is held back until the
    // year turns.
    if (month >= 11 && releaseID == 0) co_return;
    // In this one month the presentation is skipped, yet Advance below still runs, so its place in
    // the schedule is used up.
    if (!(month == 1 && TimeController::Year == 2012)) {
        std::string failure;
        try {
            co_await MakePresentation(releaseID);
        } catch (const std::exception& error) {
            failure = error.what();
        } catch (...) {
            failure = "unknown error";
        }
        // Both kinds of failure end in one report, and the routine then advances anyway; otherwise
        // the same broken presentation would be tried again on the next day.
        if (!failure.empty()) {
            const std::string message = "Couldn't make presentation: " + TimeController::GetDateString() + "\n" + failure;
            CustomDebug::LogError(message);
            platform::Analytics::Instance().RecordError(message, "News.DailyUpdate");
        }
    }
    Advance();
}

engine::Routine News::MakePresentation(int presentationID) {
    // A copy, because the routine is suspended between releases and a reference into
    // _presentations would dangle if the schedule were rebuilt meanwhile.
    const ComponentsPresentation presentation = _presentations.at(static_cast<size_t>(presentationID));
    // Years since 2012, never below 0. In 2014 the offset is 2, so first years of 0, 1 and 3 give
    // n = 2. The count stops at the first product that is not yet due, so those behind it stay out
    // too, and the list has to be in ascending order. The first release uses 0.
    const int offset = _firstRelease ? 0 : std::max(TimeController::Year - 2012, 0);
    size_t n = 0;
    while (n < presentation.Components.size() && n < presentation.FirstYearsComponents.size() &&
           presentation.FirstYearsComponents[n] <= offset)
        ++n;
    if (n == 0) co_return;
    const int office = presentation.OfficeID();
    const int company = presentation.CompanyID;
    engine::Log::Info("Presentation: " + std::to_string(office) + ". Company " + std::to_string(company));
    std::vector<std::string> entries(n);
    _techUpgraded = false;
    // The last product that is due serves as the reference: its performance and size multipliers
    // go into every release of this presentation, its own included.
    const ComponentRelease& reference = presentation.Components[n - 1];
    const bool first = _firstRelease;
    for (size_t i = 0; i < n; ++i) {
        // Read anew for each product, since a release may wait for the player's answer. First
        // release items carry the schedule's own date in 2011 instead of the clock's.
        const std::string date = first ? presentation.Date + ".2011" : TimeController::GetDateString();
        co_await ReleaseComponent(presentation.Components[i], date, reference.PerformanceMultiplier,
                                  reference.SizeMultiplier);
        // Line key and product number joined by ";", the form that ParseEntry takes apart when the
        // item is opened.
        entries[i] = OfficeKey(presentation.Components[i].OfficeID) + ";" + std::to_string(_amount);
    }
    engine::Log::Info("Presentation components released: " + std::to_string(office));
    // "NewId" holds the number of items, so the new item's id is one less: raising it from 5 to 6
    // gives id 5. This happens after all releases, so a release that throws leaves no half-written
    // item.
    const int id = Data::AddInt("NewId", 1, 0) - 1;
    const std::string sid = std::to_string(id);
    Data::SetInt("NewType" + sid, 0);
    Data::SetInt("NewOffice" + sid, office);
    Data::SetString("NewDate" + sid, first ? presentation.Date + ".2011" : TimeController::GetDateString());
    Data::SetInt("NewCompany" + sid, company);
    Data::SetStringArray("NewComponents" + sid, entries);
    Data::AddInt(C(company) + "ReleasesNumber" + OfficeKey(office), 1, 0);
    ++_newsOnUpdate;
    // No notice while the news app is locked, in the first five days or during the first release,
    // which would otherwise announce every presentation at once.
    if (Data::GetBoolSetting("AppUnlocked" + std::to_string(appID), false) && TimeController::TotalDays > 5 &&
        !_firstRelease) {
        std::string text = LanguageController::GetCapString("presentation");
        try {
            text = PhraseFormat::Format(text, {Data::COMPANY_NAMES[static_cast<size_t>(company)]});
        } catch (const std::exception& error) {
            // A text that cannot be formatted is shown with its placeholders; the notice and the
            // steps after it still go ahead.
            CustomDebug::LogError(std::string("presentation text: ") + error.what());
        }
        if (ShowPresentationNotification) {
            ShowPresentationNotification(appID, text, id);
        } else if (auto* desktop = shell::UIController::Instance) {
            // The notice can outlive this component, so its click goes through a Ref and does
            // nothing once the component is gone.
            engine::Ref<News> self(this);
            desktop->ShowAppNotification(shell::UIController::AppNotification(appID, text, [self, id] {
                if (auto* news = self.Get()) news->OpenNewFromMenu(id);
            }));
        }
    }
    PartnershipController::ClosePartnership();
    // Left out during the first release, because FirstReleaseCompetitors updates all four lines
    // once at its end.
    if (!_firstRelease) FinanceController::UpdatePriceCategories(office);
    engine::Log::Info("Presentation ended: " + std::to_string(office));
}

void News::StartFirstReleaseIfNeeded() {
    if (Data::GetBool("StartRelease", false)) return;
    // Saving stays locked until the whole first release has been made, so no save ever holds half a
    // market; a game left meanwhile repeats the release from its founding save.
    _firstReleaseHold.Take();
    // Set before the routine starts, so another call returns at the top instead of starting a
    // second release.
    Data::SetBool("StartRelease", true);
    _firstRelease = true;
    _firstReleaseHandle = StartRoutine(FirstReleaseCompetitors());
}

engine::Routine News::FirstReleaseCompetitors() {
    _firstRelease = true;
    CustomDebug::Log("release method started");
    for (int pass = 0; pass < 2; ++pass) {
        for (size_t p = 0; p < _presentations.size(); ++p) {
            const int office = _presentations[p].OfficeID();
            const bool components = office == 2 || office == 3;
            if (components != (pass == 0)) continue;
            try {
                co_await MakePresentation(static_cast<int>(p));
            } catch (const std::exception& error) {
                // Reported as a failed game day is; the first release goes on with the next position.
                const std::string message =
                    "Couldn't make presentation: " + _presentations[p].Date + ".2011\n" + error.what();
                CustomDebug::LogError(message);
                platform::Analytics::Instance().RecordError(message, "News.FirstReleaseCompetitors");
            }
            // At least one frame per position: the contract pool is filled before the devices draw.
            co_await engine::NextFrame();
        }
    }
    CustomDebug::Log("releases awaited");
    WriteRevenueValues();
    // Runs only after the revenue values are written, because it gives up the save hold and lets
    // waiting day routines go on.
    EndFirstRelease();
    for (int office = 0; office < 4; ++office) FinanceController::UpdatePriceCategories(office);
}

void News::EndFirstRelease() {
    _firstRelease = false;
    // A day tick waiting for the release keeps its own hold until it ends.
    _firstReleaseHold.Give();
}

// Stores for each rival the mean of price * popularity * rating over its products on sale. The
// rating loses its decimals and the price counts as at least 1: price 300, popularity 50 and
// rating 7.8 give 300 * 50 * 7 = 105000.
void News::WriteRevenueValues() {
    for (int c = 0; c < Data::Companies; ++c) {
        try {
            int sum = 0;
            int count = 0;
            for (int office = 0; office < 4; ++office) {
                if (Data::GetComponentsNumber(office, c) < 1) continue;
                for (int id : Data::GetIntArray(C(c) + OfficeKey(office) + "OnSale")) {
                    const NewsComponent& record = Data::GetNewComponent(office, c, id);
                    // 32-bit arithmetic as the monthly update's score, kept from wrapping.
                    const std::int64_t term = static_cast<std::int64_t>(std::max(record.price, 1)) * record.popularity *
                                              static_cast<int>(record.rating);
                    sum = static_cast<int>(std::clamp<std::int64_t>(static_cast<std::int64_t>(sum) + term, INT32_MIN,
                                                                     INT32_MAX));
                    ++count;
                }
            }
            int value = count == 0 ? 0 : sum / count;
            // A company with nothing on sale, or whose mean comes to 0, gets 1, so the stored
            // value is never 0.
            if (count == 0 || value == 0) value = 1;
            Data::SetInt(C(c) + "RevenueValue", value);
        } catch (const std::exception& error) {
            // Caught inside the loop, so a record that cannot be read costs only this company its
            // value.
            CustomDebug::LogError("Company " + std::to_string(c) + ": " + error.what());
        }
    }
}

// ---- news items ----------------------------------------------------------------------------------

void News::AddPlayerPresentationNew(const std::vector<int>& officeIds, const std::vector<int>& componentIds) {
    const int id = Data::AddInt("NewId", 1, 0) - 1;
    const std::string sid = std::to_string(id);
    Data::SetInt("NewType" + sid, 1);
    const std::set<int> lines(officeIds.begin(), officeIds.end());
    // The item names a line only if all its products share it: {0, 0} gives 0, while {0, 2} or an
    // empty list gives -1.
    Data::SetInt("NewOffice" + sid, lines.size() == 1 ? *lines.begin() : -1);
    Data::SetString("NewDate" + sid, TimeController::GetDateString());
    // The two lists are parallel: OpenNew pairs them by index and ignores whatever one has beyond
    // the other's length.
    Data::SetIntArray("NewOfficeIDs" + sid, officeIds);
    Data::SetIntArray("NewComponentIDs" + sid, componentIds);
    AddFeedRow();
}
