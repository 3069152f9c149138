/*
 * Builds a modal dialog around one content node and runs it through showing, shown, closing and
 * hidden. init stores the content's scale and enabled state and disables it; show restores that
 * state, sizes and fades the mask and starts the content's animation, whose last step reports
 * through onDialogShown. close disables the content first, then fades the mask, runs the close
 * callback, queues hiding and removal, and animates the content out. The back key and, when asked,
 * outside clicks both go through invokeOrClose.
 */
#include "MVFramework/dialog/MVModalDialog.h"

#include "MVFramework/dialog/MVButtonTag.h"
#include "MVFramework/dialog/MVToolbar.h"
#include "MVFramework/utils/KXUtils.h"
#include "engine/base/RefPtr.h"
#include "engine/actions/composite/Sequence.h"
#include "engine/actions/composite/Spawn.h"
#include "engine/actions/ease/EaseCurve.h"
#include "engine/actions/instant/CallFunc.h"
#include "engine/actions/instant/Hide.h"
#include "engine/actions/instant/RemoveSelf.h"
#include "engine/actions/instant/Show.h"
#include "engine/actions/interval/DelayTime.h"
#include "engine/actions/interval/FadeOut.h"
#include "engine/actions/interval/FadeTo.h"
#include "engine/actions/interval/ScaleTo.h"
#include "engine/platform/Director.h"
#include "engine/scene/LayerColor.h"

namespace {

engine::Rect windowRect() { return engine::Rect(engine::Vec2::ZERO, engine::Director::getInstance()->getWinSize()); }

// A node counts as holding itself.
bool holds(engine::Node* ancestor, engine::Node* node) {
    for (engine::Node* n = node; n; n = n->getParent())
        if (n == ancestor) return true;
    return false;
}

// Searches the tree depth first. The search stops at the node itself, so dialogs inside it do not
// count. An open dialog that contains the node is no obstacle, but its children are still searched
// for another one.
bool holdsOpenDialogOver(engine::Node* root, engine::Node* node) {
    if (root == node) return false;
    if (auto* dialog = dynamic_cast<MVModalDialog*>(root); dialog && dialog->isOpen() && !holds(dialog, node))
        return true;
    for (engine::Node* child : root->getChildren())
        if (holdsOpenDialogOver(child, node)) return true;
    return false;
}

} // namespace

MVModalDialog* MVModalDialog::create(KXBase* content, bool removeOnClose) {
    MVModalDialog* dialog = new MVModalDialog();
    if (dialog->init(content, removeOnClose)) {
        dialog->autorelease();
        return dialog;
    }
    delete dialog;
    return nullptr;
}

bool MVModalDialog::init(KXBase* content, bool removeOnClose) {
    if (!KXLayer::init()) return false;
    m_maskDuration = 0.5f;
    m_maskOpacity = 150;
    m_removeOnClose = removeOnClose;
    m_backKeyBar = nullptr;
    m_onDialogClose = nullptr;
    m_onDialogShown = nullptr;
    m_shown = false;
    setVisible(false);

    // The dialog takes every touch outside the content; listeners come when it enters the scene graph.
    m_clickAble = true;
    noClickMoveEffect();
    setTouchSwallowsTouches(true);
    setCustomizeTouchRect(windowRect(), false);

    m_mask = engine::LayerColor::create(engine::Color4B(0, 0, 0, 0));
    if (m_mask) {
        m_mask->setOpacity(0);
        addChild(m_mask, MASK_Z_ORDER);
    }

    // getContentNode reads m_content, so the field is set first and cleared again when there is no
    // node behind it. Without content the dialog never counts as open.
    m_content = content;
    if (engine::Node* node = getContentNode()) {
        content->saveCurrentScale();
        content->saveCurrentPosition();
        content->saveCurrentRotation();
        content->setClickAble(true);
        content->noClickMoveEffect();
        content->setTouchSwallowsTouches(true);
        // The enabled state has to be saved before the next line clears it, because show brings
        // back what was saved here.
        content->saveCurrentEnabled(true);
        content->setEnabled(false, true);
        addChild(node, CONTENT_Z_ORDER);
    } else {
        m_content = nullptr;
    }
    setKeyEscapeClose(true);
    return true;
}

