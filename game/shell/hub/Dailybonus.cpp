/*
 * Runs the daily gift from the closed boxes to the reward's landing. init shuffles the gifts, puts
 * one behind each lid and sets the day row; the first touch on a lid takes its gift, saves it and
 * pops up the reward. From there each step starts the next by callback: slideDays, then flyHearts
 * or flyItem, then runCloseCallBackDone. The save comes before the animation, so a missing target
 * for the flight costs only the show. The counter, the main scene and the callbacks are read when
 * a box is opened or later, so the owner must set them before that.
 */
#include "game/shell/hub/Dailybonus.h"

#include "game/common/Common.h"
#include "game/common/helpers/GameUtils.h"
#include "game/common/helpers/TNUtils.h"
#include "game/common/motion/Interaction.h"
#include "game/common/motion/TNActionHelper.h"
#include "game/common/save/GameSaveData.h"
#include "game/widgets/Heart.h"
#include "game/widgets/MVModalDialogEx.h"

#include "MVFramework/layout/timeline/KXActionTimeline.h"
#include "MVFramework/layout/KXLayerJson.h"
#include "MVFramework/sprite/KXSprite.h"
#include "MVFramework/utils/KXUtils.h"
#include "engine/actions/composite/Sequence.h"
#include "engine/actions/composite/Spawn.h"
#include "engine/actions/instant/CallFunc.h"
#include "engine/actions/instant/Hide.h"
#include "engine/actions/interval/DelayTime.h"
#include "engine/actions/interval/FadeOut.h"
#include "engine/actions/interval/MoveBy.h"
#include "engine/actions/interval/MoveTo.h"
#include "engine/actions/interval/RotateBy.h"
#include "engine/actions/interval/RotateTo.h"
#include "engine/actions/interval/ScaleTo.h"
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/label/Label.h"
#include "engine/platform/Director.h"

#include <algorithm>
#include <cstdio>
#include <memory>

namespace {

constexpr const char* kGarments[] = {"dorra_hat_11", "dorra_hair_15", "dorra_dress_11", "dorra_shoes_10"};
constexpr const char* kHeartGifts[] = {"star01", "star02", "star03", "star04"};
// Matches kHeartGifts by index: star02 is worth 10. Both tables must keep the same order and
// length.
constexpr int kHeartsOfGift[] = {5, 10, 7, 3};
constexpr int kHeartLimit = 9999;
constexpr int kParticleZ = 999999;
constexpr int kAreaZ = 10;

// The text is cut at 47 characters. With "day%03d" and 1 it gives "day001".
std::string numbered(const char* format, int n) {
    char text[48];
    std::snprintf(text, sizeof text, format, n);
    return text;
}

// Returns false so that init can log the missing part and give up in one statement.
bool fail(const char* what) {
    engine::Log::warn("Dailybonus", "the daily gift cannot be built: %s", what);
    return false;
}

} // namespace

Dailybonus* Dailybonus::create() {
    auto* dialog = new Dailybonus();
    if (dialog->init()) {
        dialog->autorelease();
        return dialog;
    }
    delete dialog;
    return nullptr;
}

Dailybonus::~Dailybonus() = default;

std::vector<std::string> Dailybonus::makeGiftList() {
    GameSaveData* save = GameSaveData::getInstance();
    std::vector<std::string> gifts;
    for (const char* key : kGarments)
        if (!save->isItemGetted(key)) gifts.push_back(key);
    // With all four garments still to win, three heart gifts fill the seven boxes and star04 stays
    // out. With three to win, all four heart gifts fit exactly. With fewer, each heart gift
    // appears once and random ones fill the rest: one garment left means 1 + 4 + 2.
    const int fixedHearts = gifts.size() == 4 ? 3 : 4;
    for (int i = 0; i < fixedHearts; ++i) gifts.push_back(kHeartGifts[i]);
    while (gifts.size() < BOX_COUNT) gifts.push_back(kHeartGifts[KXUtils::randomInt(4)]);
    GameUtils::MakeRandomVector(gifts);
    return gifts;
}

