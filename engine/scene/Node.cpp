/*
 * Implements the scene graph node: a tree whose nodes carry transforms, colours, lifecycle state
 * and scheduled work. Setters mostly record a value and raise dirty flags; the matrices are worked
 * out when asked for or during a visit, which passes its flags down so that unchanged branches
 * keep their model-view matrices. Adding and removing children drives the enter and exit hooks,
 * which in turn pause and resume the node's callbacks, actions and listeners. Colour and opacity
 * are pushed down at once instead, as soon as they change. Parent links are plain pointers and
 * must be cleared whenever a child leaves or its parent dies.
 */
#include "engine/scene/Node.h"

#include "engine/actions/Action.h"
#include "engine/actions/ActionManager.h"
#include "engine/events/EventDispatcher.h"
#include "engine/platform/Director.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "engine/scheduler/Scheduler.h"

#include <algorithm>
#include <cmath>

namespace engine {

// Shared by all nodes and raised before use, so arrivals start at 1 and 0 marks a node that was
// never added to a parent.
std::uint64_t Node::s_globalOrderOfArrival = 0;

namespace {
constexpr float kDegreesToRadians = 3.14159265358979323846f / 180.0f;
const std::string kUpdateKey = "__node_update";
} // namespace

// The managers are retained so that the destructor can still call them, even if the director has
// let go of them by then.
Node::Node() {
    Director* director = Director::getInstance();
    m_scheduler = director->getScheduler();
    m_actionManager = director->getActionManager();
    m_eventDispatcher = director->getEventDispatcher();
    m_scheduler->retain();
    m_actionManager->retain();
    m_eventDispatcher->retain();
}

Node::~Node() {
    // The node must be taken out of the managers before they are released below, as they refer to
    // it by address.
    m_actionManager->dropAllActionsFromTarget(this);
    m_scheduler->unscheduleAllForTarget(this);
    m_eventDispatcher->removeEventListenersForTarget(this);
    // A child retained elsewhere outlives this node, and its parent link would otherwise point to
    // freed memory.
    for (Node* child : m_children) child->m_parent = nullptr;
    m_children.clear();
    safeRelease(m_userObject);
    m_eventDispatcher->release();
    m_actionManager->release();
    m_scheduler->release();
}

// The node comes back autoreleased: a caller that wants to keep it outside the tree must retain
// it.
Node* Node::create() {
    Node* node = new Node();
    if (node->init()) {
        node->autorelease();
        return node;
    }
    delete node;
    return nullptr;
}

bool Node::init() { return true; }

// ---- hierarchy

void Node::addChild(Node* child) { addChild(child, child ? child->m_localZOrder : 0); }

// Passes on the child's present tag, so adding without a tag does not reset it. A null child gets
// a dummy tag here and is turned away by the overload below.
void Node::addChild(Node* child, int localZOrder) { addChild(child, localZOrder, child ? child->m_tag : INVALID_TAG); }

void Node::addChild(Node* child, int localZOrder, int tag) {
    // A child that already has a parent is ignored without notice; it must be removed from the old
    // parent first.
    if (!child || child->m_parent || child == this) return;
    child->m_tag = tag;
    insertChild(child, localZOrder);
}

// Sets the name and leaves the tag as it was.
void Node::addChild(Node* child, int localZOrder, const std::string& name) {
    if (!child || child->m_parent || child == this) return;
    child->m_name = name;
    insertChild(child, localZOrder);
}

// The common end of the addChild overloads, which have checked the child. Parent, z-order and
// arrival are set before the enter hooks run, so a hook can already use getParent or getScene.
void Node::insertChild(Node* child, int localZOrder) {
    // The child goes to the end of the list for now; sortAllChildren puts it in its place later,
    // so adding many children costs one sort.
    m_reorderChildDirty = true;
    m_children.pushBack(child);
    child->m_localZOrder = localZOrder;
    child->m_orderOfArrival = ++s_globalOrderOfArrival;
    child->setParent(this);
    child->markTransformDirty();
    // A child joining a running node has missed the hooks and catches up here. The second hook
    // waits if this node's own transition is still under way; onEnterTransitionDidFinish will then
    // reach the child.
    if (m_running) {
        child->onEnter();
        if (m_transitionFinished) child->onEnterTransitionDidFinish();
    }
    // Works through the whole child list again, which gives the new child its share of this node's
    // colour.
    if (m_cascadeColorEnabled) updateCascadeColor();
    if (m_cascadeOpacityEnabled) updateCascadeOpacity();
}

// Looks at direct children only and returns the first match in the present list order, so with
// duplicate tags the result can change after a sort.
Node* Node::getChildByTag(int tag) const {
    for (Node* child : m_children)
        if (child->m_tag == tag) return child;
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
    for (Node* child : m_children)
        if (child->m_name == name) return child;
    return nullptr;
}

// Climbs to the root of the tree; the cast gives null when that root is an ordinary node, as in a
// branch not yet attached to a scene.
Scene* Node::getScene() const {
    const Node* node = this;
    while (node->m_parent) node = node->m_parent;
    return dynamic_cast<Scene*>(const_cast<Node*>(node));
}

void Node::removeFromParent() { removeFromParentAndCleanup(true); }

void Node::removeFromParentAndCleanup(bool cleanup) {
    if (m_parent) m_parent->removeChild(this, cleanup);
}

void Node::removeChild(Node* child, bool cleanup) {
    // The index is negative for a node that is not a child here, and the call then does nothing.
    auto index = m_children.indexOf(child);
    if (index >= 0) detachChild(child, static_cast<std::size_t>(index), cleanup);
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* child = getChildByTag(tag)) removeChild(child, cleanup);
}

