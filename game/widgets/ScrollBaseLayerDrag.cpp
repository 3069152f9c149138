/*
 * Turns a touch on an item icon into a tap or into a node dragged out to the scene, and runs the
 * finger tip that teaches the drag. A touch passes through itemTouchAble, itemWillMoveTo and
 * itemTouchEnd, each of which a scene can replace with an override. The drag node is kept as the
 * icon's user object, so dragNodeOf tells whether a drag is under way. The list is paused when the
 * drag node is made, and resumeScroll ends the drag by removing the node and letting the list
 * scroll again.
 */
#include "game/widgets/ScrollBaseLayer.h"

#include "game/common/Common.h"
#include "game/common/helpers/TNUtils.h"
#include "game/common/hints/HintState.h"
#include "game/common/hints/TNTipHelper.h"
#include "game/common/motion/TNActionHelper.h"
#include "game/config/ScrollCategoryConfig.h"
#include "game/config/items/ScrollItemsConfig.h"
#include "game/widgets/Model.h"
#include "game/widgets/VScrollLayer.h"

#include "MVFramework/base/KXTouchEvent.h"
#include "MVFramework/skeleton/KXSkeletonAnimation.h"
#include "MVFramework/sprite/KXSprite.h"
#include "MVFramework/utils/KXUtils.h"
#include "engine/actions/Actions.h"
#include "engine/events/Touch.h"

#include <cmath>
#include <cstdio>
#include <limits>

namespace {

// "{x, y}"; zero when the text holds no point.
engine::Vec2 pointFromText(const std::string& text) {
    // "{12, -8}" gives (12, -8). The closing brace is not checked, and a text with just one number
    // counts as no point.
    float x = 0, y = 0;
    if (std::sscanf(text.c_str(), " {%f ,%f", &x, &y) != 2) return engine::Vec2::ZERO;
    return engine::Vec2(x, y);
}

} // namespace

// ---- the three touch callbacks of every icon

bool ScrollBaseLayer::itemTouchAble(engine::Node* node, KXTouchEvent* event) {
    // The bar must not slide away under the finger, so the countdown stops here, also when an
    // override decides; itemTouchEnd arms it again.
    cancelAutoHide();
    if (m_itemTouchAbleOverride) return m_itemTouchAbleOverride(node, event);
    return isItemTouchAble(node, event);
}

bool ScrollBaseLayer::isItemTouchAble(engine::Node* node, KXTouchEvent* event) {
    auto* icon = dynamic_cast<KXSprite*>(node);
    if (!icon || !event) return false;
    // A touch on the list stops its scroll demo and takes the item under the finger.
    if (event->touch && m_itemList->containsTouchLocation(event->touch))
        TNActionHelper::stopScrollBarDemoAction(m_itemList);
    // The list is paused while an item is being dragged out, so a second finger can't take another
    // item meanwhile.
    if (m_itemList->isScrollPaused()) return false;
    const bool result = KXUtils::isVisibleInParent(icon) && event->touch &&
                        m_itemList->containsTouchLocation(event->touch) && !dragNodeOf(icon);
    // Clickable icons can't be dragged. createScrollItem makes index 0 clickable, and
    // setItemsClickAble can switch the whole list.
    m_itemDragAllowed = !icon->isClickAble();
    return result;
}

bool ScrollBaseLayer::itemWillMoveTo(engine::Node* node, KXTouchEvent* event) {
    if (m_itemWillMoveToOverride) return m_itemWillMoveToOverride(node, event);
    return doItemWillMoveTo(node, event);
}

void ScrollBaseLayer::followFinger(engine::Node* icon, KXTouchEvent* event) {
    engine::Node* dragNode = dragNodeOf(icon);
    if (!dragNode) return;
    // The movement is added in world space, so the node follows the finger whatever parent the
    // scene gave it. A node without a parent stays put, but the scene is still told.
    if (dragNode->getParent())
        dragNode->setWorldPosition(dragNode->getWorldPosition() + engine::Vec2(event->deltaX, event->deltaY));
    if (m_onItemDragMoving) m_onItemDragMoving(icon, event);
}

// Returns false on each path because the icon itself must stay in its cell; what moves is the
// separate drag node.
bool ScrollBaseLayer::doItemWillMoveTo(engine::Node* node, KXTouchEvent* event) {
    auto* icon = dynamic_cast<KXSprite*>(node);
    if (!icon || !event || !m_itemDragAllowed) return false;
    // Taps and drag hooks run scene code that may release the picker during this call.
    engine::RefPtr<ScrollBaseLayer> hold(this);
    // A key with no recorded state is entered as owned, which matches what getItemState answers
    // for it.
    const _eItemState state = m_itemStates.try_emplace(getItemConfigKey(icon), ItemState_Owned).first->second;
    bool draggedOut = false;
    // Out means toward the scene: rightwards from a left bar, leftwards from a right bar. With
    // another direction nothing is ever dragged out.
    if (m_direction == DIRECTION_LEFT) draggedOut = event->isDragOutRight(20, 50, 10);
    else if (m_direction == DIRECTION_RIGHT) draggedOut = event->isDragOutLeft(20, 50, 10);
    if (!draggedOut) {
        if (state == ItemState_Owned && dragNodeOf(icon)) followFinger(icon, event);
        return false;
    }
    // An item that isn't owned yields no drag node. The pull acts as a tap on it, and the touch is
    // then cancelled on the icon.
    if (state != ItemState_Owned) {
        clickedItem(icon, event);
        icon->cancelThisTouch(event->touch);
        return false;
    }
    // The drag has already begun, so this move carries the existing node along instead of making a
    // second one.
    if (dragNodeOf(icon)) {
        followFinger(icon, event);
        return false;
    }
    stopDragTip();
    if (createDragoutNodeInTouch(icon, event) && m_onItemDragOut) m_onItemDragOut(icon, event);
    return false;
}

