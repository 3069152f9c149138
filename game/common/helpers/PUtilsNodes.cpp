/*
 * Wires touch callbacks onto KXBase nodes, singly or for a numbered run in a layer, and changes
 * shadow visibility and parents. The numbered form looks each node up by a key built from prefix
 * and number, then hands it to the single form. Numbers without a node are skipped, so a run may
 * have gaps.
 */
#include "game/common/helpers/PUtils.h"

#include "MVFramework/layout/KXLayerJson.h"
#include "MVFramework/sprite/KXSprite.h"
#include "MVFramework/utils/KXUtils.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"

#include <string>

using namespace engine;

void PUtils::addListener(KXBase* base, const KXBase::TouchPredicate& touchAble, const KXBase::TouchPredicate& willMoveTo,
                         const KXBase::TouchCallback& touchEnded, const KXBase::TouchCallback& click) {
    if (!base) return;
    base->noClickMoveEffect();
    base->setRelativeMove(true);
    base->setTouchSwallowsTouches(true);
    base->setOnTouchAble(touchAble);
    base->setOnWillMoveTo(willMoveTo);
    base->setOnTouchEnded(touchEnded);
    base->setOnClick(click);
    base->saveCurrentProperties();
}

void PUtils::addListenerWithKey(KXLayerJson* layer, const char* prefix, int first, int last,
                                const KXBase::TouchPredicate& touchAble, const KXBase::TouchPredicate& willMoveTo,
                                const KXBase::TouchCallback& touchEnded, const KXBase::TouchCallback& click) {
    if (!layer) return;
    for (int number = first; number <= last; ++number) {
        KXBase* base = KXBase::convertToKXBase(layer->getSubNode(KXUtils::stringAddInt(prefix, number, 3)));
        if (!base) continue;
        // Callbacks shared by the whole run can read from the node which number it has.
        base->setUserTag(static_cast<float>(number));
        addListener(base, touchAble, willMoveTo, touchEnded, click);
    }
}

void PUtils::setNodeShadowVisible(KXLayerJson* layer, Node* node, bool visible) {
    if (!layer || !node) return;
    const char* name = layer->getSubKeyByNode(node);
    if (!name) return;
    // A node under the key "cat" needs its shadow sprite under "cat_shadow" in the same layer.
    if (KXSprite* shadow = layer->getSubSprite(std::string(name) + "_shadow")) shadow->setVisible(visible);
}

// Converts no coordinates, unlike TNUtils::reorderNodeToOtherParent, so the place on screen may
// change.
void PUtils::addWJChildToAnotherParent(Node* node, Node* newParent, int z) {
    if (!node || !newParent || node == newParent) return;
    KXBase* base = KXBase::convertToKXBase(node);
    if (base) base->setAutoRegisterTouchEventListener(false, true);
    // Removal may drop the last reference; this one keeps the node alive until the new parent
    // holds it.
    RefPtr<Node> held(node);
    node->removeFromParentAndCleanup(false);
    newParent->addChild(node, z);
    if (base) base->setAutoRegisterTouchEventListener(true, true);
}
