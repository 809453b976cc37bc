#pragma once
// The production run of a release, then the rating reveal of every released product, the benchmark reveal
// and the completion of the release. One per game screen; the release screen hands its selected
// development slots and the presentation tier to Initialize.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "release/BenchmarksController.h"

namespace engine {
class Button;
class CanvasGroup;
class Image;
class InputField;
class Slider;
class Text;
}  // namespace engine

class CopiesPanel : public engine::Singleton<CopiesPanel> {
public:
    // One released product.
    struct Component {
        int ProductionCost = 1;   // one copy; a stored cost below 1 counts as 1
        int OfficeID = 0;
        int ID = 0;
        int DevID = 0;            // the development slot it came from
        std::string Key;
        std::int64_t Copies = 0;  // copies of the run
        std::string Name;
        float Rating = 0;         // shown by the reveal, one decimal
    };

    // The widest typed number: more digits than 64 bits hold read as this, and so as the row's cap.
    static constexpr std::int64_t TypedMax = INT64_MAX;
    static constexpr std::int64_t TypedModeBalance = 49'999'999;  // typed mode above this balance
    static constexpr float BarUnits = 1200;                          // bar width over all rows, in layout units
    // The benchmark card: title, one 120-unit row per product, the close control.
    static constexpr float BenchmarksCardHeight(int rows) { return 260.0f + 120.0f * static_cast<float>(rows); }

    // ---- the run -----------------------------------------------------------------------------------
    std::vector<Component> Components;      // ascending slot order, at most 3
    std::int64_t totalBudjetUsed = 0;       // what the run costs
    int _presentation = 0;
    int _componentsNumber = 0;              // records with a run (every line but "OS")
    bool _changed = false;                  // the typed handler is rewriting a field
    std::array<std::int64_t, 3> _inputExpenses{};
    bool _initialized = false;

    // ---- the reveals -------------------------------------------------------------------------------
    int _rateID = 0;
    float _ratingSpeedMult = 1;
    std::array<int, 3> _benchmarkPoints{};
    std::array<BenchmarksController::BenchmarkProduct, 3> _benchmarkProducts{};
    bool _skipBenchmarks = false;

    // Builds the three panels on a layer of the game screen, with this component on it.
    static CopiesPanel* Build(engine::GameObject* root);
    // Screenshots: a release of two products shown at a step ("production", "production-typed", "review",
    // "benchmarks").
    void StageSample(const std::string& step);

    CopiesPanel() = default;
    ~CopiesPanel() override;
    void Awake() override;
    void OnDestroy() override;

    // The release screen's publish: sets the panel up once per release.
    void Initialize(std::vector<int> slots, int presentation);
    void SliderValueChanged();
    // A slider moved (0 to 100, whole numbers) or a copies field edited: what the controls report.
    void SetSliderValue(int row, float value);
    void SetFieldText(int row, const std::string& text);
    float SliderValue(int row) const { return _sliderValues.at(static_cast<size_t>(row)); }
    const std::string& FieldText(int row) const { return _fieldTexts.at(static_cast<size_t>(row)); }
    void InputFieldValueChanged(int row);
    void ClickInputFieldsButton();
    void ClickSlidersButton();
    // Pays the run (a refusal changes nothing), records it from the last product to the first and starts
    // the rating reveal.
    void ConfirmCopies();

    // Green above 5, red below, yellow at 5; not clamped.
    static engine::Color GetRatingColor(float rating, float alpha);

    engine::Routine AnimateRating(bool restart);
    void SkipRating();
    void CloseRating();
    void ShowBenchmarks();
    engine::Routine BenchmarksAnimation();
    void SkipBenchmarks();
    // Completes the release: market records, popularity, the sale, price categories, highest price, the
    // day of the release; then the pause, the save hold and the release flag are given back. Once.
    void CloseBenchmarks();

    // The completion's pieces: the line's best levels merged with a product's (the common length
    // element-wise, then the product's own levels), a phone's or tablet's camera rate, the price the
    // line's highest price may take.
    static std::vector<int> MergeMaxValues(std::vector<int> best, const std::vector<int>& values);
    static int CameraTechRate(const std::string& key, int officeID, int id);
    static int CappedPrice(int price, int productionCost, float averageExtraCharge);
    // The ten stars at a rating of `f` (whole stars full, the next one its fraction) and the rating as the
    // final label writes it (7 for 7.0).
    static std::array<float, 10> StarsFor(float f);
    static std::string PlainRating(float value);
    // The benchmark bar's end for a score against the line's best.
    static float BenchmarkTarget(int officeID, int score);

    // What the reveal shows (also without views).
    float StarFill(int star) const;
    const std::string& TotalLabel() const { return _totalText; }
    bool RevealDone() const { return _revealDone; }
    int Rank(int record) const { return _ranks.at(static_cast<size_t>(record)); }
    float BenchmarkFill(int record) const { return _benchmarkFills.at(static_cast<size_t>(record)); }

    // A typed text read as copies: its digits only; no digit gives nothing, too many digits the cap.
    static bool ReadTyped(const std::string& text, std::int64_t& value);

    // ---- the views (set by the builder; absent in bare tests) -------------------------------------
    struct Row {
        engine::Ref<engine::GameObject> sliderObject, barObject, fieldObject;
        engine::Ref<engine::Slider> slider;
        engine::Ref<engine::Text> sliderTitle, money, percent, fieldTitle;
        engine::Ref<engine::Image> bar, sliderIcon, fieldIcon;
        engine::Ref<engine::InputField> field;
    };
    engine::Ref<engine::CanvasGroup> copiesPanel, slidersView, fieldsView;
    std::array<Row, 4> rows;  // three products and the remaining money
    engine::Ref<engine::GameObject> inputFieldsButton;

    struct Reviewer {
        engine::Ref<engine::Image> background;
        engine::Ref<engine::Text> nickname, review, score;
    };
    engine::Ref<engine::CanvasGroup> ratingPanel, totalRatingGroup;
    engine::Ref<engine::Text> ratingTitle, totalRatingText, debugText;
    std::array<Reviewer, 4> reviewers;
    std::array<engine::Ref<engine::Image>, 10> stars;
    engine::Ref<engine::GameObject> closeRating, ratingAnalysis, debugButton;

    struct BenchmarkRow {
        engine::Ref<engine::GameObject> object;
        engine::Ref<engine::Text> title, score, rank;
        engine::Ref<engine::Image> bar;
    };
    engine::Ref<engine::CanvasGroup> benchmarksPanel;
    std::array<BenchmarkRow, 3> benchmarkRows;

private:
    void RewriteField(int row, const std::string& text);
    void SetStar(int star, float fill);
    void SetTotalLabel(const std::string& text);
    std::array<float, 10> _starFills{};
    std::string _totalText;
    bool _revealDone = false;
    std::array<int, 3> _ranks{};
    std::array<float, 3> _benchmarkFills{};
    std::array<float, 3> _sliderValues{50, 50, 50};
    std::array<std::string, 3> _fieldTexts;
    void StartRatingReveal();
    engine::Routine SampleToBenchmarks();
    void LayoutRow(int row, int percent, std::int64_t money);
    void LayoutRemaining(int remaining);
    std::int64_t Balance() const;
    engine::RoutineHandle _ratingRoutine;
};