// Makes the drag node, ties it to the icon and lets it grow under the finger. The list is paused
// first, and each way out without a node after that has to resume it.
engine::Node* ScrollBaseLayer::createDragoutNodeInTouch(engine::Node* node, KXTouchEvent* event) {
    auto* icon = dynamic_cast<KXSprite*>(node);
    if (!icon) return nullptr;
    m_itemList->pauseScroll();
    m_itemList->updateScrollPosition(0, 0);
    // The scene's factory goes first; when it is unset or returns null, the node is built from the
    // item's config row.
    engine::Node* dragNode = m_createDragoutNode ? m_createDragoutNode(icon, event) : nullptr;
    if (!dragNode) dragNode = createDragoutNode(icon);
    if (!dragNode) {
        // Nothing to drag: the list goes on as before and the item stays as it was.
        m_itemList->resumeScroll();
        return nullptr;
    }
    const ScrollItemsConfig row = getItemConfig(icon);
    // The factory may hand over a node whose parent holds the last reference, so it is kept alive
    // between leaving that parent and joining this layer.
    engine::RefPtr<engine::Node> hold(dragNode);
    dragNode->setVisible(true);
    dragNode->removeFromParentAndCleanup(false);
    // From here on dragNodeOf finds the node, which is how later moves and the end of the touch
    // know that a drag is running.
    icon->setUserObject(dragNode);
    addChild(dragNode, DRAG_NODE_Z);
    dragNode->setScale(0.01f);
    dragNode->setOpacity(0);
    engine::Vec2 at = dragNode->getPosition();
    // The node is a child of this layer, so the finger's place is converted to its space. Without
    // a touch the node keeps the position it came with, and the row's offset is added in both
    // cases.
    if (event && event->touch) at = convertToNodeSpace(event->touch->getLocation());
    dragNode->setPosition(at + pointFromText(row.offset));
    engine::Action* grow = engine::Spawn::create(engine::ScaleTo::create(0.15f, row.scale),
                                                 engine::FadeTo::create(0.15f, 255),
                                                 engine::CallFunc::create([] { Common::sound.play("Common:005"); }));
    grow->setTag(DRAG_NODE_TAG);
    dragNode->runAction(grow);

    const ScrollCategoryConfig* category = ConfigDataTemplate<ScrollCategoryConfig>::row(icon->getUserString());
    const int index = static_cast<int>(icon->getUserTag());
    // An item set to leave the list goes without being erased from m_items, so insertScrollItem
    // can put the same cell back. Other items stay listed and are marked as selected.
    if (category && category->removeOnDragOut) removeScrollItem(icon->getUserString(), index, true, false);
    else setItemIsSelected(m_category, index, true, icon->getUserString().c_str());
    return dragNode;
}

engine::Node* ScrollBaseLayer::createDragoutNode(KXSprite* icon) {
    if (!icon) return nullptr;
    const ScrollItemsConfig row = getItemConfig(icon);
    engine::Node* node = nullptr;
    // Both pointers refer to the same object: node serves for placing it, base for its saved
    // scale.
    KXBase* base = nullptr;
    if (row.kind == 0) {
        KXSprite* sprite = KXSprite::create(row.iconPath, true);
        node = sprite;
        base = sprite;
    } else if (row.kind == 1) {
        KXSkeletonAnimation* skeleton = KXSkeletonAnimation::createWithFile(row.iconPath, 1);
        if (skeleton) {
            if (!row.skin.empty()) skeleton->setSkin(row.skin);
            // An animation name of one or two characters counts as none.
            if (row.animation.size() > 2) skeleton->playAnimation(row.animation, true, 0);
        }
        node = skeleton;
        base = skeleton;
    } else {
        Model* model = Model::create(nullptr, row.name, true, false);
        if (model) {
            if (!row.skin.empty() && model->getSkeleton()) model->getSkeleton()->setSkin(row.skin);
            if (row.animation.size() > 2) model->playAnimation(row.animation, true, 0);
        }
        node = model;
        base = model;
    }
    if (!node) return nullptr;
    if (icon->getParent()) node->setPosition(convertToNodeSpace(icon->getWorldPosition()));
    base->setSavedScaleX(row.scale);
    base->setSavedScaleY(row.scale);
    base->saveCurrentProperties();
    // Written again so that the row's scale is the last value stored, whatever
    // saveCurrentProperties put there.
    base->setSavedScaleX(row.scale);
    base->setSavedScaleY(row.scale);
    return node;
}

