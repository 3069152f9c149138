/*
 * Gives an engine node its touch settings, press look, property snapshots and enabled and grey
 * states, reaching that node through nodeInstance. Callback setters go through setClickAble or
 * setMoveAble, which register touch listeners at once on a running node; for other nodes doOnEnter
 * does it, and doOnExit takes the listeners away again. Press look, enabled state and grey pass
 * down the tree by calling the same method on KXBase children, while plain children get at most
 * one level of simpler treatment. Saved values stay in the object until a restore call applies
 * them, so a save, or a setter of the snapshot, must come first.
 */
#include "MVFramework/base/KXBase.h"

#include "MVFramework/base/KXTouchEvent.h"
#include "MVFramework/shader/KXGrayProgram.h"
#include "engine/actions/interval/FadeTo.h"
#include "engine/actions/interval/MoveTo.h"
#include "engine/actions/interval/RotateTo.h"
#include "engine/actions/interval/ScaleTo.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerCustom.h"
#include "engine/events/EventListenerTouchAllAtOnce.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/render/GLProgramState.h"
#include "engine/scheduler/Scheduler.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"

#include <algorithm>

int KXBase::globalMovingTouchId = -1;
int KXBase::s_endTouchCounter = 0;

KXBase::KXBase() = default;

// Scheduled ends are dropped first, because they would call into this object on a later frame.
// Virtual calls made here reach KXBase's own removeTouchEventListener, not an override, since the
// derived part is already destroyed.
KXBase::~KXBase() {
    cancelPendingEnds();
    // Listeners left registered (automatic registration off) must not call into a dead object.
    removeTouchEventListener();
}

// ---- identity

engine::Node* KXBase::nodeInstance() const {
    // Cached once the object is complete (a cast during construction finds no node yet).
    if (!m_node) m_node = dynamic_cast<engine::Node*>(const_cast<KXBase*>(this));
    // A failed cast leaves the field null, so the next call tries again and callers must cope with
    // null until it succeeds.
    return m_node;
}

KXBase* KXBase::convertToKXBase(engine::Node* node) { return dynamic_cast<KXBase*>(node); }

// The class answers through kxInstanceKind, so a KXBase node that does not override it also
// reports KX_INSTANCE_NONE. A zero therefore does not prove that the mix-in is absent;
// convertToKXBase does.
int KXBase::nodeKXInstanceType(engine::Node* node) {
    KXBase* base = convertToKXBase(node);
    return base ? base->kxInstanceKind() : KX_INSTANCE_NONE;
}

// ---- hooks

bool KXBase::doEventTouchAble(engine::Node* node, KXTouchEvent* event) {
    return m_onTouchAble ? m_onTouchAble(node, event) : true;
}

// The callback runs only from this base version, so an override that should keep setOnClick
// working has to call it. The same holds for the other hooks.
void KXBase::doEventClick(engine::Node* node, KXTouchEvent* event) {
    if (m_onClick) m_onClick(node, event);
}

void KXBase::doEventDblClick(engine::Node* node, KXTouchEvent* event) {
    if (m_onDoubleClick) m_onDoubleClick(node, event);
}

bool KXBase::doEventWillMoveTo(engine::Node* node, KXTouchEvent* event) {
    return m_onWillMoveTo ? m_onWillMoveTo(node, event) : true;
}

void KXBase::doEventMoving(engine::Node* node, KXTouchEvent* event) {
    if (m_onMoving) m_onMoving(node, event);
}

void KXBase::doEventMoveEnded(engine::Node* node, KXTouchEvent* event) {
    if (m_onMoveEnded) m_onMoveEnded(node, event);
}

void KXBase::doEventSelected(engine::Node* node, bool selected) {
    if (m_onSelected) m_onSelected(node, selected);
}

void KXBase::doEventTouchEnded(engine::Node* node, KXTouchEvent* event) {
    if (m_onTouchEnded) m_onTouchEnded(node, event);
}

