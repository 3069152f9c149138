/*
 * Tells a short paged story and then opens the title's welcome screen. init builds both in
 * advance, with the play button shrunk, the toolbar lowered and the logo held still. When the
 * transition ends, playIntroAnimation steps through the pages, using actions on the black cover as
 * its clock. The last page's end and a tap on skip both lead to skipIntroAnimation, which fades
 * into doWelcome; a missing intro layout goes there directly. m_introPage holds the page to play
 * next, or INTRO_OVER once the story is finished. A tap on play leads to the hub.
 */
#include "game/shell/P007.h"

#include "game/common/Common.h"
#include "game/common/flow/GameFlow.h"
#include "game/common/flow/Loading.h"
#include "game/common/helpers/TNUtils.h"
#include "game/common/motion/TNActionHelper.h"
#include "game/common/save/GameSaveData.h"
#include "game/config/BuildSettings.h"
#include "game/config/CommonTemplate.h"
#include "game/config/ConfigLanguageSetting.h"

#include "MVFramework/bridge/KXActionCode.h"
#include "MVFramework/button/KXButton.h"
#include "MVFramework/dialog/MVToolbar.h"
#include "MVFramework/layout/KXLayerJson.h"
#include "MVFramework/preload/KXLayerJsonPreload.h"
#include "MVFramework/skeleton/KXSkeletonAnimation.h"
#include "MVFramework/sprite/KXSprite.h"
#include "MVFramework/utils/KXUtils.h"
#include "engine/actions/composite/Sequence.h"
#include "engine/actions/composite/Spawn.h"
#include "engine/actions/instant/CallFunc.h"
#include "engine/actions/interval/DelayTime.h"
#include "engine/actions/interval/FadeIn.h"
#include "engine/actions/interval/FadeTo.h"
#include "engine/actions/interval/RotateBy.h"
#include "engine/actions/interval/ScaleTo.h"
#include "engine/base/Log.h"
#include "engine/particles/ParticleSystemQuad.h"
#include "engine/scene/LayerColor.h"
#include "engine/skeleton/animation/Animation.h"
#include "engine/storage/UserDefault.h"

#include <string>

namespace {

constexpr int kChinese = 1;

int uiLanguage() { return ConfigLanguageSetting::instance()->getCurLanguage(); }

std::string pageName(int page) { return KXUtils::stringAddInt("", page, 3); }

// A particle on the layer at the world position of a node (the helper centres it on its parent).
void playParticleAtNode(const char* file, engine::Node* layer, int z, engine::Node* node) {
    engine::ParticleSystemQuad* system = TNUtils::playParticle(file, layer, z);
    // Without a node that has a parent there is no world position to copy, so the particle stays
    // where the helper put it.
    if (!system || !node || !node->getParent()) return;
    system->setWorldPosition(node->getWorldPosition());
}

} // namespace

// ---- creation

P007* P007::create() {
    auto* scene = new P007();
    if (scene->init()) {
        scene->autorelease();
        return scene;
    }
    delete scene;
    return nullptr;
}

engine::Node* P007::createSceneNode(void* parameter) {
    auto* scene = new P007();
    // Stored before init, so the set-up can already read it.
    scene->m_parameter = parameter;
    if (scene->init()) {
        scene->autorelease();
        return scene;
    }
    delete scene;
    return nullptr;
}

void P007::asyncLoadSceneResource() { KXLayerJsonPreload::getInstance()->asyncPreload(WELCOME_FILE, nullptr, nullptr); }

// Seconds a page stays up before the cover acts. Pages count from 1 and the tables from 0: page 2
// reads index 1, giving 7 s in Chinese and 5 s otherwise. A page outside the range gives 0.
float P007::getPageDuration(int page, int language) {
    static const float kDurations[INTRO_PAGES] = {9.0f, 5.0f, 4.0f};
    static const float kChineseDurations[INTRO_PAGES] = {13.0f, 7.0f, 8.0f};
    if (page < 1 || page > INTRO_PAGES) return 0.0f;
    return language == kChinese ? kChineseDurations[page - 1] : kDurations[page - 1];
}

// Returns null outside the page range, so callers that pass the result on as a sound key must keep
// to valid pages.
const char* P007::getPageVoice(int page) {
    static const char* const kVoices[INTRO_PAGES] = {"Title:001", "Title:002", "Title:003"};
    if (page < 1 || page > INTRO_PAGES) return nullptr;
    return kVoices[page - 1];
}

