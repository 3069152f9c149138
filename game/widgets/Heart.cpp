/*
 * Keeps the heart balance in the save data and plays its growth as hearts that fly into a label.
 * Two numbers run side by side: the balance, which an addition saves before the first heart moves,
 * and the shown count, which lags behind and rises by one with each arrival. The addHeart forms
 * share startAddition for the numbers and landing for the end of a flight; showCreditedHearts uses
 * the same flight but leaves the save alone. Between entering and leaving the scene, a change
 * event puts the saved balance straight on the label.
 */
#include "game/widgets/Heart.h"

#include "game/common/Common.h"
#include "game/common/helpers/GameUtils.h"
#include "game/common/save/GameSaveData.h"

#include "MVFramework/layout/KXLayerJson.h"
#include "MVFramework/sprite/KXSprite.h"
#include "MVFramework/utils/KXUtils.h"
#include "engine/actions/composite/Sequence.h"
#include "engine/actions/composite/Spawn.h"
#include "engine/actions/ease/EaseCurve.h"
#include "engine/actions/instant/CallFunc.h"
#include "engine/actions/instant/RemoveSelf.h"
#include "engine/actions/interval/DelayTime.h"
#include "engine/actions/interval/FadeIn.h"
#include "engine/actions/interval/FadeOut.h"
#include "engine/actions/interval/MoveTo.h"
#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerCustom.h"
#include "engine/label/Label.h"
#include "engine/platform/Director.h"

#include <algorithm>
#include <cstdio>

namespace {

int clampHearts(int count) { return std::clamp(count, 0, Heart::MAX_HEARTS); }

engine::EventDispatcher* dispatcher() { return engine::Director::getInstance()->getEventDispatcher(); }

} // namespace

Heart* Heart::create() {
    auto* heart = new Heart();
    if (!heart->init()) {
        delete heart;
        return nullptr;
    }
    // From here the autorelease pool owns the counter, so a caller must add it to a parent or
    // retain it to keep it.
    heart->autorelease();
    return heart;
}

Heart::~Heart() = default;

bool Heart::init() {
    if (!KXButton::init()) return false;
    KXLayerJson* layout = KXLayerJson::create(LAYOUT_FILE);
    KXLayer* panel = layout ? layout->getSubLayer(PANEL_NAME) : nullptr;
    if (!panel) {
        // A missing panel is no failure: the counter is still made, and later code has to cope
        // with a null label and a null panel.
        engine::Log::warn("Heart", "no \"%s\" in %s: the counter has no label", PANEL_NAME, LAYOUT_FILE);
        return true;
    }
    // The panel moves over to the counter; the rest of the layout goes with the autorelease pool.
    engine::RefPtr<KXLayer> held(panel);
    // The RefPtr carries the panel over the moment between its two parents, when the old one has
    // let go and addChild has not yet taken hold.
    panel->removeFromParentAndCleanup(false);
    panel->setPosition(engine::Vec2::ZERO);
    addChild(panel);
    m_starBarLayer = panel;
    // Null when the child is absent or no label; showCount then only keeps the number.
    m_countLabel = dynamic_cast<engine::Label*>(panel->getChildByName(LABEL_NAME));
    // The counter has no picture of its own: it takes the taps on its panel, and only those.
    setCustomizeTouchRect(panel->getBoundingBox(), true);
    setClickAble(true);
    // Adding zero reads the saved balance, clamps it and writes it back, so a save of 12000
    // becomes 9999 and m_heartCnt starts from the same number.
    addHeartCnt(0, false);
    showCount(m_heartCnt);
    return true;
}

void Heart::onEnterTransitionDidFinish() {
    KXButton::onEnterTransitionDidFinish();
    // Entering again without an exit in between would otherwise leave two listeners on the event.
    if (m_changeListener) dispatcher()->removeEventListener(m_changeListener);
    // The lambda holds a bare this, so the listener must not outlive the counter; onExit takes it
    // away.
    m_changeListener = dispatcher()->addCustomEventListener(GameSaveData::STAR_CHANGE_NOTIFY,
                                                            [this](engine::EventCustom*) { onBalanceChanged(); });
}

