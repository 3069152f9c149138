#pragma once

#include "game/config/ConfigDataTemplate.h"
#include "game/config/ConfigLanguageSetting.h"
#include "game/config/items/ItemRowList.h"

#include "engine/base/Log.h"

#include <new>
#include <string>

// Builds a compiled-in table of type T for the current language name. The rows are first built into a
// local list and only a complete list replaces the table's rows, so a table never counts as built while
// it holds part of its rows.
template <typename T>
class ItemTableBuilder {
public:
    using Table = ConfigDataTemplate<T>;
    using Fill = void (*)(ItemRowList<T>& rows);

    // Returns at once while the table stands built for the current name; else releases the old rows and
    // builds all rows anew. Out of memory leaves the table empty and not built, with one log line.
    static void initData(const char* tableName, Fill fill) {
        const std::string name = ConfigLanguageSetting::instance()->getCurLanguageName();
        if (name != Table::lastLoadLanguage) Table::isInstance = false;
        if (Table::isInstance) return;

        Table::Release();
        Table::lastLoadLanguage = name;
        try {
            ItemRowList<T> rows;
            fill(rows);
            rows.moveInto(Table::mapdata);
        } catch (const std::bad_alloc&) {
            engine::Log::error(tableName, "out of memory while building the rows; the table stays unbuilt");
            return;
        }
        Table::isInstance = true;
    }
};
