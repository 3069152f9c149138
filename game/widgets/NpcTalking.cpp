/*
 * Plays a short two-turn conversation over a blurred picture of the scene, then calls back so the
 * game can start. init picks the talk's row and builds layout, buttons, speakers and background;
 * nothing moves until the enter transition has finished. From there timed action sequences drive
 * it: startSpeak runs the left speaker's turn, then the right one's, and ends in skipTalking,
 * which the skip button reaches early. The home button leaves for the hub instead. m_ended is
 * shared by both exits and stops later turns from starting.
 */
#include "game/widgets/NpcTalking.h"

#include "game/common/Common.h"
#include "game/common/flow/Loading.h"
#include "game/common/hints/HintState.h"
#include "game/common/motion/TNActionHelper.h"
#include "game/common/nodes/ScreenScale.h"
#include "game/config/AnimeTemplate.h"
#include "game/config/ModelConfig.h"
#include "game/widgets/Model.h"

#include "MVFramework/button/KXButton.h"
#include "MVFramework/layout/KXLayerJson.h"
#include "MVFramework/shader/KXSpriteShaderBlurQuick.h"
#include "MVFramework/skeleton/KXSkeletonAnimation.h"
#include "MVFramework/skeleton/KXSkeletonDataCache.h"
#include "MVFramework/sprite/KXSprite.h"
#include "MVFramework/utils/KXUtils.h"
#include "engine/actions/Actions.h"
#include "engine/platform/Director.h"
#include "engine/render/GLProgramState.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Sprite.h"
#include "engine/skeleton/animation/Animation.h"
#include "engine/skeleton/animation/TrackEntry.h"

#include <cmath>
#include <cstdio>
#include <vector>

namespace {

// Within the talk layer the blurred background lies below the layout, and the buttons lie above
// both. kTalkZ is the layer's own order in the scene layout's parent.
constexpr int kLayoutZ = 1000;
constexpr int kButtonZ = 2000;
constexpr int kBackgroundZ = 10;
constexpr int kTalkZ = 10000;
constexpr float kButtonMargin = 15.0f;
constexpr float kSpeakerFadeIn = 0.2f;
// Counted from the end of the transition: the buttons start to appear at 0.7 s and the first turn
// begins at 0.7 + 0.5 = 1.2 s.
constexpr float kButtonsAfter = 0.7f;
constexpr float kFirstTurnAfterButtons = 0.5f;
constexpr float kNextTurnWait = 0.4f;
constexpr float kNextTurnDelay = 0.5f;
constexpr float kEndAfterLastTurn = 1.0f;
constexpr float kFadeDuration = 0.3f;
constexpr float kEndFadeOut = 0.1f;
constexpr float kEndWait = 0.5f;
constexpr float kIconFadeOut = 0.2f;
constexpr float kBubbleSoundDelay = 0.3f;
constexpr const char* kBubbleSound = "Common:014";
constexpr const char* kButtonSound = "Common:button";

// Fractions of the size are cut off, and the result may be null. The caller has to keep the target
// alive, by a RefPtr or by adding it to a node.
engine::RenderTexture* makeTarget(const engine::Size& size) {
    engine::RenderTexture* target =
        engine::RenderTexture::create(static_cast<int>(size.width), static_cast<int>(size.height));
    if (target && target->getSprite() && target->getSprite()->getTexture())
        target->getSprite()->getTexture()->setAntiAliasTexParameters();
    return target;
}

} // namespace

// Null means that init failed; onEnded is then not called, so the caller has to go on by itself.
NpcTalking* NpcTalking::show(KXLayerJson* sceneLayout, GameNumber number, const std::function<void()>& onEnded) {
    auto* talk = new NpcTalking();
    if (talk->init(sceneLayout, number, onEnded)) {
        talk->autorelease();
        return talk;
    }
    delete talk;
    return nullptr;
}

NpcTalking::~NpcTalking() {
    // The purge is put off because the children are released only after this body, and until then
    // their skeleton data is still in use. The callback captures nothing, as this object is gone
    // when it runs.
    KXUtils::delayExecute(PURGE_DELAY, [](float) {
        KXSkeletonDataCache::getInstance()->removeUnusedSkeletonData();
        engine::Director::getInstance()->purgeCachedData();
    });
}