void Heart::onExit() {
    KXButton::onExit();
    if (m_changeListener) {
        dispatcher()->removeEventListener(m_changeListener);
        m_changeListener = nullptr;
    }
}

void Heart::onBalanceChanged() { showCount(GameSaveData::getInstance()->getGameHeartCnt()); }

std::string Heart::formatCount(int count) {
    char text[16];
    // Sixteen bytes hold any 32-bit int with its sign and terminator. A count of 7 gives "07", and
    // 123 stays "123".
    std::snprintf(text, sizeof text, "%02d", count);
    return text;
}

void Heart::showCount(int count) {
    // Kept even without a label, because heartArrived counts on from this number.
    m_shownHeartCnt = count;
    if (m_countLabel) m_countLabel->setString(formatCount(count));
}

void Heart::updateHeartCount(int delta) {
    GameSaveData* save = GameSaveData::getInstance();
    // Added in 64 bits so that a huge delta clamps instead of wrapping.
    const long long sum = static_cast<long long>(save->getGameHeartCnt()) + delta;
    // A balance of 9990 and a delta of 20 make 10010, which is stored as 9999; a negative delta
    // stops at 0.
    m_heartCnt = static_cast<int>(std::clamp<long long>(sum, 0, MAX_HEARTS));
    // Saved without the event, since onBalanceChanged would put the full new balance on the label
    // while the hearts are still in the air.
    save->setGameHeartCnt(m_heartCnt, false);
}

void Heart::addHeartCnt(int delta, bool updateLabel) {
    updateHeartCount(delta);
    if (updateLabel) showCount(m_heartCnt);
}

// The label must be set before the save changes. With a balance of 40 and n of 3 it shows 40, the
// save goes to 43, and the arrivals count 41, 42, 43.
void Heart::startAddition(int n) {
    showCount(clampHearts(GameSaveData::getInstance()->getGameHeartCnt()));
    addHeartCnt(n, false);
}

engine::Vec2 Heart::targetPosition() const { return m_starBarLayer ? m_starBarLayer->getPosition() : engine::Vec2::ZERO; }

engine::Vec2 Heart::startOf(engine::Node* node, const engine::Vec2& offset) const {
    // The counter's own origin, which the conversion below turns back into its local zero, stands
    // in for a null node.
    engine::Vec2 world = convertToWorldSpace(engine::Vec2::ZERO);
    if (node) world = node->getWorldPosition();
    return convertToNodeSpace(world) + offset;
}

void Heart::addHeart(engine::Node* node, const engine::Vec2& offset, int n, Callback callback) {
    if (n <= 0) return;
    // The balance is saved before any heart flies, so a flight that is cut short costs no hearts.
    startAddition(n);
    flyHearts(startOf(node, offset), n, NODE_CALLBACK_DELAY, callback);
}

void Heart::showCreditedHearts(engine::Node* node, const engine::Vec2& offset, int n, Callback callback) {
    if (n <= 0) return;
    m_heartCnt = clampHearts(GameSaveData::getInstance()->getGameHeartCnt());
    // With a balance of 50 and n of 5 the label drops to 45 and climbs back to 50. If
    // holdBackHearts(8) had already put it at 42 it stays there and climbs to 47, leaving 3 for a
    // later flight.
    showCount(std::max(0, std::min(m_shownHeartCnt, m_heartCnt - n)));
    flyHearts(startOf(node, offset), n, NODE_CALLBACK_DELAY, callback);
}

void Heart::holdBackHearts(int n) {
    m_heartCnt = clampHearts(GameSaveData::getInstance()->getGameHeartCnt());
    // A negative n counts as 0, so the label never shows more than the clamped balance here.
    showCount(std::max(0, m_heartCnt - std::max(0, n)));
}

void Heart::addHeart(const engine::Vec2& worldPoint, const engine::Vec2& offset, int n, Callback callback) {
    if (n <= 0) return;
    startAddition(n);
    flyHearts(convertToNodeSpace(worldPoint) + offset, n, 0.0f, callback);
}