bool MVModalDialog::isOpen() const {
    // The content is disabled as soon as closing begins, while the dialog stays visible until its
    // delayed hide. So 0.3 s after close, isShowing is still true but isOpen is already false.
    return m_content && m_content->isEnabled() && KXUtils::isVisibleInParent(const_cast<MVModalDialog*>(this));
}

bool MVModalDialog::isUnderOpenDialog(engine::Node* node) {
    if (!node) return false;
    engine::Node* root = node;
    while (root->getParent()) root = root->getParent();
    return holdsOpenDialogOver(root, node);
}

engine::Node* MVModalDialog::getContentNode() const { return m_content ? m_content->nodeInstance() : nullptr; }

// ---- settings

void MVModalDialog::setOnClickOutside(TouchCallback callback) {
    setOnClick(std::move(callback));
    // The dialog stays modal whatever its click callback.
    m_clickAble = true;
}

void MVModalDialog::setClickOutsideClose(bool on) {
    // This shares one callback slot with setOnClickOutside, so either setting, on or off, replaces
    // a callback set there before.
    if (on) setOnClickOutside([this](engine::Node*, KXTouchEvent*) { invokeOrClose(); });
    else setOnClickOutside(nullptr);
}

void MVModalDialog::setKeyEscapeClose(bool on) {
    m_keyEscapeClose = on;
    // The bar is made once. Its callback reads m_keyEscapeClose at each press, so later calls only
    // need to change the flag.
    if (m_backKeyBar) return;
    // The bar stays either way: while the dialog shows, its back key reaches no toolbar below it.
    m_backKeyBar = MVToolbar::createBackKey([this] {
        if (m_keyEscapeClose) invokeOrClose();
    });
    if (m_backKeyBar) addChild(m_backKeyBar, BACK_KEY_Z_ORDER);
}

// ---- showing

void MVModalDialog::show(MVModalDialogAnimationType type) { show(static_cast<int>(type)); }

void MVModalDialog::show(int type) {
    if (isVisible()) return;
    m_showType = type;
    m_shown = false;
    if (engine::Node* node = getContentNode()) {
        node->setVisible(false);
        m_content->restoreSavedEnabled(true);
    }
    setVisible(true);
    if (m_mask) {
        // The mask covers the window wherever the dialog is.
        const engine::Rect r = getWorldToNodeAffineTransform().applyToRect(windowRect());
        // The rectangle is in the dialog's own coordinates. For a dialog scaled to 0.5 in a window
        // of 800 x 600, the mask becomes 1600 x 1200 to cover it.
        m_mask->setContentSize(r.size);
        m_mask->setPosition(r.origin);
    }
    doShowMaskLayer();
    doShowAnimation(m_showType);
}

void MVModalDialog::doShowMaskLayer() {
    if (!m_mask) return;
    m_mask->stopAllActions();
    m_mask->runAction(engine::FadeTo::create(m_maskDuration, m_maskOpacity));
}

void MVModalDialog::doHideMaskLayer() {
    if (!m_mask) return;
    m_mask->stopAllActions();
    m_mask->runAction(engine::FadeTo::create(m_maskDuration, 0));
}

void MVModalDialog::doShowAnimation(int type) {
    engine::Node* node = getContentNode();
    if (!node) return;
    // The animations work from the saved scale, since an earlier close leaves the node at a
    // reduced one. Pop goes from 0.5 to 1.2, 0.8 and then 1 times that scale in 0.4 s.
    const float sx = m_content->getSavedScaleX(), sy = m_content->getSavedScaleY();
    node->stopAllActions();
    node->setScale(sx * 0.5f, sy * 0.5f);
    auto shown = [this] { onDialogShown(); };
    if (type == MV_DIALOG_ANIMATION_POP) {
        m_content->runActionFadeInSavedOpacity(0.3f, 0, true, 0, false);
        node->runAction(engine::Sequence::create(
            engine::Show::create(), engine::ScaleTo::create(0.2f, sx * 1.2f, sy * 1.2f),
            engine::ScaleTo::create(0.1f, sx * 0.8f, sy * 0.8f), engine::ScaleTo::create(0.1f, sx, sy),
            engine::CallFunc::create(shown)));
    } else if (type == MV_DIALOG_ANIMATION_EASE_BACK) {
        m_content->runActionFadeInSavedOpacity(0.3f, 0, true, 0, false);
        node->runAction(engine::Sequence::create(engine::Show::create(),
                                                 engine::EaseBackOut::create(engine::ScaleTo::create(0.5f, sx, sy)),
                                                 engine::CallFunc::create(shown)));
    }
}

