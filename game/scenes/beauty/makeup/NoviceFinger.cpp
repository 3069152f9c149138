/*
 * Moves one finger picture between two world points as a hint, with two sets of actions. The glide
 * runs on the sprite, while delays and the endless restart run on the layer. That split lets
 * startMoveFingerTips replace a glide without ending the timer that called it, whereas
 * stopMoveFingerTips clears both. The layer subscribes to its four notifications on entering the
 * scene and drops them on leaving, so the callbacks use the sprite that init has created.
 */
#include "game/scenes/beauty/makeup/NoviceFinger.h"

#include "MVFramework/sprite/KXSprite.h"
#include "engine/actions/Actions.h"
#include "engine/events/NotificationCenter.h"

#include <array>

using engine::Vec2;

namespace {
// removeObservers goes by this list, so a name added in addObservers must be added here too, or
// its callback would outlive the layer.
constexpr std::array<const char*, 4> kNotifications = {"hideScroll", "showScroll", "gameStartPhoto", "gameEndPhoto"};
} // namespace

NoviceFinger* NoviceFinger::create() {
    auto* layer = new NoviceFinger();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool NoviceFinger::init() {
    if (!KXLayer::init()) return false;
    setContentSize(engine::Size(WIDTH, HEIGHT));
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setIgnoreAnchorPointForPosition(false);
    KXSprite* finger = KXSprite::create(FINGER_FILE, true);
    if (!finger) return false;
    finger->setPosition(Vec2::ZERO);
    finger->setOpacity(0);
    finger->saveCurrentProperties();
    finger->setUserTag(TAG_HIDDEN);
    addChild(finger, 10);
    m_fingerSprite = finger;
    return true;
}

// Repeats the removal in onExit, so that no callback holding this pointer is left in the center.
NoviceFinger::~NoviceFinger() { removeObservers(); }

void NoviceFinger::onEnter() {
    addObservers();
    KXLayer::onEnter();
}

void NoviceFinger::onExit() {
    removeObservers();
    KXLayer::onExit();
}

void NoviceFinger::addObservers() {
    auto* center = engine::NotificationCenter::getInstance();
    center->addObserver(this, [this](engine::Ref*) {
        stopMoveFingerTips();
        m_fingerSprite->setVisible(false);
    }, "hideScroll");
    center->addObserver(this, [this](engine::Ref*) {
        stopMoveFingerTips();
        m_fingerSprite->setVisible(true);
    }, "showScroll");
    center->addObserver(this, [this](engine::Ref*) { stopMoveFingerTips(); }, "gameStartPhoto");
    center->addObserver(this, [](engine::Ref*) {}, "gameEndPhoto");
}

void NoviceFinger::removeObservers() {
    auto* center = engine::NotificationCenter::getInstance();
    for (const char* name : kNotifications) center->removeObserver(this, name);
}

void NoviceFinger::startMoveFingerTips(const Vec2& from, const Vec2& to, int times, float pause) {
    // Stops the sprite's actions but not the layer's: a restart timer may be calling this method
    // and must go on.
    m_fingerSprite->stopAllActions();
    m_fingerSprite->setOpacity(0);
    if (times < 0) return;
    KXSprite* finger = m_fingerSprite;
    // The points are converted now, so moving the layer later does not shift a running glide.
    // FadeOut leaves opacity 0 through the pause, hence the 255 at the start of each pass. A
    // distance of 600 points takes 600 / 300 = 2 seconds.
    auto* pass = engine::Sequence::create(
        engine::Place::create(convertToNodeSpace(from)), engine::CallFunc::create([finger] {
            finger->setOpacity(255);
            finger->setUserTag(TAG_MOVING);
        }),
        engine::MoveTo::create(from.distance(to) / SPEED, convertToNodeSpace(to)), engine::FadeOut::create(FADE_OUT),
        engine::DelayTime::create(pause));
    engine::Action* repeat = times > 0 ? static_cast<engine::Action*>(engine::Repeat::create(pass, static_cast<unsigned>(times)))
                                       : static_cast<engine::Action*>(engine::RepeatForever::create(pass));
    repeat->setTag(MOVE_ACTION_TAG);
    m_fingerSprite->runAction(repeat);
}

void NoviceFinger::startMoveFingerTipsForever(const Vec2& from, const Vec2& to, float pause) {
    startMoveFingerTips(from, to, 0, pause);
}

void NoviceFinger::delayStartMoveFingerTips(const Vec2& from, const Vec2& to, int times, float pause, float delay) {
    // Clears an earlier delayed start as well, so two timers never compete for the sprite.
    stopMoveFingerTips();
    runAction(engine::Sequence::create(engine::DelayTime::create(delay), engine::CallFunc::create([=, this] {
        startMoveFingerTips(from, to, times, pause);
    })));
}

void NoviceFinger::delayStartMoveFingerTipsForever(const Vec2& from, const Vec2& to, float pause, float delay) {
    stopMoveFingerTips();
    runAction(engine::Sequence::create(engine::DelayTime::create(delay), engine::CallFunc::create([=, this] {
        firstDelayMoveFingerForever(from, to, 2, pause, delay);
    })));
}

void NoviceFinger::firstDelayMoveFingerForever(const Vec2& from, const Vec2& to, int times, float pause, float delay) {
    startMoveFingerTips(from, to, times, pause);
    // Time for two glides plus the delay; fades and pauses are taken out of the delay. With 600
    // points and a delay of 3 the restart comes every 2 * 2 + 3 = 7 seconds.
    const float wait = from.distance(to) / SPEED * 2.0f + delay;
    runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::DelayTime::create(wait),
        engine::CallFunc::create([=, this] { startMoveFingerTips(from, to, times, pause); }))));
}

void NoviceFinger::stopMoveFingerTips() {
    // Pending starts live on the layer; without this line one of them would bring the finger back.
    stopAllActions();
    m_fingerSprite->stopAllActions();
    m_fingerSprite->setOpacity(0);
    m_fingerSprite->setUserTag(TAG_HIDDEN);
}
