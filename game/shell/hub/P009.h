#pragma once

#include "game/shell/PBase.h"
#include "engine/base/RefPtr.h"
#include "game/shell/hub/GameSuggestionDeck.h"

#include <functional>
#include <string>
#include <vector>

class MVModalDialogEx;
class KXLayerJson;
class KXSkeletonAnimation;
class KXSprite;
class Model;
class TNMapLayer;

// The hub map: one large layout in the pan-and-zoom viewport, six areas that start the mini-games,
// the princess in the lower right corner with a thought bubble suggesting a game. The map and the
// areas stay inert until the entry sequence after the enter transition has ended.
class P009 : public PBase {
public:
    static constexpr const char* LAYOUT_FILE = "game/json/p009_main.json";
    static constexpr const char* AREA_NAME_FORMAT = "p%03d";
    static constexpr const char* ICON_FORMAT = "game/02_main/dorraicon/%03d.png";
    static constexpr int AREA_COUNT = 6;
    static constexpr float START_DELAY = 1.0f;
    static constexpr float PRINCESS_DELAY = 2.0f;
    static constexpr float FIRST_BUBBLE_DELAY = 2.0f;
    static constexpr float ICON_SECONDS = 5.0f;
    static constexpr float BUBBLE_PAUSE = 5.0f;
    static constexpr int BUBBLE_ACTION_TAG = 90091;
    static constexpr const char* GUITAR_LAYOUT_FILE = "game/json/getnew.json";
    static constexpr float GUITAR_WAIT = 3.0f;
    static constexpr float PRINCESS_FEET_ABOVE_BOTTOM = 8.0f;

    // The registered factory and preloader, and their registry entry.
    static engine::Node* createSceneNode(void* parameter);
    static void asyncLoadSceneResource();
    static bool registerScene();

    ~P009() override;

    GameNumber getGameNumber() override { return GameNumber_Hub; }
    void initSceneJson(const char* file) override;
    bool init() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;

    // Click handler of the six areas; the bubble icon calls it with a null event.
    void minigameLayerClicked(engine::Node* area, KXTouchEvent* event);
    // Scrolls the map so that the area of the game number lies inside the visible rect.
    void scrollGameIconToVisible(int gameNumber, float duration);
    // The start of the entry sequence.
    void custermEnterDidFinish();
    // Schedules the princess reaction, which makes the map usable and starts the bubble.
    void showDorra();
    // The newest guitar, once per guitar reward: shown in a dialog, then it flies into the music
    // stage's area after 3 s or at a tap. Always ends by running next exactly once.
    void showGetItemGuitar(std::function<void()> next);
    void guitarFlyToRoomlayer(std::function<void()> next);
    // The daily gift on a new day, then bonusClose; at once without a new day or without its dialog.
    void showDailyBonus();
    // The hearts of the last mini-game (already in the balance) shown arriving, then the princess.
    void bonusClose();
    // ---- the pet gift chooser
    static constexpr const char* GIFT_LAYOUT_FILE = "game/json/giftchoose.json";
    static constexpr int GIFT_BOX_COUNT = 3;
    static constexpr float GIFT_WAIT = 3.0f;
    // After a mini-game 1 to 5 with pets still to win: three boxes, one opened gives a pet that flies
    // into the music stage's area. Nothing when the layout or the pet cannot be built.
    void showGiftChoose();
    bool onGiftTouchBegin(engine::Node* box, KXTouchEvent* event);
    bool onGiftTouchMoving(engine::Node* box, KXTouchEvent* event);
    void onGiftTouchEnd(engine::Node* box, KXTouchEvent* event);
    // Closes the chooser and flies the reward into the music stage's area; once per chooser.
    void giftFlyToRoomlayer();
    MVModalDialogEx* getGiftDialog() const { return m_giftDialog; }
    const std::vector<KXSprite*>& getGiftBoxes() const { return m_giftBoxes; }
    KXSkeletonAnimation* getGiftPet() const { return m_giftPet; }
    engine::Node* getGiftRewardNode() const { return m_giftRewardNode; }
    KXLayer* getGiftTapCatcher() const { return m_giftTapCatcher; }
    bool isGiftChooserShown() const { return m_isGiftChooserShown; }
    bool isGiftChoosing() const { return m_isGiftChoosing; }

