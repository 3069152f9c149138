/*
 * Makes the corner buttons and runs their entrances, exits and clicks. A button is created off
 * screen with its resting place saved, and its user string records whether it is meant to be
 * shown; showing and hiding read and change that string, then run a tagged action that replaces
 * the one before. The next and camera buttons share the first right-hand column, so the camera
 * button slides to the second while the next button is shown. The photo view gets its own home and
 * next buttons, which reuse the same handlers and entrance.
 */
#include "game/shell/PBase.h"

#include "game/common/Common.h"
#include "game/common/Direction.h"
#include "game/common/flow/Loading.h"
#include "game/common/helpers/TNUtils.h"
#include "game/shell/PBaseZOrder.h"

#include "MVFramework/base/actions/KXActionSetEnabled.h"
#include "MVFramework/button/KXButton.h"
#include "MVFramework/dialog/MVModalDialog.h"
#include "MVFramework/utils/KXUtils.h"
#include "engine/actions/composite/Sequence.h"
#include "engine/actions/composite/Spawn.h"
#include "engine/actions/instant/CallFunc.h"
#include "engine/actions/instant/Hide.h"
#include "engine/actions/instant/Show.h"
#include "engine/actions/interval/DelayTime.h"
#include "engine/actions/interval/FadeTo.h"
#include "engine/actions/interval/MoveTo.h"
#include "engine/actions/interval/RotateBy.h"
#include "engine/actions/interval/RotateTo.h"
#include "engine/base/Log.h"
#include "engine/particles/ParticleSystemQuad.h"

namespace {

constexpr float s_cellWidth = 104.0f;
constexpr float s_cellHeight = 120.0f;
// How far above the visible area a dropping button starts.
constexpr float s_dropHeight = 100.0f;
constexpr int s_buttonZ = 100;
constexpr int s_particleZ = 200;

// The particle system a button holds in its user data, when that is what it holds.
engine::ParticleSystem* heldParticle(KXBase* button) {
    // The cast gives null when the user data is empty or holds some other type, so callers need
    // just one null check.
    engine::Node* node = button->nodeInstance();
    if (node->getChildren().empty()) return nullptr;
    return dynamic_cast<engine::ParticleSystem*>(button->getUserRef());
}

// The shared tag lets a new entrance, exit or slide stop the one still running on the same button.
engine::Action* tagged(engine::Action* action) {
    action->setTag(PBaseActionTag::COMMON_BUTTON);
    return action;
}

} // namespace

// Columns and rows count from 1, and the result is the centre of a cell. Column 1 lies 52 from its
// side edge and column 2 lies 156; row 1 lies 60 below the top. The right side mirrors the left.
engine::Vec2 PBase::getButtonPosition(bool left, int column, int row) const {
    const float y = m_visibleOrigin.y + m_visibleSize.height - (row * s_cellHeight - s_cellHeight / 2);
    const float offset = column * s_cellWidth - s_cellWidth / 2;
    const float x = left ? m_visibleOrigin.x + offset : m_visibleOrigin.x + m_visibleSize.width - offset;
    return engine::Vec2(x, y);
}

KXButton* PBase::makeCornerButton(const char* file, bool left, int column, engine::Node* parent, int z) {
    KXButton* button = KXButton::create(file);
    if (!button) {
        engine::Log::debug("KXUtils", "%s: %s", "PBase::createButton", (std::string("cannot make ") + file).c_str());
        return nullptr;
    }
    button->setClickAniType(KXButton::CLICK_ANI_BOUNCE);
    parent->addChild(button, z);
    button->setNormalAniType(KXButton::NORMAL_ANI_WOBBLE);
    button->setPosition(getButtonPosition(left, column, 1));
    // The resting place must be saved before the button is moved off screen, because
    // showCommonButton later reads it as the target.
    button->saveCurrentProperties();
    TNUtils::setNodeOutScreen(button, DIRECTION_TOP);
    // The button starts as hidden, so the first showCommonButton runs a full entrance and an early
    // hideCommonButton does nothing.
    button->setUserString(BUTTON_HIDE);
    return button;
}

KXButton* PBase::createButton(const char* file, bool left, int column) {
    KXButton* button = makeCornerButton(file, left, column, m_topLayer, s_buttonZ);
    keepUnderDialogs(button);
    return button;
}

// The photo's own buttons, which serve the photo's dialog.
KXButton* PBase::createSpecialButton(const char* file, bool left, int column) {
    return makeCornerButton(file, left, column, this, PBaseZOrder::PHOTO_BUTTONS);
}

void PBase::keepUnderDialogs(KXBase* button) {
    if (!button) return;
    engine::Node* node = button->nodeInstance();
    // The test runs at each touch, not once here, so a dialog opened later still blocks the
    // button. The node pointer is held by the button's own callback.
    button->setOnTouchAble([node](engine::Node*, KXTouchEvent*) { return !MVModalDialog::isUnderOpenDialog(node); });
}

