/*
 * Gathers button clicks and device keys into callbacks. A button made here sends its click to
 * onMenuButtonClick, and the back key calls the same method with a null event, so an override sees
 * both. The keyboard listener is registered in init and again on entry if it was dropped. The
 * guard times are static, so a key taken by one toolbar is refused by the next.
 */
#include "MVFramework/dialog/MVToolbar.h"

#include "MVFramework/bridge/KXActionCode.h"
#include "MVFramework/button/KXButton.h"
#include "MVFramework/dialog/MVButtonTag.h"
#include "MVFramework/utils/KXUtils.h"
#include "engine/base/RefPtr.h"
#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerKeyboard.h"

bool MVToolbar::s_backKeyEnabled = true;
// passesGuard tests for NEVER before subtracting, because now minus the smallest 64-bit value
// would overflow.
std::int64_t MVToolbar::s_keyBackClickedTime = MVToolbar::NEVER;
std::int64_t MVToolbar::s_keyMenuClickedTime = MVToolbar::NEVER;

MVToolbar* MVToolbar::create(TouchCallback onClick) {
    // Capturing by reference works because make runs the lambda before it returns.
    return make(new MVToolbar(), [&](MVToolbar* t) { return t->init(std::move(onClick)); });
}

MVToolbar* MVToolbar::createBackKey(BackKeyCallback onBackKey) {
    MVToolbar* toolbar = create(nullptr);
    if (toolbar) toolbar->setOnBackKey(std::move(onBackKey));
    return toolbar;
}

MVToolbar::MVToolbar() = default;

MVToolbar::~MVToolbar() {
    // The listener's lambda holds a plain this, and the dispatcher may keep the listener longer
    // than this object lives.
    if (m_keyListener && m_keyListener->isRegistered()) getEventDispatcher()->removeEventListener(m_keyListener);
}

bool MVToolbar::init(TouchCallback onClick) {
    if (!KXLayer::init()) return false;
    if (!m_keyListener) {
        m_keyListener = engine::EventListenerKeyboard::create();
        m_keyListener->onKeyReleased = [this](engine::EventKeyboard::KeyCode_e key, engine::Event* event) {
            onKeyReleased(key, event);
        };
    }
    registerKeyListener();
    m_onClick = std::move(onClick);
    return true;
}

void MVToolbar::registerKeyListener() {
    // Scene-graph priority lets the toolbar drawn in front hear a key first.
    if (m_keyListener && !m_keyListener->isRegistered())
        getEventDispatcher()->addEventListenerWithSceneGraphPriority(m_keyListener, this);
}

void MVToolbar::onEnter() {
    // A clean-up drops the node's listeners; a toolbar added again hears keys again.
    registerKeyListener();
    KXLayer::onEnter();
    // The mute switch may have changed while the toolbar was off the scene.
    musicButtonStatus();
}

// ---- buttons

KXButton* MVToolbar::addButton(const char* file, float x, float y, int tag, float scale, const char* selectedSuffix,
                               const char* selectedSuffix2, int zOrder, int touchPriority) {
    KXButton* button = KXButton::create(file ? file : "");
    if (!button) {
        engine::Log::debug("KXUtils", "%s: %s", "MVToolbar::addButton: no button", file ? file : "(null)");
        return nullptr;
    }
    button->setPosition(x, y);
    button->setScale(scale);
    button->setTag(tag);
    button->setSelectedSpriteSuffix(selectedSuffix, selectedSuffix2, false);
    button->setTouchSwallowsTouches(true);
    button->setTouchPriority(touchPriority);
    // The call is virtual, so a subclass can act on the click first.
    button->setOnClick([this](engine::Node* node, KXTouchEvent* event) { onMenuButtonClick(node, event); });
    addChild(button, zOrder);
    return button;
}

KXButton* MVToolbar::getButtonByTag(int tag) const { return dynamic_cast<KXButton*>(getChildByTag(tag)); }

void MVToolbar::onMenuButtonClick(engine::Node* node, KXTouchEvent* event) {
    // The callback may remove this toolbar.
    const engine::RefPtr<MVToolbar> hold(this);
    if (node && node->getTag() == MV_TAG_MUSIC) {
        KXUtils::setIsBGMusicMute(!KXUtils::getIsBGMusicMute());
        // Effects copy the new music state instead of flipping their own: with music on and
        // effects muted, both end up muted.
        KXUtils::setIsEffectMute(KXUtils::getIsBGMusicMute());
        musicButtonStatus();
    }
    if (m_onClick) {
        TouchCallback callback = m_onClick;
        callback(node, event);
    }
}

// ---- music button

void MVToolbar::setMusicButtonFile(const char* onFile, const char* offFile) {
    m_musicOnFile = onFile ? onFile : "";
    m_musicOffFile = offFile ? offFile : "";
}

void MVToolbar::musicButtonStatus() {
    KXButton* music = getButtonByTag(MV_TAG_MUSIC);
    if (!music) return;
    const std::string& file = KXUtils::getIsBGMusicMute() ? m_musicOffFile : m_musicOnFile;
    const char* fallback = KXUtils::getIsBGMusicMute() ? DEFAULT_MUSIC_OFF_FILE : DEFAULT_MUSIC_ON_FILE;
    music->loadSpriteTexture(file.empty() ? std::string(fallback) : file, false, true);
}

// ---- keys

void MVToolbar::onKeyReleased(engine::EventKeyboard::KeyCode_e key, engine::Event*) {
    if (!KXUtils::isVisibleInParent(this)) return;
    // onBackKey still reads m_onBackKey after the button's callback, which may have removed this
    // toolbar.
    const engine::RefPtr<MVToolbar> hold(this);
    if (key == engine::EventKeyboard::KeyCode_e::KEY_BACK) onBackKey();
    else if (key == engine::EventKeyboard::KeyCode_e::KEY_MENU) onMenuKey();
}

// The first tag found wins, even if that button is disabled; the later ones are then not tried.
void MVToolbar::onBackKey() {
    KXButton* target = nullptr;
    for (int tag : {MV_TAG_BACK, MV_TAG_HOME, MV_TAG_CLOSE}) {
        target = getButtonByTag(tag);
        if (target) break;
    }
    if (!s_backKeyEnabled) return;
    const std::int64_t now = KXUtils::millisecond();
    // Leaves before the time is stamped, so a toolbar with no use for the key does not block the
    // others.
    if (!target && !m_onBackKey) return;
    // After a key taken at 5000 ms, one at 5800 is refused and one at 5801 passes.
    if (!passesGuard(now, s_keyBackClickedTime)) return;
    s_keyBackClickedTime = now;
    if (target && target->isEnabled() && (m_invisibleBackKey || KXUtils::isVisibleInParent(target)))
        onMenuButtonClick(target, nullptr);
    // Runs in addition to the target's click, not instead of it.
    if (m_onBackKey) {
        BackKeyCallback handler = m_onBackKey;
        handler();
    }
}

// Has its own guard time, so a recent back key does not block it, and it ignores s_backKeyEnabled.
void MVToolbar::onMenuKey() {
    const std::int64_t now = KXUtils::millisecond();
    if (!passesGuard(now, s_keyMenuClickedTime)) return;
    s_keyMenuClickedTime = now;
    KXUtils::callaction_void(KXAction::EXIT_PROMPT, "");
}
