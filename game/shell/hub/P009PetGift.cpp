/*
 * Offers three gift boxes after a mini-game and gives the player a pet when one is touched.
 * showGiftChoose picks the pet before a box is opened and builds the dialog; the later steps are
 * chained through dialog, timeline and action callbacks. They enable the boxes, record the pet and
 * play its reward, bring it to the centre, and fly it into the music stage's area.
 * m_isGiftChoosing stays set until the flight has ended and keeps the idea bubble's sound quiet
 * meanwhile, while m_isGiftFlying allows one flight per chooser.
 */
#include "game/shell/hub/P009.h"

#include "game/common/Common.h"
#include "game/common/helpers/TNUtils.h"
#include "game/common/save/GameSaveData.h"
#include "game/config/items/ScrollItemsConfig.h"
#include "game/shell/hub/PetGift.h"
#include "game/widgets/MVModalDialogEx.h"

#include "MVFramework/layout/KXLayerJson.h"
#include "MVFramework/layout/timeline/KXActionTimeline.h"
#include "MVFramework/skeleton/KXSkeletonAnimation.h"
#include "MVFramework/sprite/KXSprite.h"
#include "engine/actions/composite/Sequence.h"
#include "engine/actions/composite/Spawn.h"
#include "engine/actions/instant/CallFunc.h"
#include "engine/actions/interval/DelayTime.h"
#include "engine/actions/interval/MoveTo.h"
#include "engine/actions/interval/RotateTo.h"
#include "engine/actions/interval/ScaleTo.h"
#include "engine/base/Log.h"
#include "engine/particles/ParticleSystem.h"

#include <cstdio>
#include <memory>

namespace {

// Puts one number into a printf format: "day%03d_gift" with 1 gives "day001_gift". Text beyond 63
// characters is cut off.
std::string numbered(const char* format, int n) {
    char text[64];
    std::snprintf(text, sizeof text, format, n);
    return text;
}

// Runs the callback once, at the timeline's last frame, or at once without the timeline.
void playOnce(KXLayerJson* layout, const char* name, std::function<void()> then) {
    KXActionTimeline* timeline = layout->playAnimation(name, true, false, nullptr, nullptr);
    if (!timeline) {
        if (then) then();
        return;
    }
    // The flag is shared on the heap because the callback outlives this function and may be
    // copied; a last frame reported again then finds it set and does nothing.
    auto done = std::make_shared<bool>(false);
    timeline->setLastFrameCallFunc([then, done] {
        if (*done) return;
        *done = true;
        if (then) then();
    });
}

} // namespace