void Node::removeChildByName(const std::string& name, bool cleanup) {
    if (Node* child = getChildByName(name)) removeChild(child, cleanup);
}

void Node::removeAllChildren() { removeAllChildrenWithCleanup(true); }

void Node::removeAllChildrenWithCleanup(bool cleanup) {
    // Children may be removed or added by their own exit hooks; work on a copy.
    RefVector<Node*> children = m_children;
    // Each child is looked up again, as a hook of an earlier one may have removed it. A child
    // added by a hook is not in the copy and stays.
    for (Node* child : children) {
        auto index = m_children.indexOf(child);
        if (index >= 0) detachChild(child, static_cast<std::size_t>(index), cleanup);
    }
}

void Node::detachChild(Node* child, std::size_t index, bool cleanup) {
    // Erasing the child may drop its last other reference, so this one keeps it alive until the
    // end of the function.
    child->retain();
    // The exit hooks run while the parent link still stands, so they can reach the parent and the
    // scene.
    if (m_running) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    // Without cleanup the actions and callbacks are kept, which suits a node about to be added
    // elsewhere: onExit has paused them and the next onEnter resumes them.
    if (cleanup) child->cleanup();
    child->setParent(nullptr);
    // The exit hooks may have moved the child already.
    auto now = m_children.indexOf(child);
    if (now >= 0) m_children.erase(static_cast<std::size_t>(now));
    (void)index;
    child->release();
}

void Node::reorderChild(Node* child, int localZOrder) {
    if (!child || child->m_parent != this) return;
    m_reorderChildDirty = true;
    // A new arrival is given even when the z-order stays the same, so the child moves behind its
    // equals in the list and draws over them.
    child->m_orderOfArrival = ++s_globalOrderOfArrival;
    child->m_localZOrder = localZOrder;
}

// Goes through the parent so that its list is marked for sorting. Without a parent the value is
// just kept, and addChild without a z-order picks it up.
void Node::setLocalZOrder(int z) {
    if (m_parent) {
        m_parent->reorderChild(this, z);
    } else {
        m_localZOrder = z;
    }
}

