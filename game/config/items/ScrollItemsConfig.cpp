/*
 * Builds the picker table from PickerItemRows and falls back to the item key for names of up to
 * two characters.
 */
#include "game/config/items/ScrollItemsConfig.h"

#include "game/config/items/ItemTableBuilder.h"
#include "game/config/items/PickerItemRows.h"

void ScrollItemsConfig::InitData() {
    ItemTableBuilder<ScrollItemsConfig>::initData("ScrollItemsConfig", &PickerItemRows::fill);
}

std::string ScrollItemsConfig::ownershipKey() const { return name.size() > 2 ? name : key; }
