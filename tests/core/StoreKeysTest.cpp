/*
 * Checks the joined store keys against the texts already used in saves, since a changed join would
 * leave stored values unread.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "core/StoreKeys.h"
#include "core/Variables.h"

TEST(StoreKeys, JoinedKeysAreTheStoredTexts) {
    using namespace store_keys;
    struct Case {
        std::string key;
        const char* expected;
    };
    // The doubled OS in the third key is right: the line's prefix comes before a name that starts
    // with it.
    const Case cases[] = {
        {Product(ProductLine::Cpu, "Price", 3), "CpuPrice3"},
        {Product(0, "Name", 0), "SmartphoneName0"},
        {Product(ProductLine::OS, "OSLicenseType", 12), "OSOSLicenseType12"},
        {Line(1, "MaxPrice"), "TabletMaxPrice"},
        {Join("Company", 11, "Fans"), "Company11Fans"},
        {Join("Company", -1, ProductLine::Tablet, "Amount"), "Company-1TabletAmount"},
        {Join("Development", std::string("Needed"), 7L), "DevelopmentNeeded7"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.key, c.expected);
    for (int office = 0; office < 4; ++office) {
        EXPECT_EQ(ToInt(LineOf(office)), office);
        EXPECT_EQ(OfficeKey(office), Variables::OfficeKeys[static_cast<size_t>(office)]);
    }
    // Four lines exist, 0 to 3, so 4 and -1 are just outside.
    EXPECT_THROW(LineOf(4), std::out_of_range);
    EXPECT_THROW(Product(-1, "Price", 0), std::out_of_range);
}
