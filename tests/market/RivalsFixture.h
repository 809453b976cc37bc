#pragma once
// A store on the round-number component database with the news and partnership components on one
// object, the way the game screen holds them. Routines run through World steps.
#include <gtest/gtest.h>

#include "core/Data.h"
#include "core/TimeController.h"
#include "core/Variables.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "fixtures/market-db/MarketDb.h"
#include "market/FinanceController.h"
#include "market/News.h"
#include "market/PartnershipController.h"
#include "release/Rating.h"
#include "support/StepFrames.h"
#include "support/StoreFixture.h"

class RivalsFixture : public StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        Boot();
        market_db::Install();
        engine::World::Instance().Reset();
        for (size_t c = 0; c < 12; ++c) Data::COMPANY_NAMES[c] = std::string(Data::DEFAULT_COMPANY_NAMES[c]);
        Data::SetBool("StartRelease", true);  // no first release unless a test asks for it
        TimeController::Year = 2013;
        TimeController::Month = 5;
        TimeController::Day = 1;
        TimeController::TotalDays = 500;
        FinanceController::_randomInts.clear();
        FinanceController::_randomFloats.clear();
        Rating::_randomValues.clear();
        auto* object = engine::GameObject::Create("News");
        news = object->AddComponent<News>();
        partnership = object->AddComponent<PartnershipController>();
        StepFrames(1, 0.02f);
        news->FillContractPool();
    }
    void TearDown() override {
        engine::World::Instance().Reset();
        StoreFixture::TearDown();
    }

    // Runs a routine on the news object until it ends; false when it was still running after `frames`.
    bool Run(engine::Routine routine, int frames = 200, const std::function<void()>& eachFrame = {}) {
        auto handle = news->StartRoutine(std::move(routine));
        for (int i = 0; i < frames && handle.IsRunning(); ++i) {
            if (eachFrame) eachFrame();
            StepFrames(1, 0.02f);
        }
        return !handle.IsRunning();
    }

    static std::string K(int office) { return std::string(Variables::OfficeKeys[static_cast<size_t>(office)]); }
    static std::string C(int c, int office) { return "Company" + std::to_string(c) + K(office); }

    // A rival product on sale in a line, as a release stores it.
    static int OnSale(int office, int c, NewsComponent record) {
        const int number = Data::GetComponentsNumber(office, c);
        Data::SetNewComponent(office, c, number, std::move(record));
        Data::SetInt(C(c, office) + "Amount", number + 1);
        auto list = Data::GetIntArray(C(c, office) + "OnSale");
        list.insert(list.begin(), number);
        Data::SetIntArray(C(c, office) + "OnSale", list);
        return number;
    }
    static NewsComponent Record(int price, int cost, int rate, float rating, std::vector<int> add = {},
                                std::vector<int> values = {}) {
        NewsComponent r;
        r.name = "R" + std::to_string(price);
        r.price = price;
        r.productionCost = cost;
        r.technologyRate = rate;
        r.rating = rating;
        r.addValuesArr.value = std::move(add);
        r.valuesArr.value = std::move(values);
        return r;
    }
    // A released product of the player's line.
    static void PlayerProduct(int office, int id, int price, int cost, int rate, float rating) {
        const std::string k = K(office), i = std::to_string(id);
        Data::SetInt(k + "Amount", std::max(Data::GetInt(k + "Amount", 0), id + 1));
        Data::SetBool(k + "DevFinished" + i, true);
        Data::SetInt(k + "Price" + i, price);
        Data::SetInt(k + "ProductionCost" + i, cost);
        Data::SetInt(k + "TechnologyRate" + i, rate);
        Data::SetFloat(k + "Rating" + i, rating);
        Data::SetString(k + "Name" + i, "Mine " + i);
    }

    News* news = nullptr;
    PartnershipController* partnership = nullptr;
};