void P007::initSceneJson(const char* file) { PBase::initSceneJson(file); }

bool P007::init() {
    if (!PBase::init()) return false;
    setName(NODE_NAME);
    m_moreButton = nullptr;
    // Has to come before initWelcome, which looks up the play button and the logo in the scene
    // layout.
    initSceneJson(WELCOME_FILE);
    initIntroAnimation();
    initToolbar();
    initWelcome();

    const float right = m_visibleOrigin.x + m_visibleSize.width;
    const float top = m_visibleOrigin.y + m_visibleSize.height;
    // On other channels the member stays null, and doWelcome tests for that before showing the
    // button.
    if (KXUtils::getMervoChannel() == "OPPO") {
        m_moreButton = KXSprite::create(MORE_FILE, true);
        if (m_moreButton) {
            m_moreButton->setVisible(false);
            m_moreButton->setPosition(right - 90, top - 90);
            m_moreButton->setOnClick([](engine::Node*, KXTouchEvent*) {
                KXUtils::callaction_void(KXAction::TITLE_CLOSURE, "");
                engine::Log::debug("KXUtils", "kestrin-----------------------> KXUtils::callaction_void(7000)");
            });
            addChild(m_moreButton, MORE_Z);
        }
    }
    if (KXSprite* badge = KXSprite::create(BADGE_FILE, true)) {
        badge->setPosition(m_visibleOrigin.x + 50, m_visibleOrigin.y + m_visibleSize.height / 2);
        badge->setScale(0.5f);
        addChild(badge, BADGE_Z);
    }
    return true;
}

void P007::initIntroAnimation() {
    // Transparent at first. Besides hiding page changes, it carries the story's delays, so
    // stopping its actions stops the story.
    m_introCover = engine::LayerColor::create(engine::Color4B(0, 0, 0, 255), m_winSize.width, m_winSize.height);
    m_introCover->setOpacity(0);
    addChild(m_introCover, COVER_Z);
    m_introPage = 1;

    // Without its layout there is no story to tell: the title opens on the welcome screen.
    m_introLayout = initJson(INTRO_FILE);
    if (!m_introLayout) return;
    addChild(m_introLayout, INTRO_Z);
    m_introLayout->setClickAble(true);
    m_introLayout->noClickMoveEffect();
    // Later pages wait hidden until switchIntroPage shows them behind the black cover.
    for (int page = 1; page <= INTRO_PAGES; ++page)
        if (KXLayer* layer = m_introLayout->getSubLayer(pageName(page))) layer->setVisible(page == 1);

    m_skipButton = KXSprite::create(SKIP_FILE, true);
    if (m_skipButton) {
        const engine::Size size = m_skipButton->getContentSize();
        // Keeps the picture 20 units inside the top right corner: with a right edge at 960 and a
        // width of 80, the centre's x is 960 - 40 - 20 = 900.
        const engine::Vec2 corner(m_visibleOrigin.x + m_visibleSize.width - size.width / 2 - 20,
                                  m_visibleOrigin.y + m_visibleSize.height - size.height / 2 - 20);
        // This layer sits at the window's origin, so its space is the world's.
        m_skipButton->setPosition(m_introLayout->convertToNodeSpace(convertToWorldSpace(corner)));
        m_skipButton->setName(SKIP_NAME);
        m_introLayout->addChild(m_skipButton, SKIP_Z);
        TNActionHelper::playBreathAction(m_skipButton, false, 0.95f);
        m_skipButton->setOnClick([this](engine::Node* node, KXTouchEvent* event) { skipIntroAnimation(node, event); });
    }

    engine::UserDefault* store = engine::UserDefault::getInstance();
    // The default of true makes a missing key count as the first run. That run hides and disables
    // the button until the delayed show in onEnterTransitionDidFinish; later runs leave it visible
    // from the start. The flag is cleared even if the button's picture did not load.
    if (store->getBoolForKey(FIRST_SKIP_KEY, true)) {
        store->setBoolForKey(FIRST_SKIP_KEY, false);
        if (m_skipButton) {
            m_skipButton->setOpacity(0);
            m_skipButton->setEnabled(false, false);
        }
    }
}

