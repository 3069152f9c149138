/*
 * Builds the tools of the top layer: the popup menu, the heart counter and crown button of the
 * hub, and the button for parents. Which of them appear depends on the store, the channel and the
 * build settings. The menu's buttons all report to one handler, which tells them apart by tag,
 * while the crown and parents buttons carry their own handlers. Everything is added to the top
 * layer, so that layer must exist before any of these methods is called.
 */
#include "game/shell/PBase.h"

#include "game/common/Common.h"
#include "game/common/Direction.h"
#include "game/common/flow/Loading.h"
#include "game/common/helpers/TNUtils.h"
#include "game/config/BuildSettings.h"
#include "game/config/CommonTemplate.h"
#include "game/shell/PBaseZOrder.h"
#include "game/shell/TestGameMenu.h"
#include "game/widgets/Heart.h"

#include "MVFramework/button/KXButton.h"
#include "MVFramework/dialog/MVButtonTag.h"
#include "MVFramework/dialog/MVPopupMenu.h"
#include "MVFramework/utils/KXUtils.h"
#include "engine/actions/composite/Sequence.h"
#include "engine/actions/interval/DelayTime.h"
#include "engine/actions/interval/MoveTo.h"

namespace {

constexpr float s_menuInset = 60.0f;
constexpr int s_menuButtonZ = 100;
constexpr int s_menuZ = 1000;
constexpr int s_crownZ = 1000;
constexpr int s_forParentsZ = 100;
constexpr float s_hubToolX = 70.0f;
constexpr float s_crownBelowTop = 180.0f;
constexpr float s_hubHeartBelowTop = 60.0f;
constexpr int s_hubHeartZ = 1099;
constexpr float s_forParentsMargin = 15.0f;
constexpr float s_forParentsBelowTop = 60.0f;
constexpr float s_forParentsDelay = 0.5f;
constexpr float s_forParentsMove = 0.5f;

// Stores for which initPopupMenu leaves the rating button out.
bool storeHasNoRating(const std::string& store) { return store == "Huawei_InTouch" || store == "AIYOUXI"; }

// A row in the configuration wins over the id built into the program, which serves when there is
// no row.
std::string appId() {
    const CommonTemplate* row = ConfigDataTemplate<CommonTemplate>::row("Google:THIS_APP_ID");
    return row ? row->value : std::string(BuildSettings::APP_ID);
}

} // namespace

void PBase::initPopupMenu() {
    // A second call keeps the menu that is already there.
    if (m_popupMenu) return;
    m_popupMenu = MVPopupMenu::create([this](engine::Node* n, KXTouchEvent* e) { onPopupMenuClick(n, e); });
    if (!m_popupMenu) return;
    m_popupMenu->setAutoCloseMenu(true);

    // The main button's centre lies 60 in from the right and top edges of the visible area.
    if (KXButton* main = m_popupMenu->setMainButton("button/menu.png", m_visibleRect.getMaxX() - s_menuInset,
                                                    m_visibleRect.getMaxY() - s_menuInset, MV_TAG_MENU, 1.0f,
                                                    nullptr, nullptr, s_menuButtonZ, 0)) {
        main->setClickAniType(KXButton::CLICK_ANI_PRESS);
        main->noClickMoveEffect();
    }
    std::vector<KXButton*> rows;
    // Each add call may give null, so the buttons are collected as they are and the loop below
    // skips the missing ones. The tag given here is what onPopupMenuClick switches on, so the two
    // must be kept in step.
    rows.push_back(m_popupMenu->addHorizontalButton("button/home.png", MV_TAG_HOME, 1.0f, nullptr, nullptr, 0));
    rows.push_back(m_popupMenu->addVerticalButton("button/music_on.png", MV_TAG_MUSIC, 1.0f, nullptr, nullptr, 0));
    if (!storeHasNoRating(KXUtils::getPlatformStoreName()))
        rows.push_back(m_popupMenu->addVerticalButton("button/rate.png", MENU_TAG_RATE, 1.0f, nullptr, nullptr, 0));
    rows.push_back(m_popupMenu->addFixedHorizontalButton("button/camera.png", MENU_TAG_CAMERA, 1.0f, nullptr, nullptr, 0));
    if (KXUtils::isMoreGameEnabled())
        rows.push_back(
            m_popupMenu->addFixedVerticalButton("button/moregame.png", MENU_TAG_MORE_GAMES, 1.0f, nullptr, nullptr, 0));
    for (KXButton* button : rows) {
        if (!button) continue;
        button->setClickAniType(KXButton::CLICK_ANI_PRESS);
        button->noClickMoveEffect();
    }
    m_popupMenu->setMusicButtonFile("button/music_on.png", "button/music_off.png");
    m_popupMenu->saveCurrentPosition();
    m_topLayer->addChild(m_popupMenu, s_menuZ);
    // The buttons are looked up by tag because the rating and more-games buttons may have been
    // left out; the null check passes over those.
    for (int tag : {int(MV_TAG_MENU), int(MV_TAG_HOME), MENU_TAG_CAMERA, MENU_TAG_MORE_GAMES, MENU_TAG_RATE, int(MV_TAG_MUSIC)})
        if (KXButton* button = m_popupMenu->getButtonByTag(tag)) button->setNormalAniType(KXButton::NORMAL_ANI_WOBBLE);
}

