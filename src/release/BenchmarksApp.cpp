#include "release/BenchmarksApp.h"

#include <exception>
#include <string>

#include "core/Animations.h"
#include "core/CustomDebug.h"
#include "core/CustomMath.h"
#include "core/Data.h"
#include "core/NewsComponent.h"
#include "core/Variables.h"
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

void BenchmarksApp::UpdateBenchmark(int id) {
    if (id < 0 || id >= Variables::OfficesCount) return;
    std::vector<BenchmarksController::BenchmarkProduct> list;
    auto* benchmarks = BenchmarksController::Instance();
    if (benchmarks) list = benchmarks->GetBenchmarksList(id);
    auto* parent = productsParent.Get();
    while (rows.size() < list.size() && parent && rowTemplate) rows.push_back(rowTemplate(parent));
    const std::string officeKey(Variables::OfficeKeys[static_cast<size_t>(id)]);
    for (size_t i = 0; i < rows.size(); ++i) {
        BenchmarkProductRow& row = rows[i];
        if (auto* o = row.object.Get()) o->SetActive(i < list.size());
        if (i >= list.size()) continue;
        const auto& entry = list[i];
        SetText(row.idText, "#" + std::to_string(i + 1));
        std::string name, company;
        const std::string reference = benchmarks ? benchmarks->ReferenceLabel(id, entry) : std::string();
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
        SetText(row.titleText, name);
        SetText(row.companyText, company);
        if (auto* mark = row.playerCompanyObject.Get()) mark->SetActive(player);
        SetText(row.scoreText, CustomMath::FormatInt(entry.score));
        if (auto* back = row.background.Get()) back->SetColor(engine::Color{1, 1, 1, i % 2 == 0 ? 15.0f / 255.0f : 0.0f});
    }
}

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
            benchmarks->AddBenchmarkProduct(office, company, 0, 400'000 + 83'000 * ((company * 7) % 12));
        }
        for (int id = 0; id < Data::GetInt(k + "Amount", 0); id += 3) benchmarks->AddBenchmarkProduct(office, -1, id, 350'000 + 70'000 * id);
    }
}
