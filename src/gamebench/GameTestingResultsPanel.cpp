/*
 * Shows a device's benchmark results as a scrolling column, or one of two notes in its place.
 * Build lays out the list and both notes under one root; UpdateResultsPanel then looks up the
 * results for the given ids and leaves exactly one of the three switched on. Rows are made on
 * demand and reused between calls, so surplus ones are switched off and not destroyed.
 */
#include "gamebench/GameTestingResultsPanel.h"

#include <string>

#include "core/LanguageController.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RoundedImage.h"
#include "engine/RectMask2D.h"
#include "engine/ScrollRect.h"
#include "engine/Text.h"
#include "gamebench/GameTesting.h"
#include "gamebench/GameTestingResult.h"
#include "gamebench/GameTestingUtility.h"
#include "ui/Builders.h"
#include "ui/Style.h"

GameTestingResultsPanel* GameTestingResultsPanel::Build(engine::GameObject* parent) {
    auto* root = ui::Placed(parent, "ResultsPanel", {1, 0.5f}, {-250, -30}, {420, 700});
    ui::Rounded(root, engine::Color{1, 1, 1, 0.05f}, 30)->SetRaycastTarget(false);
    auto* panel = root->AddComponent<GameTestingResultsPanel>();
    ui::Label(root, {.name = "Heading", .key = "game_benchmark_device_results", .anchor = {0.5f, 1}, .position = {0, -40},
                     .size = {380, 44}, .fontSize = ui::type::Heading, .bold = true, .fit = true});
    auto* view = ui::Placed(root, "List", {0.5f, 0}, {0, 310}, {400, 600});
    view->AddComponent<engine::RectMask2D>();
    auto* scroll = view->AddComponent<engine::ScrollRect>();
    scroll->SetHorizontal(false);
    scroll->SetMovementType(engine::ScrollRect::MovementType::Clamped);
    scroll->SetScrollSensitivity(60);
    auto* content = ui::Placed(view, "Content", {0.5f, 1}, {0, 0}, {400, 100});
    content->Transform().SetPivot({0.5f, 1});
    scroll->SetContent(&content->Transform());
    scroll->SetViewport(&view->Transform());
    panel->list = view;
    panel->content = content;
    panel->noResults = ui::Label(root, {.name = "NoResults", .key = "game_benchmark_no_results", .position = {0, -20}, .size = {360, 120},
                                        .fontSize = ui::type::Body, .color = ui::palette::TextDim, .wrap = true})->Owner();
    panel->noInternetNote = ui::Label(root, {.name = "NoInternetNote", .key = "game_benchmark_results_offline", .position = {0, -20},
                                             .size = {360, 120}, .fontSize = ui::type::Body, .color = ui::palette::TextDim, .wrap = true})->Owner();
    view->SetActive(false);
    panel->noInternetNote->SetActive(false);
    return panel;
}

void GameTestingResultsPanel::Awake() { Instance = this; }
void GameTestingResultsPanel::OnDestroy() {
    // The check keeps an old panel from clearing Instance after a newer one has taken it over.
    if (Instance == this) Instance = nullptr;
}

// Counts rows by their own active flag, so rows left on under a hidden list still count.
int GameTestingResultsPanel::ShownRows() const {
    int shown = 0;
    for (const auto& row : results)
        if (row && row->Owner()->ActiveSelf()) ++shown;
    return shown;
}

void GameTestingResultsPanel::UpdateResultsPanel(int officeId, int company, int id) {
    auto data = GameTestingUtility::GetGameTestResults(officeId, company, id);
    // Entries of games outside the list are skipped.
    std::vector<GameTestingUtility::GameTestResult> entries;
    // Null data ends in the same empty list as a device without usable results, and both lead to
    // the no-results note.
    if (data)
        for (const auto& entry : data->results)
            if (entry.gameId >= 0 && entry.gameId < static_cast<int>(GameTesting::Games.size())) entries.push_back(entry);
    if (entries.empty()) {
        list->SetActive(false);
        noInternetNote->SetActive(false);
        noResults->SetActive(true);
        return;
    }
    // Without logos the offline note stands in for the list. LoadLogos is requested here, but this
    // call does not go on to show the rows, so the panel has to be updated again once the logos
    // are in.
    if (!GameTesting::LogosLoaded) {
        if (auto* screen = GameTesting::Instance) screen->LoadLogos();
        list->SetActive(false);
        noResults->SetActive(false);
        noInternetNote->SetActive(true);
        return;
    }
    noResults->SetActive(false);
    noInternetNote->SetActive(false);
    list->SetActive(true);
    for (size_t i = 0; i < entries.size(); ++i) {
        // Rows are added in order, so the row at i was placed for index i and refilling it needs
        // no move.
        if (i >= results.size()) results.emplace_back(GameTestingResult::Build(content.Get(), static_cast<int>(i)));
        auto* row = results[i].Get();
        row->Owner()->SetActive(true);
        const auto& e = entries[i];
        row->Initialize(e.gameId, e.graphicsLevel, e.resolution, e.fps);
    }
    // When five results are followed by two, rows 2 to 4 are switched off here.
    for (size_t i = entries.size(); i < results.size(); ++i)
        if (results[i]) results[i]->Owner()->SetActive(false);
    // Three rows give 20 + 3 * 96 = 308; from seven rows, at 692, the content is taller than the
    // 600-unit view and scrolls.
    content->Transform().SetSizeDelta({400, 20.0f + 96.0f * static_cast<float>(entries.size())});
}
