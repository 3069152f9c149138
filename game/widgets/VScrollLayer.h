#pragma once

#include "MVFramework/scroll/KXVScrollLayer.h"
#include "engine/base/RefPtr.h"

#include <functional>
#include <vector>

// The vertical list of an item picker, with animated inserts and removals: cells lie from the top edge of
// the scroll rectangle downwards, each lower by the previous cell's height plus the gap; after every
// layout pass a cell's content carries its index as tag and its place as saved position. Inserting and
// removing glide the other cells for 0.3 s and recompute the scroll content afterwards. A cell removed
// but kept in the list stays hidden and disabled through later layout passes until it is inserted again.
class VScrollLayer : public KXVScrollLayer {
public:
    using ListCallback = std::function<void(VScrollLayer*)>;

    static constexpr float GLIDE_DURATION = 0.3f;
    static constexpr float FADE_OUT_DURATION = 0.15f;

    static VScrollLayer* create();
    bool init() override;

    // Lays the cells out; the cell at placedIndex (-1: none) jumps to its place, the others glide there
    // when animated.
    void refreshCoordinate(bool animated, int placedIndex);
    // Inserts the cell at index (clamped to the list) unless it is in the list already, takes its content
    // under the list where it is on screen and lays the list out, the new cell placed at once.
    void insertItem(int index, KXScrollItem* cell, ListCallback done);
    // Fades the cell out and hides it; with remove it leaves the list and the others close the gap.
    void removeItem(KXScrollItem* cell, bool animated, bool remove, ListCallback done);

    bool isKeptHidden(const KXScrollItem* cell) const;

protected:
    VScrollLayer() = default;

    // After the glide: the scroll content, then the callback.
    void finishAfterGlide(ListCallback done);

    // Cells removed but kept in the list.
    std::vector<engine::RefPtr<KXScrollItem>> m_keptHidden;
};
