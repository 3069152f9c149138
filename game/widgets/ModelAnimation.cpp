/*
 * Drives the body animations on track 0 and uses the name last started there as its state: while
 * it equals m_idleAnimation the character is free to react, otherwise it is busy. Idle-time
 * animations start from the skeleton's completion listener, tap reactions from its click handler,
 * and both go through playOnceThenIdle, which queues the idle loop again. The enable switches are
 * delayed actions on the skeleton that flip the flags these two handlers test. An empty name list
 * turns the matching reaction off.
 */
#include "game/widgets/Model.h"

#include "MVFramework/base/KXTouchEvent.h"
#include "MVFramework/skeleton/KXSkeletonAnimation.h"
#include "MVFramework/utils/KXUtils.h"
#include "engine/actions/Actions.h"
#include "engine/base/Clock.h"
#include "engine/particles/ParticleSystemQuad.h"
#include "engine/skeleton/animation/Animation.h"
#include "game/common/helpers/TNUtils.h"
#include "game/common/motion/TNActionHelper.h"
#include "game/config/ModelConfig.h"

#include <algorithm>
#include <cstdio>

namespace {

const char* const kAnimalFunnyAnimations[] = {"aniClick", "aniHappy", "aniHungry", "aniWalk"};

} // namespace

// "aniA#aniB" gives two names. Empty text skips the split and gives an empty list, which the
// handlers test for.
std::vector<std::string> Model::splitNames(const std::string& text) {
    std::vector<std::string> names;
    if (!text.empty()) KXUtils::split(text, "#", names);
    return names;
}

std::vector<std::string> Model::firstNames(int count, std::initializer_list<std::string> names) {
    // The test for count < 1 comes before the cast, since a negative int would become a huge size.
    // With two names, a count of 5 gives 2 and a count of -1 gives 0.
    const std::size_t n = count < 1 ? 0 : std::min(static_cast<std::size_t>(count), names.size());
    return std::vector<std::string>(names.begin(), names.begin() + static_cast<std::ptrdiff_t>(n));
}

// ---- playing

void Model::playAnimation(const std::string& name, bool loop, int track) {
    if (m_skeleton) m_skeleton->playAnimation(name, loop, track);
}

void Model::addAnimation(const std::string& name, bool loop, int track, float delay) {
    if (m_skeleton) m_skeleton->addAnimation(name, loop, track, delay);
}

// The lookup comes before anything is played, so an unknown name leaves the current animation
// running. The duration serves as the delay of the idle loop: after a 1.5 s animation, idle is
// queued with 1.5.
bool Model::playOnceThenIdle(const std::string& name) {
    if (!m_skeleton) return false;
    engine::skeleton::Animation* animation = m_skeleton->getAnimation(name);
    if (!animation) return false;
    m_skeleton->playAnimation(name, false, 0);
    m_skeleton->addAnimation(m_idleAnimation, true, 0, animation->getDuration());
    return true;
}

void Model::playSpecialAnimation(const std::string& name, bool force) {
    if (!m_skeleton) return;
    if (force || m_skeleton->getAnimationName(0) == m_idleAnimation) playOnceThenIdle(name);
}

void Model::playFunnyAnimation(int n) {
    // For animals n is 1 to 4, so 1 is "aniClick" and 4 is "aniWalk"; for the others 7 becomes
    // "aniFunnyface007". Either one loops, and while it does the track is not idle, so taps and
    // unforced special animations are ignored.
    if (isAnimal()) {
        if (n < 1 || n > 4) return;
        playAnimation(kAnimalFunnyAnimations[n - 1], true, 0);
        return;
    }
    char name[32];
    std::snprintf(name, sizeof(name), "aniFunnyface%03i", n);
    playAnimation(name, true, 0);
}