void ScrollBaseLayer::itemTouchEnd(engine::Node* node, KXTouchEvent* event) {
    // The handlers may release the picker, yet dealAutoHide still has to run on it afterwards.
    engine::RefPtr<ScrollBaseLayer> hold(this);
    if (m_itemTouchEndOverride) {
        m_itemTouchEndOverride(node, event);
    } else {
        stopDragTip();
        doItemTouchEnded(node, event);
    }
    dealAutoHide();
}

void ScrollBaseLayer::doItemTouchEnded(engine::Node* node, KXTouchEvent* event) {
    auto* icon = dynamic_cast<KXSprite*>(node);
    if (!icon) return;
    if (dragNodeOf(icon)) {
        // With a hook set, the scene decides what becomes of the drag node, and the list stays
        // paused until something resumes it, as resumeScroll does.
        if (m_onItemTouchEnded) m_onItemTouchEnded(icon, event);
        else m_itemList->resumeScroll();
        return;
    }
    // canClick is asked last, so a touch that was no click doesn't use up its gate against rapid
    // taps.
    if (event && event->isClick() && TNUtils::canClick("fast_click", 300)) clickedItem(icon, event);
}

// Call this when a drag is over. Clearing the user object matters as much as removing the node,
// because isItemTouchAble refuses an icon that still carries one. A null icon just resumes the
// list.
void ScrollBaseLayer::resumeScroll(engine::Node* icon) {
    if (icon) {
        if (engine::Node* dragNode = dragNodeOf(icon)) dragNode->removeFromParent();
        icon->setUserObject(nullptr);
    }
    m_itemList->resumeScroll();
}

// ---- the drag tip

void ScrollBaseLayer::showWithDragTip(const char* key, const engine::Vec2& target, float delay) {
    if (m_style != 1) {
        show(true, delay, true);
        return;
    }
    const float time = show(true, delay, true);
    // For style 1, show returns the time of its scroll demo, so the refresh waits for that and the
    // finger tip comes half a second later.
    TNUtils::delayExecuteWithNode(m_itemList, time, engine::CallFunc::create([this] { refreshWaitGetItems(); }));
    startDragTip(key, target, time + 0.5f);
}

void ScrollBaseLayer::startDragTip(const char* key, const engine::Vec2& target, float delay) {
    // A key already shown stops the tip for good. A null key is never recorded, so its tip can
    // come each time.
    if (key && hintState().m_dragTipShown[key]) return;
    if (key && std::string(key) == "P004_Album") Common::sound.play("P004:001");
    m_dragTipKey = key ? key : "";
    m_dragTipTarget = target;
    engine::Action* wait =
        engine::Sequence::create(engine::DelayTime::create(delay), engine::CallFunc::create([this] { showDragTip(); }));
    wait->setTag(DRAG_TIP_TAG);
    runAction(wait);
}

void ScrollBaseLayer::showDragTip() {
    // The key is recorded when the tip comes due, not when it is scheduled, so a tip stopped
    // during its wait can still appear later.
    if (m_dragTipKey.size() > 1) hintState().m_dragTipShown[m_dragTipKey] = true;
    KXSprite* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    engine::Vec2 bestCentre;
    for (KXScrollItem* cell : m_items) {
        KXSprite* sprite = cellSpriteOf(cell);
        KXSprite* icon = iconOf(cell);
        // The finger should start on an item the player can see, so faded, hidden and scrolled-out
        // cells are passed over.
        if (!sprite || !icon || sprite->getOpacity() <= 100 || !sprite->isVisible() || !isIconVisible(sprite)) continue;
        // Tags hold the item's index, so this leaves out index 0 as well as items that are not
        // owned.
        if (getItemState(getItemConfigKey(icon)) != ItemState_Owned || sprite->getUserTag() <= 0.1f) continue;
        const engine::Size size = sprite->getContentSize();
        const engine::Vec2 centre = sprite->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
        // Just the height counts. For a target at y 300 and cells at 120, 260 and 420 the
        // distances are 180, 40 and 120, so the second cell wins. On a tie the earlier cell stays.
        const float distance = std::fabs(centre.y - m_dragTipTarget.y);
        if (distance < bestDistance) {
            bestDistance = distance;
            best = sprite;
            bestCentre = centre;
        }
    }
    if (!best) return;
    TNTipHelper::playFingerDragTip(this, convertToNodeSpace(bestCentre), convertToNodeSpace(m_dragTipTarget), 0,
                                   4294967294u, nullptr, 0, 5);
}

// True means that the tip may still be shown, not that it is running.
bool ScrollBaseLayer::isDragTip(const char* key) {
    if (!key) return true;
    return !hintState().m_dragTipShown[key];
}

void ScrollBaseLayer::stopDragTip() {
    // Covers both stages: the wait that hasn't fired yet and the finger that is already moving.
    stopActionByTag(DRAG_TIP_TAG);
    TNTipHelper::stopFingerDragTip(this);
}
