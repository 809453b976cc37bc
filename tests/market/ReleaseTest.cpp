/*
 * Releases rival products through News::ReleaseComponent and checks what lands in the Data store:
 * the product record, the on-sale list, the best technology rates and the price-to-technology
 * ratios. A release is a routine that Run steps frame by frame, so its results are read only after
 * Run has returned true. The company's level row must be stored under its Values key before the
 * release, because the product is built from it. The device tests first put a processor and a
 * system on sale, since a phone installs both.
 */
#include <cmath>

#include "RivalsFixture.h"
#include "design/Creation.h"

namespace {

// The processor row of the round database: four levels everywhere.
std::vector<int> CpuLevels(int level) { return std::vector<int>(Variables::ComponentKeys(2).size(), level); }

}  // namespace

class ReleaseTest : public RivalsFixture {
protected:
    // Counts the upgrade messages in the log. With position 0, rfind can match only at the very
    // start of a line, so a line that merely contains the text is not counted.
    int UpgradeLines() const {
        return static_cast<int>(std::count_if(LogLines().begin(), LogLines().end(), [](const std::string& l) {
            return l.rfind("Company technologies upgraded: ", 0) == 0;
        }));
    }
};

TEST(ReleaseDecoding, PerformanceMultipliersAndCameraModules) {
    struct Case { float multiplier; int type; float factor; };
    // A whole number closes the type below it: 1.0 is type 0 at full factor and 2.0 is type 1,
    // while 1.95 is type 1 with its fraction 0.95 as the factor. A multiplier of 0 has no type
    // (-1) and leaves the performance unscaled.
    for (Case c : {Case{0.9f, 0, 0.9f}, Case{1.0f, 0, 1.0f}, Case{1.95f, 1, 0.95f}, Case{2.0f, 1, 1.0f},
                   Case{2.9f, 2, 0.9f}, Case{1.9f, 1, 0.9f}, Case{0.0f, -1, 1.0f}}) {
        EXPECT_EQ(News::SmartphoneType(c.multiplier), c.type) << c.multiplier;
        EXPECT_NEAR(News::PerformanceFactor(c.multiplier), c.factor, 1e-5f) << c.multiplier;
    }
    // With 0 as the first argument there is a single module that keeps 7 and 5 and has zoom 0.
    // With 3, below, there are four modules.
    EXPECT_EQ(News::CameraModules(0, 7, 5, 28), (std::vector<std::vector<int>>{{7, 5, 0}}));
    struct Zooms { int z; std::vector<int> zooms; };
    for (const Zooms& c : {Zooms{28, {0, 28, 27, 13}}, Zooms{9, {0, 18, 9, 3}}}) {
        const auto modules = News::CameraModules(3, 8, 6, c.z);
        ASSERT_EQ(modules.size(), 4u);
        for (size_t i = 0; i < 4; ++i) EXPECT_EQ(modules[i][2], c.zooms[i]) << c.z << " module " << i;
        EXPECT_EQ(modules[1][0], 4);  // half resolution and aperture on the second module
        EXPECT_EQ(modules[1][1], 3);
    }
}

