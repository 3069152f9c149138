#pragma once

#include "game/config/items/ItemRowList.h"
#include "game/config/items/ScrollItemsConfig.h"

// The rows of the picker item table: the picture items of every scene and the characters and pets of the
// music stage.
class PickerItemRows {
public:
    // Adds all rows in build order.
    static void fill(ItemRowList<ScrollItemsConfig>& rows);

    // The item key of a category's item: "dorra_hat" and 11 -> "dorra_hat_11".
    static std::string itemKey(const std::string& category, int number);
};
