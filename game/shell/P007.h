#pragma once

#include "game/shell/PBase.h"

namespace engine {
class LayerColor;
class Node;
} // namespace engine

class KXLayerJson;
class KXSprite;
class KXTouchEvent;
class MVToolbar;

// The title scene: a three-page intro story that can be skipped, then the welcome screen with the
// animated logo, the spinning Play button that leads to the hub, and a small toolbar (info, privacy
// policy, music).
class P007 : public PBase {
public:
    static constexpr const char* NODE_NAME = "P007";
    static constexpr const char* WELCOME_FILE = "game/json/p007_welcome.json";
    static constexpr const char* INTRO_FILE = "game/json/p008_anime.json";
    static constexpr const char* SKIP_FILE = "game/01_common/ui/skip.png";
    static constexpr const char* MORE_FILE = "button/more.png";
    static constexpr const char* BADGE_FILE = "button/uiButton_age008.png";
    static constexpr const char* LOGO_NAME = "MVSpine_logo";
    static constexpr const char* PLAY_NAME = "play";
    static constexpr const char* SKIP_NAME = "P007_skip";
    // True until the title has been shown once.
    static constexpr const char* FIRST_SKIP_KEY = "FIRST_SKIP";
    static constexpr int INTRO_PAGES = 3;
    // The page number once the intro is over.
    static constexpr int INTRO_OVER = INTRO_PAGES + 1;

    static constexpr int TOOLBAR_Z = 10;
    static constexpr int INTRO_Z = 20;
    static constexpr int COVER_Z = 30;
    static constexpr int SKIP_Z = 1000;
    static constexpr int BADGE_Z = 150;
    static constexpr int PLAY_PARTICLE_Z = 200;
    static constexpr int MORE_Z = 999999;

    static constexpr int TAG_INFO = 126;
    static constexpr int TAG_PRIVACY = 132;
    static constexpr int TAG_MUSIC = 3102;
    // The skip button's delayed fade-in and enable.
    static constexpr int TAG_SKIP_SHOW = 70701;

    static constexpr float SKIP_SHOW_DELAY = 2.6f;
    static constexpr float SKIP_FADE_SECONDS = 0.2f;
    static constexpr float COVER_FADE_SECONDS = 0.3f;
    static constexpr float TOOLBAR_DROP = 80.0f;
    static constexpr float PLAY_WAIT_SECONDS = 1.5f;
    static constexpr float PLAY_SPIN_SECONDS = 1.5f;
    static constexpr float PLAY_OUT_SECONDS = 1.0f;

    // The registry's factory and preloader.
    static engine::Node* createSceneNode(void* parameter);
    static void asyncLoadSceneResource();
    static P007* create();

    // Seconds page 1 to 3 shows in a UI language (1: Chinese); 0 for any other page.
    static float getPageDuration(int page, int language);
    // "Title:001" to "Title:003"; null for any other page.
    static const char* getPageVoice(int page);

    GameNumber getGameNumber() override { return GameNumber_Title; }
    void initSceneJson(const char* file) override;
    bool init() override;
    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;

    // Toolbar clicks by tag: 126 the info dialog, 132 the privacy policy.
    void onToolbarClick(engine::Node* node, KXTouchEvent* event);
    void playClicked(engine::Node* node, KXTouchEvent* event);
    // The skip button's click; with a null node the intro has run to its end (no skip counted).
    void skipIntroAnimation(engine::Node* node, KXTouchEvent* event);
    // Plays the current page and arranges the next one.
    void playIntroAnimation();
    void doWelcome();

    int getIntroPage() const { return m_introPage; }
    KXLayerJson* getIntroLayout() const { return m_introLayout; }
    engine::LayerColor* getIntroCover() const { return m_introCover; }
    KXSprite* getSkipButton() const { return m_skipButton; }
    KXSprite* getPlayButton() const { return m_playButton; }
    KXSprite* getMoreButton() const { return m_moreButton; }
    MVToolbar* getToolbar() const { return m_toolbar; }
    void* getParameter() const { return m_parameter; }

protected:
    P007() = default;

private:
    void initIntroAnimation();
    void initToolbar();
    void initWelcome();
    // Shows only the page's sub-layer and starts its skeleton (or, on page 3, the clouds).
    void switchIntroPage(int page);
    static void stopPlayingSound(const char* key);

    MVToolbar* m_toolbar = nullptr;
    KXSprite* m_moreButton = nullptr;
    engine::LayerColor* m_introCover = nullptr;
    KXLayerJson* m_introLayout = nullptr;
    KXSprite* m_skipButton = nullptr;
    int m_introPage = 1;
    KXSprite* m_playButton = nullptr;
    void* m_parameter = nullptr;
};