int Dailybonus::heartsOf(const std::string& key) {
    // Compares only the start of the key, so a key with something after the gift's name still
    // counts.
    for (int i = 0; i < 4; ++i)
        if (key.rfind(kHeartGifts[i], 0) == 0) return kHeartsOfGift[i];
    return 0;
}

bool Dailybonus::init() {
    if (!KXLayer::init()) return false;
    m_layout = KXLayerJson::create(LAYOUT_FILE);
    if (!m_layout) return fail(LAYOUT_FILE);
    m_layout->setIgnoreAnchorPointForPosition(false);
    m_layout->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    m_layout->setPosition(0, 0);
    m_dialog = MVModalDialogEx::create(m_layout, true);
    if (!m_dialog) return false;
    addChild(m_dialog);
    m_dialog->setKeyEscapeClose(false);

    const std::vector<std::string> gifts = makeGiftList();
    for (int i = 0; i < BOX_COUNT; ++i) {
        // The layout numbers its boxes from 1, while tags and m_boxes count from 0.
        KXSprite* box = m_layout->getSubSprite(numbered("day%03d", i + 1));
        KXSprite* lid = box ? dynamic_cast<KXSprite*>(box->getChildByName(numbered("day%03d_gift", i + 1))) : nullptr;
        if (!lid) return fail("a box or its lid");
        m_boxes.push_back(box);
        // The tag is the box's index in m_boxes; onBoxTouchAble uses it to tell the touched box
        // from the others.
        lid->setTag(i);
        // A picture that cannot be loaded shows the stand-in; the gift itself still counts.
        const std::string picture = "game/01_common/dailybonus/" + gifts[i] + ".png";
        KXSprite* gift = KXSprite::spriteWithoutLoad(picture.c_str());
        gift->loadSpriteTexture(false);
        gift->setPosition(lid->getPosition());
        gift->setScale(0.5f);
        gift->setTag(i);
        gift->setVisible(false);
        // The key travels with the sprite: onBoxTouchAble reads it back to decide what to save.
        gift->setUserString(gifts[i]);
        box->addChild(gift);
        // Ties the gift to its lid, so that the touched lid leads straight to its gift.
        lid->setUserRef(gift);
        lid->noClickMoveEffect();
        // The box is opened in this query and not at the end of the touch, which is why the other
        // two handlers do nothing.
        lid->setOnTouchAble([this](engine::Node* n, KXTouchEvent* e) { return onBoxTouchAble(n, e); });
        lid->setOnWillMoveTo([this](engine::Node* n, KXTouchEvent* e) { return onBoxWillMoveTo(n, e); });
        lid->setOnTouchEnded([this](engine::Node* n, KXTouchEvent* e) { onBoxTouchEnded(n, e); });
    }
    m_reward = m_layout->getSubLayer("reward");
    if (!m_reward || !m_reward->getChildByName("reward_s")) return fail("reward");
    m_reward->setVisible(false);

    const int days = GameSaveData::getInstance()->getLoginDays();
    engine::Vec2 first;
    // The labels show the saved login count and the days after it, spaced from the first label's
    // place. The row later slides one step left, which puts the new day where the first label
    // stood.
    for (int i = 1; i <= DAY_LABEL_COUNT; ++i) {
        engine::Label* label = m_layout->getSubLabel(numbered("Text_%d", i));
        if (!label) return fail("a day label");
        if (i == 1) first = label->getPosition();
        m_dayLabels.push_back(label);
        const int day = days + i - 1;
        // Only numbers below 100 are shown. With a count of 95 the labels 95 to 99 appear and the
        // last three are hidden, but those still join m_dayLabels, since slideDays hangs its
        // callback on the last entry.
        if (day < 100) {
            label->setPosition(first.x + (i - 1) * DAY_STEP, first.y);
            label->setString(std::to_string(day));
        } else {
            label->setVisible(false);
        }
    }
    return true;
}

void Dailybonus::showDialog() {
    if (!m_dialog) return;
    Common::sound.play("Common:063", 0, 0, false, nullptr, 0.5f);
    m_dialog->show(2, true);
}

void Dailybonus::closeDialog() {
    if (m_dialog) m_dialog->close(2);
}