void PBase::onPopupMenuClick(engine::Node* node, KXTouchEvent*) {
    if (!node) return;
    switch (node->getTag()) {
    case MV_TAG_MENU:
    case MV_TAG_BACK: Common::sound.play("Common:button"); break;
    // The menu's home button leads to the title scene, unlike the corner home button, which leads
    // to the hub.
    case MV_TAG_HOME:
        Common::sound.play("Common:button");
        Loading::gotoScene(GameNumber_Title, nullptr);
        break;
    // The viewer and the dialog swallow the touches that would close the menu: it closes as they open.
    case MENU_TAG_CAMERA:
        // The menu closes just when the click is accepted, so a tap that comes too soon changes
        // nothing.
        if (KXUtils::canClick("camera", CAMERA_INTERVAL_MS)) {
            m_popupMenu->closeMenu(false, false);
            showSnapshot(nullptr);
        }
        break;
    case MENU_TAG_RATE:
        m_popupMenu->closeMenu(false, false);
        showInfoDialog();
        break;
    case MENU_TAG_MORE_GAMES:
        // A debug build opens the test menu in place of the list of other games.
        if (BuildSettings::isDebugApp()) {
            TestGameMenu::show();
        } else {
            KXUtils::showMoreGameDialog(appId().c_str(), BuildSettings::MAKER_APPS_SEARCH_LINK);
        }
        break;
    default: break; // the music button switches the music in the toolbar itself
    }
}

