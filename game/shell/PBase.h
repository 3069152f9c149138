#pragma once

#include "game/common/GameNumber.h"
#include "game/shell/ButtonActionType.h"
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
class KXBase;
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

    // The star game number of the last scene that left; the hub (9) before any has. Recorded once, in
    // GameFlow, where the loading screen reads it too.
    static GameNumber getLastGame();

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
    // The scene's own player-visible state for headless scripts ("" for a key it does not know).
    virtual std::string scriptValue(const std::string& key) const {
        (void)key;
        return {};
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

    // ---- items priced in hearts (PBasePriced.cpp)
    // Prepares the item of the given index (from 0) of the scene's layout: free without a price badge
    // "star%03d" beside it, hidden badge when already owned, else priced. Nothing for null or an item
    // already prepared.
    void initlockItem(int index, KXBase* item);
    // True when the tap on the node was taken here (a purchase dialog opened, or the item is not for
    // sale); false when the scene should treat it as a normal selection.
    bool RvClickItem(engine::Node* node);
    // The unlock effect of a prepared item's badges.
    void itemUnlocked(engine::Node* item);
    // The key of an item: its owned mark in the save data.
    static std::string getPriceItemKey(GameNumber number, const std::string& parentName, const std::string& itemName,
                                       int index);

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

    // ---- NPC talk
    // The scene's NPC talk over its layout; the callback runs when the talk ends (not when it leaves by home).
    void showNpcTalking(const std::function<void()>& callback);
    // Starts loading, in the background, the two speakers' skeletons of the game's next talk and the star
    // reward's layout.
    static void preloadNPCTalkingSkeletonResource(GameNumber number);
    // The characters of the scene's talk (none without one).
    static std::vector<std::string> npcTalkingSpeakers(GameNumber number);

    // ---- idle callback and effects
    // Runs callback every `seconds` while nothing is being touched that an interactive node took;
    // replaces the earlier callback and starts the count again. An empty callback stops the timer.
    void setNoOperationCallback(float seconds, std::function<void()> callback);
    // The idle timer's tick: runs the callback when one is set.
    void dealNoOperationCallback(float dt);
    // Suspends the idle timer while the current touch is one an interactive node took.
    void checkIsValidTouch(float dt);
    // Disables the scene, hides the home button, zooms the scene layout and plays the next of the
    // rotating effect layouts over it at z; then callback. Without the layout, callback at once.
    void showEffect(int z, std::function<void()> callback);
    // The effect layout of a rotation index (0 to 6).
    static std::string getEffectFile(int index);

    // ---- star reward
    // Disables the scene, credits the stars as hearts, records them for the hub and plays the star
    // layout with its sounds; callback after its last timeline, or at once when the layout is missing.
    void showStar(int count, std::function<void()> callback);
    // The stars a count shows: 1 to 3.
    static int clampStarCount(int count);

    static constexpr float EFFECT_ZOOM = 1.3f;
    static constexpr float EFFECT_ZOOM_TIME = 0.2f;
    static constexpr const char* STARS_FILE = "game/json/stars.json";
    static constexpr const char* IDLE_TIMER_KEY = "PBase::dealNoOperationCallback";
    static constexpr const char* TOUCH_CHECK_KEY = "PBase::checkIsValidTouch";

    KXLayerJson* getSceneJson() const { return m_sceneJson; }
    KXLayer* getTopLayer() const { return m_topLayer; }
    KXLayer* getBottomLayer() const { return m_bottomLayer; }
    KXLayer* getTipLayer() const { return m_tipLayer; }
    KXLayer* getTouchBlockLayer() const { return m_touchBlockLayer; }
    StarProgressBar* getStarProgressBar() const { return m_starProgressBar; }
    Heart* getHeart() const { return m_heart; }

    static constexpr const char* TOP_LAYER_NAME = "m_topLayer........1";
    static constexpr const char* BOTTOM_LAYER_NAME = "m_bottomLayer........1";
    static constexpr float CACHE_PURGE_DELAY = 0.1f;
    static constexpr float COMMON_BUTTON_DELAY = 0.5f;
    // The heart counter's z-order in the top layer.
    static constexpr int HEART_COUNTER_Z_ORDER = 1000;

    // ---- corner buttons, pop-up menu, back key and banner (PBaseButtons, PBaseMenu, PBaseBanner)
    // The cell of the corner grid, columns and rows counted from 1 at the corner.
    engine::Vec2 getButtonPosition(bool left, int column, int row) const;
    // Brings a corner button in (nothing when it already shows or comes in); disabled until it is in.
    void showCommonButton(KXBase* button, float delay, _eButtonActionType type);
    // Takes a corner button away (nothing when it is already hidden or going).
    void hideCommonButton(KXBase* button, float delay, bool fade);
    // Unless the end-of-game photo was shown.
    void showNextButton();
    void hideNextButton();
    // The camera button one column inward (while the next button shows) or back out.
    void horizontalMoveCameraButton(bool inward, bool animated, float delay);
    // The photo's own home and next buttons.
    void createHomeAndNextButton();
    void showForParents();
    void refreshAdBanner(float duration);
    KXButton* getHomeButton() const { return m_homeButton; }
    KXButton* getCameraButton() const { return m_cameraButton; }
    KXButton* getNextButton() const { return m_nextButton; }
    KXButton* getPhotoHomeButton() const { return m_photoHomeButton; }
    KXButton* getPhotoNextButton() const { return m_photoNextButton; }
    KXButton* getCrownButton() const { return m_crownButton; }
    KXButton* getForParentsButton() const { return m_forParentsButton; }
    MVPopupMenu* getPopupMenu() const { return m_popupMenu; }
    engine::LayerColor* getAdBanner() const { return m_adBanner; }

    static constexpr const char* BUTTON_VISIBLE = "btn_visible";
    static constexpr const char* BUTTON_HIDE = "btn_hide";
    static constexpr float BUTTON_ENTRANCE_SECONDS = 0.5f;
    static constexpr float BUTTON_EXIT_SECONDS = 0.2f;
    static constexpr float CAMERA_SLIDE_SECONDS = 0.3f;
    static constexpr float CAMERA_BACK_DELAY = 0.2f;
    static constexpr float HOME_DELAY = 0.2f;
    static constexpr float BANNER_CHECK_SECONDS = 0.2f;
    static constexpr long BACK_KEY_INTERVAL_MS = 100;
    static constexpr const char* HINT_PARTICLE = "particles/hint.plist";
    // Tags of the pop-up menu's own buttons (the home, music and main buttons carry the toolbar's tags).
    static constexpr int MENU_TAG_CAMERA = 109;
    static constexpr int MENU_TAG_RATE = 111;
    static constexpr int MENU_TAG_MORE_GAMES = 125;

    // ---- photo, sharing, contest and info dialog (PBasePhoto, PBaseInfo)
    // The end-of-game photo of the node; keepHome shows the photo's home button where the home button stands.
    void showGamePhoto(engine::Node* node, bool keepHome);
    void showContestDialog();
    void showContest();
    void refreshSnapshotUI(bool show);
    MVSnapshotLayer* getSnapshotLayer() const { return m_snapshotLayer; }
    SnapshotLayerJsonEx* getPhotoDialog() const { return m_photoDialog; }
    bool isPhotoShowing() const { return m_photoShowing; }
    // The persisted key of a game's first-contest tip.
    static std::string contestTipKey(GameNumber number);

    // Tags of the snapshot viewer's buttons (its close button carries the toolbar's close tag).
    static constexpr int SNAPSHOT_TAG_EMAIL = 102;
    static constexpr int SNAPSHOT_TAG_SHARE = 104;
    static constexpr int SNAPSHOT_TAG_PHOTOS = 110;
    static constexpr int SNAPSHOT_TAG_CONTEST = 115;
    static constexpr long CAMERA_INTERVAL_MS = 2000;
    static constexpr long ALBUM_INTERVAL_MS = 2000;
    static constexpr const char* ALBUM_NAME = "DorraTovi";
    static constexpr const char* WATERMARK_FILE = "appIcon.png";
    static constexpr const char* PHOTO_LAYOUT = "game/json/takepic.json";
    static constexpr const char* CONTEST_TIP_LAYOUT = "game/json/showtips.json";
    static constexpr const char* INFO_LAYOUT = "game/json/infoDialog.json";
    // The photo's capture when the scene's layout has no "takepic" box, centred on the visible area.
    static constexpr float PHOTO_FALLBACK_WIDTH = 624.0f;
    static constexpr float PHOTO_FALLBACK_HEIGHT = 478.0f;

protected:
    PBase();

    // ---- corner buttons, pop-up menu, back key and banner
    KXButton* createButton(const char* file, bool left, int column);
    // The same, on the scene itself above everything.
    KXButton* createSpecialButton(const char* file, bool left, int column);
    void initCommonButtons();
    void initMainSceneTool();
    void onHomeButtonClick(engine::Node* node, KXTouchEvent* event);
    void onBackButtonClick();
    void onCrownButtonClick(engine::Node* node, KXTouchEvent* event);

    // ---- photo, sharing, contest and info dialog
    void initSnapshot();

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
    // The label of a price badge, read as the price; -1 when it is not a whole number of hearts.
    static int readPrice(engine::Node* badge);

private:
    // ---- corner buttons and photo
    KXButton* makeCornerButton(const char* file, bool left, int column, engine::Node* parent, int z);
    // The button takes no touch while a modal dialog it is not part of is open in its scene.
    static void keepUnderDialogs(KXBase* button);
    // The hint particle on a next button, kept after it ends and held in its user data.
    void addHintParticle(KXButton* button);
    // A corner button's place in the corner, in this layer's space.
    engine::Vec2 whereCornerButtonStands(KXButton* button) const;
    // The last screenshot as a JPEG for an attachment: its path when the file was written, else "" with
    // a log line naming the request.
    static std::string savedAttachment(const char* request);

    // The widgets of the frame; null until they exist.
    Heart* createHeartCounter();
    StarProgressBar* createStarProgressBar();
    // The two idle watcher layers, made on the first idle callback.
    void createIdleWatchers();
    // Unschedules the idle timer and, with a callback set, schedules it again from zero.
    void restartIdleTimer();
    // The end of a watched touch: the timer starts again when the touch was taken.
    void onWatchedTouchEnded();
};
