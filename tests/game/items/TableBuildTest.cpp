/*
 * Exercises how static configuration tables are built, kept, rebuilt and released. Two of the
 * game's tables run through one shared lifecycle check, which marks a row to tell kept rows from
 * rebuilt ones. A small probe table covers what those can't show on demand: a repeated key and
 * memory running out during the fill. The probe's rows, language name and failure switch are
 * static, so the tear-down has to reset them between tests.
 */
#include "game/config/ConfigDataTemplate.h"
#include "game/config/items/ItemTableBuilder.h"
#include "tests/game/items/ItemsFixture.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <memory>
#include <new>

namespace {

// A table whose builder can run out of memory part way, and which lists one key twice.
struct ProbeRow {
    std::string key{};
    std::string text{};

    // Index of the row at which fill throws; -1 matches no index, so the fill runs to its end.
    inline static int s_failAt = -1;

    static void fill(ItemRowList<ProbeRow>& rows) {
        for (int i = 0; i < 5; ++i) {
            if (i == s_failAt) throw std::bad_alloc();
            rows.add(std::make_unique<ProbeRow>(ProbeRow{"row" + std::to_string(i), "first"}));
        }
        // Six rows are handed over but only five keys differ, so the finished table holds five.
        rows.add(std::make_unique<ProbeRow>(ProbeRow{"row0", "second"}));
    }
    static void InitData() { ItemTableBuilder<ProbeRow>::initData("ProbeRow", &fill); }
};

using Probe = ConfigDataTemplate<ProbeRow>;

class TableBuildTest : public ItemsFixture {
protected:
    void TearDown() override {
        Probe::Release();
        // Release keeps the language name, so it is cleared separately.
        Probe::lastLoadLanguage.clear();
        ProbeRow::s_failAt = -1;
        ItemsFixture::TearDown();
    }

    // A mark put on a row stays while the table stands built and is gone once the rows are built anew.
    template <typename T>
    void checkLifecycle(const std::string& key, std::size_t rows, std::string T::*column) {
        using Table = ConfigDataTemplate<T>;
        useLanguage(0);
        T::InitData();
        ASSERT_TRUE(Table::isInstance);
        EXPECT_EQ(Table::lastLoadLanguage, "English");
        ASSERT_NE(Table::find(key), nullptr);
        const std::string original = Table::find(key)->*column;

        // The mark is written into the stored row itself; comparing unchanged values could not
        // tell kept rows from rebuilt ones.
        Table::find(key)->*column = "mark";
        T::InitData();
        EXPECT_EQ(Table::find(key)->*column, "mark") << "same name: the same rows stay";

        useLanguage(1);
        T::InitData();
        EXPECT_EQ(Table::lastLoadLanguage, "Chinese");
        EXPECT_EQ(Table::mapdata.size(), rows);
        EXPECT_EQ(Table::find(key)->*column, original) << "new name: built anew with the same values";

        Table::find(key)->*column = "mark";
        Table::Release();
        EXPECT_FALSE(Table::isInstance);
        EXPECT_TRUE(Table::mapdata.empty());
        EXPECT_EQ(Table::lastLoadLanguage, "Chinese");
        T::InitData();
        EXPECT_EQ(Table::find(key)->*column, original) << "released: built again under the same name";
    }
};

TEST_F(TableBuildTest, BuiltOncePerLanguageName) {
    checkLifecycle<ScrollItemsConfig>("dorra_hat_11", 345, &ScrollItemsConfig::iconPath);
    checkLifecycle<ScrollItemTemplate>("P004_style_003", 580, &ScrollItemTemplate::imagePath);
}

TEST_F(TableBuildTest, TheFirstRowOfAKeyStays) {
    ProbeRow::InitData();
    ASSERT_EQ(Probe::mapdata.size(), 5u);
    EXPECT_EQ(Probe::find("row0")->text, "first");
}

TEST_F(TableBuildTest, RunningOutOfMemoryLeavesTheTableUnbuilt) {
    testing_support::LogCapture log;
    // Rows 0 to 2 already exist when the fill throws at 3, so an empty table shows that a partial
    // fill is not entered.
    ProbeRow::s_failAt = 3;
    ProbeRow::InitData();
    EXPECT_FALSE(Probe::isInstance);
    EXPECT_TRUE(Probe::mapdata.empty()) << "no part of the rows is entered";
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.contains("ProbeRow: out of memory"));

    ProbeRow::s_failAt = -1;
    ProbeRow::InitData();
    EXPECT_TRUE(Probe::isInstance);
    EXPECT_EQ(Probe::mapdata.size(), 5u);

    // A failed rebuild for a new name leaves nothing behind either, and the next call tries again.
    useLanguage(1);
    // Throws before the first row. The five rows built under the former name must be gone as well,
    // not stay behind under the new one.
    ProbeRow::s_failAt = 0;
    ProbeRow::InitData();
    EXPECT_FALSE(Probe::isInstance);
    EXPECT_TRUE(Probe::mapdata.empty());
    ProbeRow::s_failAt = -1;
    ProbeRow::InitData();
    EXPECT_TRUE(Probe::isInstance);
    EXPECT_EQ(Probe::mapdata.size(), 5u);
    EXPECT_EQ(Probe::lastLoadLanguage, "Chinese");
}

} // namespace