void Model::playAnimationOnceFromConfig(bool backToIdle, const std::function<void()>& callback) {
    // When nothing can be played the callback runs at once, so a caller waiting for it is not left
    // hanging.
    if (!m_skeleton || m_clickAnimations.empty() || m_skeleton->getAnimationName(0) != m_idleAnimation) {
        if (callback) callback();
        return;
    }
    // The list may have been replaced by a shorter one since the index was set: index 3 with two
    // names restarts at 0. The index is not advanced here, only by taps.
    if (m_clickIndex < 0 || m_clickIndex >= static_cast<std::int32_t>(m_clickAnimations.size())) m_clickIndex = 0;
    const std::string& name = m_clickAnimations[static_cast<std::size_t>(m_clickIndex)];
    engine::skeleton::Animation* animation = m_skeleton->getAnimation(name);
    if (!animation) {
        if (callback) callback();
        return;
    }
    m_skeleton->playAnimation(name, false, 0);
    if (backToIdle) {
        m_skeleton->addAnimation(m_idleAnimation, true, 0, 0);
        return;
    }
    if (!callback) return;
    // No idle animation is queued on this path; what follows is up to the callback.
    m_skeleton->runAction(engine::Sequence::create(engine::DelayTime::create(animation->getDuration()),
                                                   engine::CallFunc::create(callback), nullptr));
}

// ---- switches

void Model::setAutoAnimationEnable(bool enable, float delay, float interval) {
    if (enable == m_autoAnimationEnabled || !m_skeleton) return;
    // Whole seconds: 13.9 becomes 13. The new interval holds at once, even when the switch itself
    // is delayed.
    m_autoInterval = static_cast<std::int64_t>(interval);
    // Drops a switch still waiting, so that it cannot later overwrite this one.
    m_skeleton->stopActionByTag(AUTO_SWITCH_TAG);
    if (delay < 0.01f) {
        m_autoAnimationEnabled = enable;
        return;
    }
    engine::Action* action = engine::Sequence::create(engine::DelayTime::create(delay),
                                                      engine::CallFunc::create([this, enable] {
                                                          m_autoAnimationEnabled = enable;
                                                      }),
                                                      nullptr);
    // The lambda holds this, and the destructor finds the action by its tag to stop it.
    action->setTag(AUTO_SWITCH_TAG);
    m_skeleton->runAction(action);
}

void Model::setClickAnimationEnable(bool enable, float delay) {
    if (enable == m_clickAnimationEnabled || !m_skeleton) return;
    m_skeleton->stopActionByTag(CLICK_SWITCH_TAG);
    engine::Action* action = engine::Sequence::create(engine::DelayTime::create(delay),
                                                      engine::CallFunc::create([this, enable] {
                                                          m_clickAnimationEnabled = enable;
                                                      }),
                                                      nullptr);
    action->setTag(CLICK_SWITCH_TAG);
    m_skeleton->runAction(action);
}

void Model::setAutoAnimationFromConfig() {
    m_autoAnimations = splitNames(config()->autoAnimations);
    initAutoAnimation();
}

void Model::setClickAnimationFromConfig() { m_clickAnimations = splitNames(config()->clickAnimations); }

void Model::setAutoAnimationNames(const std::vector<std::string>& names) {
    m_autoAnimations = names;
    initAutoAnimation();
}

void Model::setClickAnimationNames(const std::vector<std::string>& names) { m_clickAnimations = names; }

// ---- idle-time animations

void Model::initAutoAnimation() {
    // Every change of the name list comes through here; the flag keeps the listener from being
    // installed twice and tells the destructor to clear it.
    if (m_autoListenerInstalled || !m_skeleton) return;
    m_autoListenerInstalled = true;
    m_skeleton->setCompleteListener(
        [this](int track, int, KXSkeletonAnimation*) { onAnimationComplete(track); });
}

