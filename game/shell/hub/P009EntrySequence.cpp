#include "game/shell/hub/P009.h"

#include "game/common/Common.h"
#include "game/common/save/GameSaveData.h"
#include "game/shell/hub/Dailybonus.h"
#include "game/widgets/Heart.h"

#include "MVFramework/bridge/MVLocalNotification.h"
#include "MVFramework/utils/KXUtils.h"
#include "engine/storage/UserDefault.h"

void P009::custermEnterDidFinish() {
    // The last game's hearts are in the balance already; the counter shows them once they have flown in.
    if (m_heart) m_heart->holdBackHearts(GameSaveData::getInstance()->getMiniGameHeartCount());
    showGetItemGuitar([this] { showDailyBonus(); });
}

void P009::showDailyBonus() {
    if (!GameSaveData::getInstance()->isNewDay()) {
        bonusClose();
        return;
    }
    Dailybonus* bonus = Dailybonus::create();
    // Without its dialog the day stays open for the next visit, and the map still becomes usable.
    if (!bonus) {
        bonusClose();
        return;
    }
    bonus->setPosition(m_winSize.width / 2, m_winSize.height / 2);
    addChild(bonus, m_topLayer->getLocalZOrder() + 1);
    bonus->setMainScene(m_sceneJson);
    bonus->setMainHeart(m_heart);
    bonus->setCloseCallBackDone([this] { bonusClose(); });
    bonus->setShowDressArea([this] { scrollGameIconToVisible(GameNumber_PrincessDress, 0.5f); });
    m_entrySteps.emplace_back("gift");
    Common::sound.play("Common:063");
    bonus->showDialog();
}

void P009::bonusClose() {
    GameSaveData* save = GameSaveData::getInstance();
    const int hearts = save->getMiniGameHeartCount();
    if (hearts < 1) {
        showDorra();
        return;
    }
    save->setMiniGameHeartCount(0);
    // The star reward has put these hearts in the balance already; here they are only shown coming in.
    KXLayer* area = getArea(save->getClickMiniGameNumber());
    if (!m_heart || !area) {
        showGiftChoose();
        showDorra();
        return;
    }
    m_entrySteps.emplace_back("hearts");
    m_heart->showCreditedHearts(area, engine::Vec2::ZERO, hearts, [this] {
        showGiftChoose();
        showDorra();
    });
}

void P009::askRatingOrNotification() {
    const GameNumber last = getLastGame();
    if (last == GameNumber_Hub || last == GameNumber_Title || m_isGiftChooserShown) return;
    engine::UserDefault* store = engine::UserDefault::getInstance();
    if (store->getBoolForKey(SURVEY_KEY, false)) {
        Common::showFirstTimeRate();
        return;
    }
    store->setBoolForKey(SURVEY_KEY, true);
    store->flush();
    runActionDelay(NOTIFICATION_DELAY, [] {
        KXUtils::umengEvent0("byNotification");
        MVLocalNotification::registerNotification();
    });
}