void KXBase::doEventTouchCancelled(engine::Node* node, KXTouchEvent* event) {
    if (m_onTouchCancelled) m_onTouchCancelled(node, event);
}

void KXBase::doOnEnter() { autoAddTouchEventListener(); }

void KXBase::doOnExit() {
    // An end scheduled from code would run on a node that has gone; the touch state goes with it.
    if (cancelPendingEnds()) resetVariable();
    // With automatic registration off, the listeners outlive the exit and whoever added them
    // removes them, at the latest the destructor.
    if (!m_autoRegisterTouchEventListener) return;
    resetVariable();
    removeTouchEventListener();
}

// ---- abilities and callbacks

void KXBase::setClickAble(bool on) {
    m_clickAble = on;
    engine::Node* node = nodeInstance();
    // A node that is not running yet only stores the flag; doOnEnter reads it later and registers
    // then.
    if (on && node && node->isRunning()) autoAddTouchEventListener();
}

void KXBase::setMoveAble(bool on) {
    m_moveAble = on;
    engine::Node* node = nodeInstance();
    if (on && node && node->isRunning()) autoAddTouchEventListener();
}

void KXBase::setZoomAble(bool on, bool pinchAtFingers) {
    m_zoomAble = on;
    // Written before the early return, so the last call to setZoomAble or setRotateAble decides
    // the shared pivot, even a call that switches its ability off.
    m_pinchAtFingers = pinchAtFingers;
    if (!on) return;
    // Automatic registration adds the one-by-one listener only for click or move, so this flag
    // makes a zooming node get both listeners. It is set directly to register once, after all
    // flags are in place, and it stays on when zoom is switched off later.
    m_clickAble = true;
    engine::Node* node = nodeInstance();
    if (node && node->isRunning()) autoAddTouchEventListener();
}

void KXBase::setRotateAble(bool on, bool pinchAtFingers) {
    m_rotateAble = on;
    m_pinchAtFingers = pinchAtFingers;
    if (!on) return;
    m_clickAble = true;
    engine::Node* node = nodeInstance();
    if (node && node->isRunning()) autoAddTouchEventListener();
}

void KXBase::setOnClick(TouchCallback callback) {
    m_onClick = std::move(callback);
    // Computed from both callbacks, so clearing one keeps the node click-able while the other is
    // set; clearing both switches the ability off.
    setClickAble(m_onClick || m_onDoubleClick);
}

void KXBase::setOnDoubleClick(TouchCallback callback) {
    m_onDoubleClick = std::move(callback);
    setClickAble(m_onClick || m_onDoubleClick);
}

void KXBase::setOnWillMoveTo(TouchPredicate callback) {
    m_onWillMoveTo = std::move(callback);
    // Any one of the three drag callbacks is enough, so setting just this veto already makes the
    // node move-able.
    setMoveAble(m_onMoving || m_onWillMoveTo || m_onMoveEnded);
}

void KXBase::setOnMoving(TouchCallback callback) {
    m_onMoving = std::move(callback);
    setMoveAble(m_onMoving || m_onWillMoveTo || m_onMoveEnded);
}

void KXBase::setOnMoveEnded(TouchCallback callback) {
    m_onMoveEnded = std::move(callback);
    setMoveAble(m_onMoving || m_onWillMoveTo || m_onMoveEnded);
}

