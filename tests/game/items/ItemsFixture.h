#pragma once

#include "game/config/items/ScrollItemTemplate.h"
#include "game/config/items/ScrollItemsConfig.h"
#include "tests/support/EngineFixture.h"

#include <map>
#include <string>

// Both item tables unbuilt, a fresh language setting that answers English, and a fresh store.
class ItemsFixture : public testing_support::EngineFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    static void useLanguage(int code);

    // Builds the table when needed and finds the key; null for a key without a row.
    static const ScrollItemsConfig* pickerRow(const std::string& key);
    static const ScrollItemTemplate* templateRow(const std::string& key);

    // Every column but the key, as one line, so that a mismatch shows the whole row.
    static std::string describe(const ScrollItemsConfig& row);
    static std::string describe(const ScrollItemTemplate& row);

    // The key without its last "_" and number.
    static std::string categoryOf(const std::string& key);
    // The number after the key's last "_".
    static int numberOf(const std::string& key);
    // Rows per category of a built table.
    template <typename Map>
    static std::map<std::string, int> rowsPerCategory(const Map& table) {
        std::map<std::string, int> counts;
        for (const auto& entry : table) ++counts[categoryOf(entry.first)];
        return counts;
    }
};
