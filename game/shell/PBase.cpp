/*
 * Builds the frame that game scenes share and carries it through entering, playing and leaving.
 * init sets up the geometry, the layers and the widgets, with getGameNumber deciding what the
 * title, the hub or any other scene receives. When the entry transition has finished, the corner
 * buttons, ads and music start and startGame hands control to the derived scene. onExit records
 * the scene for getLastGame and hides the ads. These steps share the widget members, so init has
 * to succeed before the enter hooks run.
 */
#include "game/shell/PBase.h"

#include "game/common/Common.h"
#include "game/common/flow/GameFlow.h"
#include "game/common/flow/KeptPictures.h"
#include "game/common/helpers/TNUtils.h"
#include "game/widgets/Heart.h"
#include "game/widgets/StarProgressBar.h"

#include "MVFramework/bridge/KXActionCode.h"
#include "MVFramework/button/KXButton.h"
#include "MVFramework/dialog/MVToolbar.h"
#include "MVFramework/layout/KXLayerJson.h"
#include "MVFramework/skeleton/KXSkeletonDataCache.h"
#include "MVFramework/utils/KXUtils.h"
#include "engine/actions/composite/Sequence.h"
#include "engine/actions/instant/CallFunc.h"
#include "engine/actions/interval/DelayTime.h"
#include "engine/platform/Director.h"
#include "game/shell/PBaseZOrder.h"

PBase::PBase() = default;

PBase::~PBase() = default;

bool PBase::init() {
    if (!KXLayer::init()) return false;
    engine::Director* director = engine::Director::getInstance();
    m_winSize = director->getWinSize();
    m_visibleSize = Common::getVisibleSize();
    m_visibleOrigin = Common::getVisibleOrigin();
    m_visibleRect = engine::Rect(m_visibleOrigin.x, m_visibleOrigin.y, m_visibleSize.width, m_visibleSize.height);
    // Every scene shows the base's buttons, counters and photo buttons: a switch keeps them loaded.
    KeptPictures::keepLayout(Heart::LAYOUT_FILE);
    KeptPictures::keepFiles({"button/home.png", "button/camera.png", "button/next.png", "button/snapshot/close.png",
                             "button/snapshot/contest.png", "button/snapshot/facebook.png", "button/snapshot/email.png",
                             "button/snapshot/photos.png"});

    // The top layer has to exist before createHeartCounter runs below, because the heart becomes
    // its child.
    m_topLayer = KXLayer::create();
    m_topLayer->setName(TOP_LAYER_NAME);
    m_topLayer->saveCurrentPosition();
    addChild(m_topLayer, PBaseZOrder::TOP_LAYER);
    m_bottomLayer = KXLayer::create();
    m_bottomLayer->setName(BOTTOM_LAYER_NAME);
    m_bottomLayer->saveCurrentPosition();
    addChild(m_bottomLayer, PBaseZOrder::BOTTOM_LAYER);

    // The number comes from the derived scene's override. P007, for example, returns
    // GameNumber_Title, so it gets the exit prompt on the back key and neither a star bar nor a
    // banner.
    const GameNumber number = getGameNumber();
    if (number == GameNumber_Title) {
        // The title's back key asks the Java side for its exit prompt.
        if (MVToolbar* back = MVToolbar::createBackKey([] { KXUtils::callaction_void(KXAction::EXIT_PROMPT, ""); }))
            addChild(back);
    } else if (number == GameNumber_Hub) {
        initPopupMenu();
        initMainSceneTool();
    } else {
        // The lambda reads m_homeButton when the key is pressed, not here, so a button set later
        // in init counts. While that button is missing or disabled, the back key does nothing.
        if (MVToolbar* back = MVToolbar::createBackKey([this] {
                if (m_homeButton && m_homeButton->isEnabled()) onBackButtonClick();
            }))
            addChild(back);
        m_starProgressBar = createStarProgressBar();
    }
    if (number != GameNumber_Title) initAdsBanner();
    initSnapshot();
    initCommonButtons();
    // A heart that an earlier step has already set is kept; the tip layer below follows the same
    // rule.
    if (!m_heart) m_heart = createHeartCounter();

    if (!m_tipLayer) {
        m_tipLayer = KXLayer::create();
        addChild(m_tipLayer, PBaseZOrder::TIP_LAYER);
    }
    // A layer over the visible area that swallows touches, so nodes beneath it get none while it
    // is enabled. init leaves it disabled.
    m_touchBlockLayer = KXLayer::create();
    m_touchBlockLayer->setClickAble(true);
    m_touchBlockLayer->setTouchSwallowsTouches(true);
    m_touchBlockLayer->noClickMoveEffect();
    m_touchBlockLayer->setCustomizeTouchRect(m_visibleRect, false);
    addChild(m_touchBlockLayer, PBaseZOrder::TOUCH_BLOCK);
    m_touchBlockLayer->setEnabled(false, true);
    return true;
}