// Opens the touched box on the first call and returns true in every case. Later calls stop at the
// counter, so one dialog gives one gift.
bool Dailybonus::onBoxTouchAble(engine::Node* lid, KXTouchEvent*) {
    for (std::size_t i = 0; i < m_boxes.size(); ++i)
        if (static_cast<int>(i) != lid->getTag()) m_boxes[i]->setEnabled(false, true);
    if (m_openedCount != 0) return true;

    Common::sound.play("Common:064");
    // Counted before anything can return early, so a second touch cannot start another opening
    // while the first is animated.
    ++m_openedCount;
    lid->setVisible(false);
    KXBase* lidBase = KXBase::convertToKXBase(lid);
    auto* gift = dynamic_cast<KXSprite*>(lidBase ? lidBase->getUserRef() : nullptr);
    if (!gift) return true;
    gift->setEnabled(false, true);
    lidBase->setEnabled(false, true);
    const std::string key = gift->getUserString();

    // The day, the login count and the gift itself are stored together and written at once, so that
    // ending the app during the animation loses nothing.
    GameSaveData* save = GameSaveData::getInstance();
    save->setDailybonusDate(KXUtils::getSystemYMD());
    save->setLoginDays(save->getLoginDays() + 1);
    // The prefix alone separates the two kinds: garment keys begin with "dorra_".
    const bool hearts = key.rfind("star", 0) == 0;
    if (hearts) {
        // The sum stops at the limit: with 9995 saved and a gift of 10, min(9989, 9995) + 10 gives
        // 9999.
        m_hearts = heartsOf(key);
        // The hub's counter counts them up as they land; any other counter follows the change event.
        // (Added past the limit's side, so that a saved count near the largest int cannot overflow.)
        save->setGameHeartCnt(std::min(kHeartLimit - m_hearts, save->getGameHeartCnt()) + m_hearts,
                              m_mainHeart == nullptr);
        GameUtils::playParticle(gift, "particles/icon.plist", engine::Vec2(0, 0), kParticleZ, true);
        GameUtils::playParticle(gift, "particles/burst.plist", engine::Vec2(0, 0), kParticleZ, true);
    } else {
        save->setItemGetted(key);
    }
    save->flush();

    // The reward shows the same picture as the opened gift, taken from the gift's own file name.
    if (auto* shown = dynamic_cast<KXSprite*>(m_reward->getChildByName("reward_s")))
        shown->loadSpriteTexture(gift->getSpriteFileName(), false, true);
    Common::sound.play(hearts ? "Common:067" : "Common:066");
    // The action holds the dialog until it runs; a scene left before then drops the action and the dialog.
    engine::RefPtr<Dailybonus> self(this);
    Interaction::showWithEndFunc(m_reward, MVAniTypeShowPop, engine::CallFunc::create([self, hearts] {
        Dailybonus* bonus = self.get();
        if (hearts) {
            bonus->slideDays(0.5f, [bonus] { bonus->flyHearts(); });
        } else {
            bonus->slideDays(0.6f, [bonus] { bonus->flyItem(); });
        }
    }));
    return true;
}

bool Dailybonus::onBoxWillMoveTo(engine::Node*, KXTouchEvent*) { return false; }

void Dailybonus::onBoxTouchEnded(engine::Node*, KXTouchEvent*) {}

// Plays the layout's timeline, slides every day label one step left in 0.5 s, waits, and then
// calls the callback. With a wait of 0.5 that is one second after the slide begins. Without a
// timeline the slide starts at once.
void Dailybonus::slideDays(float wait, std::function<void()> then) {
    auto slide = [this, wait, then] {
        for (std::size_t i = 0; i < m_dayLabels.size(); ++i) {
            // All labels move together, but only the last one's sequence calls back, so the flight
            // starts once. init fails unless every label is found, so there is a last one.
            const bool last = i + 1 == m_dayLabels.size();
            m_dayLabels[i]->runAction(engine::Sequence::create(
                engine::MoveBy::create(0.5f, engine::Vec2(-DAY_STEP, 0)), engine::DelayTime::create(wait),
                engine::CallFunc::create([last, then] {
                    if (last) then();
                })));
        }
    };
    KXActionTimeline* timeline = m_layout->playAnimation("animation0", true, false, nullptr, nullptr);
    if (!timeline) {
        slide();
        return;
    }
    // Shared through a pointer, because copies of the callback must all see the same flag. A
    // repeated last frame would otherwise move the row a second step and start the flight again.
    auto done = std::make_shared<bool>(false);
    timeline->setLastFrameCallFunc([slide, done] {
        if (*done) return;
        *done = true;
        Common::sound.play("Common:061");
        slide();
    });
}

