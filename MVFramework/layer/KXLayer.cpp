/*
 * Computes a layer's rectangles from its KXBase children, stores its clip settings, passes picture
 * calls down to those children and clones the layer. Children that convertToKXBase does not
 * recognise are skipped in both the measuring and the picture calls. The clip fields set here are
 * read by visit, which queues the scissor commands around the drawing.
 */
#include "MVFramework/layer/KXLayer.h"

#include <algorithm>

namespace {
// Starting edges of the content rectangle; a min still at its start means no KXBase child was seen.
constexpr float kEdgeStart = 99999.0f;
} // namespace

KXLayer::KXLayer() {
    m_cascadeOpacityEnabled = true;
    m_cascadeColorEnabled = true;
}

KXLayer* KXLayer::create() {
    auto* layer = new KXLayer();
    if (!layer->init()) {
        // A layer that fails init has not been autoreleased yet, so it is deleted directly.
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool KXLayer::init() { return engine::Layer::init(); }

// ---- clip area

void KXLayer::setClipArea(const engine::Rect& rect, bool inParentSpace) {
    // Setting an area also turns clipping on; setClipEnabled(false) turns it off and keeps the
    // area.
    m_clipEnabled = true;
    m_clipArea = rect;
    m_clipAreaInParent = inParentSpace;
}

// ---- rectangles

void KXLayer::initContentRectInWorldEdge(float*, float*, float*, float*) const {}

engine::Rect KXLayer::getSelfRectInNode() const { return {engine::Vec2::ZERO, getContentSize()}; }

engine::Rect KXLayer::getSelfRectInWorld() const { return getNodeToWorldAffineTransform().applyToRect(getSelfRectInNode()); }

engine::Rect KXLayer::getContentRectInWorld() const {
    if (m_children.empty()) return getSelfRectInWorld();
    float minX = kEdgeStart, minY = kEdgeStart, maxX = -kEdgeStart, maxY = -kEdgeStart;
    // Runs before the children are measured, so edges a subclass moves here take part in the
    // union.
    initContentRectInWorldEdge(&minX, &minY, &maxX, &maxY);
    for (engine::Node* child : m_children) {
        const KXBase* base = convertToKXBase(child);
        if (!base) continue;
        const engine::Rect r = base->getContentRectInWorld();
        // Children at (10, 10) sized 20 x 20 and (50, 0) sized 10 x 10 give edges 10, 0, 60 and
        // 30, so the result is (10, 0) sized 50 x 30.
        minX = std::min(minX, r.getMinX());
        minY = std::min(minY, r.getMinY());
        maxX = std::max(maxX, r.getMaxX());
        maxY = std::max(maxY, r.getMaxY());
    }
    // Exact float comparison works because an untouched minX still holds the very same constant.
    if (minX == kEdgeStart) return getSelfRectInWorld();
    return {minX, minY, maxX - minX, maxY - minY};
}

engine::Rect KXLayer::getContentRectInNode() const {
    return getWorldToNodeAffineTransform().applyToRect(getContentRectInWorld());
}

// Measured in world space, so the scale of the layer and its ancestors counts: content 100 wide
// under a scale of 2 gives 200.
engine::Size KXLayer::getContentScaleSize() const { return getContentRectInWorld().size; }

// ---- pictures

void KXLayer::loadSpriteTexture(bool async) {
    setVisible(true);
    // Loops over a copy, so a child's load may change m_children without upsetting the iteration.
    // The other picture calls do the same.
    const engine::RefVector<engine::Node*> children = m_children;
    for (engine::Node* child : children)
        if (KXBase* base = convertToKXBase(child)) base->loadSpriteTexture(async);
}

void KXLayer::unloadSpriteTexture() {
    setVisible(false);
    const engine::RefVector<engine::Node*> children = m_children;
    for (engine::Node* child : children)
        if (KXBase* base = convertToKXBase(child)) base->unloadSpriteTexture();
}

void KXLayer::loadSpriteTextureAddSuffix(const char* suffix, const char* extra, bool async) {
    // Unlike the plain load and unload, the suffix calls leave the layer's visibility alone.
    const engine::RefVector<engine::Node*> children = m_children;
    for (engine::Node* child : children)
        if (KXBase* base = convertToKXBase(child)) base->loadSpriteTextureAddSuffix(suffix, extra, async);
}

void KXLayer::loadSpriteTextureRemoveSuffix(const char* suffix, bool async) {
    const engine::RefVector<engine::Node*> children = m_children;
    for (engine::Node* child : children)
        if (KXBase* base = convertToKXBase(child)) base->loadSpriteTextureRemoveSuffix(suffix, async);
}

// ---- cloning

KXBase* KXLayer::clone(bool all, bool others) {
    KXLayer* copy = KXLayer::create();
    if (!copy) return nullptr;
    copy->setContentSize(getContentSize());
    copy->setIgnoreAnchorPointForPosition(isIgnoreAnchorPointForPosition());
    copyProperties(this, copy, all);
    // The protected node is not among the children, so the cloneSubNodes call on this would miss
    // it.
    if (m_protectedNode) cloneSubNodes(m_protectedNode, copy->getProtectedNode(), all, others);
    cloneSubNodes(this, copy, all, others);
    return copy;
}
