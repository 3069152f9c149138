/*
 * Keeps a layout's table of named nodes in two parallel lists, where the key at index i belongs to
 * the node at index i. Key lookups scan from the front and stop at the first match, and the typed
 * getters narrow what that scan returns. The table holds its own reference to a node, apart from
 * the scene tree. Adding, setting and clearing touch only the table, while removing and replacing
 * also change the tree and then drop the entries that lie in the old node's subtree.
 */
#include "MVFramework/button/KXButton.h"
#include "MVFramework/layout/KXLayerJson.h"
#include "MVFramework/scroll/KXScrollLayer.h"
#include "MVFramework/skeleton/KXSkeletonAnimation.h"
#include "MVFramework/sprite/KXSprite.h"
#include "MVFramework/sprite/KXSpriteImageView.h"
#include "engine/label/Label.h"
#include "engine/particles/ParticleSystem.h"

namespace {

// Climbs the parent chain from candidate, so a node counts as part of its own subtree and a null
// root matches nothing. It still works once root has left its own parent, since only the links
// below root matter.
bool isInSubtree(const engine::Node* candidate, const engine::Node* root) {
    for (const engine::Node* n = candidate; n != nullptr; n = n->getParent()) {
        if (n == root) {
            return true;
        }
    }
    return false;
}

} // namespace