void Node::sortAllChildren() {
    if (!m_reorderChildDirty) return;
    // Children given as (z 0, arrival 5), (z -1, arrival 7), (z 0, arrival 3) end up with arrivals
    // 7, 3, 5. This puts the negative z-orders in front, which the visit relies on.
    std::stable_sort(m_children.raw().begin(), m_children.raw().end(), [](const Node* a, const Node* b) {
        return a->m_localZOrder != b->m_localZOrder ? a->m_localZOrder < b->m_localZOrder
                                                    : a->m_orderOfArrival < b->m_orderOfArrival;
    });
    m_reorderChildDirty = false;
}

// ---- geometry

void Node::markTransformDirty() {
    // For changes that affect more than the translation. A setter that touches rotation, scale,
    // skew or pivot must call this, or the cached matrix keeps its old linear part.
    m_transformDirty = true;
    m_linearDirty = true;
    m_transformChangedSinceVisit = true;
}

void Node::setPosition(const Vec2& position) {
    // Setting the same position again raises no flag, so it costs the next visit nothing.
    if (m_position == position) return;
    m_position = position;
    // A move keeps the rotation, scale and skew: only the translation is worked out again.
    m_transformDirty = true;
    m_transformChangedSinceVisit = true;
}

void Node::setAnchorPoint(const Vec2& anchor) {
    if (m_anchorPoint == anchor) return;
    m_anchorPoint = anchor;
    // The anchor in points depends on both anchor and size, so setContentSize works it out too:
    // (0.5, 0.5) of 200 by 100 gives (100, 50).
    m_anchorPointInPoints = {m_contentSize.width * anchor.x, m_contentSize.height * anchor.y};
    markTransformDirty();
}

void Node::setContentSize(const Size& size) {
    if (m_contentSize == size) return;
    m_contentSize = size;
    m_anchorPointInPoints = {size.width * m_anchorPoint.x, size.height * m_anchorPoint.y};
    m_contentSizeDirty = true;
    markTransformDirty();
}

void Node::setIgnoreAnchorPointForPosition(bool ignore) {
    if (m_ignoreAnchorPointForPosition == ignore) return;
    m_ignoreAnchorPointForPosition = ignore;
    markTransformDirty();
}

void Node::setScale(float scale) { setScale(scale, scale); }

void Node::setScale(float scaleX, float scaleY) {
    m_scaleX = scaleX;
    m_scaleY = scaleY;
    markTransformDirty();
}

void Node::setScaleX(float scaleX) { setScale(scaleX, m_scaleY); }
void Node::setScaleY(float scaleY) { setScale(m_scaleX, scaleY); }

void Node::setRotation(float degrees) {
    // Equal skews turn both axes by the same angle, which is a plain rotation; unequal ones shear
    // the node.
    m_rotationSkewX = m_rotationSkewY = degrees;
    markTransformDirty();
}

void Node::setRotationSkewX(float degrees) {
    m_rotationSkewX = degrees;
    markTransformDirty();
}

void Node::setRotationSkewY(float degrees) {
    m_rotationSkewY = degrees;
    markTransformDirty();
}

void Node::setSkewX(float degrees) {
    m_skewX = degrees;
    markTransformDirty();
}

void Node::setSkewY(float degrees) {
    m_skewY = degrees;
    markTransformDirty();
}