// When the file cannot be built, m_sceneJson stays null, so a later call tries again.
void PBase::initSceneJson(const char* file) {
    if (m_sceneJson) return;
    m_sceneJson = initJson(file);
    if (m_sceneJson) addChild(m_sceneJson, PBaseZOrder::SCENE_JSON);
}

KXLayerJson* PBase::initJson(const char* file) {
    KXLayerJson* layout = KXLayerJson::create(file);
    if (!layout) return nullptr;
    // With the anchor point ignored, the position would place the layout's lower-left corner at
    // the window's centre instead of its middle. In a 1000 by 600 window the middle lands on (500,
    // 300).
    layout->setIgnoreAnchorPointForPosition(false);
    layout->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    layout->setPosition(m_winSize.width / 2, m_winSize.height / 2);
    return layout;
}

std::string PBase::getGameName() { return Common::getGameName(getGameNumber()); }

void PBase::onEnter() { KXLayer::onEnter(); }

void PBase::onEnterTransitionDidFinish() {
    KXLayer::onEnterTransitionDidFinish();
    const GameNumber number = getGameNumber();
    if (number != GameNumber_Title && number != GameNumber_Hub) {
        showCommonButton(m_heart, COMMON_BUTTON_DELAY, BUTTON_ACTION_DROP_TURNING);
        showCommonButton(m_homeButton, COMMON_BUTTON_DELAY, BUTTON_ACTION_DROP_TURNING);
        showCommonButton(m_cameraButton, COMMON_BUTTON_DELAY, BUTTON_ACTION_DROP_TURNING);
    }
    showGameAds();
    playGameBgMusic();
    sendUmengEventMiniGameIn();
    // Runs after the music and the entry event, so a scene's own startGame can already change the
    // music.
    startGame();
    // The purge waits CACHE_PURGE_DELAY, 0.1 s, so skeletons that startGame puts to use at once
    // are no longer unused when the cache is cleared.
    runAction(engine::Sequence::create(engine::DelayTime::create(CACHE_PURGE_DELAY), engine::CallFunc::create([] {
        KXSkeletonDataCache::getInstance()->removeUnusedSkeletonData();
        engine::Director::getInstance()->purgeCachedData();
    })));
}

void PBase::onExit() {
    // Uses getStarGameNumber rather than getGameNumber, so a scene that overrides it is recorded
    // under the number its stars count for.
    GameFlow::setLastGame(getStarGameNumber());
    KXLayer::onExit();
    KXUtils::hideAds();
}

void PBase::playGameBgMusic() {
    BgMusic music = getGameBgMusic(getGameNumber());
    Common::sound.playBackgroundMusic(music.key, music.volume);
}

// Scenes of one group share a key: GameNumber_Nail gives "BGM:003" at its own volume,
// GameNumber_GuitarChoice "BGM:004" at 0.8. Numbers without a case, the title and the hub among
// them, fall to "BGM:001".
PBase::BgMusic PBase::getGameBgMusic(GameNumber number) {
    switch (number) {
    case GameNumber_PrincessDress:
    case GameNumber_GuestSelect:
    case GameNumber_GuestDress: return {"BGM:002", -1.0f};
    case GameNumber_Makeup:
    case GameNumber_Nail: return {"BGM:003", -1.0f};
    case GameNumber_GuitarChoice:
    case GameNumber_GuitarDecorate: return {"BGM:004", 0.8f};
    default: return {"BGM:001", -1.0f};
    }
}

void PBase::onNextButtonClick(engine::Node*, KXTouchEvent*) {
    Common::sound.play("Common:button");
    // A scene that overrides only this step keeps the click sound.
    onVNextButtonClick();
}

// ---- the widgets of the frame

Heart* PBase::createHeartCounter() {
    Heart* heart = Heart::create();
    if (!heart) return nullptr;
    // The second column from the left corner, in the first row.
    heart->setPosition(getButtonPosition(true, 2, 1));
    heart->setClickAniType(KXButton::CLICK_ANI_BOUNCE);
    heart->setNormalAniType(KXButton::NORMAL_ANI_WOBBLE);
    heart->defaultClickMoveEffect();
    keepUnderDialogs(heart);
    m_topLayer->addChild(heart, HEART_COUNTER_Z_ORDER);
    // Saved before the move off screen, so the saved position is the resting place in the corner.
    heart->saveCurrentProperties();
    // It waits above the screen for the corner buttons' entrance.
    TNUtils::setNodeOutScreen(heart, DIRECTION_TOP);
    // The same text as BUTTON_HIDE, matching the counter's place outside the screen; change both
    // together.
    heart->setUserString("btn_hide");
    return heart;
}

StarProgressBar* PBase::createStarProgressBar() { return StarProgressBar::create(this, DIRECTION_LEFT); }

GameNumber PBase::getLastGame() { return GameFlow::getLastGame(); }