void PBase::addHintParticle(KXButton* button) {
    engine::ParticleSystemQuad* particle = TNUtils::playParticle(HINT_PARTICLE, button, s_particleZ);
    if (!particle) return;
    // The helper's particles remove themselves; this one stays with its button.
    particle->setAutoRemoveOnFinish(false);
    // heldParticle finds the system here, so that showing the button can restart it and hiding can
    // stop it.
    button->setUserRef(particle);
}

void PBase::initCommonButtons() {
    m_homeButton = createButton("button/home.png", true, 1);
    // Named for scripted runs.
    if (m_homeButton) m_homeButton->setName("home_button");
    if (m_homeButton) m_homeButton->setOnClick([this](engine::Node* n, KXTouchEvent* e) { onHomeButtonClick(n, e); });
    m_cameraButton = createButton("button/camera.png", false, 1);
    if (m_cameraButton) m_cameraButton->setName("camera_button");
    if (m_cameraButton)
        m_cameraButton->setOnClick([this](engine::Node* n, KXTouchEvent* e) { onCameraButtonClick(n, e); });
    // Stands in the same cell as the camera button; showCommonButton and hideCommonButton settle
    // which of them has it.
    m_nextButton = createButton("button/next.png", false, 1);
    if (m_nextButton) {
        m_nextButton->setName("next_button");
        m_nextButton->setOnClick([this](engine::Node* n, KXTouchEvent* e) { onNextButtonClick(n, e); });
        addHintParticle(m_nextButton);
        m_nextButton->setVisible(false);
    }
}

void PBase::showCommonButton(KXBase* button, float delay, _eButtonActionType type) {
    if (!button) return;
    engine::Node* node = button->nodeInstance();
    // Done before the early return: a button that was only made invisible, while its string still
    // says shown, comes back without a new entrance.
    node->setVisible(true);
    if (button->getUserString() == BUTTON_VISIBLE) return;
    button->setUserString(BUTTON_VISIBLE);
    node->stopActionByTag(PBaseActionTag::COMMON_BUTTON);

    // The camera button's place depends on whether the next button is shown, so it is worked out
    // anew and saved before the target is read below.
    if (m_cameraButton && button == m_cameraButton) {
        const bool nextShows = m_nextButton && m_nextButton->getUserString() == BUTTON_VISIBLE;
        const engine::Vec2 place = getButtonPosition(false, nextShows ? 2 : 1, 1);
        button->setSavedPosition(place);
        node->setPositionX(place.x);
    }

    const engine::Vec2 place = button->getSavedPosition();
    float duration = BUTTON_ENTRANCE_SECONDS;
    switch (type) {
    case BUTTON_ACTION_DROP_TURNING:
        node->setOpacity(255);
        node->setPosition(place.x, m_visibleOrigin.y + m_visibleSize.height + s_dropHeight);
        // The turn below is the saved rotation minus this one. With a saved rotation of 0 that is
        // 0 - (-360), one full turn ending upright.
        node->setRotation(-360.0f);
        break;
    case BUTTON_ACTION_FADE_IN:
        node->setPosition(place);
        node->setOpacity(0);
        node->setRotation(0.0f);
        break;
    default:
        duration = 0.0f;
        node->setOpacity(255);
        node->setPosition(place);
        node->setRotation(button->getSavedRotation());
        break;
    }

    // Touches are refused until the entrance has ended; the callback at the end of the sequence
    // enables the button and restarts its particles.
    button->setEnabled(false, true);
    node->runAction(tagged(engine::Sequence::create(
        engine::DelayTime::create(delay), engine::Show::create(),
        engine::Spawn::create(engine::MoveTo::create(duration, place),
                              engine::FadeTo::create(duration, button->getSavedOpacity()),
                              engine::RotateBy::create(duration, button->getSavedRotation() - node->getRotation())),
        engine::CallFunc::create([node, button] {
            node->setRotation(0.0f);
            button->setEnabled(true, true);
            if (engine::ParticleSystem* particle = heldParticle(button)) particle->resetSystem();
        }))));

    // The next button has just taken the first column, so a camera button already standing there
    // moves inward. Both stay disabled until the callback of that slide enables them.
    if (m_nextButton && button == m_nextButton && m_cameraButton &&
        m_cameraButton->getUserString() == BUTTON_VISIBLE) {
        m_nextButton->setEnabled(false, true);
        m_cameraButton->setEnabled(false, true);
        horizontalMoveCameraButton(true, true, 0.0f);
    }
}