// Padded to three digits: game 1 gives "p001". With talk index 2 the row key becomes "p001_2".
std::string NpcTalking::convertGameNoToString(GameNumber number) {
    char text[16];
    std::snprintf(text, sizeof(text), "p%03i", static_cast<int>(number));
    return text;
}

std::string NpcTalking::getConfigKey(GameNumber number) {
    const std::string game = convertGameNoToString(number);
    return game + "_" + std::to_string(getTalkIndex(game));
}

int NpcTalking::getTalkIndex(const std::string& gameKey) {
    int& index = hintState().m_talkIndexByGame[gameKey];
    // A new map entry starts at 0 and so gets a random first talk. The pick is stored through the
    // reference, so asking again gives the same talk until setNextTalkIndex moves on.
    if (index != 1 && index != 2) index = 1 + KXUtils::randomInt(2);
    return index;
}

void NpcTalking::setNextTalkIndex(const std::string& gameKey) {
    int& index = hintState().m_talkIndexByGame[gameKey];
    // The index alternates: 1 becomes 2, 2 becomes 1, and an unset 0 becomes 1.
    index = index + 1 < 3 ? index + 1 : 1;
}

bool NpcTalking::init(KXLayerJson* sceneLayout, GameNumber number, const std::function<void()>& onEnded) {
    if (!KXLayer::init()) return false;
    m_gameNumber = number;
    m_onTalkEnded = onEnded;
    // The key is fixed for the life of the layer. It must be set before initModels, which reads
    // the row, and initModels also needs the layout made by initLayerJson.
    m_talkKey = getConfigKey(number);

    initLayerJson();
    initSkipAndBack();
    initModels();
    initShaderBlur(sceneLayout);
    // Without a scene layout that has a parent the layer is not attached here, and the
    // autoreleased object lives on only if the caller adds or retains it.
    if (sceneLayout && sceneLayout->getParent()) sceneLayout->getParent()->addChild(this, kTalkZ);
    return true;
}

void NpcTalking::initLayerJson() {
    m_layout = KXLayerJson::create(LAYOUT_FILE);
    // A missing layout does not fail init: no speaker can be made then, so the first startSpeak
    // ends the talk and the game still starts.
    if (!m_layout) return;
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    m_layout->setIgnoreAnchorPointForPosition(false);
    // Anchored at the bottom centre, so scaling to the screen height keeps the lower edge on the
    // bottom of the visible area.
    m_layout->setAnchorPoint(engine::Vec2(0.5f, 0.0f));
    m_layout->setPosition(win.width * 0.5f, Common::getVisibleOrigin().y);
    m_layout->setScale(screenScale().m_toScaleHeight);
    addChild(m_layout, kLayoutZ);
}

void NpcTalking::initSkipAndBack() {
    setTouchSwallowsTouches(true);
    setClickAble(true);
    noClickMoveEffect();

    const engine::Vec2 origin = Common::getVisibleOrigin();
    const engine::Size visible = Common::getVisibleSize();
    auto makeButton = [this](const char* file, KXBase::TouchCallback onClick) -> KXButton* {
        KXButton* button = KXButton::create(file);
        if (!button) return nullptr;
        button->setNormalAniType(KXButton::NORMAL_ANI_WOBBLE);
        button->setClickAniType(KXButton::CLICK_ANI_BOUNCE);
        button->setOnClick(std::move(onClick));
        // Buttons start invisible and disabled; runFadeAction shows them and enables them once the
        // fade is complete.
        button->setOpacity(0);
        button->setEnabled(false, true);
        addChild(button, kButtonZ);
        return button;
    };

    m_skipButton = makeButton(SKIP_PICTURE, [this](engine::Node* node, KXTouchEvent* event) { skipTalking(node, event); });
    if (m_skipButton) {
        // Half the size plus the margin sets the distance from the corner: a button 100 wide has
        // its position 65 units from the side edge of the visible area.
        const engine::Size size = m_skipButton->getContentSize();
        m_skipButton->setPosition(origin.x + visible.width - size.width / 2 - kButtonMargin,
                                  origin.y + visible.height - size.height / 2 - kButtonMargin);
    }
    m_homeButton =
        makeButton(HOME_PICTURE, [this](engine::Node* node, KXTouchEvent* event) { backToMainScene(node, event); });
    if (m_homeButton) {
        const engine::Size size = m_homeButton->getContentSize();
        m_homeButton->setPosition(origin.x + size.width / 2 + kButtonMargin,
                                  origin.y + visible.height - size.height / 2 - kButtonMargin);
    }
}