// Closes the dialog without waiting for the hearts. The closing callback runs when their flight
// ends, or at once when there is no counter or nothing to count.
void Dailybonus::flyHearts() {
    auto* shown = dynamic_cast<KXSprite*>(m_reward->getChildByName("reward_s"));
    if (shown) shown->runActionFadeOut(0.2f, 0);
    // The hearts are in the balance already; the flight only shows them coming in.
    if (m_mainHeart && m_hearts > 0) {
        // Keeps this object alive until the counter has dropped its callback, even if the dialog
        // is removed during the flight.
        engine::RefPtr<Dailybonus> self(this);
        m_mainHeart->showCreditedHearts(shown, engine::Vec2::ZERO, m_hearts, [self] { self->runCloseCallBackDone(); });
    } else {
        runCloseCallBackDone();
    }
    closeDialog();
}

void Dailybonus::flyItem() {
    engine::Node* hub = getParent();
    KXLayer* area = m_mainScene ? m_mainScene->getSubLayer("p001") : nullptr;
    auto* shown = dynamic_cast<KXSprite*>(m_reward->getChildByName("reward_s"));
    // The garment is already saved, so without a hub, an area or a sprite the flight is skipped
    // and the owner is still told that the gift is done.
    if (!hub || !area || !shown) {
        closeDialog();
        runCloseCallBackDone();
        return;
    }
    // Taken out of the reward layer, so the sprite does not go away with the dialog that closes
    // halfway through the flight.
    TNUtils::reorderNodeToOtherParent(shown, hub, getLocalZOrder() + 1);
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    const engine::Size areaSize = area->getContentSize();
    // Held by the sequence's last step, which also keeps the plain this of the earlier step valid.
    engine::RefPtr<Dailybonus> self(this);
    // About 2.3 s in all: 0.5 to the middle of the screen, 1 of waiting, 0.5 into the area and 0.3
    // to fade.
    shown->runAction(engine::Sequence::create(
        engine::Spawn::create(engine::MoveTo::create(0.5f, engine::Vec2(win.width / 2, win.height / 2)),
                              engine::ScaleTo::create(0.5f, 1.5f), engine::RotateTo::create(0.5f, 0)),
        engine::CallFunc::create([this, shown, area] {
            GameUtils::playParticle(shown, "particles/wandwalk.plist", engine::Vec2(0, 0), 200, false);
            closeDialog();
            // From here the sprite is a child of the area, so the next move is in the area's
            // coordinates and ends at half its size, its middle.
            TNUtils::reorderNodeToOtherParent(shown, area, kAreaZ);
            shown->setGlobalZOrder(kAreaZ);
        }),
        engine::DelayTime::create(1.0f), engine::CallFunc::create([show = m_showDressArea] {
            // A copy taken when the flight began; setting another callback after that does not
            // change this flight.
            if (show) show();
        }),
        engine::Spawn::create(engine::MoveTo::create(0.5f, engine::Vec2(areaSize.width / 2, areaSize.height / 2)),
                              engine::ScaleTo::create(0.5f, 0.5f), engine::RotateBy::create(0.5f, 720)),
        engine::CallFunc::create([area] {
            TNUtils::playParticle("particles/circle001.plist", area, 200);
            Common::sound.play("Common:011");
            TNActionHelper::playBounceAction(area, 1, false);
        }),
        engine::FadeOut::create(0.3f), engine::Hide::create(), engine::CallFunc::create([self] { self->runCloseCallBackDone(); })));
}

void Dailybonus::runCloseCallBackDone() {
    // Moved out before the call, so the callback runs once at most, and one that sets a new
    // callback does not have it wiped afterwards.
    std::function<void()> callback = std::move(m_closeCallBackDone);
    // A moved-from function is left in an unspecified state, so the member is emptied explicitly.
    m_closeCallBackDone = nullptr;
    if (callback) callback();
}
