/*
 * Shows one product line's ranking through a small set of recycled rows. SelectOffice fades the
 * line buttons and passes the line to UpdateBenchmark, which takes its own copy of the
 * controller's list, grows the pool, sizes the scrolled content and drops the old bindings.
 * ShowPlaces then works out which place each row stands for, and Bind fills the rows whose place
 * changed. These steps share _list, _listOffice and _bound, so the list and its line must be set
 * before ShowPlaces runs. Update repeats ShowPlaces when the scroll or the focus differs from the
 * last binding.
 */
#include "release/BenchmarksApp.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>

#include "core/Animations.h"
#include "core/CustomDebug.h"
#include "core/CustomMath.h"
#include "core/Data.h"
#include "core/NewsComponent.h"
#include "core/Variables.h"
#include "engine/EventSystem.h"
#include "engine/GameObject.h"
#include "engine/Graphic.h"
#include "engine/Text.h"
#include "release/BenchmarksController.h"

namespace {

void SetText(const engine::Ref<engine::Text>& text, const std::string& value) {
    if (auto* t = text.Get()) t->SetText(value);
}

}  // namespace

void BenchmarksApp::Open() {
    // The chosen line outlives a closing, and SelectOffice ignores the line already chosen, so a
    // reopening goes straight to UpdateBenchmark.
    if (_selOffice < 0) SelectOffice(0);
    else UpdateBenchmark(_selOffice);  // products released since the last opening join
}

void BenchmarksApp::SelectOffice(int id) {
    if (id == _selOffice || id < 0 || id >= Variables::OfficesCount) return;
    // Nothing was selected before the first opening: there is no previous fill to fade.
    if (_selOffice >= 0)
        if (auto* fill = officeButtonFills[static_cast<size_t>(_selOffice)].Get()) Animations::CloseImage(fill);
    if (auto* fill = officeButtonFills[static_cast<size_t>(id)].Get()) Animations::OpenImage(fill, 0.25f, 0.0f, 1.0f);
    _selOffice = id;
    UpdateBenchmark(id);
}

int BenchmarksApp::ShownRows() const {
    int shown = 0;
    for (const auto& row : rows)
        if (row.object && row.object->ActiveSelf()) ++shown;
    return shown;
}

// Up to ceil(h / row) + 1 places are in sight at once (part of one at each end), and one more on each side.
int BenchmarksApp::PoolSize() const { return static_cast<int>(std::ceil(viewportHeight / RowHeight)) + 3; }

const BenchmarkProductRow* BenchmarksApp::RowOf(int place) const {
    if (place < 0 || rows.empty()) return nullptr;
    // A place can stand in one row only, its remainder by the pool size: with 14 rows, place 16
    // belongs to row 2. _bound then tells whether that row shows 16 now or another of its places,
    // such as 2 or 30.
    const size_t k = static_cast<size_t>(place) % rows.size();
    return k < _bound.size() && _bound[k] == place ? &rows[k] : nullptr;
}

void BenchmarksApp::UpdateBenchmark(int id) {
    if (id < 0 || id >= Variables::OfficesCount) return;
    // Emptied first, so without a controller the ranking is blank instead of keeping the former
    // line's entries.
    _list.clear();
    _listOffice = id;
    if (auto* benchmarks = BenchmarksController::Instance()) _list = benchmarks->GetBenchmarksList(id);
    auto* parent = productsParent.Get();
    // The pool grows but does not shrink: after a shorter list the spare rows stay, and ShowPlaces
    // hides them.
    const size_t wanted = std::min(_list.size(), static_cast<size_t>(PoolSize()));
    while (rows.size() < wanted && parent && rowTemplate) rows.push_back(rowTemplate(parent));
    if (parent) {
        // The content is as tall as every place; the rows stand where their places are.
        auto& rect = parent->Transform();
        rect.SetSizeDelta({rect.SizeDelta().x, RowHeight * static_cast<float>(_list.size())});
    }
    // The same place number can now mean another entry, so every binding is dropped to make
    // ShowPlaces fill the rows again.
    _bound.assign(rows.size(), -1);
    ShowPlaces();
}

void BenchmarksApp::Update() {
    auto* parent = productsParent.Get();
    if (!parent || rows.empty()) return;
    const engine::GameObject* selected = engine::EventSystem::Instance().CurrentSelectedGameObject();
    if (parent->Transform().AnchoredPosition().y != _boundAt || selected != _boundFocus.Get()) ShowPlaces();
}