void P007::initToolbar() {
    m_toolbar = MVToolbar::create([this](engine::Node* node, KXTouchEvent* event) { onToolbarClick(node, event); });
    if (!m_toolbar) return;
    const float left = m_visibleOrigin.x, bottom = m_visibleOrigin.y;
    const float right = m_visibleOrigin.x + m_visibleSize.width;
    const std::string store = KXUtils::getPlatformStoreName();
    // The toolbar places buttons by their centre; the anchors are set on what it returns.
    if (store != "Huawei_InTouch" && store != "AIYOUXI") {
        if (KXButton* info = m_toolbar->addButton("button/uiButton014.png", left + 20, bottom + 20, TAG_INFO, 1.0f,
                                                  nullptr, nullptr, 0, 0))
            info->setAnchorPoint(engine::Vec2(0, 0));
    }
    if (KXButton* privacy = m_toolbar->addButton("button/privacypolicy.png", left + 200, bottom + 20, TAG_PRIVACY,
                                                 1.0f, nullptr, nullptr, 0, 0))
        privacy->setAnchorPoint(engine::Vec2(0, 0));
    const bool small = KXUtils::isSmallScreen();
    // Measured to the button's bottom right corner, because its anchor is moved to (1, 0) below.
    const engine::Vec2 musicAt = small ? engine::Vec2(right - 160, bottom + 20) : engine::Vec2(right - 115, bottom + 25);
    m_toolbar->setMusicButtonFile("button/uiButton015.png", "button/uiButton016.png");
    if (KXButton* music =
            m_toolbar->addButton("base/none.png", musicAt.x, musicAt.y, TAG_MUSIC, 1.0f, nullptr, nullptr, 0, 0))
        music->setAnchorPoint(engine::Vec2(1, 0));
    m_toolbar->musicButtonStatus();
    addChild(m_toolbar, TOOLBAR_Z);
    // The order matters: the resting place is saved first and the bar lowered afterwards, so
    // restoreSavedPosition in doWelcome has somewhere to slide back to.
    m_toolbar->saveCurrentPosition();
    m_toolbar->setPositionY(m_toolbar->getPositionY() - TOOLBAR_DROP);
}

void P007::initWelcome() {
    if (!m_sceneJson) return;
    m_playButton = m_sceneJson->getSubSprite(PLAY_NAME);
    if (m_playButton) {
        // Starts at nothing because doWelcome grows it to full size while it spins.
        m_playButton->setScale(0);
        // Usable only once its spin-in has ended.
        m_playButton->setEnabled(false, false);
        m_playButton->setOnClick([this](engine::Node* node, KXTouchEvent* event) { playClicked(node, event); });
    }
    if (KXSkeletonAnimation* logo = m_sceneJson->getSubSkeleton(LOGO_NAME)) {
        // Starting the entrance, rewinding it and pausing it holds the logo on its first frame.
        // doWelcome plays the animation again from the start.
        if (engine::skeleton::TrackEntry* entry = logo->playAnimation("aniEnter", false, 0)) {
            logo->seekAnimation(entry, 0);
            logo->pauseAnimation(entry);
        }
    }
}

// ---- lifecycle

void P007::onEnter() { PBase::onEnter(); }

void P007::onEnterTransitionDidFinish() {
    PBase::onEnterTransitionDidFinish();
    // With no story to play, the state is marked finished by hand, as skipIntroAnimation would
    // have done.
    if (!m_introLayout) {
        m_introPage = INTRO_OVER;
        doWelcome();
        return;
    }
    playIntroAnimation();
    if (m_skipButton) {
        KXSprite* skip = m_skipButton;
        // Runs on later launches too, where the button is already opaque and the fade changes
        // nothing visible.
        engine::Action* show = engine::Sequence::create(
            engine::DelayTime::create(SKIP_SHOW_DELAY), engine::FadeIn::create(SKIP_FADE_SECONDS),
            engine::CallFunc::create([skip] { skip->setEnabled(true, false); }));
        // The tag lets skipIntroAnimation cancel this sequence without touching the button's
        // breathing action.
        show->setTag(TAG_SKIP_SHOW);
        skip->runAction(show);
    }
}

void P007::onExit() {
    PBase::onExit();
    // Pairs with showMoreGameButton in doWelcome; that button is not a child of this scene, so it
    // has to be hidden explicitly.
    KXUtils::hideMoreGameButton();
}

// ---- the intro