// Works out the matrix only when something changed, in two stages: the linear part if it is stale,
// then the translation. The caches are mutable, so even this const call writes to the node.
const AffineTransform& Node::getNodeToParentAffineTransform() const {
    if (!m_transformDirty) return m_transform;
    if (m_linearDirty) {
        // Rotation skew X turns the y axis and rotation skew Y the x axis, clockwise for positive degrees.
        if (m_rotationSkewX != m_trigSkewX) {
            // The sign is turned because sine and cosine count angles anticlockwise with y
            // pointing up. For 90 degrees the x axis goes to (0, -1), pointing down.
            float rx = -m_rotationSkewX * kDegreesToRadians;
            m_sinX = std::sin(rx);
            m_cosX = std::cos(rx);
            // Remembers the angle the values belong to, so a change of scale or anchor needs no
            // new sine and cosine. The starting values fit this: angle 0, sine 0, cosine 1.
            m_trigSkewX = m_rotationSkewX;
        }
        if (m_rotationSkewY != m_trigSkewY) {
            float ry = -m_rotationSkewY * kDegreesToRadians;
            m_sinY = std::sin(ry);
            m_cosY = std::cos(ry);
            m_trigSkewY = m_rotationSkewY;
        }
        AffineTransform t(m_cosY * m_scaleX, m_sinY * m_scaleX, -m_sinX * m_scaleY, m_cosX * m_scaleY, 0, 0);
        if (m_skewX != 0.0f || m_skewY != 0.0f) {
            // Multiplied on the right, so the skew acts on a point before the scale and rotation
            // do.
            AffineTransform skew(1, std::tan(m_skewY * kDegreesToRadians), std::tan(m_skewX * kDegreesToRadians), 1, 0, 0);
            t = t * skew;
        }
        m_transform.a = t.a;
        m_transform.b = t.b;
        m_transform.c = t.c;
        m_transform.d = t.d;
        // The anchor is the pivot.
        m_pivotOffset = t.apply(m_anchorPointInPoints);
        m_linearDirty = false;
    }
    // The pivot sits at the position unless the anchor is ignored, when the corner does.
    const Vec2 at = m_ignoreAnchorPointForPosition ? m_position + m_anchorPointInPoints : m_position;
    // With size 100 by 100, anchor 0.5, scale 2 and position (300, 200), the pivot (50, 50) goes
    // to (100, 100), so the translation is (200, 100) and the pivot lands on the position. With
    // the anchor ignored the pivot sits at (350, 250) instead, which puts the corner at (300, 200)
    // while the node is unscaled and unrotated.
    m_transform.tx = at.x - m_pivotOffset.x;
    m_transform.ty = at.y - m_pivotOffset.y;
    m_transformDirty = false;
    return m_transform;
}

AffineTransform Node::getParentToNodeAffineTransform() const { return getNodeToParentAffineTransform().inverted(); }

AffineTransform Node::getNodeToWorldAffineTransform() const {
    AffineTransform t = getNodeToParentAffineTransform();
    // Ancestors are multiplied on the left, nearest first, so a point passes through this node's
    // transform before its parent's. Cached matrices are reused on the way up.
    for (const Node* p = m_parent; p; p = p->m_parent) t = p->getNodeToParentAffineTransform() * t;
    return t;
}

AffineTransform Node::getWorldToNodeAffineTransform() const { return getNodeToWorldAffineTransform().inverted(); }

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const { return getWorldToNodeAffineTransform().apply(worldPoint); }

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const { return getNodeToWorldAffineTransform().apply(nodePoint); }

Vec2 Node::getWorldPosition() const { return m_parent ? m_parent->convertToWorldSpace(m_position) : m_position; }

void Node::setWorldPosition(const Vec2& worldPoint) {
    // Goes through setPosition, so subclass overrides and the dirty flags apply as for any other
    // move.
    setPosition(m_parent ? m_parent->convertToNodeSpace(worldPoint) : worldPoint);
}

Vec2 Node::convertToNodeSpaceAR(const Vec2& worldPoint) const {
    // The anchor's own world point gives (0, 0) here.
    return convertToNodeSpace(worldPoint) - m_anchorPointInPoints;
}

Vec2 Node::convertToWorldSpaceAR(const Vec2& nodePoint) const {
    return convertToWorldSpace(nodePoint + m_anchorPointInPoints);
}

Rect Node::getBoundingBox() const {
    // Built from this node's content size alone; children reaching beyond it are not counted.
    return getNodeToParentAffineTransform().applyToRect(Rect(0, 0, m_contentSize.width, m_contentSize.height));
}

// ---- visiting

