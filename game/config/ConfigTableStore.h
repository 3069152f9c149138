#pragma once

#include "game/config/ConfigLanguageSetting.h"
#include "game/config/ConfigRowMap.h"

#include <string>
#include <vector>

// The shared storage of one keyed table: the rows by key (owned), the last listing, and the language the
// rows were built for. `Owner` keeps the statics of different table kinds apart.
template <typename Owner, typename T>
class ConfigTableStore {
public:
    inline static ConfigRowMap<T> mapdata;
    inline static std::vector<T*> arr;
    inline static std::string lastLoadLanguage;
    inline static bool isInstance = false;

    // Deletes the rows and marks the table unbuilt; the language it was built for is kept.
    static void Release() {
        if (!mapdata.empty()) {
            mapdata.deleteRows();
            arr.clear();
        }
        isInstance = false;
    }

    // The first half of every builder: true when the rows must be built now for the current language, in
    // which case the old rows are gone and the table is marked built for that language.
    static bool beginBuild() {
        const std::string name = ConfigLanguageSetting::instance()->getCurLanguageName();
        if (isInstance && name == lastLoadLanguage) return false;
        if (name != lastLoadLanguage) isInstance = false;
        Release();
        lastLoadLanguage = name;
        isInstance = true;
        return true;
    }

    // Inserts a built row under its key unless the key is already taken; a discarded row is deleted.
    static bool addRow(T* row) {
        if (!row) return false;
        if (!mapdata.emplace(row->key, row).second) {
            delete row;
            return false;
        }
        return true;
    }

    // The row of a key in the current build, or null; never adds a row.
    static T* find(const std::string& key) {
        auto it = mapdata.find(key);
        return it == mapdata.end() ? nullptr : it->second;
    }

    // Builds the table when needed, then finds the key.
    static T* row(const std::string& key) {
        T::InitData();
        return find(key);
    }
};