void KXBase::setTouchPriority(int priority) {
    // Taken before anything changes: without a listener the new number is merely stored for a
    // later registration.
    const bool registered = m_singleTouchListener || m_multiTouchListener;
    const int previous = m_touchPriority;
    m_touchPriority = priority;
    if (!registered || previous == priority) return;
    // From 5 to 3 the existing listeners just get the new number and a running touch goes on. From
    // 0 to 3, or 3 to 0, the code falls through and registers them again.
    if (previous != 0 && priority != 0) {
        if (m_singleTouchListener) m_listenerDispatcher->setPriority(m_singleTouchListener, priority);
        if (m_multiTouchListener) m_listenerDispatcher->setPriority(m_multiTouchListener, priority);
        return;
    }
    // Between scene-graph order and a fixed priority the listeners are made again; the claim of a
    // running touch goes with the old ones.
    const bool single = m_singleTouchListener != nullptr;
    // Both flags are read before the removal, so that only the kinds of listener that were there
    // come back.
    const bool multi = m_multiTouchListener != nullptr;
    // The touch has to be dropped while its listeners still exist, since the new ones would not
    // receive the rest of it. No callback tells the node about this.
    if (m_touching) cancelThisTouch(nullptr);
    removeTouchEventListener();
    addTouchEventListener(single, multi);
}

void KXBase::setTouchSwallowsTouches(bool swallow) {
    if (swallow == m_swallowsTouches) return;
    m_swallowsTouches = swallow;
    // Only the one-by-one listener knows swallowing; when there is none yet, the stored flag is
    // all that changes.
    if (m_singleTouchListener) m_singleTouchListener->setSwallowTouches(swallow);
}

void KXBase::setAutoRegisterTouchEventListener(bool on, bool recursive) {
    // Only the flag changes here: no listener is added or removed by this call, and the new value
    // counts from the next enter, exit or ability change.
    m_autoRegisterTouchEventListener = on;
    if (!recursive) return;
    engine::Node* node = nodeInstance();
    if (!node) return;
    // The walk continues only through KXBase children, so a KXBase node below a plain node is not
    // reached. The other recursive switches and snapshots here share this limit.
    for (engine::Node* child : node->getChildren())
        if (KXBase* base = convertToKXBase(child)) base->setAutoRegisterTouchEventListener(on, true);
}

// ---- hit area

void KXBase::setCustomizeTouchRect(const engine::Rect& rect, bool inNodeSpace) {
    m_customizeTouchRectEnabled = true;
    m_customizeTouchRectInNode = inNodeSpace;
    m_customizeTouchRect = rect;
}

// The hole has its own switch, so cancelling the custom rectangle leaves the hole stored and
// switched on for the next one.
void KXBase::setCustomizeHollowTouchRect(const engine::Rect& rect) {
    m_hollowTouchRectEnabled = true;
    m_hollowTouchRect = rect;
}

// ---- press look

void KXBase::noClickMoveEffect() {
    // With both effects off, pressLookApplies is true only through a selected suffix. setEffect
    // then swaps the picture alone, because colour and opacity are disabled too.
    m_moveEffect = m_clickEffect = false;
    m_effectColor = engine::Color3B::WHITE;
    m_effectOpacityEnabled = false;
    m_effectOpacity = 255;
    m_effectColorEnabled = false;
}

void KXBase::defaultClickMoveEffect() {
    m_moveEffect = m_clickEffect = true;
    m_effectColor = engine::Color3B::GRAY;
    m_effectOpacityEnabled = true;
    // A new node starts with a press opacity of 200, so calling this on it is not a no-op: the
    // pressed look becomes slightly more transparent.
    m_effectOpacity = 180;
    m_effectColorEnabled = true;
}

void KXBase::setSelectedSpriteSuffix(const char* suffix, const char* extra, bool async) {
    // Null means no suffix, while an empty string is still a suffix and keeps the picture swap
    // active.
    m_selectedSuffix = suffix ? std::optional<std::string>(suffix) : std::nullopt;
    if (extra) m_selectedExtra = extra;
    m_selectedAsync = async;
}

void KXBase::setDisabledSpriteSuffix(const char* suffix, const char* extra) {
    m_disabledSuffix = suffix ? std::optional<std::string>(suffix) : std::nullopt;
    if (extra) m_disabledExtra = extra;
}

// For a file "b.png" this stores "|" as the suffix and "b.png" as the extra text, so the press
// look loads that file as it is instead of building a name.
void KXBase::setSelectedFileName(const std::string& file) { setSelectedSpriteSuffix(WHOLE_FILE_SUFFIX, file.c_str(), false); }

