/*
 * Pins down the sound table: its totals, selected rows, group listings, its rebuild after a
 * language change, and the keys that game sources play. The table is static and shared between
 * tests, so the fixture releases it before and after each one. Tests that walk mapdata call
 * InitData() or a lookup first, because the map is empty until the table is built. Keys have the
 * form group:name, and the listings select by that group.
 */
#include "game/config/SoundTemplate.h"
#include "tests/game/config/ConfigFixture.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>

namespace {

using Sounds = ConfigDataTemplate<SoundTemplate>;

class SoundTableTest : public ConfigFixture {
protected:
    void SetUp() override {
        ConfigFixture::SetUp();
        Sounds::Release();
    }
    // The rows go before the base class resets the config state and the engine.
    void TearDown() override {
        Sounds::Release();
        ConfigFixture::TearDown();
    }
    // Copies the keys out of the rows, so the result stays usable after the table is rebuilt and
    // the row pointers are gone.
    static std::vector<std::string> keysOf(const std::vector<SoundTemplate*>& rows) {
        std::vector<std::string> keys;
        for (const SoundTemplate* row : rows) keys.push_back(row->key);
        return keys;
    }
};

TEST_F(SoundTableTest, TotalsOfEveryColumn) {
    // The capture has to exist before InitData(), since it is the messages logged during the build
    // that are checked.
    testing_support::LogCapture log;
    SoundTemplate::InitData();
    EXPECT_TRUE(log.lines().empty()); // every departure names a listed key
    ASSERT_EQ(Sounds::mapdata.size(), 161u);

    std::map<std::string, int> groups, kinds;
    int order = 0, looped = 0, timed = 0, excluding = 0, quieter = 0, delayed = 0;
    std::set<std::string> randomMulti;
    for (const auto& [key, row] : Sounds::mapdata) {
        EXPECT_EQ(row->key, key);
        // Exactly one colon is what makes the split on the next line well defined: "P003:009"
        // counts towards the group "P003".
        ASSERT_EQ(std::count(key.begin(), key.end(), ':'), 1) << key;
        ++groups[key.substr(0, key.find(':'))];
        ++kinds[row->kind];
        // A colon in the file field means more than one file. The choice mode is counted for such
        // rows alone, as a single file leaves nothing to choose.
        if (row->files.find(':') != std::string::npos) {
            if (row->choiceMode == "Order") ++order;
            else if (row->choiceMode == "NoRepetitionRandom") randomMulti.insert(key);
        }
        // The flag and the comparisons add 0 or 1, so each sum is a number of rows.
        looped += row->loop;
        timed += row->duration > 0;
        delayed += row->delay != 0;
        excluding += !row->exclusions.empty();
        quieter += row->volume != 1.0f;
    }
    // The group counts add up to 161, the table size checked above, and so do the three kinds
    // below: 89 + 68 + 4.
    EXPECT_EQ(groups, (std::map<std::string, int>{{"Common", 54}, {"Effect", 9}, {"Title", 3}, {"BGM", 4}, {"P001", 5},
                                                  {"P002", 13}, {"P003", 12}, {"P004", 19}, {"P005", 12}, {"P006", 25},
                                                  {"P008", 5}}));
    EXPECT_EQ(kinds, (std::map<std::string, int>{{"SFX", 89}, {"VO", 68}, {"BGM", 4}}));
    EXPECT_EQ(order, 15);
    EXPECT_EQ(randomMulti, (std::set<std::string>{"Common:067", "P003:009", "P004:006", "P005:006", "P005:007",
                                                  "P006:008", "P006:022"}));
    EXPECT_EQ(looped, 5);
    EXPECT_EQ(timed, 7);
    EXPECT_EQ(delayed, 0);
    EXPECT_EQ(excluding, 47);
    EXPECT_EQ(quieter, 1);
    // Names the one row behind the quieter count.
    EXPECT_FLOAT_EQ(Sounds::find("P006:023")->volume, 0.5f);
}

TEST_F(SoundTableTest, SpotRows) {
    // Files are separated by colons and exclusions by commas. A row may list its own key among its
    // exclusions, and may have no file at all, as Common:093 does.
    struct Case {
        const char* key;
        const char* kind;
        const char* files;
        const char* choice;
        float duration;
        bool loop;
        const char* exclusions;
    } cases[] = {
        {"Common:005", "SFX", "sound/Common_005.mp3", "NoRepetitionRandom", 0, false, ""},
        {"Common:001", "SFX", "sound/Common_001.mp3", "NoRepetitionRandom", 0, true, ""},
        {"Common:093", "VO", "", "NoRepetitionRandom", 0, false, ""},
        {"Common:popup", "SFX", "sound/popup.mp3", "NoRepetitionRandom", 0, false, "Common:popup"},
        {"Common:068", "VO",
         "sound/Dorra_001.mp3:sound/Dorra_002.mp3:sound/Dorra_003.mp3:sound/Dorra_004.mp3:sound/Dorra_012.mp3:"
         "sound/Dorra_013.mp3",
         "Order", 0, false, "P005:012,Common:068"},
        {"Effect:deco004", "SFX", "sound/Common_017.mp3", "NoRepetitionRandom", 0, false, "Effect:deco004"},
        {"Effect:music", "SFX", "sound/Effect_music.mp3", "NoRepetitionRandom", 0, false, ""},
        {"BGM:003", "BGM", "sound/bgm_003.mp3", "NoRepetitionRandom", 0, true, ""},
        {"Title:002", "VO", "sound/voice_002.mp3", "NoRepetitionRandom", 0, false, ""},
        {"P002:005", "SFX", "sound/P002_005.mp3", "NoRepetitionRandom", 0, false, ""},
        {"P003:009", "SFX", "sound/P003_009_1.mp3:sound/P003_009_2.mp3", "NoRepetitionRandom", 0.8f, false, "P003:009"},
        {"P004:017", "SFX", "sound/Common_025.mp3", "NoRepetitionRandom", 0, false,
         "P004:015,P004:016,P004:017,P004:018,P004:019"},
        {"P004:018", "VO", "sound/Dorra_031.mp3", "NoRepetitionRandom", 0, false,
         "P004:015,P004:016,P004:017,P004:018,P004:019"},
        {"P005:007", "SFX", "sound/P005_007_1.mp3:sound/P005_007_2.mp3", "NoRepetitionRandom", 0.6f, false, "P005:007"},
        {"P005:012", "VO", "sound/Dorra_014.mp3:sound/Dorra_015.mp3:sound/Dorra_016.mp3", "Order", 0, false,
         "P005:012,Common:068"},
        {"P006:020", "VO", "sound/animal_001.mp3:sound/animal_002.mp3", "Order", 0, false, "P006:020"},
        {"P006:025", "SFX", "sound/P006_025.mp3", "NoRepetitionRandom", 0, false, ""},
    };
    for (const Case& c : cases) {
        const SoundTemplate* row = Sounds::row(c.key);
        ASSERT_NE(row, nullptr) << c.key;
        EXPECT_EQ(row->kind, c.kind) << c.key;
        EXPECT_EQ(row->files, c.files) << c.key;
        EXPECT_EQ(row->choiceMode, c.choice) << c.key;
        EXPECT_FLOAT_EQ(row->duration, c.duration) << c.key;
        EXPECT_EQ(row->loop, c.loop) << c.key;
        EXPECT_EQ(row->exclusions, c.exclusions) << c.key;
        // Volume and delay are the same for all these cases; the one quieter row, P006:023, is
        // deliberately not among them.
        EXPECT_FLOAT_EQ(row->volume, 1.0f) << c.key;
        EXPECT_FLOAT_EQ(row->delay, 0.0f) << c.key;
    }
    // Lookups need the exact key, including its case: "common:001" finds nothing. The size check
    // afterwards shows that failed lookups leave no empty rows behind.
    for (const char* key : {"Common:003", "common:001", "Common:", "P001:001:1", "P007:001", ""})
        EXPECT_EQ(Sounds::row(key), nullptr) << key;
    EXPECT_EQ(Sounds::mapdata.size(), 161u);
}

TEST_F(SoundTableTest, ListingsByGroupAndKey) {
    const std::vector<std::string> common = keysOf(*Sounds::Lis("Common"));
    ASSERT_EQ(common.size(), 54u);
    EXPECT_EQ(common.front(), "Common:001");
    // The listing is in key order, with digits before letters. Of 54 keys the last five are words,
    // so index 48 holds the last numbered one.
    EXPECT_EQ(common[common.size() - 6], "Common:101");
    EXPECT_EQ(std::vector<std::string>(common.end() - 5, common.end()),
              (std::vector<std::string>{"Common:button", "Common:button1", "Common:camera", "Common:close",
                                        "Common:popup"}));
    // A group may be given with or without its colon, and a full key lists just its own row.
    EXPECT_EQ(keysOf(*Sounds::Lis("Common:")), common);
    EXPECT_EQ(keysOf(*Sounds::Lis("Common:010")), std::vector<std::string>{"Common:010"});
    EXPECT_EQ(Sounds::Lis("BGM")->size(), 4u);
    EXPECT_EQ(keysOf(*Sounds::Lis("Title")), (std::vector<std::string>{"Title:001", "Title:002", "Title:003"}));
    // A prefix has to be a whole group name: "Comm" does not match Common, and an empty prefix
    // does not list everything.
    for (const char* prefix : {"Comm", "P00", ""}) EXPECT_TRUE(Sounds::Lis(prefix)->empty()) << prefix;
}

TEST_F(SoundTableTest, ALanguageChangeRebuildsTheSameRows) {
    useLanguage(0);
    ASSERT_EQ(Sounds::Lis("P004")->size(), 19u);
    // Holds strings instead of row pointers, because the rebuild below replaces the rows.
    std::map<std::string, std::string> before;
    for (const auto& [key, row] : Sounds::mapdata) before[key] = row->files + "|" + row->exclusions + "|" + row->kind;
    useLanguage(1);
    // The new language makes this call build the table again although it is already filled.
    SoundTemplate::InitData();
    EXPECT_EQ(Sounds::lastLoadLanguage, "Chinese");
    EXPECT_TRUE(Sounds::arr.empty()); // the old listing pointed at rows that are gone
    std::map<std::string, std::string> after;
    for (const auto& [key, row] : Sounds::mapdata) after[key] = row->files + "|" + row->exclusions + "|" + row->kind;
    EXPECT_EQ(after, before);
}

// Every key the nail salon's code plays by name has a row, so none of its sounds is silent by a missing row.
TEST_F(SoundTableTest, EveryKeyTheNailSalonPlaysHasARow) {
    SoundTemplate::InitData();
    // Captures the key of a call whose first argument begins with a string literal. Keys passed in
    // a variable are not seen, so this test says nothing about them.
    const std::regex played(R"re(sound\.play\(\s*"([^"]+)")re");
    // Has to match the whole file name: it starts with one of these words and ends in .cpp or .h.
    const std::regex salon("(Hand|Nail|P004|KXPenHue|TipDialog|DecorSprite).*\\.(cpp|h)");
    std::set<std::string> missing;
    size_t keys = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(TEST_SOURCE_DIR "/../game/scenes/beauty")) {
        if (!std::regex_match(entry.path().filename().string(), salon)) continue;
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        // The iterator below keeps positions inside this string, so it needs a named string that
        // outlives the loop. Reading the whole file at once also lets the pattern match a call
        // whose argument is on the next line.
        const std::string source = text.str();
        for (std::sregex_iterator it(source.begin(), source.end(), played), end; it != end; ++it) {
            ++keys;
            const std::string key = (*it)[1];
            if (!Sounds::find(key)) missing.insert(key + " (" + entry.path().filename().string() + ")");
        }
    }
    // Guards against an empty success: if the folder or the pattern matched nothing, no key would
    // be missing either.
    EXPECT_GT(keys, 30u);
    std::string list;
    for (const std::string& key : missing) list += key + " ";
    EXPECT_TRUE(missing.empty()) << list;
}

} // namespace