TEST_F(ReleaseTest, ProcessorRowsScaleTheirLevelsAndMoveTheRivalsLists) {
    Data::SetIntArray(C(9, 2) + "Values", CpuLevels(3));
    const ComponentRelease low(2, 9, "Dimensity", 10, 0.5f, 1);
    ASSERT_TRUE(Run(news->ReleaseComponent(low, "10.05.2013", 1.0f, 1.0f)));
    const NewsComponent& record = Data::GetNewComponent(2, 9, 0);
    EXPECT_EQ(record.name, "MediaRek Dimensity 100");
    // 3 x 0.5 = 1.5 is cut to 1, here and for the ray-tracing units at index 21.
    EXPECT_EQ(record.valuesArr.value[0], 1);   // cores scaled by 0.5
    EXPECT_EQ(record.valuesArr.value[3], 3);   // frequencies are not
    EXPECT_EQ(record.valuesArr.value[21], 1);  // ray tracing kept while supported
    EXPECT_EQ(record.releaseDay, TimeController::GetTotalDays(10, 5, 2013));
    EXPECT_TRUE(record.componentCompanies.value.empty());
    EXPECT_TRUE(record.cameraValues.value.empty());
    EXPECT_TRUE(record.addValuesArr.value.empty());
    EXPECT_EQ(Data::GetInt(C(9, 2) + "Amount"), 1);
    EXPECT_EQ(Data::GetInt("Company9ReleasesNumberCpuDimensity"), 1);
    // The company's best rate is that of the full level 3 row, not of the scaled-down product just
    // released.
    EXPECT_EQ(Data::GetInt(C(9, 2) + "MaxTechRate"), Creation::GetParametrs(CpuLevels(3), 2, 1).second);
    EXPECT_GE(Data::GetInt("CpuMaxTechRate"), record.technologyRate);

    // Without ray-tracing support there are no ray-tracing units; nine products leave the eight newest on sale.
    auto levels = CpuLevels(3);
    levels[20] = 0;
    Data::SetIntArray(C(9, 2) + "Values", levels);
    // Starts at 1 because product 0 was released above. The newest goes to the front, so product 0
    // drops off the sale list, while the chronology still holds all nine.
    for (int i = 1; i < 9; ++i) ASSERT_TRUE(Run(news->ReleaseComponent(low, "10.05.2013", 1.0f, 1.0f)));
    EXPECT_EQ(Data::GetNewComponent(2, 9, 8).valuesArr.value[21], 0);
    EXPECT_EQ(Data::GetIntArray(C(9, 2) + "OnSale"), (std::vector<int>{8, 7, 6, 5, 4, 3, 2, 1}));
    EXPECT_EQ(Data::GetIntArray("Company9Chronology").size(), 9u);
}

TEST_F(ReleaseTest, OneTechnologyUpgradePerPresentationAndNoneBeforeTheFirstProduct) {
    auto levels = CpuLevels(1);
    Data::SetIntArray(C(10, 2) + "Values", levels);
    const ComponentRelease row(2, 10, "Snapdragon", 0, 1, 1);
    ASSERT_TRUE(Run(news->ReleaseComponent(row, "15.10.2013", 1, 1)));
    const int first = Creation::GetParametrs(levels, 2, 1).second;
    EXPECT_EQ(Data::GetInt(C(10, 2) + "MaxTechRate"), first);  // no upgrade: nothing to compare with
    EXPECT_EQ(Data::GetIntArray(C(10, 2) + "Values"), levels);

    // The next presentation: the levels are not 10 % ahead, so they are raised to at least 110 %.
    news->_techUpgraded = false;
    // With the flag cleared the upgrade check runs again. The repeat below does not clear it, so
    // neither the rate nor the log count moves there.
    ASSERT_TRUE(Run(news->ReleaseComponent(row, "15.10.2014", 1, 1)));
    const int raised = Data::GetInt(C(10, 2) + "MaxTechRate");
    // Integer arithmetic rounds the target down: a first rate of 105 would ask for 1155 / 10 =
    // 115.
    EXPECT_GE(raised, first * 11 / 10);
    EXPECT_EQ(UpgradeLines(), 1);
    // A second row of the same presentation runs no check.
    ASSERT_TRUE(Run(news->ReleaseComponent(row, "15.10.2014", 1, 1)));
    EXPECT_EQ(Data::GetInt(C(10, 2) + "MaxTechRate"), raised);
    EXPECT_EQ(UpgradeLines(), 1);
}