    // The key that records the first return from a mini-game without a pet chooser.
    static constexpr const char* SURVEY_KEY = "playerSurveyAge";
    static constexpr float NOTIFICATION_DELAY = 1.5f;

    // ---- the idea bubble
    void initIdeaAir();
    // One bubble cycle after the delay; each cycle starts the next.
    void loopShowIcon(float delay, bool unused = false);
    // The next suggested game from the deck.
    int getGameNo();
    void ideaIconClicked(engine::Node* icon, KXTouchEvent* event);

    // "bella" and "dorra" record a changed outfit; other names change nothing.
    static void setModelDressIsChanged(const std::string& name, bool changed);
    static bool isDorraDressChanged();
    static bool isBellaDressChanged();
    // A random mini-game 1 to 5 other than the last one the pet dialog chose.
    static int getRandomGameNo();
    // The candidates of getRandomGameNo for a last game, in order.
    static std::vector<int> randomGameCandidates(int last);
    // The clamp of the click-game number to an area, 1 … 6.
    static int clampAreaNumber(int gameNumber);
    // The deck shared by every hub of the run.
    static GameSuggestionDeck& suggestionDeck();

    TNMapLayer* getMapLayer() const { return m_mapLayer; }
    Model* getPrincess() const { return m_princess; }
    KXSkeletonAnimation* getIdeaBubble() const { return m_ideaBubble; }
    KXSprite* getIdeaIcon() const { return m_ideaIcon; }
    bool areAreasEnabled() const { return m_areasEnabled; }
    // The entry steps begun so far, in order: "guitar", "guitarflight", "gift", "hearts", "pet",
    // "princess" (the princess is on her way), "ready" (the map is usable).
    const std::vector<std::string>& getEntrySteps() const { return m_entrySteps; }
    MVModalDialogEx* getGuitarDialog() const { return m_guitarDialog; }
    KXSprite* getGuitarSprite() const { return m_guitarSprite; }
    KXLayer* getGuitarTapCatcher() const { return m_guitarTapCatcher; }
    int getLastSuggestedGame() const { return m_lastSuggestedGame; }
    // The area layer of a game number, or null.
    KXLayer* getArea(int gameNumber) const;

protected:
    P009();

private:
    // A reward's flight into the area: under it, the map scrolled to it, a spin and shrink to its
    // centre, the area's sparkle, sound and bounce, a fade; `done` after `pause` more seconds.
    void flyRewardIntoArea(engine::Node* reward, KXLayer* area, GameNumber number, float pause, std::function<void()> done);
    void initMainMap();
    void initRole();
    void dorraReaction();
    // After a mini-game without a pet chooser: the notification request the first time, the rating
    // prompt afterwards.
    void askRatingOrNotification();
    void bubbleStartStep();
    void bubbleIconStep();
    void bubbleEndStep();

    TNMapLayer* m_mapLayer = nullptr;
    bool m_areasEnabled = false;
    Model* m_princess = nullptr;
    KXSkeletonAnimation* m_ideaBubble = nullptr;
    KXSprite* m_ideaIcon = nullptr;
    int m_bubbleCount = 0;
    int m_lastSuggestedGame = -1;
    MVModalDialogEx* m_guitarDialog = nullptr;
    KXSprite* m_guitarSprite = nullptr;
    KXLayer* m_guitarTapCatcher = nullptr;
    bool m_isGuitarFlying = false;
    std::vector<std::string> m_entrySteps;
    void giftBoxStep();
    void giftRewardToCentre();

    // Held so that the pointers stay good after the dialog has removed itself.
    engine::RefPtr<KXLayerJson> m_giftLayout;
    engine::RefPtr<MVModalDialogEx> m_giftDialog;
    std::vector<KXSprite*> m_giftBoxes;
    KXLayer* m_giftReward = nullptr;
    engine::RefPtr<KXSkeletonAnimation> m_giftPet;
    engine::RefPtr<engine::Node> m_giftRewardNode;
    KXLayer* m_giftTapCatcher = nullptr;
    bool m_isGiftChoosing = false;
    bool m_isGiftChooserShown = false;
    bool m_isGiftFlying = false;
    void* m_sceneParameter = nullptr;
};
