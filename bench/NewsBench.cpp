#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/Data.h"
#include "core/NewsComponent.h"
#include "core/Variables.h"
#include "engine/CanvasRenderer.h"
#include "engine/FileSystem.h"
#include "engine/GameObject.h"
#include "engine/ScrollRect.h"
#include "engine/Screens.h"
#include "engine/SdlRenderer.h"
#include "engine/World.h"
#include "game/ShellGame.h"
#include "market/News.h"
#include "market/NewsScrollView.h"
#include "platform/NetworkDate.h"
#include "shell/DesktopScreen.h"
#include "shell/UIController.h"
#include "SampleDesktop.h"

using namespace engine;

namespace {

constexpr int Items = 1200;

// The sample desktop after a 50-year game's news: 1,200 rival presentations of one to three products
// (about 2,400 records), on the software renderer at 1600 x 900.
struct NewsGame : bench::SampleDesktop {
    NewsGame()
        : SampleDesktop("pf-news-bench", [] {
              Data::SetBool("StartRelease", true);
              for (int n = 0; n < Items; ++n) {
                  const int office = n % 4, company = n % 12;
                  const std::string key(Variables::OfficeKeys[static_cast<size_t>(office)]);
                  std::vector<std::string> entries;
                  for (int p = 0; p < 1 + n % 3; ++p) {
                      NewsComponent record;
                      const int number = Data::GetComponentsNumber(office, company);
                      record.name = "Product " + std::to_string(n) + "." + std::to_string(p);
                      record.price = 100 + n % 900;
                      record.rating = 5.0f + static_cast<float>(n % 50) / 10.0f;
                      record.popularity = n % 100;
                      record.technologyRate = 200 + n;
                      record.valuesArr.value = std::vector<int>(Variables::ComponentKeys(office).size(), 1 + n % 3);
                      record.releaseDate = "01.01." + std::to_string(2012 + n / 24);
                      Data::SetNewComponent(office, company, number, record);
                      entries.push_back(key + ";" + std::to_string(number));
                  }
                  const std::string sid = std::to_string(Data::AddInt("NewId", 1, 0) - 1);
                  Data::SetInt("NewType" + sid, 0);
                  Data::SetInt("NewOffice" + sid, office);
                  Data::SetString("NewDate" + sid, "01.01." + std::to_string(2012 + n / 24));
                  Data::SetInt("NewCompany" + sid, company);
                  Data::SetStringArray("NewComponents" + sid, entries);
              }
          }) {}
    NewsScrollView* Feed() { return News::Instance() ? News::Instance()->newsScrollView.Get() : nullptr; }
};

// Opening the news app on 1,200 items and drawing its first frame, then closing it (not timed).
void BM_NewsOpen(benchmark::State& state) {
    NewsGame game;
    auto* ui = shell::UIController::Instance;
    for (auto _ : state) {
        ui->OpenMarketApp(News::AppSlot);
        benchmark::DoNotOptimize(game.Frame());
        state.PauseTiming();
        ui->CloseApp();
        for (int i = 0; i < 40; ++i) game.Frame();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_NewsOpen)->Unit(benchmark::kMillisecond);

// A reach of the feed's bottom: the next two or three rows are built and the frame is drawn. The rows
// built so far are counted, so the memory is seen growing with them only.
void BM_NewsScrollToBottom(benchmark::State& state) {
    NewsGame game;
    shell::UIController::Instance->OpenMarketApp(News::AppSlot);
    for (int i = 0; i < 60; ++i) game.Frame();
    NewsScrollView* feed = game.Feed();
    if (!feed || !feed->_scrollRect) {
        state.SkipWithError("no news feed");
        return;
    }
    for (auto _ : state) {
        if (feed->generatedNewID >= Items) {
            state.SkipWithError("every row built before the end of the run");
            break;
        }
        feed->_scrollRect->SetVerticalNormalizedPosition(0.0f);
        benchmark::DoNotOptimize(game.Frame());
    }
    state.counters["rows built"] = feed->generatedNewID;
}
BENCHMARK(BM_NewsScrollToBottom)->Unit(benchmark::kMillisecond)->Iterations(200);

// A page turn of a rival item's product preview (an item of three phones), drawn.
void BM_NewsPreviewPageTurn(benchmark::State& state) {
    NewsGame game;
    auto* news = News::Instance();
    int item = -1;
    for (int n = Items - 1; n >= 0 && item < 0; --n)
        if (n % 4 == 0 && n % 3 == 2) item = n;
    if (!news || item < 0) {
        state.SkipWithError("no news app");
        return;
    }
    news->OpenNewFromMenu(item);
    for (int i = 0; i < 60; ++i) game.Frame();
    news->OpenComponentPreview(0);
    for (int i = 0; i < 30; ++i) game.Frame();
    int delta = 1;
    for (auto _ : state) {
        news->SwitchPreviewPage(delta);
        delta = news->OpenedPreview() == 2 ? -1 : news->OpenedPreview() == 0 ? 1 : delta;
        benchmark::DoNotOptimize(game.Frame());
    }
}
BENCHMARK(BM_NewsPreviewPageTurn)->Unit(benchmark::kMillisecond);

}  // namespace