// Returns null when the speaker has no ModelConfig row, the layout is missing or the model cannot
// be made. The bubble is cleared first, so that these early returns leave null in the caller's
// field as well.
Model* NpcTalking::initSpeaker(const std::string& speaker, const char* personNode, const char* petNode,
                               const char* bubbleNode, KXSkeletonAnimation** bubble) {
    *bubble = nullptr;
    const ModelConfig* row = ConfigDataTemplate<ModelConfig>::row(speaker);
    if (!row || !m_layout) return nullptr;
    Model* model = Model::create(m_layout->getSubNode(row->isAnimal ? petNode : personNode), speaker, true, false);
    if (!model) return nullptr;
    // Stays invisible until the fade-in after the enter transition.
    model->setOpacity(0);
    if (model->m_skeleton) {
        model->m_skeleton->setCompleteListener(
            [this](int track, int loops, KXSkeletonAnimation* node) { onSkeletonCompleted(track, loops, node); });
    }

    KXSkeletonAnimation* air = m_layout->getSubSkeleton(bubbleNode);
    *bubble = air;
    if (air) {
        // The bubble goes one step in front of its speaker. Siblings are reordered through their
        // common parent; otherwise the same order is set within the bubble's own parent.
        if (air->getParent() == model->getParent()) air->getParent()->reorderChild(air, model->getLocalZOrder() + 1);
        else air->setLocalZOrder(model->getLocalZOrder() + 1);
        // Holds the bubble on the first frame of its opening animation until turnStart plays it
        // for real.
        air->stopAllAnimation();
        air->setSlotsToSetupPose();
        engine::skeleton::TrackEntry* entry = air->playAnimation("aniStart", false, 0);
        air->seekAnimation(entry, 0);
        air->pauseAnimation(entry);
    }
    return model;
}

void NpcTalking::initModels() {
    const AnimeTemplate* row = ConfigDataTemplate<AnimeTemplate>::row(m_talkKey);
    // Both speakers stay null without a row, and startSpeak then ends the talk.
    if (!row) return;
    m_leftModel = initSpeaker(row->speaker1, "model_l", "left_pet", "leftair", &m_leftBubble);
    m_rightModel = initSpeaker(row->speaker2, "model_r", "right_pet", "rightair", &m_rightBubble);
}

