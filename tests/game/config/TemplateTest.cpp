/*
 * Checks a keyed config table that builds its rows on lookup, and the language code and name that
 * decide when those rows are stale. ProbeRow stands in for a real row type: a lookup through Table
 * ends in ProbeRow::InitData, which asks beginBuild whether work is due and then lists its rows.
 * The table and the language setting are shared static state, so the fixture empties the table
 * around each test.
 */
#include "game/config/ConfigDataTemplate.h"
#include "game/config/ConfigLanguageSetting.h"
#include "game/config/ConfigPlatformQueries.h"
#include "engine/storage/UserDefault.h"
#include "tests/game/config/ConfigFixture.h"

#include <gtest/gtest.h>

namespace {

// A two-set table whose listing repeats a key and holds blank rows.
struct ProbeRow {
    std::string key;
    std::string text;
    int number = 0;
    bool flag = false;

    // Counts the builds that really ran, because it rises only after beginBuild has said yes.
    // Being static it outlives a test, so SetUp sets it back to 0.
    inline static int s_builds = 0;

    static void InitData() {
        if (!ConfigDataTemplate<ProbeRow>::beginBuild()) return;
        ++s_builds;
        // The language goes into a row's text, so a rebuild shows in the data as well as in the
        // counter.
        const bool chinese = ConfigLanguageSetting::instance()->getCurLanguageName() == "Chinese";
        auto add = [](const char* key, const char* text, int number, bool flag) {
            ConfigDataTemplate<ProbeRow>::addRow(new ProbeRow{key, text, number, flag});
        };
        // Five rows are listed under three keys: "hello" twice, the blank key twice and
        // "Common:010" once.
        add("hello", chinese ? "你好" : "hello", 1, true);
        add("hello", "second", 2, false);
        add("", "", 0, false);
        add("", "", 0, false);
        add("Common:010", "", 10, false);
    }
};

using Table = ConfigDataTemplate<ProbeRow>;

class TemplateTest : public ConfigFixture {
protected:
    void SetUp() override {
        ConfigFixture::SetUp();
        Table::Release();
        // Cleared along with the rows, so a name left by the previous test cannot count as the
        // language already loaded.
        Table::lastLoadLanguage.clear();
        ProbeRow::s_builds = 0;
    }
    void TearDown() override {
        Table::Release();
        ConfigFixture::TearDown();
    }
};

TEST_F(TemplateTest, RebuildsOnlyWhenTheLanguageNameChanges) {
    useLanguage(0);
    const ProbeRow* first = Table::row("hello");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->text, "hello");
    EXPECT_EQ(Table::row("hello"), first); // same language: no rebuild, the pointer stays valid
    EXPECT_EQ(ProbeRow::s_builds, 1);

    useLanguage(1);
    EXPECT_EQ(Table::row("hello")->text, "你好");
    EXPECT_EQ(ProbeRow::s_builds, 2);

    // Codes 6 and 13 share the name "Default".
    useLanguage(6);
    // The change from "Chinese" to "Default" raises the count from 2 to 3; code 13 then gives the
    // same name, so the second lookup leaves it at 3.
    Table::row("hello");
    useLanguage(13);
    Table::row("hello");
    EXPECT_EQ(ProbeRow::s_builds, 3);
    EXPECT_EQ(Table::lastLoadLanguage, "Default");

    // A release alone makes the next lookup rebuild for the same name.
    Table::Release();
    EXPECT_FALSE(Table::isInstance);
    EXPECT_TRUE(Table::mapdata.empty());
    Table::row("hello");
    EXPECT_EQ(ProbeRow::s_builds, 4);
}

TEST_F(TemplateTest, FirstRowWinsBlankRowsShareTheEmptyKeyAndMissingKeysAddNothing) {
    const ProbeRow* hello = Table::row("hello");
    ASSERT_NE(hello, nullptr);
    EXPECT_EQ(hello->number, 1);
    EXPECT_TRUE(hello->flag);

    const ProbeRow* blank = Table::row("");
    ASSERT_NE(blank, nullptr);
    EXPECT_EQ(blank->text, "");
    EXPECT_EQ(blank->number, 0);
    EXPECT_FALSE(blank->flag);
    // Five listed rows leave three entries. The size is taken again after the failed lookup, which
    // must not insert an empty entry as a map's operator[] would.
    EXPECT_EQ(Table::mapdata.size(), 3u);

    EXPECT_EQ(Table::row("missing"), nullptr);
    EXPECT_EQ(Table::mapdata.size(), 3u);
}

TEST_F(TemplateTest, ListingSelectsAWholeGroupOrOneKey) {
    struct Case {
        const char* prefix;
        size_t rows;
    } cases[] = {{"Common", 1}, {"Common:", 1}, {"Common:010", 1}, {"Comm", 0}, {"hello", 1}, {"hello:", 1}, {"hell", 0}};
    // A prefix selects the key equal to it or the keys whose part before the colon equals it, with
    // or without the colon typed. "Common" finds "Common:010", while "Comm" finds nothing because
    // a partial group name does not count.
    for (const Case& c : cases) EXPECT_EQ(Table::Lis(c.prefix)->size(), c.rows) << c.prefix;
    EXPECT_EQ(Table::Lis("Common")->front()->number, 10);
}

TEST_F(TemplateTest, LanguageNamesOfCodes) {
    struct Case {
        int code;
        const char* name;
    } cases[] = {{0, "English"}, {1, "Chinese"},  {2, "French"},  {5, "Spanish"},  {6, "Default"},
                 {8, "Korean"},  {12, "Arabic"},  {13, "Default"}, {-1, "Default"}, {100, "Default"}};
    // Codes outside the known range, such as -1 and 100, fall back to "Default" instead of
    // failing.
    for (const Case& c : cases) EXPECT_EQ(ConfigLanguageSetting::calcLanguageName(c.code), c.name) << c.code;
}

TEST_F(TemplateTest, FreshInstallUsesTheDeviceLanguageAndStoresNothingUntilSet) {
    ConfigPlatformQueries::setDeviceLanguageQuery([] { return 2; });
    ConfigLanguageSetting* setting = ConfigLanguageSetting::instance();
    EXPECT_EQ(setting->getCurLanguage(), 2);
    EXPECT_EQ(setting->getCurLanguageName(), "French");
    engine::UserDefault* store = engine::UserDefault::getInstance();
    EXPECT_FALSE(store->hasKey("LanguageType"));

    setting->setCurLanguage(1);
    // The fallback of -1 is no language code used here, so a missing entry could not pass for the
    // stored 1.
    EXPECT_EQ(store->getIntegerForKey("LanguageType", -1), 1);
    EXPECT_EQ(setting->getCurLanguageName(), "Chinese");

    // The stored code wins over the device at the next start, and survives the store being reread.
    engine::UserDefault::destroyInstance();
    ConfigLanguageSetting::release();
    // The device query still answers 2, so a 1 here can only come from the reread store.
    EXPECT_EQ(ConfigLanguageSetting::instance()->getCurLanguage(), 1);
}

TEST(LocaleTest, DeviceLanguageOfLocaleTexts) {
    struct Case {
        const char* locale;
        int code;
    } cases[] = {{"zh_CN.UTF-8", 1}, {"fr_FR", 2}, {"ko_KR.UTF-8", 8}, {"en_US", 0}, {"C", 0}, {"", 0}};
    // Only the language part decides: "zh_CN.UTF-8" gives 1 despite its region and encoding, and a
    // text naming no known language gives 0.
    for (const Case& c : cases) EXPECT_EQ(ConfigPlatformQueries::languageOfLocale(c.locale), c.code) << c.locale;
}

} // namespace
