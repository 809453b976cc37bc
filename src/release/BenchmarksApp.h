#pragma once
// The benchmarks app (desktop slot 12, no taskbar button): the benchmark ranking of one product line at a
// time, best score first, with each product's place, name, company and score. It only reads the lists
// the benchmarks keep; the catalogue and the desktop menu open it. Only the rows in sight (and one more
// on each side) are built: a small pool whose rows are handed on to the places coming into sight as
// the list scrolls, so a long game's ranking opens as fast as a short one's.
#include <array>
#include <functional>
#include <vector>

#include "engine/Object.h"
#include "release/BenchmarksController.h"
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
    static constexpr float RowHeight = 64;

    std::array<engine::Ref<engine::Graphic>, 4> officeButtonFills;
    engine::Ref<engine::GameObject> productsParent;
    float viewportHeight = 690;
    std::function<BenchmarkProductRow(engine::GameObject* parent)> rowTemplate;
    // The pool: row k shows the places k, k + pool size, ... (the one of them in sight).
    std::vector<BenchmarkProductRow> rows;

    static BenchmarksApp* BuildApp(engine::GameObject* holder, engine::GameObject* body);
    // Screenshots: rival products beside the sample catalogue's, ranked (once the screen has started).
    static void StageSample();

    void Open() override;
    void Close() override {}
    // A scroll that moved the content without telling (the keys' follow) still moves the pool on.
    void Update() override;
    void SelectOffice(int id);
    void UpdateBenchmark(int id);

    int SelectedOffice() const { return _selOffice; }
    int ShownRows() const;
    int Places() const { return static_cast<int>(_list.size()); }
    // How many rows the pool holds at most: those in sight, and one more on each side.
    int PoolSize() const;
    // The pooled row that shows place `place` (0-based), or null when it is not in sight.
    const BenchmarkProductRow* RowOf(int place) const;
    // Binds the rows to the places now in sight (the list's scroll calls it).
    void ShowPlaces();

private:
    void Bind(BenchmarkProductRow& row, int place);

    int _selOffice = -1;
    int _listOffice = 0;  // the line whose list the rows show
    std::vector<BenchmarksController::BenchmarkProduct> _list;
    std::vector<int> _bound;  // the place each pooled row shows, -1 none
    float _boundAt = -1;      // the content's scroll the rows were bound for
    engine::Ref<engine::GameObject> _boundFocus;  // and the focus
};