// Works in two passes: the scene layout is drawn into a temporary target, and that target's sprite
// is drawn through the blur shader into the background that is shown. The shader therefore runs
// once here and not on every frame.
void NpcTalking::initShaderBlur(KXLayerJson* sceneLayout) {
    if (!sceneLayout) return;
    engine::Renderer* renderer = engine::Director::getInstance()->getRenderer();
    const engine::Size size = sceneLayout->getContentSize();
    // A target needs at least one whole pixel each way; a smaller layout gets no background.
    if (static_cast<int>(size.width) < 1 || static_cast<int>(size.height) < 1) return;

    // The capture is never added to a node, so this reference alone keeps it for both passes and
    // lets it go at the end.
    engine::RefPtr<engine::RenderTexture> capture(makeTarget(size));
    if (!capture) return;
    capture->setPosition(size.width / 2, size.height / 2);
    if (renderer) {
        const engine::Vec2 position = sceneLayout->getPosition();
        // The layout is moved to the middle of the target for the capture and put back afterwards,
        // so the scene keeps its place.
        sceneLayout->setPosition(size.width / 2, size.height / 2);
        capture->beginWithClear(0, 0, 0, 0);
        sceneLayout->visit();
        capture->end();
        // Visiting only queues the draw commands. They are run now, so that the picture is
        // complete before the second pass reads it.
        renderer->render();
        sceneLayout->setPosition(position);
    }
    engine::Sprite* captured = capture->getSprite();
    // Without the shader the background is still made, only as a plain unblurred copy.
    engine::GLProgram* blur = renderer ? KXSpriteShaderBlurQuick::getShader() : nullptr;
    if (captured && blur) {
        engine::Sprite* sprite = captured;
        engine::GLProgramState* state = engine::GLProgramState::create(blur);
        if (state) {
            // The uniform receives the size of one pixel in texture coordinates: for a width of
            // 1000 it is 0.001.
            state->setUniformVec2("resolution", engine::Vec2(1.0f / size.width, 1.0f / size.height));
            sprite->setGLProgramState(state);
        }
    }

    m_blurredBackground = makeTarget(size);
    if (!m_blurredBackground) return;
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    m_blurredBackground->setPosition(win.width / 2, win.height / 2);
    // Takes over the layout's scale, because the picture was sized from its unscaled content size.
    m_blurredBackground->setScaleX(sceneLayout->getScaleX());
    m_blurredBackground->setScaleY(sceneLayout->getScaleY());
    addChild(m_blurredBackground, kBackgroundZ);
    if (renderer) {
        m_blurredBackground->beginWithClear(0, 0, 0, 0);
        capture->visit();
        m_blurredBackground->end();
        renderer->render();
    }
    if (engine::Sprite* sprite = m_blurredBackground->getSprite())
        sprite->setBlendFunc(engine::BlendFunc::ALPHA_NON_PREMULTIPLIED);
}

void NpcTalking::onEnterTransitionDidFinish() {
    KXLayer::onEnterTransitionDidFinish();
    for (Model* model : {m_leftModel, m_rightModel}) {
        if (model) model->runAction(engine::FadeIn::create(kSpeakerFadeIn));
    }
    runAction(engine::Sequence::create(engine::DelayTime::create(kButtonsAfter), engine::CallFunc::create([this] {
                                           runFadeAction(m_skipButton, 255, 0);
                                           runFadeAction(m_homeButton, 255, 0);
                                       }),
                                       engine::DelayTime::create(kFirstTurnAfterButtons),
                                       engine::CallFunc::create([this] { startSpeak(1, 0); })));
}

void NpcTalking::onExit() {
    // Moves on however the talk ended, by its last turn, the skip button or the home button.
    // Because m_talkKey was stored in init, the change affects only the next talk.
    setNextTalkIndex(convertGameNoToString(m_gameNumber));
    KXLayer::onExit();
}