void BenchmarksApp::ShowPlaces() {
    if (rows.empty()) return;
    if (_bound.size() != rows.size()) _bound.assign(rows.size(), -1);
    float scrolled = 0;
    if (auto* parent = productsParent.Get()) {
        // The raw offset is kept for Update's comparison; the arithmetic below uses a copy that
        // cannot fall under zero.
        _boundAt = parent->Transform().AnchoredPosition().y;
        scrolled = std::max(0.0f, _boundAt);
    }
    const int count = static_cast<int>(_list.size());
    const int pool = static_cast<int>(rows.size());
    // One place above the first in sight stays bound, so the keys can step back onto it.
    int first = static_cast<int>(scrolled / RowHeight) - 1;
    // The focused place keeps a bound place on each side even while the list is still moving to it.
    auto* selected = engine::EventSystem::Instance().CurrentSelectedGameObject();
    _boundFocus = selected;
    // Fewer than three rows cannot hold a neighbour on both sides: the lower bound of the clamp
    // below would pass its upper one, which std::clamp does not allow.
    for (int k = 0; k < pool; ++k)
        if (pool >= 3 && rows[static_cast<size_t>(k)].object.Get() == selected && _bound[static_cast<size_t>(k)] >= 0) {
            const int focus = _bound[static_cast<size_t>(k)];
            // With 14 rows and the focus on place 20, first is held within 8 to 19, so places 19
            // and 21 are both in the window.
            first = std::clamp(first, focus + 2 - pool, focus - 1);
        }
    // Comes last so that the ends of the list win over the focus: 20 places and 14 rows allow 0 to
    // 6, and a list shorter than the pool gives 0.
    first = std::clamp(first, 0, std::max(0, count - pool));
    // With first 5 and 14 rows, row 5 takes place 5, row 13 takes 13 and row 2 takes 16. Scrolling
    // by one place therefore changes a single row, and the others keep their contents.
    for (int k = 0; k < pool; ++k) {
        // The place of the window [first, first + pool) that falls to row k.
        int place = first + ((k - first % pool) + pool) % pool;
        if (place >= count) place = -1;
        BenchmarkProductRow& row = rows[static_cast<size_t>(k)];
        if (auto* o = row.object.Get()) o->SetActive(place >= 0);
        if (place < 0 || _bound[static_cast<size_t>(k)] == place) {
            _bound[static_cast<size_t>(k)] = place;
            continue;
        }
        _bound[static_cast<size_t>(k)] = place;
        Bind(row, place);
    }
}

// The place must lie inside _list, as it is not checked here. Place 10 is set at y -640, ten row
// heights below the top of the content.
void BenchmarksApp::Bind(BenchmarkProductRow& row, int place) {
    if (auto* o = row.object.Get()) o->Transform().SetAnchoredPosition({0, -RowHeight * static_cast<float>(place)});
    const auto& entry = _list[static_cast<size_t>(place)];
    const int id = _listOffice;
    auto* benchmarks = BenchmarksController::Instance();
    const std::string officeKey(Variables::OfficeKeys[static_cast<size_t>(id)]);
    SetText(row.idText, "#" + std::to_string(place + 1));
    std::string name, company;
    const std::string reference = benchmarks ? benchmarks->ReferenceLabel(id, entry) : std::string();
    // A reference label comes before the company number, so an entry of company -1 that has one
    // gets neither the player's company name nor the mark.
    const bool player = entry.company == -1 && reference.empty();
    if (!reference.empty()) {
        name = reference;
    } else if (player) {
        name = Data::GetString(officeKey + "Name" + std::to_string(entry.id), "");
        company = Data::GetString("CompanyName", "");
    } else if (entry.company >= 0 && static_cast<size_t>(entry.company) < Data::COMPANY_NAMES.size()) {
        company = Data::COMPANY_NAMES[static_cast<size_t>(entry.company)];
        // An entry naming no record (a damaged save) shows its place and score without a name.
        try {
            name = Data::GetNewComponent(id, entry.company, entry.id).name;
        } catch (const std::exception& error) {
            CustomDebug::LogError(error);
        }
    } else {
        CustomDebug::LogError("Benchmark entry of no company: " + std::to_string(entry.company));
    }
    // Both texts are written even when blank, because a recycled row still holds those of its
    // former place.
    SetText(row.titleText, name);
    SetText(row.companyText, company);
    if (auto* mark = row.playerCompanyObject.Get()) mark->SetActive(player);
    SetText(row.scoreText, CustomMath::FormatInt(entry.score));
    if (auto* back = row.background.Get()) back->SetColor(engine::Color{1, 1, 1, place % 2 == 0 ? 15.0f / 255.0f : 0.0f});
}

// Changes the stored data and not the window: an app already showing a line needs another
// UpdateBenchmark to list the samples.
void BenchmarksApp::StageSample() {
    auto* benchmarks = BenchmarksController::Instance();
    if (!benchmarks) return;
    static constexpr std::array<const char*, 4> stems{"Vista", "Tab", "Core", "Sky"};
    for (int office = 0; office < Variables::OfficesCount; ++office) {
        const std::string k(Variables::OfficeKeys[static_cast<size_t>(office)]);
        for (int company = 0; company < 12; ++company) {
            if (Data::GetComponentsNumber(office, company) > 0) continue;
            NewsComponent record;
            record.name = std::string(stems[static_cast<size_t>(office)]) + " " + std::to_string(company + 3);
            Data::SetNewComponent(office, company, 0, record);
            // 7 and 12 share no factor, so the twelve companies get twelve different scores in
            // mixed order: company 0 gets 400,000, company 1 gets 981,000 and company 2 gets
            // 566,000.
            benchmarks->AddBenchmarkProduct(office, company, 0, 400'000 + 83'000 * ((company * 7) % 12));
        }
        for (int id = 0; id < Data::GetInt(k + "Amount", 0); id += 3) benchmarks->AddBenchmarkProduct(office, -1, id, 350'000 + 70'000 * id);
    }
}