std::uint32_t Node::processParentFlags(const Mat4& parentTransform, std::uint32_t parentFlags) {
    std::uint32_t flags = parentFlags;
    // Both flags are needed: a getter may have refreshed the matrix and cleared the first one
    // before this visit saw the change.
    if (m_transformDirty || m_transformChangedSinceVisit) flags |= FLAGS_TRANSFORM_DIRTY;
    if (m_contentSizeDirty) flags |= FLAGS_CONTENT_SIZE_DIRTY;
    // Also taken when only the parent moved, since the model-view matrix contains the parent's.
    if (flags & FLAGS_TRANSFORM_DIRTY) {
        parentTransform.multiplyAffine(getNodeToParentAffineTransform(), m_modelViewTransform);
        ++m_modelViewVersion;
    }
    m_transformChangedSinceVisit = false;
    m_contentSizeDirty = false;
    // The result is handed to the children, so a change here makes the visited nodes below compute
    // their matrices again.
    return flags;
}

namespace {

// Children live apart in memory: the next one's own fields and its subclass's first ones are fetched
// while this one is visited.
void visitChild(const RefVector<Node*>& children, std::size_t i, Renderer* renderer, const Mat4& transform,
                std::uint32_t flags) {
    // The fetches are only hints and change no result. The last child has no successor, hence the
    // bounds check.
    if (i + 1 < children.size()) {
        const char* next = reinterpret_cast<const char*>(children[i + 1]);
        __builtin_prefetch(next);
        __builtin_prefetch(next + sizeof(Node));
        __builtin_prefetch(next + sizeof(Node) + 64);
        __builtin_prefetch(next + sizeof(Node) + 128);
    }
    children[i]->visit(renderer, transform, flags);
}

// The children below 0, the node itself, then the rest; apart from the visit so that a leaf's visit
// stays short.
[[gnu::noinline]] void visitWithChildren(Node* node, Renderer* renderer, std::uint32_t flags) {
    // Must come before the loops, which stop at the first z-order of 0 or more and so need the
    // negative ones at the front.
    node->sortAllChildren();
    const RefVector<Node*>& children = node->getChildren();
    const Mat4& transform = node->getModelViewTransform();
    // The list is walked in place and its length read once, so draw and visit must not add or
    // remove children of this node.
    const std::size_t n = children.size();
    std::size_t i = 0;
    for (; i < n && children[i]->getLocalZOrder() < 0; ++i) visitChild(children, i, renderer, transform, flags);
    node->draw(renderer, transform, flags);
    for (; i < n; ++i) visitChild(children, i, renderer, transform, flags);
}

} // namespace

void Node::visit(Renderer* renderer, const Mat4& parentTransform, std::uint32_t parentFlags) {
    // Returning here leaves out the whole branch, not just this node's own drawing.
    if (!m_visible) return;
    // Nothing changed here or above: the model-view matrix stands and there is nothing to clear.
    std::uint32_t flags = 0;
    if (parentFlags | m_transformDirty | m_transformChangedSinceVisit | m_contentSizeDirty) [[unlikely]]
        flags = processParentFlags(parentTransform, parentFlags);
    // A leaf has nothing to sort or recurse into and draws straight away.
    if (m_children.empty()) draw(renderer, m_modelViewTransform, flags);
    else visitWithChildren(this, renderer, flags);
}

void Node::draw(Renderer*, const Mat4&, std::uint32_t) {}

void Node::visit() {
    Renderer* renderer = Director::getInstance()->getRenderer();
    Mat4 parent = renderer ? renderer->getMatrix(Renderer::MatrixStack_e::MODELVIEW) : Mat4::IDENTITY;
    // The dirty flag is forced because the stack's matrix may differ from the parent's matrix used
    // in the last visit.
    visit(renderer, parent, FLAGS_TRANSFORM_DIRTY);
    // The model-view matrix now belongs to this special visit; marking it dirty makes the next
    // ordinary one replace it, and the flag carries on to the children.
    markTransformDirty();
}

