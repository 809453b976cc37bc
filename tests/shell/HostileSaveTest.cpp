// What a damaged or hand-edited save hands the game screen: names far past their fields and numbers
// far past their ranges. The screen reads them cut and bounded, and its header keeps to its boxes.
#include "DesktopFixture.h"

#include "core/StoredNames.h"
#include "engine/Text.h"

namespace {

class HostileSave : public DesktopFixture {};

int CodePoints(const std::string& text) {
    int n = 0;
    for (unsigned char c : text) n += (c & 0xC0) != 0x80;
    return n;
}

TEST_F(HostileSave, NamesPastTheirFieldsAreCutWhereTheyAreReadAndTheHeaderKeepsToItsBoxes) {
    const std::string huge(1 << 20, 'W');
    Data::SetString("CompanyName", huge);
    Data::SetStringSetting("CompanyName3", "Ж" + huge);
    Data::SetLong("Balance", INT64_MIN);
    Data::SetLong("Fans", INT64_MAX);
    Data::Save();
    Restart();
    EXPECT_EQ(Data::COMPANY_NAMES[3], "Ж" + std::string(29, 'W'));
    EXPECT_EQ(StoredNames::CompanyName(), std::string(30, 'W'));
    Load();
    Seconds(0.5f);  // the balance shows after its short delay
    for (const char* path : {"Canvas/Header/CompanyName", "Canvas/Header/Balance", "Canvas/Header/Fans"}) {
        SCOPED_TRACE(path);
        auto* label = engine::World::Instance().Find(path)->GetComponent<engine::Text>();
        EXPECT_LE(CodePoints(label->GetText()), 31);
        EXPECT_LE(label->CurrentLayout().width, label->Owner()->Transform().SizeDelta().x + 0.5f);
        EXPECT_EQ(label->CurrentLayout().lineCount, 1);
    }
    EXPECT_EQ(Data::GetString("CompanyName"), huge) << "the save itself is left as it is";
}

}  // namespace