// Made for the hub scene. The heart counter is created once and kept on later calls.
void PBase::initMainSceneTool() {
    // The hub's heart counter stands at the top left from the start, with no entrance: the hearts
    // won in a mini-game fly to it.
    if (!m_heart) {
        m_heart = Heart::create();
        if (m_heart) {
            m_heart->setPosition(m_visibleOrigin.x + s_hubToolX, m_visibleRect.getMaxY() - s_hubHeartBelowTop);
            m_heart->defaultClickMoveEffect();
            m_heart->setClickAniType(KXButton::CLICK_ANI_BOUNCE);
            m_heart->setNormalAniType(KXButton::NORMAL_ANI_WOBBLE);
            // The counter takes no touches while a dialog lies open above it, the same rule as for
            // the corner buttons.
            keepUnderDialogs(m_heart);
            m_topLayer->addChild(m_heart, s_hubHeartZ);
            // Saved after placing, so the stored position is the resting place and not the origin.
            m_heart->saveCurrentProperties();
        }
    }
    // The return comes after the heart counter is made, so this channel loses the crown button but
    // keeps the counter.
    if (KXUtils::getMervoChannel() == "VIVO") return;
    m_crownButton = KXButton::create("button/crown.png");
    if (!m_crownButton) return;
    m_crownButton->setPosition(m_visibleOrigin.x + s_hubToolX, m_visibleRect.getMaxY() - s_crownBelowTop);
    m_crownButton->defaultClickMoveEffect();
    m_crownButton->setClickAniType(KXButton::CLICK_ANI_BOUNCE);
    m_crownButton->setNormalAniType(KXButton::NORMAL_ANI_WOBBLE);
    m_crownButton->setOnClick([this](engine::Node* n, KXTouchEvent* e) { onCrownButtonClick(n, e); });
    keepUnderDialogs(m_crownButton);
    m_topLayer->addChild(m_crownButton, s_crownZ);
    m_crownButton->saveCurrentProperties();
}

void PBase::onCrownButtonClick(engine::Node*, KXTouchEvent*) {
    Common::sound.play("Common:button");
    KXUtils::showAwardDialog(appId().c_str(), BuildSettings::MAKER_PAGE_ADDRESS);
}

// The button is built on the first call; later calls just run the entrance again towards its saved
// position.
void PBase::showForParents() {
    if (!m_forParentsButton) {
        m_forParentsButton = KXButton::create("button/forParents.png");
        if (!m_forParentsButton) return;
        m_forParentsButton->setClickAniType(KXButton::CLICK_ANI_BOUNCE);
        m_topLayer->addChild(m_forParentsButton, s_forParentsZ);
        // The position is that of the centre, so half the width is added to keep the margin clear.
        // A button 90 wide stands at 45 + 15 = 60 from the left edge.
        const float halfWidth = m_forParentsButton->getContentScaleSize().width / 2;
        m_forParentsButton->setPosition(m_visibleOrigin.x + halfWidth + s_forParentsMargin,
                                        m_visibleOrigin.y + m_visibleSize.height - s_forParentsBelowTop);
        m_forParentsButton->setNormalAniType(KXButton::NORMAL_ANI_WOBBLE);
        // Saved while the button is at rest and only then moved off the top, because the entrance
        // below moves it to the saved position.
        m_forParentsButton->saveCurrentProperties();
        TNUtils::setNodeOutScreen(m_forParentsButton, DIRECTION_TOP);
        if (KXUtils::getPlatformStoreName() == "AIYOUXI") {
            m_forParentsButton->setVisible(false);
            m_forParentsButton->setEnabled(false, true);
            m_forParentsButton->setOpacity(0);
            // The entrance below still runs for this store, so the saved position is put far off
            // screen as well; otherwise the move would carry the hidden button into the corner.
            m_forParentsButton->setSavedPosition(engine::Vec2(-1000.0f, -1000.0f));
        }
        m_forParentsButton->setOnClick([](engine::Node*, KXTouchEvent*) {
            Common::sound.play("Common:button");
            if (BuildSettings::isDebugApp()) {
                TestGameMenu::show();
            } else {
                KXUtils::showForParentDialog(appId().c_str(), BuildSettings::MAKER_PAGE_ADDRESS);
            }
        });
    }
    // An entrance still under way is dropped, so a repeated call starts a single new one with its
    // full delay.
    m_forParentsButton->stopActionByTag(PBaseActionTag::COMMON_BUTTON);
    engine::Action* move = engine::Sequence::create(engine::DelayTime::create(s_forParentsDelay),
                                                    engine::MoveTo::create(s_forParentsMove,
                                                                           m_forParentsButton->getSavedPosition()));
    // Without the tag the stop above would not find this action on the next call.
    move->setTag(PBaseActionTag::COMMON_BUTTON);
    m_forParentsButton->runAction(move);
}