// Turn 1 belongs to the left speaker, any other to the right one. The delay comes before the
// turn's first step.
void NpcTalking::startSpeak(int turn, float delay) {
    if (m_ended) return;
    m_currentTurn = turn;
    const AnimeTemplate* row = ConfigDataTemplate<AnimeTemplate>::row(m_talkKey);
    const bool first = turn == 1;
    Model* model = first ? m_leftModel : m_rightModel;
    KXSkeletonAnimation* bubble = first ? m_leftBubble : m_rightBubble;
    if (!row || !model || !model->m_skeleton) {
        // Without its row or speaker the talk cannot go on: it ends, and the game starts.
        skipTalking(nullptr, nullptr);
        return;
    }
    // The strings are copied because the step that uses them runs later, after this call has
    // returned.
    const std::string animation = first ? row->animation1 : row->animation2;
    const std::string voice = first ? row->voice1 : row->voice2;
    const std::string icon = first ? row->icon1 : row->icon2;
    const float duration = first ? row->duration1 : row->duration2;
    const bool pet = model->isAnimal();

    // With a duration of 2 s the first turn starts at 0, ends at 2, and after 0.4 + 0.5 s the
    // second speaker begins at 2.9 s. The second turn is followed by 1 s of rest before the talk
    // ends.
    std::vector<engine::FiniteTimeAction*> steps;
    steps.push_back(engine::DelayTime::create(delay));
    steps.push_back(engine::CallFunc::create(
        [this, model, bubble, animation, voice, icon] { turnStart(model, bubble, animation, voice, icon); }));
    steps.push_back(engine::DelayTime::create(duration));
    // An animal gets no turnEnd, since turnStart gives it neither the talking track nor a bubble.
    if (!pet) steps.push_back(engine::CallFunc::create([this, model, bubble] { turnEnd(model, bubble); }));
    if (turn == 2) {
        steps.push_back(engine::DelayTime::create(kEndAfterLastTurn));
        steps.push_back(engine::CallFunc::create([this] { skipTalking(nullptr, nullptr); }));
    } else {
        steps.push_back(engine::DelayTime::create(kNextTurnWait));
        // The next turn runs on the other speaker's skeleton, so the stopActionByTag below does
        // not cut off the sequence that is making this call.
        steps.push_back(engine::CallFunc::create([this] { startSpeak(m_currentTurn + 1, kNextTurnDelay); }));
    }
    engine::Action* sequence = engine::Sequence::create(steps);
    sequence->setTag(ACTION_TAG);
    model->m_skeleton->stopActionByTag(ACTION_TAG);
    // Run on the skeleton rather than on the layer, which is how stopTurns can cancel a turn by
    // stopping the skeleton's actions.
    model->m_skeleton->runAction(sequence);
}

void NpcTalking::turnStart(Model* model, KXSkeletonAnimation* bubble, const std::string& animation,
                           const std::string& voice, const std::string& icon) {
    model->playSpecialAnimation(animation, true);
    Common::sound.play(voice);
    if (model->isAnimal()) return;

    KXSkeletonAnimation* skeleton = model->m_skeleton;
    // Track 1 loops the talking animation on top of the body animation on track 0; a skeleton that
    // lacks it simply skips this.
    if (skeleton->getAnimation(TALK_ANIMATION)) skeleton->playAnimation(TALK_ANIMATION, true, 1);
    if (!bubble) return;
    engine::skeleton::Animation* start = bubble->getAnimation("aniStart");
    // The opening time delays both the idle loop and the icon; it is 0 when the animation is
    // missing.
    const float opening = start ? start->getDuration() : 0.0f;
    Common::sound.play(kBubbleSound, 0.0f, kBubbleSoundDelay, false, nullptr, 1.0f);
    bubble->playAnimation("aniStart", false, 0);
    // Drops an icon step still waiting from before, so that only the one queued below adds an
    // icon.
    bubble->stopAllActions();
    bubble->addAnimation("aniIdle", true, 0, opening);
    bubble->runAction(engine::Sequence::create(engine::DelayTime::create(opening), engine::CallFunc::create([bubble, icon] {
        KXSprite* sprite = KXSprite::create(icon, true);
        if (!sprite) return;
        const float sx = bubble->getScaleX();
        // Guards the division below; the new sprite is then not attached.
        if (sx == 0.0f) return;
        // Stored so that turnEnd can find the icon and fade it out.
        bubble->setUserRef(sprite);
        bubble->addChild(sprite);
        sprite->setPosition(sx < 0 ? engine::Vec2(-81, 71) : engine::Vec2(-78, 76));
        // Cancels the bubble's own scale and mirroring: at a scale of -0.5 the icon gets -2
        // across, and the product is 1, so it is not shown mirrored. Vertically the absolute
        // value, 2, keeps it upright.
        sprite->setScaleX(1.0f / sx);
        sprite->setScaleY(std::fabs(1.0f / sx));
        sprite->saveCurrentProperties();
        TNActionHelper::playBreathAction(sprite, false, 0.95f);
    })));
}

