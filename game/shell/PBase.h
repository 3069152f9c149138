#pragma once

#include "game/common/GameNumber.h"
#include "game/shell/UnlockType.h"

#include "MVFramework/layer/KXLayer.h"
#include "engine/base/Rect.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace engine {
class LayerColor;
class Node;
} // namespace engine

class Heart;
class KXButton;
class KXLayerJson;
class KXSprite;
class KXTouchEvent;
class MVPopupMenu;
class MVSnapshotLayer;
class SnapshotLayerJsonEx;
class StarProgressBar;

// The base of every game scene: the window and visible geometry, the overlay, hint and input-blocking
// layers, the back key, the scene's layout, the analytics of a mini-game, the background music, and
// the lifecycle through which a scene starts. Scenes override the virtual operations below.
class PBase : public KXLayer {
public:
    ~PBase() override;

    // The star game number of the last scene that left; the hub (9) before any has.
    static GameNumber getLastGame() { return s_lastGame; }
    // Back to the start value (tests).
    static void resetLastGame();

    // ---- the virtual operations, in slot order
    virtual GameNumber getGameNumber() = 0;
    // The number the scene's stars and last-game record count for.
    virtual GameNumber getStarGameNumber() { return getGameNumber(); }
    // Builds the scene's layout once; a second call keeps the first.
    virtual void initSceneJson(const char* file);
    virtual void initPopupMenu();
    virtual void initAdsBanner();
    virtual void startGame() {}
    virtual void pauseGame() {}
    virtual void resumeGame() {}
    virtual void showGameAds();
    virtual void onPopupMenuClick(engine::Node* node, KXTouchEvent* event);
    virtual void showSnapshot(const char* file);
    virtual void onSnapshotClick(engine::Node* node, KXTouchEvent* event);
    virtual void onSnapshotBefore();
    virtual void onSnapshotAfter() {}
    virtual void onSnapshotClosed();
    virtual void showInfoDialog();
    // The music of the scene's number.
    virtual void playGameBgMusic();
    virtual void onCameraButtonClick(engine::Node* node, KXTouchEvent* event);
    // "Common:button", then onVNextButtonClick.
    virtual void onNextButtonClick(engine::Node* node, KXTouchEvent* event);
    virtual void onVNextButtonClick();
    virtual void enableItemClicked(UnlockType type, const std::string& itemName, int index) {
        (void)type, (void)itemName, (void)index;
    }

    // ---- engine hooks
    bool init() override;
    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;

    // ---- services
    // Common::getGameName of the scene's number.
    std::string getGameName();
    // A layout layer from the file, anchored at its centre at the window's centre; not added. Null when
    // the file cannot be built.
    KXLayerJson* initJson(const char* file);

    // Analytics keys of a number: entering, leaving by home, finishing ("" = no event).
    static const char* getUmengKeyMiniGameIn(GameNumber number);
    static const char* getUmengKeyMiniGameBack(GameNumber number);
    static const char* getUmengKeyMiniGameFinish(GameNumber number);
    // The event names of a number's group.
    static const char* getUmengEventIn(GameNumber number);
    static const char* getUmengEventBack(GameNumber number);
    static const char* getUmengEventFinish(GameNumber number);
    static const char* getUmengEventWin(GameNumber number);
    // The events of this scene, each with its key; nothing when the key is empty. Finishing with 3
    // stars also sends the win event.
    void sendUmengEventMiniGameIn();
    void sendUmengEventMiniGameBack();
    void sendUmengEventMiniGameFinish(int stars);

    // The background music of a number and its volume (-1: the row's own).
    struct BgMusic {
        const char* key;
        float volume;
    };
    static BgMusic getGameBgMusic(GameNumber number);

    // The scene's NPC talk over its layout; the callback runs when the talk ends (not when it leaves by home).
    void showNpcTalking(const std::function<void()>& callback);
    // Starts loading, in the background, the two speakers' skeletons of the game's next talk and the star
    // reward's layout.
    static void preloadNPCTalkingSkeletonResource(GameNumber number);

    KXLayerJson* getSceneJson() const { return m_sceneJson; }
    KXLayer* getTopLayer() const { return m_topLayer; }
    KXLayer* getBottomLayer() const { return m_bottomLayer; }
    KXLayer* getTipLayer() const { return m_tipLayer; }
    KXLayer* getTouchBlockLayer() const { return m_touchBlockLayer; }
    StarProgressBar* getStarProgressBar() const { return m_starProgressBar; }

    static constexpr const char* TOP_LAYER_NAME = "m_topLayer........1";
    static constexpr const char* BOTTOM_LAYER_NAME = "m_bottomLayer........1";
    static constexpr float CACHE_PURGE_DELAY = 0.1f;
    static constexpr float COMMON_BUTTON_DELAY = 0.5f;

protected:
    PBase();

    // ---- the corner buttons, banner, photo and back key of the scene base
    void initMainSceneTool();
    void initSnapshot();
    void initCommonButtons();
    void showForParents();
    void onBackButtonClick();
    void showCommonButton(engine::Node* button, float delay, int type);

    engine::Size m_winSize;
    engine::Size m_visibleSize;
    engine::Rect m_visibleRect;
    engine::Vec2 m_visibleOrigin;
    KXLayer* m_topLayer = nullptr;
    KXLayer* m_bottomLayer = nullptr;
    KXLayerJson* m_sceneJson = nullptr;
    MVPopupMenu* m_popupMenu = nullptr;
    engine::LayerColor* m_adBanner = nullptr;
    bool m_adBannerShown = false;
    KXButton* m_forParentsButton = nullptr;
    MVSnapshotLayer* m_snapshotLayer = nullptr;
    Heart* m_heart = nullptr;
    KXButton* m_crownButton = nullptr;
    KXButton* m_cameraButton = nullptr;
    KXButton* m_nextButton = nullptr;
    KXButton* m_homeButton = nullptr;
    KXButton* m_photoNextButton = nullptr;
    KXButton* m_photoHomeButton = nullptr;
    StarProgressBar* m_starProgressBar = nullptr;
    KXLayer* m_tipLayer = nullptr;
    float m_idleInterval = 0.0f;
    std::function<void()> m_idleCallback;
    KXLayer* m_idleFallbackLayer = nullptr;
    KXLayer* m_idleWatchLayer = nullptr;
    bool m_touchTaken = false;
    KXLayer* m_touchBlockLayer = nullptr;
    bool m_photoShowing = false;
    SnapshotLayerJsonEx* m_photoDialog = nullptr;
    std::vector<KXBase*> m_priceItems;
    std::map<KXBase*, KXSprite*> m_itemMarkers;
    std::string m_lastItemKey;
    KXBase* m_lastItemNode = nullptr;

    static GameNumber s_lastGame;

private:
    // The widgets of the frame; null until they exist.
    Heart* createHeartCounter();
    StarProgressBar* createStarProgressBar();
    // Hands the last game to the loading screen, which reads it below the shell.
    static void recordLastGame(GameNumber number);
};