void P009::showGiftChoose() {
    // This relies on the order of the GameNumber values: a last game numbered above
    // GameNumber_GuitarChoice brings no chooser.
    if (getLastGame() > GameNumber_GuitarChoice) return;
    const std::vector<int> candidates = PetGift::candidates();
    if (candidates.empty()) return;

    KXLayerJson* layout = KXLayerJson::create(GIFT_LAYOUT_FILE);
    if (!layout) return;
    std::vector<KXSprite*> boxes;
    // The layout counts its boxes from 1, the code from 0. A missing box is left out here and
    // caught by the size check below.
    for (int k = 0; k < GIFT_BOX_COUNT; ++k)
        if (KXSprite* box = layout->getSubSprite(numbered("day%03d_gift", k + 1))) boxes.push_back(box);
    KXLayer* reward = layout->getSubLayer("reward");
    engine::Node* place = layout->getSubNode("reward_pet");
    engine::Node* rewardNode = layout->getSubNode("reward_s");
    // The placeholder's parent is needed too, because the pet is added there beside it.
    if (boxes.size() != GIFT_BOX_COUNT || !reward || !place || !place->getParent() || !rewardNode) {
        engine::Log::warn("P009", "%s lacks its boxes or its reward: no pet gift", GIFT_LAYOUT_FILE);
        return;
    }

    // The pet first: without its skeleton the chooser does not open, and the visit goes on.
    const int petIndex = PetGift::choose(candidates);
    const ScrollItemsConfig* row = PetGift::row(petIndex);
    // A missing row and a failed skeleton both end as a null pet. Leaving at this point is still
    // free of side effects on the chooser's members, so no flag has to be undone.
    KXSkeletonAnimation* pet = row ? KXSkeletonAnimation::createWithFile(row->skeletonPath, 1.0f) : nullptr;
    if (!pet) {
        engine::Log::warn("P009", "pet %d cannot be built: no pet gift", petIndex);
        return;
    }
    m_entrySteps.emplace_back("pet");
    // Stays set after the chooser has closed, so askRatingOrNotification does not add its own
    // prompt to a visit that had a gift.
    m_isGiftChooserShown = true;
    m_isGiftChoosing = true;
    m_isGiftFlying = false;
    m_giftLayout = layout;
    layout->setIgnoreAnchorPointForPosition(false);
    layout->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    layout->setPosition(m_winSize.width / 2, m_winSize.height / 2);
    layout->setClickAble(true);
    layout->noClickMoveEffect();
    // Together with the window-sized touch rect this makes the layout take touches beside the
    // boxes, instead of passing them to the map below.
    layout->setTouchSwallowsTouches(true);
    layout->setCustomizeTouchRect(engine::Rect(0, 0, m_winSize.width, m_winSize.height), false);

    m_giftBoxes.clear();
    for (int k = 0; k < GIFT_BOX_COUNT; ++k) {
        KXSprite* box = boxes[static_cast<std::size_t>(k)];
        // The tag, 0 to 2, tells onGiftTouchBegin which box was touched.
        box->setTag(k);
        box->noClickMoveEffect();
        box->setEnabled(false, true);
        box->setOnTouchAble([this](engine::Node* n, KXTouchEvent* e) { return onGiftTouchBegin(n, e); });
        box->setOnWillMoveTo([this](engine::Node* n, KXTouchEvent* e) { return onGiftTouchMoving(n, e); });
        box->setOnTouchEnded([this](engine::Node* n, KXTouchEvent* e) { onGiftTouchEnd(n, e); });
        m_giftBoxes.push_back(box);
    }
    m_giftReward = reward;
    m_giftReward->setVisible(false);
    m_giftRewardNode = rewardNode;

    // The dialog keeps the boxes disabled until it has shown.
    m_giftDialog = MVModalDialogEx::create(layout, true);
    if (!m_giftDialog) {
        // Both flags are taken back, or the rating step would be skipped and the bubble would stay
        // silent for a chooser that never appeared.
        m_isGiftChooserShown = false;
        m_isGiftChoosing = false;
        return;
    }
    addChild(m_giftDialog, m_topLayer->getLocalZOrder() + 9999);
    m_giftDialog->setKeyEscapeClose(false);
    Common::sound.play("Common:097");
    m_giftDialog->m_playSound = false;
    m_giftDialog->setOnDialogShown([this](MVModalDialog*) { giftBoxStep(); });
    m_giftDialog->show(2, true);

    place->setVisible(false);
    m_giftPet = pet;
    pet->setVisible(false);
    pet->setScaleX(place->getScaleX());
    pet->setScaleY(place->getScaleY());
    pet->setPosition(place->getPosition());
    // The tag carries the pet's index to onGiftTouchBegin, which looks up the row to record as
    // owned.
    pet->setTag(petIndex);
    place->getParent()->addChild(pet, place->getLocalZOrder());
    // The hidden placeholder still sets the pet's place: the pet follows it, so what moves the
    // placeholder moves the pet as well.
    pet->followNode(place, engine::Vec2::ZERO, true, true);

    m_giftTapCatcher = KXLayer::create();
    m_giftTapCatcher->setTouchSwallowsTouches(true);
    m_giftTapCatcher->noClickMoveEffect();
    m_giftTapCatcher->setCustomizeTouchRect(m_visibleRect, false);
    m_giftTapCatcher->setOnClick([this](engine::Node*, KXTouchEvent*) { giftFlyToRoomlayer(); });
    addChild(m_giftTapCatcher, 999999);
    // Stays off until giftRewardToCentre has brought the reward to the centre; until then its
    // place above the dialog would let it take the touches meant for the boxes.
    m_giftTapCatcher->setEnabled(false, true);
}

void P009::giftBoxStep() {
    Common::sound.play("Common:098", 0, 0.7f, false, nullptr, 1.0f);
    if (!m_giftLayout) return;
    // The boxes can be touched only after boxmove has ended. Without that timeline playOnce goes
    // on at once, so they are still enabled.
    playOnce(m_giftLayout, "boxmove", [this] {
        for (KXSprite* box : m_giftBoxes) box->setEnabled(true, true);
        m_giftLayout->playAnimation("boxidle", true, false, nullptr, nullptr);
    });
}