void MVModalDialog::onDialogShown() {
    m_shown = true;
    if (m_onDialogShown) {
        // Runs a copy, so that the callback may replace or clear m_onDialogShown while it is
        // running. m_shown is already set, so isShown can be true inside it.
        DialogCallback callback = m_onDialogShown;
        callback(this);
    }
}

// ---- closing

void MVModalDialog::close(int type) {
    if (!m_content || !m_content->isEnabled()) return;
    // A close callback may release the dialog's last outside holder.
    const engine::RefPtr<MVModalDialog> hold(this);
    // Disabling comes before the callback, so a close called from within it returns at the check
    // above. The dialog's own actions are stopped before doCloseHide, which queues new ones on the
    // same node.
    m_content->setEnabled(false, true);
    stopAllActions();
    doHideMaskLayer();
    doEventClosed();
    doCloseHide();
    doCloseAnimation(type == -1 ? m_showType : type);
}

void MVModalDialog::doEventClosed() {
    if (m_onDialogClose) {
        DialogCallback callback = m_onDialogClose;
        callback(this);
    }
}

void MVModalDialog::doCloseHide() {
    // Both delays start now and run side by side. The built-in close animations last 0.4 and 0.5 s
    // and so end before the hide at 0.6 s; a longer one in a subclass would be cut off.
    runAction(engine::Sequence::create(engine::DelayTime::create(HIDE_DELAY), engine::Hide::create()));
    if (m_removeOnClose)
        runAction(engine::Sequence::create(engine::DelayTime::create(REMOVE_DELAY), engine::RemoveSelf::create(true)));
}

void MVModalDialog::doCloseAnimation(int type) {
    engine::Node* node = getContentNode();
    if (!node) return;
    const float sx = m_content->getSavedScaleX(), sy = m_content->getSavedScaleY();
    // Also drops a show animation still in progress together with its final call, so a dialog
    // closed early does not report itself as shown.
    node->stopAllActions();
    if (type == MV_DIALOG_ANIMATION_POP) {
        m_content->runActionFadeOut(0.2f, 0.2f, false, 0, false);
        node->runAction(engine::Sequence::create(engine::ScaleTo::create(0.2f, sx * 1.3f, sy * 1.3f),
                                                 engine::ScaleTo::create(0.2f, sx * 0.1f, sy * 0.1f),
                                                 engine::Hide::create()));
    } else if (type == MV_DIALOG_ANIMATION_EASE_BACK) {
        m_content->runActionFadeOut(0.2f, 0.3f, false, 0, false);
        node->runAction(engine::Sequence::create(
            engine::Spawn::create(engine::FadeOut::create(0.5f),
                                  engine::EaseBackIn::create(engine::ScaleTo::create(0.5f, 0.5f))),
            engine::Hide::create()));
    }
}

void MVModalDialog::invokeOrClose() {
    engine::Node* node = getContentNode();
    // The back button wins over the close button. If it is found but has no click callback, the
    // dialog closes directly and the close button is not tried.
    KXBase* button = KXBase::convertToKXBase(KXUtils::findChildByTag(node, MV_TAG_BACK));
    if (!button) button = KXBase::convertToKXBase(KXUtils::findChildByTag(node, MV_TAG_CLOSE));
    if (!button || !button->getOnClick()) {
        close(-1);
        return;
    }
    // A disabled or hidden button blocks the request: it is neither pressed nor bypassed by
    // closing.
    if (!button->isEnabled() || !KXUtils::isVisibleInParent(button->nodeInstance())) return;
    // The button's handler closes the dialog as it sees fit; it gets no touch event.
    TouchCallback callback = button->getOnClick();
    // The handler may destroy the button, so the call goes through a local copy of its callback.
    callback(button->nodeInstance(), nullptr);
}

// ---- touches

bool MVModalDialog::touchBegan(engine::Touch* touch, engine::Event* event) {
    // close leaves the dialog itself enabled, so touches outside the content are still handled
    // here until the delayed hide. Touches on the content are refused and left to the content's
    // own handling.
    if (!isVisible() || !isEnabled()) return false;
    if (m_content && m_content->containsTouchLocation(touch)) return false;
    return KXLayer::touchBegan(touch, event);
}

void MVModalDialog::onEnterTransitionDidFinish() { KXLayer::onEnterTransitionDidFinish(); }
