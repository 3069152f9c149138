/*
 * Keeps a vertical list in step with its cells by recomputing every place from the top after each
 * insert or removal. insertItem and removeItem first change the list and the set of kept hidden
 * cells, then call refreshCoordinate, which reads both, and finally leave the scroll content and
 * the callback to finishAfterGlide. The two collections must therefore be up to date before the
 * layout pass starts.
 */
#include "game/widgets/VScrollLayer.h"

#include "game/common/helpers/TNUtils.h"

#include "MVFramework/base/KXBase.h"
#include "engine/actions/composite/Sequence.h"
#include "engine/actions/composite/Spawn.h"
#include "engine/actions/instant/CallFunc.h"
#include "engine/actions/instant/Hide.h"
#include "engine/actions/interval/FadeTo.h"
#include "engine/actions/interval/MoveTo.h"

#include <algorithm>

VScrollLayer* VScrollLayer::create() {
    auto* list = new VScrollLayer();
    if (!list->init()) {
        delete list;
        return nullptr;
    }
    list->autorelease();
    return list;
}

bool VScrollLayer::init() { return KXVScrollLayer::init(); }

bool VScrollLayer::isKeptHidden(const KXScrollItem* cell) const {
    return std::any_of(m_keptHidden.begin(), m_keptHidden.end(),
                       [cell](const engine::RefPtr<KXScrollItem>& kept) { return kept.get() == cell; });
}

void VScrollLayer::refreshCoordinate(bool animated, int placedIndex) {
    // Cells that left the list by other means are forgotten.
    std::erase_if(m_keptHidden, [this](const engine::RefPtr<KXScrollItem>& kept) { return !m_items.contains(kept.get()); });
    // With a top edge at 400, cells 100 high and a gap of 10, the places are 400, 290 and 180.
    // Kept hidden cells and cells without a content node use up their step as well, so the cells
    // below do not move up.
    float y = m_scrollRect.origin.y + m_scrollRect.size.height;
    for (int i = 0; i < getItemCount(); ++i) {
        KXScrollItem* cell = getItem(i);
        engine::Node* node = cell->getContentNode();
        KXBase* base = cell->getContentBase();
        const float step = cell->getHeight() + m_itemSpace;
        if (!node) {
            y -= step;
            continue;
        }
        // Ends an earlier glide or fade where it stands; a new glide starts from that point.
        node->stopAllActions();
        const engine::Vec2 place(node->getPositionX(), y);
        if (isKeptHidden(cell)) {
            node->setVisible(false);
            node->setOpacity(0);
            node->setPosition(place);
            if (base) base->setEnabled(false, true);
        } else {
            node->setVisible(true);
            if (i == placedIndex) node->setPositionY(y);
            if (animated) {
                // Enabling comes last, so a disabled cell stays disabled while it moves. A later
                // pass that stops this sequence also drops the enabling, which would otherwise
                // undo the disabling of a cell hidden in the meantime.
                node->runAction(engine::Sequence::create(
                    engine::Spawn::create(engine::FadeTo::create(GLIDE_DURATION, 255),
                                          engine::MoveTo::create(GLIDE_DURATION, place)),
                    engine::CallFunc::create([base] {
                        if (base) base->setEnabled(true, true);
                    })));
            } else {
                node->setOpacity(255);
                node->setPosition(place);
                if (base) base->setEnabled(true, true);
            }
        }
        node->setTag(i);
        if (base) base->setSavedPosition(place);
        y -= step;
    }
}

void VScrollLayer::insertItem(int index, KXScrollItem* cell, ListCallback done) {
    if (!cell) return;
    const int count = getItemCount();
    // In a list of 3 cells, index 7 becomes 3, which appends, and -2 becomes 0.
    index = std::clamp(index, 0, count);
    if (!m_items.contains(cell)) m_items.insert(static_cast<std::size_t>(index), cell);
    // Must precede the layout, which would otherwise hide the inserted cell again.
    std::erase_if(m_keptHidden, [cell](const engine::RefPtr<KXScrollItem>& kept) { return kept.get() == cell; });
    if (engine::Node* node = cell->getContentNode()) TNUtils::reorderNodeToOtherParent(node, this, -1);
    refreshCoordinate(true, index);
    finishAfterGlide(std::move(done));
}

void VScrollLayer::removeItem(KXScrollItem* cell, bool animated, bool remove, ListCallback done) {
    if (!cell) return;
    // The cell may be the list's last holder of itself.
    const engine::RefPtr<KXScrollItem> hold(cell);
    if (engine::Node* node = cell->getContentNode()) {
        node->stopAllActions();
        if (KXBase* base = cell->getContentBase()) base->setEnabled(false, true);
        node->runAction(engine::Sequence::create(engine::FadeTo::create(FADE_OUT_DURATION, 0), engine::Hide::create()));
    }
    if (!remove) {
        if (m_items.contains(cell) && !isKeptHidden(cell)) m_keptHidden.emplace_back(cell);
        return;
    }
    // The cell leaves the list before the layout pass, which stops the actions of listed cells and
    // shows them; its fade-out can thus run to the end.
    m_items.eraseObject(cell);
    std::erase_if(m_keptHidden, [cell](const engine::RefPtr<KXScrollItem>& kept) { return kept.get() == cell; });
    refreshCoordinate(animated, -1);
    finishAfterGlide(std::move(done));
}

void VScrollLayer::finishAfterGlide(ListCallback done) {
    // The wait is the full glide time even for a removal that is not animated. The content is
    // refreshed first, so the callback meets the recomputed state.
    TNUtils::delayExecuteWithNode(this, GLIDE_DURATION, engine::CallFunc::create([this, done] {
                                      refreshScrollContent();
                                      if (done) done(this);
                                  }));
}