void NpcTalking::turnEnd(Model* model, KXSkeletonAnimation* bubble) {
    KXSkeletonAnimation* skeleton = model->m_skeleton;
    if (engine::skeleton::Animation* talk = skeleton->getAnimation(TALK_ANIMATION)) {
        // The talking animation is started once more, moved to its last frame and applied with an
        // update of 0 before the track is cleared. The speaker thus rests in the final pose
        // instead of one from the middle of a word.
        engine::skeleton::TrackEntry* entry = skeleton->playAnimation(TALK_ANIMATION, false, 1);
        skeleton->seekAnimation(entry, talk->getDuration());
        skeleton->update(0);
        skeleton->clearTrack(1);
    }
    if (!bubble) return;
    // The user reference is empty if the icon was never made, for instance when the turn was
    // shorter than the bubble's opening.
    if (auto* icon = dynamic_cast<engine::Node*>(bubble->getUserRef())) icon->runAction(engine::FadeOut::create(kIconFadeOut));
    bubble->playAnimation("aniEnd", false, 0);
}

void NpcTalking::stopTurns() {
    for (Model* model : {m_leftModel, m_rightModel}) {
        // Removes the waiting steps of both turns, including the one that would start the next
        // speaker.
        if (model && model->m_skeleton) model->m_skeleton->stopAllActions();
    }
    const AnimeTemplate* row = ConfigDataTemplate<AnimeTemplate>::row(m_talkKey);
    if (!row) return;
    for (const std::string& voice : {row->voice1, row->voice2}) {
        // Voices play through the shared sound service and would outlast the actions, so they are
        // stopped separately. One without a play record has nothing to stop and is passed over.
        if (!Common::sound.getConParams().count(voice)) continue;
        ConParam* record = Common::sound.getFreeConParam(voice);
        record->state = ConParam::State_Done;
        record->paused = false;
        KXUtils::stopEffect(record->effectId);
    }
}

void NpcTalking::skipTalking(engine::Node* node, KXTouchEvent* event) {
    // The skip button, the last turn and a failed startSpeak all end here; the first call wins, so
    // the ending sequence is started only once.
    if (m_ended) return;
    // Calls from the code pass nulls, so the click sounds only for a real press.
    if (node && event) Common::sound.play(kButtonSound);
    m_ended = true;
    setEnabled(false, true);
    runFadeAction(m_skipButton, 0, 0);
    runFadeAction(m_homeButton, 0, 0);
    stopTurns();
    // The callback comes after 0.1 s of fading and 0.5 s of waiting, while the layer is hidden but
    // still in the scene. It is removed only after that.
    runAction(engine::Sequence::create(engine::FadeOut::create(kEndFadeOut), engine::Hide::create(),
                                       engine::DelayTime::create(kEndWait), engine::CallFunc::create([this] {
                                           if (m_onTalkEnded) m_onTalkEnded();
                                       }),
                                       engine::RemoveSelf::create(true)));
}

void NpcTalking::backToMainScene(engine::Node*, KXTouchEvent*) {
    setEnabled(false, true);
    Common::sound.play(kButtonSound);
    // Nothing of the talk goes on during the switch; the end callback does not run.
    m_ended = true;
    stopTurns();
    Loading::gotoScene(GameNumber_Hub, nullptr);
}

// Takes an opacity from 0 to 255. Targets above 200 also enable the button when the fade ends;
// fading out does not disable it, so skipTalking switches off input itself.
void NpcTalking::runFadeAction(engine::Node* node, float opacity, float delay) {
    if (!node) return;
    // Stopping the earlier fade also drops its last step, so an interrupted fade-in cannot enable
    // the button later.
    node->stopActionByTag(ACTION_TAG);
    const bool enable = opacity > 200;
    engine::Action* fade = engine::Sequence::create(
        engine::DelayTime::create(delay), engine::FadeTo::create(kFadeDuration, static_cast<std::uint8_t>(opacity)),
        engine::CallFunc::create([node, enable] {
            auto* sprite = dynamic_cast<KXSprite*>(node);
            if (sprite && enable) sprite->setEnabled(true, true);
        }));
    fade->setTag(ACTION_TAG);
    node->runAction(fade);
}

// Does nothing on a completed animation: the turns are timed by the durations in the row, not by
// the skeletons.
void NpcTalking::onSkeletonCompleted(int, int, KXSkeletonAnimation*) {}