// ---- lifecycle

void Node::onEnter() {
    // Children enter first, and copies of the list are used because hooks may change it. An
    // override must call this base version, or the node is never marked as running and its
    // callbacks stay paused.
    m_transitionFinished = false;
    RefVector<Node*> children = m_children;
    for (Node* child : children) child->onEnter();
    // Wakes whatever was scheduled or started while the node was not running, including by the
    // children's hooks just above.
    resume();
    m_running = true;
}

void Node::onEnterTransitionDidFinish() {
    m_transitionFinished = true;
    RefVector<Node*> children = m_children;
    for (Node* child : children) child->onEnterTransitionDidFinish();
}

void Node::onExitTransitionDidStart() {
    RefVector<Node*> children = m_children;
    for (Node* child : children) child->onExitTransitionDidStart();
}

void Node::onExit() {
    // Pauses and stops running before the children exit, so anything their hooks schedule on this
    // node starts out paused.
    pause();
    m_running = false;
    RefVector<Node*> children = m_children;
    for (Node* child : children) child->onExit();
}

// Reaches the whole branch and removes event listeners as well, but leaves the tree itself intact.
void Node::cleanup() {
    stopAllActions();
    unscheduleAllCallbacks();
    m_eventDispatcher->removeEventListenersForTarget(this);
    RefVector<Node*> children = m_children;
    for (Node* child : children) child->cleanup();
}

// ---- colour

void Node::setOpacity(std::uint8_t opacity) {
    // The displayed value set here is provisional; the next call works it out again with the
    // parent's share.
    m_displayedOpacity = m_realOpacity = opacity;
    updateCascadeOpacity();
}

void Node::updateDisplayedOpacity(std::uint8_t parentOpacity) {
    // Rounds down: 128 under a parent at 128 gives 16384 / 255, so 64. The product is an int and
    // cannot overflow, and a parent value of 255 changes nothing.
    m_displayedOpacity = static_cast<std::uint8_t>(m_realOpacity * parentOpacity / 255);
    if (m_cascadeOpacityEnabled)
        for (Node* child : m_children) child->updateDisplayedOpacity(m_displayedOpacity);
}

void Node::setCascadeOpacityEnabled(bool enabled) {
    if (m_cascadeOpacityEnabled == enabled) return;
    m_cascadeOpacityEnabled = enabled;
    if (enabled) {
        updateCascadeOpacity();
    } else {
        disableCascadeOpacity();
    }
}

void Node::updateCascadeOpacity() {
    std::uint8_t parentOpacity = 255;
    // The parent's displayed value already contains its ancestors' shares, so looking one level up
    // is enough. A parent that does not cascade counts as 255.
    if (m_parent && m_parent->isCascadeOpacityEnabled()) parentOpacity = m_parent->getDisplayedOpacity();
    updateDisplayedOpacity(parentOpacity);
}

void Node::disableCascadeOpacity() {
    m_displayedOpacity = m_realOpacity;
    // Passing 255 gives the children back their own opacity; those that cascade carry the change
    // further down. The flag is already off, so updateDisplayedOpacity on this node would not
    // reach them.
    for (Node* child : m_children) child->updateDisplayedOpacity(255);
}

void Node::setColor(const Color3B& color) {
    m_displayedColor = m_realColor = color;
    updateCascadeColor();
}

void Node::updateDisplayedColor(const Color3B& parent) {
    // Works per channel like the opacity: 200 under a parent's 100 gives 78.
    m_displayedColor = Color3B(static_cast<std::uint8_t>(m_realColor.r * parent.r / 255),
                               static_cast<std::uint8_t>(m_realColor.g * parent.g / 255),
                               static_cast<std::uint8_t>(m_realColor.b * parent.b / 255));
    if (m_cascadeColorEnabled)
        for (Node* child : m_children) child->updateDisplayedColor(m_displayedColor);
}

