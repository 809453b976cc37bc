#pragma once
// The benchmarks app (desktop slot 12, no taskbar button): the benchmark ranking of one product line at a
// time, best score first, with each product's place, name, company and score. It only reads the lists
// the benchmarks keep; the catalogue and the desktop menu open it.
#include <array>
#include <functional>
#include <vector>

#include "engine/Object.h"
#include "shell/App.h"

namespace engine {
class GameObject;
class Graphic;
class Text;
}  // namespace engine

class BenchmarkProductRow {
public:
    engine::Ref<engine::GameObject> object;
    engine::Ref<engine::Graphic> background;
    engine::Ref<engine::Text> idText, titleText, companyText, scoreText;
    engine::Ref<engine::GameObject> playerCompanyObject;
};

class BenchmarksApp : public shell::App {
public:
    static constexpr int Slot = 12;

    std::array<engine::Ref<engine::Graphic>, 4> officeButtonFills;
    engine::Ref<engine::GameObject> productsParent;
    std::function<BenchmarkProductRow(engine::GameObject* parent)> rowTemplate;
    std::vector<BenchmarkProductRow> rows;

    static BenchmarksApp* BuildApp(engine::GameObject* holder, engine::GameObject* body);
    // Screenshots: rival products beside the sample catalogue's, ranked (once the screen has started).
    static void StageSample();

    void Open() override;
    void Close() override {}
    void SelectOffice(int id);
    void UpdateBenchmark(int id);

    int SelectedOffice() const { return _selOffice; }
    int ShownRows() const;

private:
    int _selOffice = -1;
};