bool P009::onGiftTouchBegin(engine::Node* box, KXTouchEvent*) {
    if (!box || !m_giftReward || !m_giftPet) return true;
    // All boxes go, the touched one included, so a second one cannot be opened; the reward layer
    // takes their place.
    for (KXSprite* each : m_giftBoxes) {
        each->setVisible(false);
        each->setEnabled(false, true);
    }
    // The second box has tag 1, so k is 2 and the reward is dressed with down002.png, front002.png
    // and gaizi002.png. A part that is absent or no KXSprite is passed over.
    const int k = box->getTag() + 1;
    const char* parts[][2] = {{"back", "game/01_common/petbox/down%03d.png"},
                              {"front", "game/01_common/petbox/front%03d.png"},
                              {"gaizi", "game/01_common/petbox/gaizi%03d.png"}};
    for (const auto& part : parts)
        if (auto* sprite = dynamic_cast<KXSprite*>(m_giftReward->getChildByName(part[0])))
            sprite->loadSpriteTexture(numbered(part[1], k), false, true);
    m_giftReward->setVisible(true);
    m_giftPet->setVisible(true);
    m_giftPet->playAnimation("aniIdle", true, 0);

    // The pet is the player's from this moment, whatever happens to the animation.
    if (const ScrollItemsConfig* row = PetGift::row(m_giftPet->getTag())) {
        GameSaveData::getInstance()->setItemGetted(row->ownershipKey());
        GameSaveData::getInstance()->flush();
    }
    for (const char* name : {"Particle_5", "Particle_6"})
        if (engine::ParticleSystem* particle = m_giftLayout->getSubParticle(name)) particle->resetSystem();
    TNUtils::playVoice("Common:092");
    Common::sound.play("Common:099");
    KXLayerJson* layout = m_giftLayout;
    // The opened reward stays in place for one more second after its timeline before it moves to
    // the centre.
    playOnce(layout, "reward", [this, layout] { layout->runActionDelay(1.0f, [this] { giftRewardToCentre(); }); });
    return true;
}

bool P009::onGiftTouchMoving(engine::Node*, KXTouchEvent*) { return false; }

// The choice is made when the touch begins, so its end has nothing left to do.
void P009::onGiftTouchEnd(engine::Node*, KXTouchEvent*) {}

void P009::giftRewardToCentre() {
    if (m_isGiftFlying || !m_giftRewardNode || !m_giftDialog) return;
    // The pet stops following the placeholder before the reward node leaves the layout that holds
    // it.
    m_giftPet->followNode(nullptr);
    // As a child of the hub the reward no longer depends on the dialog, which is closed before the
    // flight. One step above the dialog's z order keeps it drawn in front.
    TNUtils::reorderNodeToOtherParent(m_giftRewardNode, this, m_giftDialog->getLocalZOrder() + 1);
    engine::Node* node = m_giftRewardNode;
    // After half a second of moving, growing and straightening, taps are accepted and the wait
    // begins; a tap or the end of the 3 s starts the flight, whichever comes first.
    node->runAction(engine::Sequence::create(
        engine::Spawn::create(engine::MoveTo::create(0.5f, engine::Vec2(m_winSize.width / 2, m_winSize.height / 2)),
                              engine::ScaleTo::create(0.5f, 1.5f), engine::RotateTo::create(0.5f, 0)),
        engine::CallFunc::create([this] {
            if (m_giftTapCatcher) m_giftTapCatcher->setEnabled(true, true);
            Common::sound.play("Common:014");
        }),
        engine::DelayTime::create(GIFT_WAIT), engine::CallFunc::create([this] { giftFlyToRoomlayer(); })));
}

void P009::giftFlyToRoomlayer() {
    if (m_giftTapCatcher) m_giftTapCatcher->setEnabled(false, true);
    if (m_isGiftFlying) return;
    m_isGiftFlying = true;
    if (m_giftDialog) {
        m_giftDialog->close(2);
        m_giftDialog->setVisible(false);
    }
    KXLayer* area = getArea(GameNumber_MusicStage);
    engine::Node* node = m_giftRewardNode;
    if (!area || !node) {
        // Without an area or a reward there is no flight whose callback could clear the flag, so
        // it is cleared here.
        m_isGiftChoosing = false;
        return;
    }
    // After a tap the centre sequence is still waiting; stopping it keeps its remaining step from
    // firing during the flight.
    node->stopAllActions();
    // The pause of 1 s delays the callback, so choosing counts as over only a second after the
    // flight has finished.
    flyRewardIntoArea(node, area, GameNumber_MusicStage, 1.0f, [this] { m_isGiftChoosing = false; });
}