void Node::setCascadeColorEnabled(bool enabled) {
    if (m_cascadeColorEnabled == enabled) return;
    m_cascadeColorEnabled = enabled;
    if (enabled) {
        updateCascadeColor();
    } else {
        disableCascadeColor();
    }
}

// White is the neutral parent colour, used at the root and under a parent that does not cascade.
void Node::updateCascadeColor() {
    Color3B parentColor = Color3B::WHITE;
    if (m_parent && m_parent->isCascadeColorEnabled()) parentColor = m_parent->getDisplayedColor();
    updateDisplayedColor(parentColor);
}

void Node::disableCascadeColor() {
    m_displayedColor = m_realColor;
    for (Node* child : m_children) child->updateDisplayedColor(Color3B::WHITE);
}

// ---- scheduling

void Node::scheduleUpdate() { scheduleUpdateWithPriority(0); }

void Node::scheduleUpdateWithPriority(int priority) {
    // Starts paused if the node is not running, until onEnter resumes it. The lambda holds a plain
    // pointer, which the destructor's unscheduling keeps from being used after the node is gone.
    m_scheduler->scheduleUpdate(this, priority, !m_running, [this](float dt) { update(dt); });
}

void Node::unscheduleUpdate() { m_scheduler->unscheduleUpdate(this); }

void Node::update(float) {}

void Node::schedule(std::function<void(float)> callback, const std::string& key) {
    schedule(std::move(callback), 0.0f, Scheduler::REPEAT_FOREVER, 0.0f, key);
}

void Node::schedule(std::function<void(float)> callback, float interval, const std::string& key) {
    schedule(std::move(callback), interval, Scheduler::REPEAT_FOREVER, 0.0f, key);
}

// The other schedule overloads end here, so the paused start for a node that is not running is
// decided in one place.
void Node::schedule(std::function<void(float)> callback, float interval, unsigned repeat, float delay,
                    const std::string& key) {
    m_scheduler->schedule(std::move(callback), this, interval, repeat, delay, !m_running, key);
}

void Node::scheduleOnce(std::function<void(float)> callback, float delay, const std::string& key) {
    schedule(std::move(callback), 0.0f, 0, delay, key);
}

void Node::unschedule(const std::string& key) { m_scheduler->unschedule(key, this); }

void Node::unscheduleAllCallbacks() { m_scheduler->unscheduleAllForTarget(this); }

bool Node::isScheduled(const std::string& key) const { return m_scheduler->isScheduled(key, this); }

// Affects this node only. Whole branches are paused and resumed because onExit and onEnter call
// these on each child in turn.
void Node::pause() {
    m_scheduler->pauseTarget(this);
    m_actionManager->pauseTarget(this);
    m_eventDispatcher->pauseEventListenersForTarget(this);
}

void Node::resume() {
    m_scheduler->resumeTarget(this);
    m_actionManager->resumeTarget(this);
    m_eventDispatcher->resumeEventListenersForTarget(this);
}

// ---- actions

Action* Node::runAction(Action* action) {
    if (!action) return nullptr;
    m_actionManager->addAction(action, this, !m_running);
    return action;
}

void Node::stopAllActions() { m_actionManager->removeAllActionsFromTarget(this); }
// Passes only the action, while the tag calls below also pass this node to limit the search to it.
void Node::stopAction(Action* action) { m_actionManager->removeAction(action); }
void Node::stopActionByTag(int tag) { m_actionManager->removeActionByTag(tag, this); }
void Node::stopAllActionsByTag(int tag) { m_actionManager->removeAllActionsByTag(tag, this); }
Action* Node::getActionByTag(int tag) const { return m_actionManager->getActionByTag(tag, this); }
std::size_t Node::getNumberOfRunningActions() const { return m_actionManager->getNumberOfRunningActionsInTarget(this); }
std::size_t Node::getNumberOfRunningActionsByTag(int tag) const {
    return m_actionManager->getNumberOfRunningActionsInTargetByTag(this, tag);
}

} // namespace engine