void P007::playIntroAnimation() {
    // Plays one page and queues the next call to itself. Page 1 outside Chinese starts its voice,
    // sets m_introPage to 2 and waits 9 s; the cover then turns black, page 2 is swapped in, the
    // cover clears and this method runs again for page 2.
    const int page = m_introPage;
    if (page >= INTRO_OVER) return;
    const float duration = getPageDuration(page, uiLanguage());
    Common::sound.play(getPageVoice(page));
    m_introPage = page + 1;
    // The last page has no successor to swap in, so it only waits. The null node tells
    // skipIntroAnimation that the story ended by itself, and that method does the fading.
    if (m_introPage == INTRO_OVER) {
        m_introCover->runAction(engine::Sequence::create(
            engine::DelayTime::create(duration),
            engine::CallFunc::create([this] { skipIntroAnimation(nullptr, nullptr); })));
        return;
    }
    m_introCover->runAction(engine::Sequence::create(
        engine::DelayTime::create(duration), engine::FadeTo::create(COVER_FADE_SECONDS, 255),
        engine::CallFunc::create([this] { switchIntroPage(m_introPage); }),
        engine::FadeTo::create(COVER_FADE_SECONDS, 0), engine::CallFunc::create([this] { playIntroAnimation(); })));
}

// Shows one page and starts its motion. A page with a skeleton plays that; page 3 without one
// plays a layout animation instead, and any other page stays still.
void P007::switchIntroPage(int page) {
    if (!m_introLayout) return;
    for (int p = 1; p <= INTRO_PAGES; ++p)
        if (KXLayer* layer = m_introLayout->getSubLayer(pageName(p))) layer->setVisible(p == page);
    if (KXSkeletonAnimation* skeleton = m_introLayout->getSubSkeleton(KXUtils::stringAddInt("MVSpine_", page, 1))) {
        skeleton->playAnimation("animation", false, 0);
    } else if (page == 3) {
        m_introLayout->playAnimation("003cloud", false, false, nullptr, nullptr);
    }
}

// Stops a sound by key, doing nothing if it is not playing or has no record. stopEffect is given
// just the effect id, so the record is marked unpaused and done here as well.
void P007::stopPlayingSound(const char* key) {
    if (!Common::sound.isPlaying(key)) return;
    const auto& records = Common::sound.getConParams();
    auto it = records.find(key);
    if (it == records.end()) return;
    it->second->paused = false;
    it->second->state = ConParam::State_Done;
    KXUtils::stopEffect(it->second->effectId);
}

// Ends the story for both a tap and its natural finish. A non-null node means a tap, and then the
// page voices are silenced and the skip is recorded; with null the last voice is left to finish.
void P007::skipIntroAnimation(engine::Node* node, KXTouchEvent*) {
    m_introPage = INTRO_OVER;
    if (node) {
        for (int page = 1; page <= INTRO_PAGES; ++page) stopPlayingSound(getPageVoice(page));
        Common::sound.play("Common:button");
        GameSaveData::getInstance()->skipStartAnimation();
    }
    KXUtils::umengEvent0("animation");
    if (m_skipButton) {
        // A skip before the delayed enable must not be undone by it.
        m_skipButton->stopActionByTag(TAG_SKIP_SHOW);
        m_skipButton->setEnabled(false, false);
    }
    // Drops any waiting page turn, whose fades would otherwise compete with the closing one.
    m_introCover->stopAllActions();
    m_introCover->runAction(engine::Sequence::create(
        engine::FadeTo::create(COVER_FADE_SECONDS, 255), engine::CallFunc::create([this] {
            // Hidden while the cover is black, so the welcome screen is what appears when it
            // clears.
            if (m_introLayout) m_introLayout->setVisible(false);
        }),
        engine::FadeTo::create(COVER_FADE_SECONDS, 0), engine::CallFunc::create([this] { doWelcome(); })));
}

// ---- the welcome screen

