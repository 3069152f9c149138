/*
 * Runs the thought bubble, a second skeleton made on first use and hung on the character's
 * skeleton. startPopIdeaBubble replaces any running cycle with an endless sequence of actions on
 * the bubble: open, show the content, close, pause. The content is the bubble's first child, which
 * m_onIdeaBubbleShown may supply, and it is hidden whenever the bubble opens or closes.
 * endPopIdeaBubble stops the actions and plays the closing animation.
 */
#include "game/widgets/Model.h"

#include "MVFramework/skeleton/KXSkeletonAnimation.h"
#include "MVFramework/utils/KXUtils.h"
#include "engine/actions/Actions.h"
#include "engine/skeleton/animation/Animation.h"
#include "game/common/Common.h"
#include "game/common/motion/TNActionHelper.h"
#include "game/config/ModelConfig.h"

namespace {

// A display time of this many seconds or more keeps the content up until the cycle is ended.
constexpr float kEndlessFrom = 100.0f;
// About 136 years, so an endless display needs no branch of its own in the cycle.
constexpr float kEndlessSeconds = 4294967294.0f;

float animationDuration(KXSkeletonAnimation* node, const std::string& name) {
    engine::skeleton::Animation* animation = node->getAnimation(name);
    return animation ? animation->getDuration() : 0.0f;
}

engine::Node* firstChild(engine::Node* node) {
    return node && node->getChildrenCount() > 0 ? node->getChildren().front() : nullptr;
}

void setFirstChildVisible(engine::Node* node, bool visible) {
    if (engine::Node* child = firstChild(node)) child->setVisible(visible);
}

} // namespace

KXSkeletonAnimation* Model::getIdealBubble() {
    if (m_ideaBubble || !m_skeleton) return m_ideaBubble;
    KXSkeletonAnimation* bubble = KXSkeletonAnimation::createWithFile(BUBBLE_SKELETON, 1.0f);
    if (!bubble) return nullptr;
    const ModelConfig* row = config();
    float scaleX = 1, scaleY = 1, x = 0, y = 0;
    KXUtils::parsePositionCString(row->bubbleScale.c_str(), scaleX, scaleY);
    KXUtils::parsePositionCString(row->bubblePosition.c_str(), x, y);
    bubble->setScaleX(scaleX);
    bubble->setScaleY(scaleY);
    bubble->setPosition(x, y);
    // As a child of the skeleton, the bubble follows its position and scale.
    m_skeleton->addChild(bubble);
    bubble->setVisible(false);
    bubble->saveCurrentProperties();
    m_ideaBubble = bubble;
    return bubble;
}

void Model::startPopIdeaBubble(float delay, bool sound) {
    KXSkeletonAnimation* bubble = getIdealBubble();
    if (!bubble) return;
    bubble->setVisible(true);
    bubble->stopAllActions();

    const float showTime = config()->bubbleShowTime;
    // Fractions are cut, so 4.7 shows for 4 s, and 99.9 becomes 99 and stays finite. Negative
    // values are caught first because converting them to unsigned is undefined.
    float shown = showTime < 0 ? 0.0f : static_cast<float>(static_cast<unsigned>(showTime));
    if (shown >= kEndlessFrom) shown = kEndlessSeconds;
    const float pause = config()->bubblePauseTime;
    const float startDuration = animationDuration(bubble, "aniStart");
    setFirstChildVisible(bubble, false);

    // Captures this, which is why the destructor stops the bubble's actions.
    auto popIn = [this, bubble, sound] {
        if (sound)
            runAction(engine::Sequence::create(engine::DelayTime::create(0.2f),
                                               engine::CallFunc::create([] { Common::sound.play("Common:010"); }),
                                               nullptr));
        bubble->playAnimation("aniStart", false, 0);
        bubble->addAnimation("aniIdle", true, 0, animationDuration(bubble, "aniStart"));
        if (m_onIdeaBubbleShown) {
            m_onIdeaBubbleShown(bubble);
            // The callback may just have added the content, so it is hidden again until the
            // opening animation is over.
            setFirstChildVisible(bubble, false);
            breathNodeChildren(bubble);
        }
    };
    auto popOut = [bubble] {
        bubble->playAnimation("aniEnd", false, 0);
        setFirstChildVisible(bubble, false);
    };
    // With a 0.5 s opening, 4 s shown and a pause of 2, a round takes 6.5 s. The closing animation
    // plays within the pause, so a shorter pause cuts it off.
    auto cycle = [bubble, popIn, popOut, startDuration, shown, pause] {
        bubble->setToSetupPose();
        bubble->runAction(engine::RepeatForever::create(engine::Sequence::create(
            engine::CallFunc::create(popIn), engine::DelayTime::create(startDuration),
            engine::CallFunc::create([bubble] { setFirstChildVisible(bubble, true); }),
            engine::DelayTime::create(shown), engine::CallFunc::create(popOut), engine::DelayTime::create(pause),
            nullptr)));
    };
    bubble->runAction(
        engine::Sequence::create(engine::DelayTime::create(delay), engine::CallFunc::create(cycle), nullptr));
}

void Model::endPopIdeaBubble() {
    if (!m_ideaBubble) return;
    m_ideaBubble->stopAllActions();
    m_ideaBubble->setToSetupPose();
    m_ideaBubble->playAnimation("aniEnd", false, 0);
    setFirstChildVisible(m_ideaBubble, false);
}

bool Model::isPopIdeaVisible() const {
    if (!m_ideaBubble) return false;
    const std::string last = m_ideaBubble->getAnimationName(0);
    // Goes by the animation, not the node's visibility: once "aniEnd" is started the bubble counts
    // as gone, even while it is still closing.
    return last == "aniStart" || last == "aniIdle";
}

void Model::setIdeaBubbleSpriteIsVisible(bool visible, bool) {
    if (m_ideaBubble) setFirstChildVisible(m_ideaBubble, visible);
}

void Model::breathNodeChildren(engine::Node* node) {
    if (!node) return;
    // Runs on each opening that has a callback, so children already breathing are left alone
    // rather than restarted.
    for (engine::Node* child : node->getChildren())
        if (!child->getActionByTag(TNActionHelper::TAG_BREATH)) TNActionHelper::playBreathAction(child, true, 0.95f);
}
