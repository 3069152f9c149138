/*
 * Arranges guests on an ellipse and turns it through one angle, m_angle, from which updatePosition
 * derives each item's place, scale and z-order. The order of use is create, addMenuItem for each
 * guest, then playRotateAction, which releases the placeholder and enables touches once the spin
 * ends. A drag changes the angle and snaps to a whole step on release. A tap turns the tapped
 * guest to the front, plays its click animation, stores its name and goes to the guest dress-up.
 */
#include "game/scenes/beauty/dress/RotateMenu.h"

#include "game/common/Common.h"
#include "game/common/GameNumber.h"
#include "game/common/flow/Loading.h"
#include "game/common/helpers/TNUtils.h"
#include "game/config/ConfigDataTemplate.h"
#include "game/config/SoundTemplate.h"
#include "game/widgets/Model.h"

#include "MVFramework/base/KXTouchEvent.h"
#include "MVFramework/skeleton/KXSkeletonAnimation.h"
#include "MVFramework/utils/KXUtils.h"
#include "engine/actions/Actions.h"
#include "engine/events/Touch.h"
#include "engine/particles/ParticleSystemQuad.h"
#include "engine/skeleton/animation/Animation.h"
#include "engine/storage/UserDefault.h"

#include <algorithm>
#include <cmath>
#include <numbers>

using engine::Vec2;

namespace {
constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;
// The opening spin turns a fixed angle each frame.
constexpr float kSpinPerFrame = std::numbers::pi_v<float> / 120.0f;
} // namespace

// ---- pure layout

RotateMenu::RingPlace RotateMenu::ringPlace(int index, float unitAngle, float angle, const engine::Size& size,
                                            float savedScale) {
    // theta 0 is the front: lowest, largest and on top. With a 600 by 240 area and a saved scale
    // of 1 it gives (300, -50), z 50 and scale 1.15; the back, at pi, gives (300, 110), z -110 and
    // scale 0.65.
    const float theta = static_cast<float>(index) * unitAngle + angle;
    RingPlace place;
    const float w = size.width, h = size.height;
    place.position = Vec2(w / 2 + (w / 2) * std::sin(theta), h / 8 - (h / 3) * std::cos(theta));
    place.zOrder = -static_cast<int>(place.position.y);
    place.scale = (0.9f + 0.25f * std::cos(theta)) * savedScale;
    return place;
}

float RotateMenu::rectifiedAngle(float angle, float unitAngle, bool forward) {
    if (unitAngle <= 0.0f) return angle;
    while (angle < 0.0f) angle += kTwoPi;
    while (angle > kTwoPi) angle -= kTwoPi;
    // The bias makes a snap follow the drag: forward moves on once a third of a step is passed,
    // backward drops to the lower step until two thirds are passed. At 0.4 of a step, forward
    // gives 1.07 and so step 1, backward 0.73 and so step 0.
    angle += unitAngle * (forward ? 2.0f / 3.0f : 1.0f / 3.0f);
    return static_cast<float>(static_cast<int>(angle / unitAngle)) * unitAngle;
}

int RotateMenu::stepsForRank(int rank) {
    // Ranks count from the back, since the caller sorts the z-orders upwards. In a settled ring of
    // seven the guests stand in pairs three, two and one steps from the front, so ranks 0 and 1
    // need three steps and rank 6, the front guest, none.
    switch (rank) {
        case 0:
        case 1: return 3;
        case 2:
        case 3: return 2;
        case 4:
        case 5: return 1;
        default: return 0;
    }
}

const char* RotateMenu::voiceKey(const std::string& name) {
    if (name == "bella") return "P002:008";
    if (name == "nina") return "P002:009";
    if (name == "mguest_a" || name == "mguest_b") return "P002:007";
    return "P002:006";
}

// ---- creation

RotateMenu* RotateMenu::create(engine::Node* placeholder) {
    auto* menu = new RotateMenu();
    if (!menu->init(placeholder)) {
        delete menu;
        return nullptr;
    }
    menu->autorelease();
    return menu;
}

RotateMenu::~RotateMenu() = default;