void PBase::hideCommonButton(KXBase* button, float delay, bool fade) {
    if (!button || button->getUserString() == BUTTON_HIDE) return;
    engine::Node* node = button->nodeInstance();
    // The string changes at once although the exit may wait, so a showCommonButton during the
    // delay sees a hidden button, stops this action and brings it back.
    button->setUserString(BUTTON_HIDE);
    node->stopActionByTag(PBaseActionTag::COMMON_BUTTON);
    // The button still takes touches during the delay. Without fading, the opacity change takes no
    // time and the button vanishes right after it.
    node->runAction(tagged(engine::Sequence::create(
        engine::DelayTime::create(delay), engine::CallFunc::create([button] {
            button->setEnabled(false, true);
            if (engine::ParticleSystem* particle = heldParticle(button)) particle->stopSystem();
        }),
        engine::FadeTo::create(fade ? BUTTON_EXIT_SECONDS : 0.0f, 0), engine::Hide::create())));
    if (m_nextButton && button == m_nextButton) horizontalMoveCameraButton(false, true, CAMERA_BACK_DELAY);
}

// Inward means the second column from the right, otherwise the first. The new place is saved as
// well, so later entrances and slides start from the same rule.
void PBase::horizontalMoveCameraButton(bool inward, bool animated, float delay) {
    if (!m_cameraButton) return;
    m_cameraButton->setSavedPosition(getButtonPosition(false, inward ? 2 : 1, 1));
    m_cameraButton->stopActionByTag(PBaseActionTag::COMMON_BUTTON);
    m_cameraButton->setEnabled(false, true);
    const float duration = animated ? CAMERA_SLIDE_SECONDS : 0.0f;
    // Stopping the tagged action may cut an entrance short, so the slide also brings opacity and
    // rotation to their saved values, and its callback does the enabling the lost one would have
    // done.
    m_cameraButton->runAction(tagged(engine::Sequence::create(
        engine::DelayTime::create(delay),
        engine::Spawn::create(engine::MoveTo::create(duration, m_cameraButton->getSavedPosition()),
                              engine::FadeTo::create(duration, m_cameraButton->getSavedOpacity()),
                              engine::RotateTo::create(duration, m_cameraButton->getSavedRotation())),
        engine::CallFunc::create([this] {
            m_cameraButton->setEnabled(true, true);
            if (m_nextButton) m_nextButton->setEnabled(true, true);
        }))));
}

void PBase::showNextButton() {
    if (!m_photoShowing) showCommonButton(m_nextButton, 0.0f, BUTTON_ACTION_FADE_IN);
}

void PBase::hideNextButton() { hideCommonButton(m_nextButton, 0.0f, true); }

void PBase::onVNextButtonClick() { hideNextButton(); }

// Turns a button's resting place from its parent's space into this node's. The saved position is
// used because the button may be off screen or moving, and the detail through world space takes in
// any shift of the top layer, such as the one made for the banner.
engine::Vec2 PBase::whereCornerButtonStands(KXButton* button) const {
    engine::Node* parent = button->getParent();
    const engine::Vec2 world = parent ? parent->convertToWorldSpace(button->getSavedPosition()) : button->getSavedPosition();
    return convertToNodeSpace(world);
}

void PBase::createHomeAndNextButton() {
    m_photoHomeButton = createSpecialButton("button/home.png", true, 1);
    if (m_photoHomeButton) {
        // The saved place is replaced before any entrance, so the photo's button comes to rest
        // exactly where the scene's own button stands.
        if (m_homeButton) m_photoHomeButton->setSavedPosition(whereCornerButtonStands(m_homeButton));
        m_photoHomeButton->setOnClick([this](engine::Node* n, KXTouchEvent* e) { onHomeButtonClick(n, e); });
    }
    m_photoNextButton = createSpecialButton("button/next.png", false, 1);
    if (m_photoNextButton) {
        addHintParticle(m_photoNextButton);
        if (m_nextButton) m_photoNextButton->setSavedPosition(whereCornerButtonStands(m_nextButton));
        m_photoNextButton->setOnClick([this](engine::Node* n, KXTouchEvent* e) { onNextButtonClick(n, e); });
    }
    // The photo's next button comes in as a corner button does. The scene's own buttons are only made
    // invisible: the next button's exit would slide the camera button back and enable it under the photo.
    showCommonButton(m_photoNextButton, 0.0f, BUTTON_ACTION_FADE_IN);
    if (m_homeButton) m_homeButton->setVisible(false);
    if (m_nextButton) m_nextButton->setVisible(false);
}

void PBase::onHomeButtonClick(engine::Node*, KXTouchEvent*) {
    sendUmengEventMiniGameBack();
    // Disabled before the delayed scene change, so that a second tap cannot start another one
    // while the click sound plays.
    setEnabled(false, true);
    Common::sound.play("Common:button");
    TNUtils::delayExecuteWithNode(this, HOME_DELAY,
                                  engine::CallFunc::create([] { Loading::gotoScene(GameNumber_Hub, nullptr); }));
}

// Goes to the hub like the home button, but at once and without an analytics event. Presses that
// follow too quickly are dropped before anything is disabled.
void PBase::onBackButtonClick() {
    if (!KXUtils::canClick("", BACK_KEY_INTERVAL_MS)) return;
    setEnabled(false, true);
    Common::sound.play("Common:button");
    Loading::gotoScene(GameNumber_Hub, nullptr);
}