TEST_F(ReleaseTest, SystemRowsTakeTargetAndLicenceAndAFreeSystemTheConstantRatio) {
    Data::SetIntArray(C(2, 3) + "Values", std::vector<int>(36, 2));
    Data::SetFloat("OSPriceToTech", 0.4f);  // the line's running ratio shares the constant's key
    ASSERT_TRUE(Run(news->ReleaseComponent(ComponentRelease(3, 2, "Android for Tablets", 0, 5, 1), "04.06.2013", 5, 1)));
    const NewsComponent paid = Data::GetNewComponent(3, 2, 0);
    EXPECT_EQ(paid.addValuesArr.value, (std::vector<int>{1, 2}));
    EXPECT_GT(paid.price, 0);
    const float afterPaid = Data::GetFloat("OSPriceToTech");
    // The ratio is a running average in which the old value weighs 3 and the new product 1: a
    // price-to-rate quotient of 0.8 would give (0.8 + 3 x 0.4) / 4 = 0.5.
    EXPECT_FLOAT_EQ(afterPaid, (static_cast<float>(paid.price) / paid.technologyRate + 3 * 0.4f) / 4);

    ASSERT_TRUE(Run(news->ReleaseComponent(ComponentRelease(3, 2, "iPad OS", 0, 3, 1), "04.06.2013", 3, 1)));
    const NewsComponent& free = Data::GetNewComponent(3, 2, 1);
    EXPECT_EQ(free.addValuesArr.value, (std::vector<int>{1, 0}));
    EXPECT_EQ(free.price, 0);
    // A free system enters the average as 0.05 instead of its real quotient 0. Starting from 0.5,
    // the ratio would move to (0.05 + 1.5) / 4 = 0.3875.
    EXPECT_FLOAT_EQ(Data::GetFloat("OSPriceToTech"), (0.05f + 3 * afterPaid) / 4);
}

TEST_F(ReleaseTest, AProductWithoutTechnologyLeavesThePriceToTechnologyRatios) {
    Data::SetIntArray(C(9, 2) + "Values", CpuLevels(0));  // every rate 0
    Data::SetFloat("CpuPriceToTech", 0.7f);
    ASSERT_TRUE(Run(news->ReleaseComponent(ComponentRelease(2, 9, "Dimensity", 10, 1, 1), "10.05.2013", 1, 1)));
    EXPECT_EQ(Data::GetNewComponent(2, 9, 0).technologyRate, 0);
    // A rate of 0 cannot divide the price, so the product is left out of the average. Since each
    // average is built on the stored one, a single NaN would stay in the ratio from then on.
    EXPECT_FLOAT_EQ(Data::GetFloat("CpuPriceToTech"), 0.7f);
    for (int cat = 0; cat < 3; ++cat) EXPECT_FALSE(std::isnan(Data::GetFloat("CpuPriceToTech" + std::to_string(cat))));
}

// Names company 1 as the only processor maker and company 2 as the only system maker and puts one
// product of each on sale, so the parts a phone installs are known beforehand. The phone row is
// only prepared here; a test that needs it stores it for its own company.
class DeviceReleaseTest : public ReleaseTest {
protected:
    void SetUp() override {
        ReleaseTest::SetUp();
        // Phone RAM values start at 5, so a processor that takes less fits them only down to level 0.
        auto lines = std::array<std::vector<Data::Characteristic>, 4>{};
        // SetDatabase takes all four lines together, so the untouched ones are copied along with
        // the changed one.
        for (int office = 0; office < 4; ++office) lines[static_cast<size_t>(office)] = Data::DatabaseLine(office);
        lines[0][34].values = {5, 6, 7, 8};
        Data::SetDatabase(lines);
        Data::SetIntArray("CpuCompanies", {1});
        Data::SetIntArray("OSCompanies", {2});
        auto cpu = CpuLevels(3);
        cpu[6] = 0;  // memory type value 0: below every phone RAM type
        OnSale(2, 1, Record(100, 50, 40, 6, {}, cpu));
        OnSale(3, 2, Record(10, 5, 30, 6, {0, 2}, std::vector<int>(36, 1)));
        phone = std::vector<int>(62, 2);
        phone[19] = 3;   // four rear cameras
        phone[31] = 0;   // no front camera
        phone[57] = 0;   // no charger
    }
    std::vector<int> phone;
};