bool RotateMenu::init(engine::Node* placeholder) {
    // This is the one failing exit and comes before the menu joins the scene, so create can still
    // delete it.
    if (!placeholder || !placeholder->getParent() || !KXLayer::init()) return false;
    setContentSize(placeholder->getContentSize());
    setIgnoreAnchorPointForPosition(placeholder->isIgnoreAnchorPointForPosition());
    setAnchorPoint(placeholder->getAnchorPoint());
    setPosition(placeholder->getPosition());
    // The scene still builds the guests on the placeholder's children: it stays alive until then.
    m_placeholder = placeholder;
    engine::Node* parent = placeholder->getParent();
    parent->addChild(this, placeholder->getLocalZOrder() + 1);
    placeholder->removeFromParent();

    setTouchSwallowsTouches(false);
    noClickMoveEffect();
    setCustomizeTouchRect(getSelfRectInNode(), true);
    setOnTouchAble([this](engine::Node* node, KXTouchEvent* event) { return menuTouchBegan(node, event); });
    setOnWillMoveTo([this](engine::Node* node, KXTouchEvent* event) { return menuWillMoveTo(node, event); });
    setOnTouchEnded([this](engine::Node* node, KXTouchEvent* event) { menuTouchEnded(node, event); });
    setMoveAble(true);
    setEnabled(false, true);
    return true;
}

// ---- ring

float RotateMenu::addMenuItem(engine::Node* item) {
    if (!item) return m_firstItemZ;
    TNUtils::reorderNodeToOtherParent(item, this, -1);
    m_items.pushBack(item);
    // Seven items give about 0.898 radians, or 51.4 degrees, per step.
    m_unitAngle = kTwoPi / static_cast<float>(m_items.size());
    reset();
    updatePosition();
    m_firstItemZ = static_cast<float>(m_items.front()->getLocalZOrder());
    return m_firstItemZ;
}

RotateMenu::RingPlace RotateMenu::placeOf(int index, engine::Node* item) const {
    const KXBase* base = KXBase::convertToKXBase(item);
    // The saved scale is the base because updatePosition overwrites the live one; starting from
    // that would multiply the factor in again on each call.
    const float saved = base ? base->getSavedScale() : item->getScale();
    return ringPlace(index, m_unitAngle, m_angle, getContentSize(), saved);
}

void RotateMenu::updatePosition() {
    for (std::size_t i = 0; i < m_items.size(); ++i) {
        engine::Node* item = m_items[i];
        const RingPlace place = placeOf(static_cast<int>(i), item);
        item->setPosition(place.position);
        item->setLocalZOrder(place.zOrder);
        item->setScale(place.scale);
    }
}

void RotateMenu::updatePositionWithAnimation(float duration, std::function<void()> done) {
    for (engine::Node* item : m_items) item->stopAllActions();
    for (std::size_t i = 0; i < m_items.size(); ++i) {
        engine::Node* item = m_items[i];
        const RingPlace place = placeOf(static_cast<int>(i), item);
        const bool last = i + 1 == m_items.size();
        item->runAction(engine::Sequence::create(
            engine::Spawn::create(engine::MoveTo::create(duration, place.position),
                                  engine::ScaleTo::create(duration, place.scale)),
            engine::DelayTime::create(duration), engine::CallFunc::create([last, done] {
                // Only the last item reports, and after a delay as long as the move itself, so
                // done runs after twice the duration. An empty ring does not call it.
                if (last && done) done();
            })));
        item->setLocalZOrder(place.zOrder);
    }
}

float RotateMenu::disToAngle(float distance) const {
    const float half = getContentSize().width * 0.5f;
    return half > 0.0f ? distance / half * m_unitAngle : 0.0f;
}

void RotateMenu::rectify(bool forward) { m_angle = rectifiedAngle(m_angle, m_unitAngle, forward); }

engine::Node* RotateMenu::getCurrentItem() const {
    if (m_items.empty() || m_unitAngle <= 0.0f) return nullptr;
    const int count = static_cast<int>(m_items.size());
    // The front item is the one whose index times the step plus m_angle makes a full circle. With
    // seven items and m_angle at two steps that is 7 - 2 = 5; the small addend keeps rounding from
    // turning it into 4.
    int index = static_cast<int>((kTwoPi - m_angle) / m_unitAngle + 0.1f * m_unitAngle) % count;
    if (index < 0) index += count;
    return m_items[static_cast<std::size_t>(index)];
}

// ---- opening spin

void RotateMenu::playRotateAction() {
    releasePlaceholder();
    const float direction = KXUtils::randomInt(2) == 0 ? 1.0f : -1.0f;
    schedule(
        [this, direction](float dt) {
            m_spinTime += dt;
            m_angle += direction * kSpinPerFrame;
            updatePosition();
            // The spin ends when the first item is back at the z-order addMenuItem recorded. The
            // first second is passed over because that value may still hold in the opening frames;
            // a full turn takes 240 frames at pi / 120 each.
            if (static_cast<int>(m_spinTime) >= 1 && !m_items.empty() &&
                static_cast<float>(m_items.front()->getLocalZOrder()) == m_firstItemZ) {
                unschedule(SPIN_KEY);
                setEnabled(true, true);
            }
        },
        SPIN_KEY);
}

// ---- touches