void Heart::flyHearts(const engine::Vec2& start, int n, float extraWait, const Callback& callback) {
    using namespace engine;
    for (int i = 0; i < n; ++i) {
        // Without its picture a heart still flies (unseen), so the count and the callback still come.
        KXSprite* heart = KXSprite::create(HEART_FILE, true);
        if (!heart) heart = KXSprite::create();
        heart->setPosition(start);
        heart->setScale(FLYING_SCALE);
        // Hearts waiting for their turn are already children at the start point; they stay unseen
        // until the FadeIn of their hop.
        heart->setOpacity(0);
        addChild(heart, FLYING_Z_ORDER);

        // Each heart draws its own side, distance, height and pause, which spreads the group out
        // before it gathers at the counter.
        const float side = KXUtils::randomInt(2) == 0 ? 1.0f : -1.0f;
        const float across = static_cast<float>(KXUtils::randomInt(100));
        const float up = 50.0f + static_cast<float>(KXUtils::randomInt(50));
        const float pause = 0.02f + 0.02f * static_cast<float>(KXUtils::randomInt(10));
        const Vec2 hop = start + Vec2(side * across, up);
        // Heart i = 2 waits 0.2 s, hops until 0.5 s, pauses, and then flies for 0.35 s. The target
        // is read here, once, so a panel moved later does not bend flights already queued.
        heart->runAction(Sequence::create(
            DelayTime::create(HEART_INTERVAL * static_cast<float>(i)),
            Spawn::create(EaseSineOut::create(MoveTo::create(HOP_DURATION, hop)), FadeIn::create(HOP_DURATION)),
            DelayTime::create(pause), MoveTo::create(FLIGHT_DURATION, targetPosition()),
            CallFunc::create([this, heart] { heartArrived(heart); }), landing(i == n - 1, extraWait, callback)));
    }
}

void Heart::addHeart(const std::vector<engine::Node*>& nodes, Callback callback) {
    using namespace engine;
    // Null entries go first, so that n equals the number of landings and i == n - 1 really is the
    // last node; otherwise the callback could be lost.
    std::vector<Node*> flying;
    for (Node* node : nodes)
        if (node) flying.push_back(node);
    if (flying.empty()) return;
    const int n = static_cast<int>(flying.size());
    startAddition(n);
    for (int i = 0; i < n; ++i) {
        Node* node = flying[static_cast<std::size_t>(i)];
        // MoveTo works in the parent's space, and targetPosition is in the counter's, so the node
        // has to be under the counter before it moves.
        GameUtils::layerChange(node, this, 0.0f);
        node->setLocalZOrder(FLYING_Z_ORDER);
        node->runAction(Sequence::create(DelayTime::create(HEART_INTERVAL * static_cast<float>(i)),
                                         MoveTo::create(FLIGHT_DURATION, targetPosition()),
                                         CallFunc::create([this, node] { heartArrived(node); }),
                                         landing(i == n - 1, 0.0f, callback)));
    }
}

engine::FiniteTimeAction* Heart::landing(bool last, float extraWait, const Callback& callback) {
    using namespace engine;
    // The extra wait is added to each heart, but the callback only to the last. With the node form
    // it runs 0.2 + 0.3 = 0.5 s after that heart arrives. The removal stays at the end because a
    // removed node runs no further steps.
    std::vector<FiniteTimeAction*> steps{FadeOut::create(FADE_OUT_DURATION)};
    if (extraWait > 0.0f) steps.push_back(DelayTime::create(extraWait));
    if (last && callback) steps.push_back(CallFunc::create(callback));
    steps.push_back(RemoveSelf::create());
    return Sequence::create(steps);
}

void Heart::heartArrived(engine::Node* heart) {
    Common::sound.play(ARRIVAL_SOUND);
    GameUtils::playParticle(heart, ARRIVAL_PARTICLE, engine::Vec2::ZERO, PARTICLE_Z_ORDER, false);
    // Counts on from the shown number instead of reading the balance, which already includes the
    // hearts still flying.
    showCount(m_shownHeartCnt + 1);
}