void KXBase::setDisabledFileName(const std::string& file) { setDisabledSpriteSuffix(WHOLE_FILE_SUFFIX, file.c_str()); }

void KXBase::setIsSelected(bool selected) {
    m_isSelected = selected;
    // The look changes before the hook runs, so a callback can still overrule it. Nothing compares
    // old and new state, so repeating a call applies the look and reports again.
    setEffect(m_isSelected);
    doEventSelected(nodeInstance(), m_isSelected);
}

bool KXBase::pressLookApplies() const {
    const bool suffix = m_selectedSuffix.has_value();
    // A node with default settings gives false, being neither click-able nor move-able. After
    // setOnClick it gives true through the click effect; after noClickMoveEffect it is false again
    // unless a suffix is set.
    return (m_clickAble && (m_clickEffect || suffix)) || (m_moveAble && (m_moveEffect || suffix));
}

void KXBase::setEffect(bool on) {
    if (m_selectedSuffix) {
        // Copied: the hook may replace the suffix.
        const std::string suffix = *m_selectedSuffix;
        if (on) {
            loadSpriteTextureAddSuffix(suffix.c_str(), m_selectedExtra.c_str(), m_selectedAsync);
            if (m_effectColorEnabled) setColorAndChildren(m_effectColor);
        } else {
            loadSpriteTextureRemoveSuffix(suffix.c_str(), m_selectedAsync);
            if (m_effectColorEnabled) setColorAndChildren(engine::Color3B::WHITE);
        }
    } else if (m_effectColorEnabled) {
        // Releasing goes to fixed values, white here and 255 for opacity below, and does not bring
        // back a tint or opacity set before the press.
        setColorAndChildren(on ? m_effectColor : engine::Color3B::WHITE);
    }
    if (m_effectOpacityEnabled) setOpacityAndChildren(on ? m_effectOpacity : 255);
}

void KXBase::setOpacityAndChildren(std::uint8_t opacity) {
    engine::Node* node = nodeInstance();
    if (!node) return;
    node->setOpacity(opacity);
    // A cascading node already passes its opacity on when drawing, so setting the children as well
    // would dim them twice.
    if (node->isCascadeOpacityEnabled()) return;
    for (engine::Node* child : node->getChildren()) {
        if (KXBase* base = convertToKXBase(child))
            base->setOpacityAndChildren(opacity);
        else
            child->setOpacity(opacity);
    }
}

void KXBase::setColorAndChildren(const engine::Color3B& color) {
    engine::Node* node = nodeInstance();
    if (!node) return;
    node->setColor(color);
    // The opacity switch decides here too.
    if (node->isCascadeOpacityEnabled()) return;
    for (engine::Node* child : node->getChildren()) {
        if (KXBase* base = convertToKXBase(child))
            base->setColorAndChildren(color);
        else
            child->setColor(color);
    }
}

// ---- user data

void KXBase::setUserRef(engine::Ref* object) { m_userRef = object; }

// ---- saved properties

void KXBase::saveCurrentProperties() {
    saveCurrentPosition();
    saveCurrentRotation();
    saveCurrentScale();
    saveCurrentZOrder();
    saveCurrentGlobalZOrder();
    saveCurrentVisible();
    // Only this node's enabled state is taken; call saveCurrentEnabled(true) to include the
    // children.
    saveCurrentEnabled(false);
    saveCurrentOpacity();
}

void KXBase::saveCurrentPosition() {
    if (engine::Node* node = nodeInstance()) m_savedPosition = node->getPosition();
}

void KXBase::restoreSavedPosition(float duration) {
    engine::Node* node = nodeInstance();
    if (!node) return;
    // Zero or a negative duration sets the position at once, while an action needs later frames to
    // get there. The other timed restores choose in the same way.
    if (duration > 0)
        node->runAction(engine::MoveTo::create(duration, m_savedPosition));
    else
        node->setPosition(m_savedPosition);
}

