#pragma once
#include <array>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <deque>
#include <optional>

#include "engine/Component.h"
#include "engine/GameObject.h"

namespace engine {
class CanvasGroup;
class GameObject;
class Image;
class Text;
}  // namespace engine
class RatingAnalysisRow;
#include "market/News.h"
#include "release/RatingAnalysis.h"

// The rating component: rates the player's products at release and the rivals' products as they
// are generated, writes the four reviews, keeps the review phrase table and signs the reviews with
// nicknames. Its state is class-level: one copy for the whole run.
class Rating : public engine::Singleton<Rating> {
public:
    // What rating a product of the player gives back to the release.
    struct RatingResult {
        float rating = 1;                       // 1..10, one decimal
        std::array<float, 4> ratings{};         // the four reviewers' scores, one decimal each
        std::array<std::string, 4> reviews;     // their texts
        std::string debug;                      // only with setting "debug" on
    };
    // A picked review phrase: its text (with its leading space) and id; no text and id -1 when none.
    struct Phrase {
        std::optional<std::string> text;
        int id = -1;
    };

    Rating() = default;
    ~Rating() override;
    // The screen's wake: the rival pool is drawn afresh. Its start: the review phrases of the language.
    void Awake() override;
    void Start() override;

    // ---- the rating model -----------------------------------------------------------------------
    static RatingResult GetRating(int officeID, int id);
    static float GetCompetitorRating(int officeID, const News::Component& record, int companyID);
    static void FillRandomValues();  // exactly 100 values in [-1, 1]

    // ---- the keynote's texts ----------------------------------------------------------------------
    // Two highlight texts and six overview rows (title, value); row 5 holds the price or the licence.
    struct PresentationHighlights {
        std::array<std::string, 2> highlights;
        std::array<std::string, 6> titles;
        std::array<std::string, 6> texts;
    };
    static constexpr const char* HighlightColor = "#40CAFF";
    // Reads the product's and the market's records; writes nothing.
    static PresentationHighlights GetPresentationHighlights(int officeID, int id);

    // ---- reviews --------------------------------------------------------------------------------
    static std::array<std::string, 4> GetRatingReviews(int officeID, int id, const std::string& key, int technologyRate,
                                                      float upgradesProgress, const std::array<float, 4>& ratings,
                                                      std::vector<int>& badChars);
    static Phrase GetPhrase(int officeID, int id, const std::string& key, float upgradesProgress, float rating,
                            std::vector<int>& badChars, const std::vector<int>& addedPhrases,
                            std::vector<int>& bestTechs, std::vector<int>& charsAdded, const std::vector<int>& values,
                            const std::vector<int>& maxValues, int upgrades, int priceCategory);

    // ---- class-level state read by the reveal and the reviews -----------------------------------
    static inline std::deque<float> _randomValues;
    static inline RatingAnalysis _ratingAnalysis;
    static inline int _curOfficeID = 0;
    static inline int _curID = 0;
    static inline bool _privateOS = false;
    static inline std::array<float, 2> _componentRatings{};
    static inline std::array<std::string, 2> _componentNames;
    static inline bool _componentsKnown = false;  // the two arrays above describe the device last rated
    static inline std::array<std::vector<int>, 4> cameraValues;
    static inline bool hasDefaultZoom = false;
    static inline bool hasZoomIn = false;
    static inline bool hasZoomOut = false;
    static inline float cameraPerformance = 1;
    static inline std::vector<std::pair<int, int>> _phraseUsedComponents;
    static inline std::vector<std::string> _phraseUsedVariants;  // phrase texts the product's reviews used so far
    static inline std::array<bool, 2> _phraseLaptopComponentsUsed{};

    // ---- the analysis panel (built by RatingAnalysisPanel::Build) --------------------------------
    engine::CanvasGroup* ratingAnalysisPanel = nullptr;
    engine::Text* ratingAnalysisTitle = nullptr;
    engine::Text* analysisRatingText = nullptr;
    engine::Image* analysisRatingProgressBar = nullptr;
    engine::GameObject* analysisRowsParent = nullptr;
    std::function<RatingAnalysisRow*(engine::GameObject* parent, int index)> analysisRowTemplate;
    std::vector<RatingAnalysisRow*> analysisRows;  // made as needed, reused, never destroyed
    engine::CanvasGroup* analysisInfoPanel = nullptr;
    engine::Text* analysisInfoText = nullptr;

    // The stored analysis of a product of the player (name, price and rating from the store).
    void ShowRatingAnalysis(int officeID, int id);
    void ShowRatingAnalysis(const std::string& title, float totalRating, const RatingAnalysis& analysis);
    void ShowRatingAnalysis(const std::string& name, int price, float totalRating, const RatingAnalysis& analysis);
    // The rating reveal's button: the product rated last.
    void ClickRatingAnalysis();
    void ShowRatingAnalysisInfo(const std::string& textKey);
    void CloseRatingAnalysis();
    void CloseRatingAnalysisInfo();

    // ---- review phrases -------------------------------------------------------------------
    // Loads "Reviews/lang-<language>". A missing or broken resource leaves an empty table, so
    // every lookup returns its key. Returns false when the resource could not be read in full.
    static bool LoadPhrases(int language);
    // Builds the table from resource text (the loader's work, without the file).
    static bool LoadPhrasesFromText(std::string_view text);
    static std::string GetString(std::string_view key);
    // As GetString, but a drawn variant that is in `avoid` gives way to the next one (in file order) that is not.
    static std::string GetFreshString(std::string_view key, const std::vector<std::string>& avoid);
    static std::string GetCapString(std::string_view key);
    static bool HasPhrase(std::string_view key);
    static const std::vector<std::string>* PhraseVariants(std::string_view key);
    // Test-formats every variant with four arguments; returns the number of variants that failed.
    static int CheckPhrases();
    static int CountOccurrences(const std::vector<int>& list, int valueToFind);
    static bool checkStringsOnStart;

    // ---- nicknames ------------------------------------------------------------------------
    static const std::array<const char*, 18> NicknameFirst;
    static const std::array<const char*, 19> NicknameSecond;
    static std::string GenerateNickname();

    // ---- rating analysis text -------------------------------------------------------------
    static std::string RatingAnalysisToString(const RatingAnalysis& analysis);
    static RatingAnalysis ParseRatingAnalysis(std::string_view text);
    // A number as the analysis text writes it: up to seven significant digits, "." as the mark.
    static std::string FormatNumber(float value);
    // The panel row of one contribution (value rounded to two decimals first).
    static AnalysisRowView DescribeAnalysisRow(float value, float maximum, float minimum);
    // The analysis panel's title: name + " | " + price + "$".
    static std::string AnalysisTitle(std::string_view name, int price);

private:
    static std::map<std::string, std::vector<std::string>, std::less<>> _langStrings;
};

// Lower-cases an ASCII word (the nickname words are plain ASCII).
std::string LowerAscii(std::string text);

