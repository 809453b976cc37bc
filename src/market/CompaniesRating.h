#pragma once
// The company ranking (slot 7): the player's company and the twelve rivals ranked by company value,
// revenue of the kept months, monthly revenue or fans; a company's card with its figures and products;
// the buy-out of a rival; and every third month the quarterly report of the bought rivals' earnings.
//
// The report's figures stay in the save until the player collects them, so a game left with the report
// open finds it again at its next start.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/HookToken.h"
#include "engine/Object.h"
#include "shell/App.h"

namespace engine {
class Button;
class CanvasGroup;
class GameObject;
class Graphic;
class Image;
class Slider;
class Sprite;
class Text;
}  // namespace engine
class CompanyRow;
class CompanyComponentButton;

class CompaniesRating : public shell::App {
public:
    static constexpr int AppSlot = 7;
    static constexpr int Views = 4;
    static constexpr int TalksBlockDays = 14;
    // The offer slider: multiples of the company value.
    static constexpr float OfferMin = 0.5f, OfferMax = 1.7f, OfferStep = 0.05f;

    static inline CompaniesRating* Instance = nullptr;
    // The catalogue on one of the player's products (installed by the assembly).
    static inline std::function<void(int office, int id)> OpenPlayerProduct;

    static CompaniesRating* BuildApp(engine::GameObject* holder, engine::GameObject* body);
    // Screenshots: the rivals' figures, two bought rivals and their quarter (MarketSample.cpp).
    static void FillSample();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void Open() override;
    void Close() override {}
    void OpenInfo() override;

    void UpdateCompanies();
    void SelectSection(int section);
    void SelectSection(int section, float) { SelectSection(section); }
    void OpenCompanyInfo(int id);
    void ClickBuyCompany();
    void BuySliderChanged();
    void ConfirmBuyOffer();
    void OpenCompanyComponents();
    void CloseCompanyInfo();
    void CloseBuyPanel();
    void CloseCompanyComponents();

    // The quarterly report.
    void MonthlyUpdate();
    void CollectQuarterlyRevenue();
    bool ReportOpen() const { return _reportOpen; }

    // The offer for a slider value s: s times the company value in single precision, truncated.
    static std::int64_t Offer(float s, std::int64_t price);
    // The shown chance: the whole part of s x 100 - 65.
    static int Chance(float s);
    static bool TalksOpen(int company);

    // What a test reads back.
    int SelectedSection() const { return _selSection; }
    int SelectedCompany() const { return _selCompany; }
    std::int64_t Price() const { return _price; }
    const std::array<engine::Ref<CompanyRow>, 13>& Rows() const { return _companyRows; }
    int PlayerPlace() const;
    std::int64_t TotalRevenue() const { return _totalRevenue; }
    std::int64_t TotalRP() const { return _totalRP; }
    float SliderValue() const;
    void SetSliderValue(float s);
    size_t ListedComponents() const { return _companyComponentRows.size(); }

    // ---- views (made by BuildApp) ----
    engine::Ref<engine::GameObject> rowsParent;
    engine::Ref<engine::CanvasGroup> listGroup;
    std::array<engine::Ref<engine::Graphic>, Views> sectionButtons;
    std::function<CompanyRow*(engine::GameObject* parent)> rowTemplate;
    // The card.
    engine::Ref<engine::CanvasGroup> companyInfoPanel;
    engine::Ref<engine::Image> cardIcon;
    engine::Ref<engine::Text> cardTitle, cardLocation;
    std::array<engine::Ref<engine::Text>, 4> cardLines;
    engine::Ref<engine::GameObject> buyButton, boughtMark;
    // The offer.
    engine::Ref<engine::CanvasGroup> buyPanel;
    engine::Ref<engine::Image> buyIcon;
    engine::Ref<engine::Text> buyTitle, buyLocation, buyValue, profitText, chanceText, resultText;
    engine::Ref<engine::CanvasGroup> talksGroup;
    engine::Ref<engine::Slider> buySlider;
    engine::Ref<engine::Button> confirmButton;
    engine::Ref<engine::Text> confirmText;
    engine::Ref<engine::CanvasGroup> resultBg;
    engine::Ref<engine::Image> acceptedIcon, deniedIcon;
    // The product list.
    engine::Ref<engine::CanvasGroup> componentsPanel;
    engine::Ref<engine::GameObject> componentsParent;
    std::function<CompanyComponentButton*(engine::GameObject* parent)> componentTemplate;
    // The report.
    engine::Ref<engine::CanvasGroup> reportPanel;
    engine::Ref<engine::Text> reportTitle;
    engine::Ref<engine::GameObject> reportRowsParent, reportTotalRow;
    engine::Ref<engine::Text> reportTotalText;
    std::function<std::pair<engine::Text*, engine::Text*>(engine::GameObject* parent)> reportRowTemplate;

    struct QuarterlyReportCompany {
        engine::Ref<engine::Text> title, revenueText;
    };

private:
    void WriteCard(int company);
    void ShowReport(const std::string& title, const std::vector<int>& companies, const std::vector<std::int64_t>& money,
                    const std::vector<std::int64_t>& points);
    void OpenPanel(engine::CanvasGroup* panel);
    void ClosePanel(engine::CanvasGroup* panel);

    std::array<engine::Ref<CompanyRow>, 13> _companyRows;
    int _amount = 12;
    int _selSection = 0;
    int _selCompany = -1;
    std::int64_t _price = 0;
    std::vector<engine::Ref<engine::GameObject>> _companyComponentRows;
    std::int64_t _totalRevenue = 0;
    std::int64_t _totalRP = 0;
    std::vector<QuarterlyReportCompany> _reportCompanyRows;
    bool _reportOpen = false;
    bool _offerMade = false;
    HookToken _monthlyHook;
};
