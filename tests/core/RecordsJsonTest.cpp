/*
 * Holds the JSON form of the saved records from both sides: what ToJsonText writes and what
 * FromJsonText accepts. The exact-form tests fill a record by hand, compare its text with a
 * literal byte for byte, then mostly read that literal back and compare records with ==. The
 * round-trip tests skip the literal and check that values survive, while the later ones feed the
 * reader broken, partial or oddly spaced texts. Each test builds its own records, so they share no
 * state and can run in any order.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "core/ArrayRecords.h"
#include "core/Data.h"
#include "core/Employee.h"
#include "core/NewsComponent.h"

namespace {

// Equality after this trip shows that writer and reader agree with each other, not that the format
// is unchanged: a member renamed on both sides would still pass. The literals in the exact-form
// tests catch that.
template <typename T>
T RoundTrip(const T& record) {
    return FromJsonText<T>(ToJsonText(record));
}

// Members left out here keep their defaults, so a round trip covers set and unset ones together.
// 0.1f and 1.45f have no exact binary value, which puts the float printing to work.
Employee SmallEmployee() {
    Employee e;
    e.name = "Ada Brook";
    e.development = 60.5f;
    e.development_potential = 72.0f;
    e.researching = 0.1f;
    e.researching_potential = 10.0f;
    e.salary = 222000;
    e.age = 25;
    e.portrait = 1;
    e.skill = 2;
    e.skill_power = 1.45f;
    e.hired = true;
    e.special_skill = 3;
    e.special_skill_value = 7;
    return e;
}

}  // namespace

TEST(RecordsJson, SmallSaveRecordHasTheExactCompactForm) {
    Data::SaveObject save;
    save.Ints.Set("day", 5);
    save.Bools.Set("Rated", 1);
    // Must come out as 0.1. Widened to double before printing, the same float would read
    // 0.10000000149011612.
    save.Floats.Set("TimeFlowSpeed", 0.1f);
    save.Strings.Set("Name0", "Növa \"1\"");
    save.Colors.Set("Color0", RgbaColor{1.0f, 0.5f, 0.25f, 0.0f});
    // Above the 32-bit range, so a narrowing anywhere on the way out or back would change the
    // number.
    save.Longs.Set("Balance", 15'000'000'000LL);
    save.IntArrays.Set("Values0", IntArray({3, -1}));
    save.LongArrays.Set("YearRevenue", LongArray({1, 9'000'000'000LL}));
    save.StringArrays.Set("OSNames", StringArray({"Aurora"}));
    Employee e;
    e.name = "Ada";
    save.MyEmployees.push_back(e);
    save.PayedSearchGeneratedEmployees.push_back(e);  // never written

    // Member order is part of the expectation. The employee has nothing but a name, so the rest of
    // its entry pins the defaults: energy 100.0, and -1 for skill, study and special_skill. Whole
    // floats keep their ".0", and empty lists are written as [] rather than left out.
    const std::string expected =
        R"({"Ints":{"keys":["day"],"values":[5]},"Bools":{"keys":["Rated"],"values":[1]},)"
        R"("Floats":{"keys":["TimeFlowSpeed"],"values":[0.1]},"Strings":{"keys":["Name0"],"values":["Növa \"1\""]},)"
        R"("Colors":{"keys":["Color0"],"values":[{"r":1.0,"g":0.5,"b":0.25,"a":0.0}]},)"
        R"("Longs":{"keys":["Balance"],"values":[15000000000]},"IntArrays":{"keys":["Values0"],"values":[{"value":[3,-1]}]},)"
        R"("LongArrays":{"keys":["YearRevenue"],"values":[{"value":[1,9000000000]}]},)"
        R"("StringArrays":{"keys":["OSNames"],"values":[{"value":["Aurora"]}]},)"
        R"("MyEmployees":[{"name":"Ada","development":0.0,"development_potential":0.0,"researching":0.0,)"
        R"("researching_potential":0.0,"salary":0,"age":0,"portrait":0,"skill":-1,"skill_power":0.0,"energy":100.0,)"
        R"("holiday_spent":0,"holiday_total":0,"study":-1,"study_value":0,"study_spent":0,"study_needed":0,"hired":false,)"
        R"("research_cooldown":0,"study_cooldown":0,"special_skill":-1,"special_skill_value":0}],)"
        R"("FreeSearchEmployees":[],"PayedSearchEmployees":[],"PayedSearchGeneratedEmployees":[],)"
        R"("NewsComponents":{"value":[]}})";
    EXPECT_EQ(ToJsonText(save), expected);

    Data::SaveObject back = FromJsonText<Data::SaveObject>(expected);
    // The list held one employee but was written as [], so it has to be emptied before the two
    // records can be equal.
    save.PayedSearchGeneratedEmployees.clear();
    EXPECT_EQ(back, save);
    EXPECT_EQ(back.Colors.Find("Color0")->a, 0.0f);
}

TEST(RecordsJson, SettingsAndProductRecordsHaveTheirExactForm) {
    Data::SettingsObject settings;
    settings.IntSettings.Set("SaveId", 2);
    // Bool entries are stored as numbers: the text has 0, not false.
    settings.BoolSettings.Set("debug", 0);
    settings.LongSettings.Set("L", -5);
    settings.FloatSettings.Set("SoundsVolume", 0.75f);
    settings.StringSettings.Set("CompanyName0", "Pear");
    // Held through a shared pointer, yet written in the same {"value":[...]} shape as an IntArray.
    // The record read back owns a different vector, so the equality below has to compare elements,
    // not pointers.
    settings.IntArraySettings.Set("Apps", std::make_shared<std::vector<int>>(std::vector<int>{0, 1}));
    const std::string settingsText =
        R"({"IntSettings":{"keys":["SaveId"],"values":[2]},"BoolSettings":{"keys":["debug"],"values":[0]},)"
        R"("LongSettings":{"keys":["L"],"values":[-5]},"FloatSettings":{"keys":["SoundsVolume"],"values":[0.75]},)"
        R"("StringSettings":{"keys":["CompanyName0"],"values":["Pear"]},"IntArraySettings":{"keys":["Apps"],"values":[{"value":[0,1]}]}})";
    EXPECT_EQ(ToJsonText(settings), settingsText);
    EXPECT_EQ(FromJsonText<Data::SettingsObject>(settingsText), settings);

    NewsComponent cpu;
    cpu.name = "Nova X1";
    cpu.valuesArr = IntArray({1, 2});
    cpu.productionCost = 40;
    cpu.price = 99;
    cpu.technologyRate = 120;
    cpu.rating = 7.5f;
    cpu.popularity = 12;
    cpu.releaseDate = "05.03.2014";
    cpu.releaseDay = 795;
    const std::string cpuText =
        R"({"name":"Nova X1","valuesArr":{"value":[1,2]},"productionCost":40,"price":99,"technologyRate":120,)"
        R"("rating":7.5,"popularity":12,"releaseDate":"05.03.2014","releaseDay":795,"addValuesArr":{"value":[]},)"
        R"("componentCompanies":{"value":[]},"componentIDs":{"value":[]},"cameraValues":{"value":[]}})";
    EXPECT_EQ(cpu.ToString(), cpuText);
    EXPECT_EQ(FromJsonText<NewsComponent>(cpuText), cpu);

    // Filled by position, so the values follow the member order seen in the text below. With
    // maxLevel 1 each list has two entries, for levels 0 and 1.
    Data::Characteristic c{"ram_size", 1, {"1 GB", "2 GB"}, {1, 2}, {10, 20}, {0, 50}, {3, 6}, {0, 20000}};
    EXPECT_EQ(ToJsonText(Data::CharacteristicArray{{c}}),
              R"({"value":[{"key":"ram_size","maxLevel":1,"stringValues":["1 GB","2 GB"],"values":[1,2],"prices":[10,20],)"
              R"("researchPrices":[0,50],"technologyRate":[3,6],"researchMoney":[0,20000]}]})");
}

TEST(RecordsJson, EveryRecordTypeRoundTrips) {
    Employee e = SmallEmployee();
    EXPECT_EQ(RoundTrip(e), e);

    NewsComponent phone;
    phone.name = "Aurora 3 Flip";
    phone.valuesArr = IntArray(std::vector<int>(62, 3));
    phone.addValuesArr = IntArray({1});
    phone.componentCompanies = IntArray({-1, 4});
    phone.componentIDs = IntArray({0, 2});
    phone.cameraValues = IntArray2D({{5, 2, 1}, {3, 1, 0}});
    phone.rating = 9.123456f;
    EXPECT_EQ(RoundTrip(phone), phone);
    EXPECT_EQ(RoundTrip(phone).CameraValues(), (std::vector<std::vector<int>>{{5, 2, 1}, {3, 1, 0}}));

    EXPECT_EQ(RoundTrip(IntArray({1, -2})), IntArray({1, -2}));
    // The lowest 64-bit value has no positive counterpart, so a reader that collects the digits as
    // a signed positive number and negates afterwards would overflow here.
    EXPECT_EQ(RoundTrip(LongArray({std::numeric_limits<std::int64_t>::min()})).value[0], std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(RoundTrip(StringArray({"a", ""})), StringArray({"a", ""}));
    // An empty row keeps its own wrapper; dropping it would shift the rows after it.
    EXPECT_EQ(ToJsonText(IntArray2D({{1}, {}})), R"({"value":[{"value":[1]},{"value":[]}]})");

    // The released-products table: a line with no releases still writes 12 empty companies.
    Data::NewsComponentsArray3D table(10);
    for (auto& line : table.value) line = Data::NewsComponentsArray2D(12);
    table.value[2].value[5] = Data::NewsComponentsArray1D({phone, phone});
    Data::NewsComponentsArray3D back = RoundTrip(table);
    EXPECT_EQ(back, table);
    // Stops the test on a wrong size, before the next line indexes entry 11.
    ASSERT_EQ(back.value[0].value.size(), 12u);
    EXPECT_TRUE(back.value[0].value[11].value.empty());
    EXPECT_EQ(ToJsonText(Data::NewsComponentsArray2D(2)), R"({"value":[{"value":[]},{"value":[]}]})");

    // Floats keep their single-precision value; text outside ASCII survives.
    Data::SaveObject save;
    // to_string gives six decimals, so the keys stay distinct: 0.1f becomes "0.100000" and
    // -2.5e-8f becomes "-0.000000". The values range from tiny to near the float maximum.
    for (float f : {0.1f, 1.0f / 3.0f, 123456.789f, -2.5e-8f, 3.4e38f}) save.Floats.Set(std::to_string(f), f);
    save.Strings.Set("name", "Прибор 携帯");
    Data::SaveObject again = RoundTrip(save);
    EXPECT_EQ(again, save);
    EXPECT_EQ(*again.Strings.Find("name"), "Прибор 携帯");
}

// Six entries less k1 and k4 leave four, k9 makes five, and setting k0 again replaces its value
// with 100 without adding an entry.
TEST(RecordsJson, DictionaryEntriesSurviveRemovalsInAnyOrder) {
    IntDictionary d;
    for (int i = 0; i < 6; ++i) d.Set("k" + std::to_string(i), i);
    d.Remove("k1");
    d.Remove("k4");
    d.Set("k9", 9);
    d.Set("k0", 100);
    IntDictionary back = FromJsonText<IntDictionary>(ToJsonText(d));
    EXPECT_EQ(back, d);
    EXPECT_EQ(back.Count(), 5u);
    EXPECT_EQ(*back.Find("k0"), 100);
    EXPECT_EQ(back.Find("k4"), nullptr);
    EXPECT_EQ(ToJsonText(IntDictionary{}), R"({"keys":[],"values":[]})");
    EXPECT_TRUE(FromJsonText<IntDictionary>(R"({"keys":[],"values":[]})").Empty());
}

TEST(RecordsJson, UnreadableTextsFailWithClearErrors) {
    try {
        FromJsonText<Data::SaveObject>(R"({"Ints":{"keys":["a","b","c"],"values":[1]}})");
        FAIL() << "unequal lists must not read";
    } catch (const RecordReadError& e) {
        EXPECT_STREQ(e.what(), "there are 3 keys and 1 values after deserialization. Make sure that both key and value "
                               "types are serializable.");
    }
    // A repeated key is refused; neither value silently wins.
    EXPECT_THROW(FromJsonText<Data::SettingsObject>(R"({"IntSettings":{"keys":["a","a"],"values":[1,2]}})"), RecordReadError);
    EXPECT_THROW(FromJsonText<Data::SaveObject>("[1,2]"), RecordReadError);
    EXPECT_THROW(FromJsonText<Data::SaveObject>(R"({"Ints":{"keys":["a"],"values":["text"]}})"), std::exception);
    EXPECT_THROW(FromJsonText<Data::SaveObject>(R"({"Ints":)"), std::exception);
}

TEST(RecordsJson, MissingMembersReadAsEmpty) {
    Data::SaveObject save = FromJsonText<Data::SaveObject>(R"({"Ints":{"keys":["day"],"values":[3]}})");
    EXPECT_EQ(*save.Ints.Find("day"), 3);
    EXPECT_TRUE(save.Strings.Empty());
    EXPECT_TRUE(save.MyEmployees.empty());
    EXPECT_TRUE(save.NewsComponents.value.empty());
    EXPECT_EQ(FromJsonText<Data::SettingsObject>("{}"), Data::SettingsObject{});
    EXPECT_EQ(FromJsonText<NewsComponent>(R"({"name":"Old"})").valuesArr.value.size(), 0u);
    // A float written as null (how a NaN leaves the writer) reads as 0 rather than failing the save.
    Data::SaveObject nan;
    nan.Floats.Set("x", std::numeric_limits<float>::quiet_NaN());
    // Checked against 0 because NaN is unequal even to itself, so comparing whole records could
    // not work here.
    EXPECT_EQ(*FromJsonText<Data::SaveObject>(ToJsonText(nan)).Floats.Find("x"), 0.0f);
}

TEST(RecordsJson, TextsAreEscapedAndReadBackWhateverTheSpacingOrEscapes) {
    // Quotes, backslashes and control characters are escaped; broken UTF-8 becomes U+FFFD, never a failed save.
    StringArray tricky({"a\"b\\c\n\x01", std::string("bad \xC3\x28 end"), "ok ✓"});
    // \xC3 opens a two-byte sequence, but \x28 is a plain "(" and cannot continue it. Just the
    // first byte is replaced, by EF BF BD, and the bracket stays.
    EXPECT_EQ(ToJsonText(tricky), "{\"value\":[\"a\\\"b\\\\c\\n\\u0001\",\"bad \xEF\xBF\xBD( end\",\"ok ✓\"]}");
    EXPECT_EQ(FromJsonText<StringArray>(ToJsonText(tricky)).value[0], "a\"b\\c\n\x01");

    // Texts written by other tools: spaced out, \u escapes with a surrogate pair, unknown members.
    StringArray read = FromJsonText<StringArray>(" { \"extra\" : [1, {\"x\": null}], \"value\" : [ \"\\u00e9\\ud83d\\ude00\\/\" ] } ");
    // The pair d83d de00 joins to 0x10000 + (0x3D << 10) + 0x200 = U+1F600, one character of four
    // UTF-8 bytes.
    EXPECT_EQ(read.value, std::vector<std::string>{"é😀/"});
    // Fractions are cut toward zero: -2.5 gives -2, where rounding down would give -3.
    EXPECT_EQ(FromJsonText<IntArray>(R"({"value":[1.9,-2.5e0]})").value, (std::vector<int>{1, -2}));

    // A number too large for 64 bits is clamped to the maximum, unlike the int case below, which
    // throws.
    EXPECT_EQ(FromJsonText<LongArray>(R"({"value":[-9223372036854775808,9223372036854775807,99999999999999999999,-0]})").value,
              (std::vector<std::int64_t>{std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::max(),
                                         std::numeric_limits<std::int64_t>::max(), 0}));

    EXPECT_THROW(FromJsonText<IntArray>(R"({"value":[1]} x)"), RecordReadError);
    // 4294967296 is 2^32, which would turn into 0 if it were simply cut to 32 bits.
    EXPECT_THROW(FromJsonText<IntArray>(R"({"value":[4294967296]})"), RecordReadError);
    EXPECT_THROW(FromJsonText<IntArray>(R"({"value":["1"]})"), RecordReadError);
    EXPECT_THROW(FromJsonText<StringArray>(R"({"value":["open)"), RecordReadError);
    EXPECT_THROW(FromJsonText<IntArray>(""), RecordReadError);
    // The brackets balance, so depth alone is the reason for refusal. It sits under an unknown
    // member, which shows that skipped values are held to the nesting limit too.
    const std::string deep = "{\"junk\":" + std::string(100000, '[') + std::string(100000, ']') + "}";
    EXPECT_THROW(FromJsonText<IntArray>(deep), RecordReadError);
}

// The tree must dump to the same text as the direct writer. The element that looks like JSON stays
// a string and is not parsed into an object.
TEST(RecordsJson, RecordsConvertToAndFromADocumentTree) {
    StringArray texts({"{\"a\":1}", "é"});
    OrderedJson json = texts;
    EXPECT_EQ(json.dump(), ToJsonText(texts));
    EXPECT_EQ(json.get<StringArray>(), texts);
    OrderedJson wrapper{{"products", std::vector<NewsComponent>{NewsComponent{}}}};
    EXPECT_EQ(wrapper["products"][0]["cameraValues"].dump(), R"({"value":[]})");
}