void KXBase::saveCurrentScale() {
    if (engine::Node* node = nodeInstance()) {
        m_savedScaleX = node->getScaleX();
        m_savedScaleY = node->getScaleY();
    }
}

void KXBase::restoreSavedScale(float duration) {
    engine::Node* node = nodeInstance();
    if (!node) return;
    if (duration > 0)
        node->runAction(engine::ScaleTo::create(duration, m_savedScaleX, m_savedScaleY));
    else
        node->setScale(m_savedScaleX, m_savedScaleY);
}

void KXBase::saveCurrentRotation() {
    if (engine::Node* node = nodeInstance()) m_savedRotation = node->getRotation();
}

void KXBase::restoreSavedRotation(float duration) {
    engine::Node* node = nodeInstance();
    if (!node) return;
    if (duration > 0)
        node->runAction(engine::RotateTo::create(duration, m_savedRotation));
    else
        node->setRotation(m_savedRotation);
}

void KXBase::saveCurrentZOrder() {
    if (engine::Node* node = nodeInstance()) m_savedZOrder = node->getLocalZOrder();
}

void KXBase::restoreSavedZOrder() {
    if (engine::Node* node = nodeInstance()) node->setLocalZOrder(m_savedZOrder);
}

void KXBase::saveCurrentGlobalZOrder() {
    // The fraction is lost: 2.7 is saved as 2 and restored as 2.0, and -2.7 becomes -2.
    if (engine::Node* node = nodeInstance()) m_savedGlobalZOrder = static_cast<int>(node->getGlobalZOrder());
}

void KXBase::restoreSavedGlobalZOrder() {
    if (engine::Node* node = nodeInstance()) node->setGlobalZOrder(static_cast<float>(m_savedGlobalZOrder));
}

void KXBase::saveCurrentVisible() {
    if (engine::Node* node = nodeInstance()) m_savedVisible = node->isVisible();
}

void KXBase::restoreSavedVisible() {
    if (engine::Node* node = nodeInstance()) node->setVisible(m_savedVisible);
}

void KXBase::saveCurrentOpacity() {
    if (engine::Node* node = nodeInstance()) m_savedOpacity = node->getOpacity();
}

void KXBase::restoreSavedOpacity(float duration) {
    engine::Node* node = nodeInstance();
    if (!node) return;
    if (duration > 0)
        node->runAction(engine::FadeTo::create(duration, m_savedOpacity));
    else
        node->setOpacity(m_savedOpacity);
}

void KXBase::saveCurrentEnabled(bool recursive) {
    m_savedEnabled = m_enabled;
    engine::Node* node = nodeInstance();
    if (!recursive || !node) return;
    for (engine::Node* child : node->getChildren())
        if (KXBase* base = convertToKXBase(child)) base->saveCurrentEnabled(true);
}

void KXBase::restoreSavedEnabled(bool recursive) {
    // Not recursive on purpose: each child below restores its own snapshot, whereas a recursive
    // call would first force this node's value on all of them.
    setEnabled(m_savedEnabled, false);
    engine::Node* node = nodeInstance();
    if (!recursive || !node) return;
    for (engine::Node* child : node->getChildren())
        if (KXBase* base = convertToKXBase(child)) base->restoreSavedEnabled(true);
}

void KXBase::setSavedEnabled(bool enabled, bool toChildren) {
    m_savedEnabled = enabled;
    engine::Node* node = nodeInstance();
    if (!toChildren || !node) return;
    for (engine::Node* child : node->getChildren())
        if (KXBase* base = convertToKXBase(child)) base->m_savedEnabled = enabled;
}

// ---- enabled and grey

void KXBase::setEnabled(bool enabled, bool recursive) {
    m_enabled = enabled;
    engine::Node* node = nodeInstance();
    if (!recursive || !node) return;
    for (engine::Node* child : node->getChildren())
        if (KXBase* base = convertToKXBase(child)) base->setEnabled(enabled, true);
}