TEST_F(DeviceReleaseTest, APhoneInstallsItsMakersProcessorAndAPaidSystemWithCamerasAndCleanOptions) {
    Data::SetIntArray(C(1, 0) + "Values", phone);
    ASSERT_TRUE(Run(news->ReleaseComponent(ComponentRelease(0, 1, "Galaxy S Ultra", 3, 1, 1), "10.03.2013", 1, 1)));
    const NewsComponent& record = Data::GetNewComponent(0, 1, 0);
    EXPECT_EQ(record.componentCompanies.value, (std::vector<int>{1, 2}));
    EXPECT_EQ(record.componentIDs.value, (std::vector<int>{0, 0}));
    // Level 3 at index 19 gives four modules: the count is the level plus one.
    EXPECT_EQ(record.cameraValues.value.size(), 4u);
    EXPECT_EQ(record.valuesArr.value[20], 0);  // Samsung's style for four modules
    // Indexes 32, 33 and 58 started at level 2. They are cleared because they depend on the front
    // camera at 31 and the charger at 57, which are both at level 0.
    EXPECT_EQ(record.valuesArr.value[32], 0);
    EXPECT_EQ(record.valuesArr.value[33], 0);
    EXPECT_EQ(record.valuesArr.value[58], 0);
    EXPECT_EQ(record.valuesArr.value[34], 0);  // fitted to the processor, stopping at level 0
    EXPECT_EQ(record.addValuesArr.value, (std::vector<int>{0}));
    // Level 2 of the RAM row is the value 7. The record itself ends at level 0, value 5, so a
    // figure taken after the fit would miss the 7.
    EXPECT_EQ(Data::GetInt("MaxRamType"), 7);  // recorded before the fit
    EXPECT_GT(Data::GetInt("SmartphoneMaxCameraTechRate"), 0);
}

TEST_F(DeviceReleaseTest, ADeviceWithoutAnyProcessorFailsTheReleaseWithAnError) {
    Data::SetIntArray("CpuCompanies", {});
    Data::SetIntArray(C(4, 0) + "Values", phone);
    std::string error;
    // An exception from the inner release surfaces at the co_await. Catching it there lets the
    // test read the message, and the wrapper then ends normally, so Run still returns true.
    auto failing = [](News* n, std::string* out) -> engine::Routine {
        try {
            co_await n->ReleaseComponent(ComponentRelease(0, 4, "X", 8, 1, 1), "05.04.2013", 1, 1);
        } catch (const std::exception& e) {
            *out = e.what();
        }
    };
    ASSERT_TRUE(Run(failing(news, &error)));
    EXPECT_NE(error.find("No processor levels"), std::string::npos) << error;
    // The failure leaves no half-built product behind in the company's line.
    EXPECT_EQ(Data::GetComponentsNumber(0, 4), 0);
    EXPECT_TRUE(Logged("No components: 2"));
}

TEST_F(DeviceReleaseTest, ATabletOf62LevelsSkipsTheKeyboardRuleOnly) {
    Data::SetIntArray("CpuCompanies", {1});
    std::vector<int> tablet(62, 1);
    // A tablet's rear camera level sits at index 18, where a phone has it at 19; level 0 means one
    // module.
    tablet[18] = 0;
    tablet[55] = 0;  // no stylus support
    Data::SetIntArray(C(1, 1) + "Values", tablet);
    ASSERT_TRUE(Run(news->ReleaseComponent(ComponentRelease(1, 1, "Galaxy Tab S", 2, 1, 1), "11.03.2013", 1, 1)));
    const NewsComponent& record = Data::GetNewComponent(1, 1, 0);
    ASSERT_EQ(record.valuesArr.value.size(), 62u);
    EXPECT_EQ(record.valuesArr.value[61], 0);  // stylus switched off
    EXPECT_EQ(record.cameraValues.value.size(), 1u);
    EXPECT_TRUE(record.addValuesArr.value.empty());
}