bool RotateMenu::menuTouchBegan(engine::Node*, KXTouchEvent* event) {
    // A snap still running would go on moving the items against the drag.
    for (engine::Node* item : m_items) item->stopAllActions();
    return event && event->touch && getSelfRectInWorld().containsPoint(event->touch->getLocation());
}

bool RotateMenu::menuWillMoveTo(engine::Node*, KXTouchEvent* event) {
    if (event) m_angle += disToAngle(event->deltaX);
    updatePosition();
    return false;
}

void RotateMenu::menuTouchEnded(engine::Node*, KXTouchEvent* event) {
    if (!event || !event->touch) return;
    if (event->isClick()) {
        if (Model* model = getCurrentModel(event)) onClickModelCallBack(model, event);
        return;
    }
    rectify(event->touch->getLocation().x - event->touch->getStartLocation().x > 0.0f);
    updatePositionWithAnimation(SNAP_DURATION, nullptr);
}

Model* RotateMenu::getCurrentModel(KXTouchEvent* event) const {
    if (!event || !event->touch) return nullptr;
    Model* best = nullptr;
    for (engine::Node* item : m_items) {
        auto* model = dynamic_cast<Model*>(item);
        if (!model || !model->containsTouchLocation(event->touch)) continue;
        if (!best || model->getLocalZOrder() > best->getLocalZOrder()) best = model;
    }
    return best;
}

// ---- the tap turn

void RotateMenu::onClickModelCallBack(Model* model, KXTouchEvent* event) {
    if (!model || !event || !event->touch) return;
    setEnabled(false, true);
    const Vec2 menuWorld = getWorldPosition();
    // A guest on the left reaches the front by a growing angle, so a tap left of the menu's
    // position turns forward.
    const bool forward = menuWorld.x - event->touch->getLocation().x > 0.0f;

    m_zOrders.clear();
    for (engine::Node* item : m_items) m_zOrders.push_back(item->getLocalZOrder());
    std::sort(m_zOrders.begin(), m_zOrders.end());
    const auto found = std::find(m_zOrders.begin(), m_zOrders.end(), model->getLocalZOrder());
    const int steps = stepsForRank(static_cast<int>(found - m_zOrders.begin()));
    const float target = static_cast<float>(steps) * m_unitAngle;

    engine::RefPtr<Model> guest(model);
    schedule(
        [this, guest, forward, target](float dt) {
            // Tested before the step, so the ring can pass the target slightly; rectify in
            // finishTurn takes that off. The front guest has a target of 0 and finishes on the
            // first tick.
            if (m_turned >= target) {
                finishTurn(guest.get(), forward);
                return;
            }
            m_turned += TURN_SPEED * dt;
            m_angle += forward ? TURN_SPEED * dt : -TURN_SPEED * dt;
            updatePosition();
        },
        TURN_KEY);
}

void RotateMenu::finishTurn(Model* model, bool forward) {
    // The caller's reference lives in the scheduled function, which unschedule may destroy, so a
    // second reference keeps the guest alive here.
    engine::RefPtr<Model> guest(model);
    m_turned = 0.0f;
    unschedule(TURN_KEY);
    rectify(forward);
    updatePosition();
    m_zOrders.clear();

    if (engine::ParticleSystemQuad* sparkle = TNUtils::playParticle(SPARKLE, guest.get(), SPARKLE_Z_ORDER))
        sparkle->setPositionY(guest->getContentScaleSize().height * 0.7f);
    guest->playAnimation(CLICK_ANIMATION, false, 0);
    onClickModelSound(guest.get());

    // Waits for the click animation but for at least one second: a 0.6 second clip gives 1, a 2.3
    // second clip 2.3.
    float wait = 1.0f;
    if (guest->m_skeleton)
        if (const engine::skeleton::Animation* click = guest->m_skeleton->getAnimation(CLICK_ANIMATION))
            wait = std::max(wait, click->getDuration());
    const std::string name = guest->m_name;
    runAction(engine::Sequence::create(engine::DelayTime::create(wait), engine::CallFunc::create([name] {
        engine::UserDefault* store = engine::UserDefault::getInstance();
        // Stored before the scene change, because the guest dress-up reads the choice while it is
        // being built.
        store->setStringForKey(SELECT_MODEL_KEY, name);
        store->flush();
        Loading::gotoScene(GameNumber_GuestDress, nullptr);
    })));
}

void RotateMenu::onClickModelSound(Model* model) {
    if (!model) return;
    TNUtils::playVoice(voiceKey(model->m_name), 0.0f, 0.0f);
    SoundTemplate::InitData();
    if (ConfigDataTemplate<SoundTemplate>::row(CHOSEN_SOUND)) Common::sound.play(CHOSEN_SOUND);
}