void Model::onAnimationComplete(int track) {
    if (track != 0) return;
    // The interval is measured on the monotonic clock, so a clock set back cannot stop it.
    const std::int64_t now = engine::Clock::millisecond();
    // The end of a non-idle animation restarts the quiet interval.
    if (m_skeleton->getAnimationName(0) != m_idleAnimation) {
        m_lastAutoTime = now;
        m_hasLastAutoTime = true;
        return;
    }
    if (!m_autoAnimationEnabled || m_autoAnimations.empty()) return;
    // The interval is in seconds, the clock in milliseconds. It is tested only when an idle loop
    // completes: with 13 s and a 4 s loop starting at the recorded time, the ends at 4, 8 and 12 s
    // are too early and the one at 16 s plays. With no time recorded, the first idle completion
    // may play at once.
    if (m_hasLastAutoTime && now - m_lastAutoTime < m_autoInterval * 1000) return;
    if (m_autoVoice.size() > 2) TNUtils::playVoice(m_autoVoice, 0, 10);
    const int pick = KXUtils::randomInt(static_cast<int>(m_autoAnimations.size()));
    playOnceThenIdle(m_autoAnimations[static_cast<std::size_t>(pick)]);
}

// ---- tap reactions

void Model::initClickAnimation() {
    KXLayer* tapLayer = KXLayer::create();
    tapLayer->setContentSize(getContentSize());
    tapLayer->setClickAble(true);
    tapLayer->setTouchPriority(10);
    addChild(tapLayer);
    if (!m_skeleton) return;
    m_skeleton->setTouchSwallowsTouches(false);
    m_skeleton->noClickMoveEffect();
    m_skeleton->setOnClick([this](engine::Node*, KXTouchEvent* event) { onSkeletonClick(event); });
}

// The result is in the model's space, as the particle's position is set there. At 300 by 600 an
// animal gives (230, 270), another character without the bone (230, 300). Needs a skeleton unless
// the model is an animal.
engine::Vec2 Model::tapParticlePosition() const {
    const engine::Size& size = getContentSize();
    engine::Vec2 position(size.width / 2, size.height / 2);
    const bool animal = isAnimal();
    if (!animal && m_skeleton->findBone("zui"))
        position = convertToNodeSpace(m_skeleton->getBoneWorldPosition("zui"));
    position.x += 80;
    if (animal) position.y -= 30;
    return position;
}

void Model::onSkeletonClick(KXTouchEvent* event) {
    if (!m_clickAnimationEnabled || m_clickAnimations.empty() || !event || !containsTouchLocation(event->touch))
        return;
    // A running reaction is never cut.
    if (m_skeleton->getAnimationName(0) != m_idleAnimation) return;

    if (m_ideaBubble && m_ideaBubble->getChildrenCount() > 0) {
        engine::Node* icon = m_ideaBubble->getChildren().front();
        // Ends the breathing, and any breathing still waiting from an earlier tap, before the
        // bounce; breathing resumes after 0.6 s. The delay runs on the icon itself, so the
        // captured pointer is valid when it fires.
        icon->stopAllActions();
        TNActionHelper::playBounceAction(icon, 1, false);
        auto breathe = [icon] { TNActionHelper::playBreathAction(icon, false, 0.95f); };
        icon->runAction(engine::Sequence::create(engine::DelayTime::create(0.6f), engine::CallFunc::create(breathe),
                                                 nullptr));
    }
    if (m_tapVoice.size() > 2) TNUtils::playVoice(m_tapVoice, 0, 3);

    // Advances before playing: from index 0, three names play as 1, 2, 0, and a single name wraps
    // to 0 each time.
    m_clickIndex += 1;
    if (m_clickIndex < 0 || m_clickIndex >= static_cast<std::int32_t>(m_clickAnimations.size())) m_clickIndex = 0;
    playOnceThenIdle(m_clickAnimations[static_cast<std::size_t>(m_clickIndex)]);

    if (m_tapParticle.size() > 5) {
        const engine::Vec2 position = tapParticlePosition();
        if (engine::ParticleSystemQuad* particle = TNUtils::playParticle(m_tapParticle.c_str(), this, 200)) {
            particle->setPosition(position);
            particle->setGlobalZOrder(5);
        }
    }
}
