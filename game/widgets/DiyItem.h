#pragma once

#include "MVFramework/scroll/KXScrollItem.h"
#include "engine/base/Value.h"

// A list cell that carries a map of named values beside its content.
class DiyItem : public KXScrollItem {
public:
    // The map is copied; null when the cell cannot be made.
    static DiyItem* create(KXBase* content, float width, float height, const engine::ValueMap& values);

    const engine::ValueMap& getValues() const { return m_values; }

protected:
    DiyItem() = default;

    engine::ValueMap m_values;
};
