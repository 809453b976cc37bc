#pragma once
// The store's private state, shared by the Data*.cpp files only.
#include <array>
#include <deque>
#include <string>
#include <vector>

#include "core/Data.h"

namespace data_detail {

using ProductList = std::deque<NewsComponent>;  // a deque: appends never move the records callers hold
using ProductTable = std::array<std::array<ProductList, Data::Companies>, Data::LineSlots>;

// A released product's text as the last save wrote it, with the record it was written from: a long
// game's thousands of rival records mostly never change again, so a save copies their texts.
struct KeptText {
    NewsComponent record;
    std::string text;
};
using KeptTexts = std::array<std::array<std::vector<KeptText>, Data::Companies>, Data::LineSlots>;

struct State {
    Data::SaveObject save;
    bool saveLoaded = false;
    Data::SettingsObject settings;
    int saveId = 0;
    int saveHolds = 0;  // holders of the save lock (day tick, release, first release, ...)
    int holdEpoch = 0;  // bumped by a reset, so a hold taken before it is never given back after
    ProductTable news;
    KeptTexts newsTexts;  // the save text's pieces of `news`
    std::array<std::vector<Data::Characteristic>, 4> chars;
    float timeSpent = 0.0f;
    int sessionMinutes = 0;
    std::vector<Data::StoreNotice> notices;
    bool saveFailureNoticed = false;  // one notice per run of failed saves
};

State& S();

// The save record's text, with the staff and the released-products table taken from the live lists.
std::string SaveText(const Data::SaveObject& save, const ProductTable& table);
// The same text, re-serialising only the products that changed since `kept` was filled (and filling it).
std::string SaveText(const Data::SaveObject& save, const ProductTable& table, KeptTexts& kept);
ProductTable TableFromRecord(Data::NewsComponentsArray3D&& record);
// Tells the logo-loaded subscriber (if any) that the current logo is a freshly read picture.
void LogoLoaded();

// What opening the preference store found (a damaged file recovered, a file held by another program),
// as notices for the player.
void ReportStoreOpening();
// Start-up steps of the slots (DataSlots.cpp).
bool LoadSettingsEntry();  // false when "settings" was absent or set aside
// `atStart`: a start counts every stored game again; a cloud adoption keeps the cloud's count.
void ReconcileSlots(bool settingsRead, bool atStart);
void WriteSlotSummary();
void ReadCompanyNames();
void LoadLogo();  // the current slot's logo, built-in or its picture file

}  // namespace data_detail