void P007::doWelcome() {
    showForParents();
    if (m_moreButton) m_moreButton->setVisible(true);
    if (m_toolbar) {
        // The bar waits half a second, then takes another half second to rise to the place saved
        // in initToolbar.
        MVToolbar* toolbar = m_toolbar;
        TNUtils::delayExecuteWithNode(toolbar, 0.5f,
                                      engine::CallFunc::create([toolbar] { toolbar->restoreSavedPosition(0.5f); }));
    }
    KXUtils::showMoreGameButton(-1, -1, 74, 74, CommonTemplate::commonText("Google:THIS_APP_ID").c_str(),
                                BuildSettings::MAKER_APPS_SEARCH_LINK, KX_ALIGNMENT_SCREEN, '1');
    Common::showHuaweiSignInButton();

    if (KXSkeletonAnimation* logo = m_sceneJson ? m_sceneJson->getSubSkeleton(LOGO_NAME) : nullptr) {
        logo->playAnimation("aniEnter", false, 0);
        engine::skeleton::Animation* enter = logo->getAnimation("aniEnter");
        // Queues the looping idle after the entrance, using the entrance's own length as the
        // delay, or 0 if that animation is not found.
        logo->addAnimation("aniIdle", true, 0, enter ? enter->getDuration() : 0.0f);
    }
    if (uiLanguage() == kChinese) {
        Common::sound.play("Common:101", 0.0f, 0.2f, false, nullptr, 1.0f);
    } else {
        Common::sound.play("Common:004", 0.0f, 0.3f, false, nullptr, 1.0f);
    }

    if (!m_playButton) return;
    KXSprite* play = m_playButton;
    // Stays off through the wait and the spin; the final callback below turns it on.
    play->setEnabled(false, false);
    // After the wait come the sound and particle, then three full turns (3 x 360 = 1080 degrees)
    // while the scale grows from 0 to 1.
    play->runAction(engine::Sequence::create(
        engine::DelayTime::create(PLAY_WAIT_SECONDS), engine::CallFunc::create([this, play] {
            Common::sound.play("Common:100");
            playParticleAtNode("deco004.plist", this, PLAY_PARTICLE_Z, play);
        }),
        engine::Spawn::create(engine::RotateBy::create(PLAY_SPIN_SECONDS, -1080.0f),
                              engine::ScaleTo::create(PLAY_SPIN_SECONDS, 1.0f)),
        engine::CallFunc::create([play] {
            // Old actions are stopped before the breathing starts, since the reverse order would
            // stop the breathing too. Resetting the rotation discards the 1080 degrees built up by
            // the spin.
            play->stopAllActions();
            play->setRotation(0);
            TNActionHelper::playBreathAction(play, true, 0.95f);
            play->setEnabled(true, false);
        })));
}

// Shrinks the button away and then leaves for the hub. The scene change waits for the animation's
// last step, so the tap has a visible answer first.
void P007::playClicked(engine::Node*, KXTouchEvent*) {
    if (!m_playButton) return;
    Common::sound.play("Common:button1");
    stopPlayingSound("Common:076");
    stopPlayingSound("Common:080");
    GameSaveData::getInstance()->playStartAnimation();
    // One level below the button, so the burst appears behind it when both share a parent.
    playParticleAtNode("play.plist", this, m_playButton->getLocalZOrder() - 1, m_playButton);
    Common::hideHuaweiSignInButton();
    if (KXUtils::getPlatformStoreName() != "GOOGLE_PLAY") Common::showChartBoostOnPlayButton(true);

    // Ends the breathing, which would fight the shrink over the scale. Disabling the button next
    // keeps a second tap from starting another departure.
    m_playButton->stopAllActions();
    m_playButton->setEnabled(false, false);
    m_playButton->runAction(engine::Sequence::create(
        engine::Spawn::create(engine::ScaleTo::create(PLAY_OUT_SECONDS, 0.0f),
                              engine::RotateBy::create(PLAY_OUT_SECONDS, 720.0f)),
        engine::CallFunc::create([] {
            // Set before the scene change is requested, so the flag is already in place when
            // loading begins.
            GameFlow::setHomePageToMain(true);
            Loading::gotoScene(GameNumber_Hub, nullptr);
        })));
}

void P007::onToolbarClick(engine::Node* node, KXTouchEvent*) {
    // A null node counts as tag 0. Tags other than the two below, including the music button's,
    // get no action here.
    const int tag = node ? node->getTag() : 0;
    if (tag == TAG_INFO) {
        showInfoDialog();
    } else if (tag == TAG_PRIVACY) {
        KXUtils::openURL(uiLanguage() == kChinese ? BuildSettings::PRIVACY_POLICY_ADDRESS_ZH
                                                  : BuildSettings::PRIVACY_POLICY_ADDRESS,
                         true);
    }
}
