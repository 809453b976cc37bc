#include <cmath>

#include "RivalsFixture.h"

// Installation on a market of rival processors and systems; the player's products join where they serve.
class InstallTest : public RivalsFixture {
protected:
    void SetUp() override {
        RivalsFixture::SetUp();
        Data::SetInt("CpuMaxTechRate", 100);
        Data::SetInt("OSMaxTechRate", 100);
        Data::SetIntArray("CpuCompanies", {0, 9, 10});
        Data::SetIntArray("OSCompanies", {0, 2});
    }
    News::ComponentData Install(int office, float factor, int maker, int target, int frames = 50) {
        EXPECT_TRUE(Run(news->InstallComponent(office, factor, maker, target), frames));
        return news->_componentData;
    }
};

TEST_F(InstallTest, WhoGetsWhichProcessor) {
    OnSale(2, 0, Record(100, 40, 100, 9));   // Appel's own chips
    OnSale(2, 9, Record(100, 40, 80, 6));
    OnSale(2, 10, Record(100, 40, 100, 5));
    // A maker with processors of its own takes its best one and never asks the player.
    PlayerProduct(2, 0, 50, 40, 100, 9);
    auto own = Install(2, 1.0f, 0, 0);
    EXPECT_EQ(own.company, 0);
    EXPECT_FLOAT_EQ(partnership->_requestMult, 0.0f);
    EXPECT_FALSE(partnership->_showPartnership);
    // A maker without processors never gets companies 0..2's; the player's chip is asked for.
    Data::SetBool("CpuDevFinished0", false);
    auto other = Install(2, 1.0f, 4, 0);
    EXPECT_NE(other.company, 0);
    EXPECT_GE(other.mult, 0.75f);
    EXPECT_LE(other.mult, 1.0f);
}

TEST_F(InstallTest, SystemsFollowTheirTargetAndPrivateOnesStayWithTheirMaker) {
    const int priv = OnSale(3, 0, Record(0, 0, 90, 9, {0, 0}));
    OnSale(3, 2, Record(0, 0, 60, 6, {1, 1}));   // a tablet system
    EXPECT_EQ(Install(3, 0.5f, 4, 0).company, -1);  // nothing fits a phone of a maker without systems
    EXPECT_TRUE(Logged("No components: 3"));
    const auto own = Install(3, 0.5f, 0, 0);  // Appel installs its private system
    EXPECT_EQ(own.company, 0);
    EXPECT_EQ(own.id, priv);
    EXPECT_EQ(Install(3, 0.5f, 4, 1).company, 2);
}

TEST_F(InstallTest, ScoresStayFiniteWhenRatesOrTheMarketBestAreZero) {
    Data::SetInt("CpuMaxTechRate", 0);
    OnSale(2, 9, Record(100, 40, 0, 6));
    OnSale(2, 10, Record(100, 40, 50, 5));
    EXPECT_FALSE(std::isnan(News::InstallScore(6, 100, 0, 0, 1)));
    // Market best 1: the rate-0 chip scores 6 / 100 x (1 - 2) = -0.06, the other far below; no NaN decides.
    EXPECT_EQ(Install(2, 1.0f, 4, 0).company, 9);
}

TEST_F(InstallTest, WhichPlayerProductsAreOffered) {
    OnSale(2, 9, Record(1000, 900, 10, 1));  // a poor rival chip, so the player's wins
    struct Case { const char* what; std::function<void()> setUp; bool offered; };
    const Case cases[] = {
        {"released chip", [] { PlayerProduct(2, 0, 200, 100, 100, 8); }, true},
        {"unreleased", [] { PlayerProduct(2, 0, 200, 100, 100, 8); Data::SetBool("CpuDevFinished0", false); }, false},
        {"priced over three times its cost", [] { PlayerProduct(2, 0, 301, 100, 100, 8); }, false},
        {"score below zero", [] { PlayerProduct(2, 0, 200, 100, 1000, 8); }, false},
    };
    for (const Case& c : cases) {
        Data::DeleteKey("CpuAmount");
        partnership->_requestStatus = 0;
        c.setUp();
        auto handle = news->StartRoutine(news->InstallComponent(2, 1.0f, 4, 0));
        for (int i = 0; i < 5; ++i) engine::World::Instance().Step(0.02f);
        EXPECT_EQ(partnership->Waiting(), c.offered) << c.what;
        if (partnership->Waiting()) partnership->DenyRequest();
        for (int i = 0; i < 5 && handle.IsRunning(); ++i) engine::World::Instance().Step(0.02f);
        EXPECT_FALSE(handle.IsRunning()) << c.what;
        EXPECT_EQ(news->_componentData.company, 9) << c.what;  // refused or not offered: the rival's chip
    }
}

TEST_F(InstallTest, PlayerSystemsMustBeLicensedAndMadeForTheDevice) {
    OnSale(3, 2, Record(50, 10, 10, 1, {0, 2}));
    struct Case { int licence; bool tablets; int target; bool offered; };
    for (Case c : {Case{1, false, 0, true}, Case{0, false, 0, false}, Case{2, false, 1, false}, Case{2, true, 1, true}}) {
        PlayerProduct(3, 0, 0, 0, 100, 8);
        Data::SetInt("OSLicenseType0", c.licence);
        Data::SetBool("OSForTablets0", c.tablets);
        if (c.target == 1) Data::SetIntArray("Company2OSOnSale", {});
        auto handle = news->StartRoutine(news->InstallComponent(3, 1.0f, 4, c.target));
        for (int i = 0; i < 5; ++i) engine::World::Instance().Step(0.02f);
        EXPECT_EQ(partnership->Waiting(), c.offered) << c.licence << c.tablets << c.target;
        if (partnership->Waiting()) partnership->ConfirmRequest();
        for (int i = 0; i < 5 && handle.IsRunning(); ++i) engine::World::Instance().Step(0.02f);
        if (c.offered) {
            EXPECT_EQ(news->_componentData.company, -1);
            EXPECT_EQ(news->_componentData.id, 0);
        }
        Data::SetIntArray("Company2OSOnSale", {0});
    }
}

TEST_F(InstallTest, CopiesAndTheNewestTenProducts) {
    // Rating 7.9 with 100,000 copies made and no monthly history: 70,000 copies.
    PlayerProduct(2, 0, 100, 100, 100, 7.9f);
    Data::SetLong("CpuCopiesMade0", 100'000);
    auto handle = news->StartRoutine(news->InstallComponent(2, 1.0f, 4, 0));
    for (int i = 0; i < 3; ++i) engine::World::Instance().Step(0.02f);
    ASSERT_TRUE(partnership->Waiting());
    EXPECT_EQ(partnership->_requestCopies, 70'000);
    EXPECT_FLOAT_EQ(partnership->_wantedMult, 1.0f);  // no rival chip: the full price
    partnership->DenyRequest();
    for (int i = 0; i < 3; ++i) engine::World::Instance().Step(0.02f);
    EXPECT_FALSE(handle.IsRunning());

    // With 15 products only numbers 14 down to 5 are looked at: the best, number 2, is not.
    for (int i = 0; i < 15; ++i) PlayerProduct(2, i, 100, 100, i == 2 ? 100 : 1000, 8);
    handle = news->StartRoutine(news->InstallComponent(2, 1.0f, 4, 0));
    for (int i = 0; i < 3; ++i) engine::World::Instance().Step(0.02f);
    EXPECT_FALSE(partnership->Waiting());
}
