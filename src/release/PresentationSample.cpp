// Sample products for pictures of the release screen: three finished developments on top of the
// desktop's sample cards. Only in memory.
#include <string>
#include <vector>

#include "core/Data.h"
#include "core/Variables.h"
#include "core/DesignString.h"
#include "release/Presentation.h"

// Appends its products behind the developments already saved: with a count of 2 they take slots 2,
// 3 and 4, and the count becomes 5.
void Presentation::FillSample() {
    struct Product {
        int office, id;
        const char* name;
        int price, technologyRate;
    };
    const Product products[] = {{0, 3, "Aurora 4 Pro", 899, 412}, {2, 2, "Quanta X2", 240, 188}, {3, 4, "Nimbus 3", 0, 120}};
    const int running = Data::GetInt("Developments", 0);
    int slot = running;
    for (const Product& p : products) {
        const std::string key(Variables::OfficeKeys[static_cast<size_t>(p.office)]);
        const std::string id = std::to_string(p.id);
        const std::string n = std::to_string(slot++);
        Data::SetInt("DevelopmentOffice" + n, p.office);
        Data::SetInt("DevelopmentComponent" + n, p.id);
        // Generated equals needed, which agrees with the finished flag set below.
        Data::SetInt("DevelopmentNeeded" + n, 3000);
        Data::SetInt("DevelopmentGenerated" + n, 3000);
        Data::SetBool("DevelopmentFinished" + n, true);
        Data::SetString(key + "Name" + id, p.name);
        Data::SetInt(key + "Price" + id, p.price);
        Data::SetInt(key + "TechnologyRate" + id, p.technologyRate);
        Data::SetString(key + "Design" + id, DesignString::DefaultDesign(p.office));
        auto levels = DesignString::DefaultArrays(p.office).addValues;
        for (size_t k = 0; k < levels.size(); k += 3) levels[k] += 1;  // a few levels beyond the market's best
        Data::SetIntArray(key + "Values" + id, levels);
        // The maximum keeps the unraised defaults, so the levels raised above lie one beyond it.
        Data::SetIntArray(key + "MaxValues", DesignString::DefaultArrays(p.office).addValues);
        // Puts the best rate 40 below the product's own, for instance 372 against 412 for the
        // first one.
        Data::SetInt(key + "MaxTechRate", p.technologyRate - 40);
    }
    // Written after the loop, when `slot` is the old count plus three.
    Data::SetInt("Developments", slot);
    // The desktop sample's own finished card: a small system.
    Data::SetString("OSName2", "Nimbus 2 Lite");
    Data::SetInt("OSPrice2", 0);
    Data::SetInt("OSTechnologyRate2", 96);
    Data::SetStringArray("OSNames", {"Nimbus"});
    // Id 4 is the system "Nimbus 3" from the table: series 0 of OSNames and version "3" make up
    // the same name.
    Data::SetInt("OSSeries4", 0);
    Data::SetString("OSVersionName4", "3");
    Data::SetInt("OSLicenseType4", 1);
    Data::SetLong("Balance", 184'000'000);
}