engine::GLProgramState* KXBase::getShaderProgramState() const {
    // A cast of a null node gives null as well, so a missing node and a node that is no sprite end
    // the same way.
    auto* sprite = dynamic_cast<engine::Sprite*>(nodeInstance());
    return sprite ? sprite->getGLProgramState() : nullptr;
}

void KXBase::setShaderProgramState(engine::GLProgramState* state) {
    if (auto* sprite = dynamic_cast<engine::Sprite*>(nodeInstance())) sprite->setGLProgramState(state);
}

void KXBase::applyGrayProgram(bool gray) {
    engine::GLProgramState* grayState = KXGrayProgram::getSharedState();
    engine::GLProgramState* current = getShaderProgramState();
    if (gray) {
        // A node already drawn grey must not be recorded, or the grey program would be remembered
        // as the one to go back to.
        if (!grayState || current == grayState) return;
        m_programBeforeGray = current;
        setShaderProgramState(grayState);
        return;
    }
    // Only a node still drawn grey gets its earlier program back.
    if (grayState && current == grayState) {
        // Without a remembered program the standard state is used, so the node does not stay grey.
        engine::GLProgramState* previous = m_programBeforeGray ? m_programBeforeGray.get() : KXGrayProgram::getStandardState();
        if (previous) setShaderProgramState(previous);
    }
    // Forgotten even when another program was set in the meantime; that newer program stays and
    // the old one must not return later.
    m_programBeforeGray = nullptr;
}

void KXBase::setGrayOnPlainSprite(engine::Sprite* sprite, bool gray) {
    engine::GLProgramState* grayState = KXGrayProgram::getSharedState();
    // Plain sprites have no field for their earlier program, so the parent keeps it, looked up by
    // pointer. The entry holds the sprite too, so its address cannot be reused by another sprite
    // while the entry exists.
    auto saved = std::find_if(m_childProgramsBeforeGray.begin(), m_childProgramsBeforeGray.end(),
                              [&](const auto& entry) { return entry.first == sprite; });
    engine::GLProgramState* current = sprite->getGLProgramState();
    if (gray) {
        if (!grayState || current == grayState) return;
        if (saved != m_childProgramsBeforeGray.end()) {
            // An entry can exist although the sprite is not grey now, when its program was
            // replaced after an earlier switch. The newer program is then the one to return to.
            saved->second = current;
        } else {
            m_childProgramsBeforeGray.emplace_back(sprite, current);
        }
        sprite->setGLProgramState(grayState);
        return;
    }
    engine::GLProgramState* previous = nullptr;
    if (saved != m_childProgramsBeforeGray.end()) previous = saved->second;
    if (grayState && current == grayState) {
        if (!previous) previous = KXGrayProgram::getStandardState();
        if (previous) sprite->setGLProgramState(previous);
    }
    // Erased last, because the entry may be the only holder of the program that the raw pointer
    // above refers to.
    if (saved != m_childProgramsBeforeGray.end()) m_childProgramsBeforeGray.erase(saved);
}

void KXBase::setGrayEnabled(bool gray, bool recursive) {
    engine::Node* node = nodeInstance();
    // Only the node's own program depends on a change. The children are visited on every recursive
    // call, so repeating it with the same value also brings children added since then into line.
    if (gray != m_grayEnabled) {
        m_grayEnabled = gray;
        applyGrayProgram(gray);
    }
    if (!recursive || !node) return;
    // A copy: a child's switch may not change the list, but a hook of a node class might.
    engine::RefVector<engine::Node*> children = node->getChildren();
    for (engine::Node* child : children) {
        if (KXBase* base = convertToKXBase(child))
            base->setGrayEnabled(gray, true);
        else if (auto* sprite = dynamic_cast<engine::Sprite*>(child))
            setGrayOnPlainSprite(sprite, gray);
    }
}
