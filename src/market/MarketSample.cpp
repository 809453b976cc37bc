// Screenshots: a market of rival products and presentations, rivals' figures and two bought rivals.
#include <string>
#include <vector>

#include "core/Data.h"
#include "core/Variables.h"
#include "market/CompaniesRating.h"
#include "market/News.h"

// Stores fourteen releases of one to three rival products each, then one presentation by the
// player. Everything is computed from the loop counters, so equal starting data give equal
// pictures.
void News::FillSample() {
    Data::SetBool("StartRelease", true);  // the sample's market stands as written here
    static const char* const names[] = {"Nova", "Orbit", "Pulse", "Quartz", "Ridge", "Sable"};
    const int companies[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
    // Fourteen rounds over twelve companies: rounds 12 and 13 return to companies 0 and 1, which
    // then have two releases each.
    for (int i = 0; i < 14; ++i) {
        const int company = companies[i % 12];
        const int office = i % 4;
        const std::string key(Variables::OfficeKeys[static_cast<size_t>(office)]);
        const int count = 1 + i % 3;
        std::vector<std::string> entries;
        for (int p = 0; p < count; ++p) {
            NewsComponent record;
            // Read again for each product, so a new one is added after those the company already
            // has.
            const int number = Data::GetComponentsNumber(office, company);
            record.name = std::string(names[(i + p) % 6]) + " " + std::to_string(number + 2);
            // Office 3 gets no price. The others run from 180 to at most 740; round 5 with p 2
            // gives 180 + 70 * 7 = 670.
            record.price = office == 3 ? 0 : 180 + 70 * ((i + p) % 9);
            record.rating = 5.5f + static_cast<float>((i * 7 + p) % 40) / 10.0f;
            record.popularity = 40 + (i * 5) % 50;
            record.technologyRate = 300 + 40 * i;
            record.valuesArr.value = std::vector<int>(Variables::ComponentKeys(office).size(), 1 + (i + p) % 3);
            record.releaseDate = std::to_string(1 + i) + ".03.2013";
            if (office < 2) {
                // Goagle's first processor and Huawey's first system, written below.
                record.componentCompanies.value = {2, 3};
                // Both parts have number 0 at their makers. Those products are stored in rounds 2
                // and 3, after the first records that refer to them.
                record.componentIDs.value = {0, 0};
                record.cameraValues = IntArray2D(std::vector<std::vector<int>>(4, {2, 1, 1}));
            }
            Data::SetNewComponent(office, company, number, record);
            entries.push_back(key + ";" + std::to_string(number));
            auto chronology = Data::GetIntArray("Company" + std::to_string(company) + "Chronology");
            // The newest release goes to the front.
            chronology.insert(chronology.begin(), office);
            Data::SetIntArray("Company" + std::to_string(company) + "Chronology", chronology);
        }
        const int id = Data::AddInt("NewId", 1, 0) - 1;
        const std::string sid = std::to_string(id);
        Data::SetInt("NewType" + sid, 0);
        Data::SetInt("NewOffice" + sid, office);
        Data::SetString("NewDate" + sid, std::to_string(1 + i) + ".03.2013");
        Data::SetInt("NewCompany" + sid, company);
        Data::SetStringArray("NewComponents" + sid, entries);
    }
    // The player's presentation of a phone and a tablet.
    Data::SetString("SmartphoneName0", "Foundry One");
    Data::SetInt("SmartphonePrice0", 640);
    Data::SetFloat("SmartphoneRating0", 8.4f);
    Data::SetString("TabletName0", "Foundry Slate");
    Data::SetInt("TabletPrice0", 820);
    Data::SetFloat("TabletRating0", 7.9f);
    const int id = Data::AddInt("NewId", 1, 0) - 1;
    const std::string sid = std::to_string(id);
    Data::SetInt("NewType" + sid, 1);
    Data::SetInt("NewOffice" + sid, -1);
    Data::SetString("NewDate" + sid, "20.03.2013");
    // Parallel to the array below: each position pairs an office with a product number, here the
    // phone 0;0 and the tablet 1;0.
    Data::SetIntArray("NewOfficeIDs" + sid, {0, 1});
    Data::SetIntArray("NewComponentIDs" + sid, {0, 0});
}

void CompaniesRating::FillSample() {
    for (int c = 0; c < Data::Companies; ++c) {
        const std::string sc = std::to_string(c);
        Data::SetLong("CompanyPrice" + sc, 4'800'000'000LL - 310'000'000LL * c);
        // The second figure is the higher one up to company 3 (75 and 75.5 million) and the lower
        // one from company 4 (70 and 69), so the sample has both rising and falling revenue.
        Data::SetLongArray("CompanyMonthlyRevenue" + sc, {90'000'000LL - 5'000'000LL * c, 95'000'000LL - 6'500'000LL * c});
        // Multiplying by 5 modulo 12 shuffles the order, so fans do not simply follow the price:
        // companies 1, 2 and 3 get steps 5, 10 and 3.
        Data::SetLong("Company" + sc + "Fans", 48'000'000LL - 3'100'000LL * ((c * 5) % 12));
        Data::SetInt("Company" + sc + "CpuAddResearchPoints", 40 + c);
    }
    // The list, the count below and the quarter figures must name the same two companies.
    Data::SetIntArray("companies_bought", {3, 9});
    Data::SetInt("CompaniesBought", 2);
    Data::SetLong("Company3QuarterRevenue", 54'000'000);
    Data::SetInt("Company3QuarterRP", 126);
    Data::SetLong("Company9QuarterRevenue", 17'250'000);
    Data::SetInt("Company9QuarterRP", 48);
    Data::SetInt("Company5LastNegotiations", -1);
    Data::SetBoolSetting("CompaniesInfo", true);
}