int KXLayerJson::getSubNodeIndexByKey(const std::string& key) const {
    for (std::size_t i = 0; i < m_subNodeKeys.size(); ++i) {
        if (m_subNodeKeys[i] == key) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

engine::Node* KXLayerJson::getSubNode(const std::string& key) const {
    int index = getSubNodeIndexByKey(key);
    return index < 0 ? nullptr : m_subNodes[static_cast<std::size_t>(index)].get();
}

KXBase* KXLayerJson::getSubBase(const std::string& key) const {
    return KXBase::convertToKXBase(getSubNode(key));
}

// Null stands alike for a missing key, an entry holding null and a node of another type, because
// dynamic_cast passes null through. The other dynamic_cast getters share this.
KXSprite* KXLayerJson::getSubSprite(const std::string& key) const {
    return dynamic_cast<KXSprite*>(getSubNode(key));
}

KXSpriteImageView* KXLayerJson::getSubImageView(const std::string& key) const {
    return dynamic_cast<KXSpriteImageView*>(getSubNode(key));
}

KXLayer* KXLayerJson::getSubLayer(const std::string& key) const {
    return dynamic_cast<KXLayer*>(getSubNode(key));
}

KXButton* KXLayerJson::getSubButton(const std::string& key) const {
    return dynamic_cast<KXButton*>(getSubNode(key));
}

engine::Label* KXLayerJson::getSubLabel(const std::string& key) const {
    return dynamic_cast<engine::Label*>(getSubNode(key));
}

KXSkeletonAnimation* KXLayerJson::getSubSkeleton(const std::string& key) const {
    return dynamic_cast<KXSkeletonAnimation*>(getSubNode(key));
}

KXScrollLayer* KXLayerJson::getSubScrollLayer(const std::string& key) const {
    return dynamic_cast<KXScrollLayer*>(getSubNode(key));
}

engine::ParticleSystem* KXLayerJson::getSubParticle(const std::string& key) const {
    return dynamic_cast<engine::ParticleSystem*>(getSubNode(key));
}

KXLayerJson* KXLayerJson::getSubLayerJson(const std::string& key) const {
    return dynamic_cast<KXLayerJson*>(getSubNode(key));
}

engine::Node* KXLayerJson::getSubTMXTiledMap(const std::string& /*key*/) const {
    return nullptr;
}

engine::Node* KXLayerJson::getSubNodeByIndex(int index) const {
    if (index < 0 || index >= getSubNodeCount()) {
        return nullptr;
    }
    return m_subNodes[static_cast<std::size_t>(index)];
}

// The pointer leads into the stored key, so it must not be kept across a change of the key list.
const char* KXLayerJson::getSubKeyByIndex(int index) const {
    if (index < 0 || index >= getSubNodeCount()) {
        return nullptr;
    }
    return m_subNodeKeys[static_cast<std::size_t>(index)].c_str();
}

const char* KXLayerJson::getSubKeyByNode(const engine::Node* node) const {
    for (std::size_t i = 0; i < m_subNodes.size(); ++i) {
        if (m_subNodes[i] == node) {
            return m_subNodeKeys[i].c_str();
        }
    }
    return nullptr;
}

// Appends without looking for the key: a second entry under an existing key stays hidden from key
// lookups while the first is there.
void KXLayerJson::addSubNode(const std::string& key, engine::Node* node) {
    m_subNodeKeys.push_back(key);
    m_subNodes.emplace_back(node);
}

// Overwrites the first matching entry in place, so its index stays. The former node keeps its
// parent in the scene tree.
void KXLayerJson::setSubNode(const std::string& key, engine::Node* node) {
    int index = getSubNodeIndexByKey(key);
    if (index < 0) {
        addSubNode(key, node);
        return;
    }
    m_subNodes[static_cast<std::size_t>(index)] = node;
}

// index must be below the list size. Both erases use the same index, or all later keys would point
// at the wrong nodes.
void KXLayerJson::eraseEntry(std::size_t index) {
    // Let go of only once both lists are consistent again.
    const engine::RefPtr<engine::Node> node = std::move(m_subNodes[index]);
    m_subNodeKeys.erase(m_subNodeKeys.begin() + static_cast<std::ptrdiff_t>(index));
    m_subNodes.erase(m_subNodes.begin() + static_cast<std::ptrdiff_t>(index));
}

void KXLayerJson::dropSubtreeEntries(engine::Node* node) {
    // Runs from the end so that an erase moves only entries already checked: with four entries,
    // erasing index 2 shifts the old 3 to 2 and the loop goes on at 1.
    for (std::size_t i = m_subNodes.size(); i-- > 0;) {
        if (m_subNodes[i] != nullptr && isInSubtree(m_subNodes[i], node)) {
            eraseEntry(i);
        }
    }
}

void KXLayerJson::clearSubNodes() {
    m_subNodes.clear();
    m_subNodeKeys.clear();
}

void KXLayerJson::removeSubNode(const std::string& key, bool cleanupNode) {
    // Held because the parent and the table both let go of the node below, while it is still the
    // root that entries are compared with.
    const engine::RefPtr<engine::Node> node = getSubNode(key);
    if (node == nullptr) {
        return;
    }
    node->removeFromParentAndCleanup(cleanupNode);
    dropSubtreeEntries(node);
}

void KXLayerJson::replaceSubNode(const std::string& key, engine::Node* newNode, bool keepTransform) {
    int index = getSubNodeIndexByKey(key);
    if (index < 0 || newNode == nullptr) {
        return;
    }
    // Both held through the swap: taking newNode from its parent or oldNode from the tree may drop the last
    // other reference.
    const engine::RefPtr<engine::Node> oldNode = m_subNodes[static_cast<std::size_t>(index)];
    if (oldNode == newNode) {
        return;
    }
    const engine::RefPtr<engine::Node> hold(newNode);
    if (oldNode == nullptr) {
        m_subNodes[static_cast<std::size_t>(index)] = newNode;
        return;
    }
    // Detaching also takes newNode out of oldNode's subtree if it was inside, so its own entries
    // survive the drop at the end.
    if (newNode->getParent() != nullptr) {
        newNode->removeFromParentAndCleanup(false);
    }
    newNode->setName(oldNode->getName());
    if (keepTransform) {
        newNode->setPosition(oldNode->getPosition());
        newNode->setScale(oldNode->getScaleX());
        newNode->setRotation(oldNode->getRotation());
        newNode->setOpacity(oldNode->getOpacity());
        newNode->setColor(oldNode->getColor());
    }
    // An oldNode without a parent has no place to hand over; newNode then ends up without a parent
    // too, and only the table entry changes.
    if (engine::Node* parent = oldNode->getParent()) {
        parent->addChild(newNode, oldNode->getLocalZOrder(), oldNode->getTag());
        oldNode->removeFromParentAndCleanup(true);
    }
    // The entry keeps its place under the same key; the old subtree's other entries go.
    m_subNodes[static_cast<std::size_t>(index)] = newNode;
    // Must follow the overwrite: with oldNode still in the entry, this would erase the key as
    // well.
    dropSubtreeEntries(oldNode);
}

KXBase* KXLayerJson::setSubNodeOnClick(const std::string& key, KXBase::TouchCallback onClick, int effectMode,
                                       int touchPriority, bool swallow) {
    KXBase* base = getSubBase(key);
    if (base == nullptr) {
        return nullptr;
    }
    base->setOnClick(std::move(onClick));
    // 0 turns the move effect off, 1 selects the default one, and any other value leaves the
    // effect as it is.
    if (effectMode == 0) {
        base->noClickMoveEffect();
    } else if (effectMode == 1) {
        base->defaultClickMoveEffect();
    }
    base->setTouchSwallowsTouches(swallow);
    base->setTouchPriority(touchPriority);
    return base;
}
