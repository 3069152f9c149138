#pragma once

#include "game/shell/PBase.h"

#include "engine/base/Rect.h"
#include "engine/base/RefPtr.h"
#include "engine/base/RefVector.h"
#include "engine/base/Vec2.h"

#include <array>
#include <string>

namespace engine {
class RenderTexture;
class Sprite;
} // namespace engine

class DecorSprite;
class KXCanvas;
class KXLayer;
class KXSkeletonAnimation;
class KXSprite;
class NoviceFinger;
class ScrollDoubleLayer;
class ScrollLayer;

// The make-up, game 3: the princess's face in three steps. The freckles are wiped off with a sponge;
// eyebrows, eyeshadow, cheeks and lips are painted with tools from the picker; then, on the frame layout,
// she pulls funny faces and gets a picture frame. A photo and one to three stars end the game.
class P003 : public PBase {
public:
    static constexpr const char* MAKEUP_LAYOUT = "game/json/p003_makeup.json";
    static constexpr const char* FRAME_LAYOUT = "game/json/p003_frame.json";
    static constexpr const char* NODE_NAME = "P003";
    static constexpr const char* FACE_NODE = "MVSpine_big";
    static constexpr const char* FRECKLE_FILE = "game/03_minigame/p003/queban.png";
    static constexpr const char* WIPE_PEN = "pen/wipe_brush.png";
    static constexpr int IDLE_ACTION_TAG = 100;
    static constexpr float IDLE_SECONDS = 15.0f;
    static constexpr float HINT_FIRST = 4.0f;
    static constexpr float HINT_AGAIN = 7.0f;
    static constexpr float CLEAR_SHARE = 0.9f;
    static constexpr int PART_COUNT = 5;
    static constexpr int ERASER_TAG = 1106;
    static constexpr int ERASER_NODE_TAG = 100;
    static constexpr int AREA_COUNT = 4;
    static constexpr int MAX_PASTERS = 100;
    static constexpr int WOBBLE_TAG = 1104;
    static constexpr int RANDOM_PLACE_TRIES = 200;
    static constexpr const char* PASTER_PICTURE = "game/03_minigame/p003/paster/%03d.png";

    // Modes: the step and, in step 2, the tool kind (category index + 2).
    enum Mode_e { MODE_WIPED = 0, MODE_WIPE = 1, MODE_EYEBROW = 2, MODE_EYESHADOW = 3, MODE_CHEEK = 4,
                  MODE_LIPSTICK = 5, MODE_STICKER = 6, MODE_FRAMES = 8 };

    // What a Next press does.
    enum NextAction_e { NEXT_STARS, NEXT_FRAMES, NEXT_PHOTO, NEXT_END_STEP2, NEXT_NOTHING };
    static NextAction_e nextAction(int mode, bool photoTaken, int step3NextCount, bool framesShown);
    // The stars handed to the reward at the photo (0 lets the reward give 1).
    static int finalStarsFor(int step3Picks, int litStars);
    // The share of the freckles wiped off, from the blank share now and at the start; 1 when the start
    // picture had no freckles to wipe.
    static float clearedShare(float blank, float startBlank);
    // The part flag of a mode; -1 outside the make-up modes.
    static int partIndexOfMode(int mode);
    // The category index of a picker key; -1 for any other key.
    static int StringName(const std::string& key);

    static engine::Node* createSceneNode(void* param);
    static void asyncLoadSceneResource();

    ~P003() override;
    bool init() override;
    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;
    std::string scriptValue(const std::string& key) const override;
    GameNumber getGameNumber() override { return GameNumber_Makeup; }
    void initSceneJson(const char* file) override;
    void startGame() override;
    void onSnapshotBefore() override;
    void onSnapshotAfter() override;
    void onSnapshotClosed() override;
    void onVNextButtonClick() override;
    virtual void initPlayNpcAni() {}
    virtual void initFingerLayer();

    // ---- used across the steps
    void refreshStar(int kind);
    void StandbySound();
    void stopStandbySound();
    void playAnimation(int kind);
    float playAnimation(const char* name);
    void stopMoveFingerTips();
    void startMoveFingerTips(const engine::Vec2& from, const engine::Vec2& to, int times, float pause);
    void hideCurTool();
    // Whether a point in the face's node space is inside its bounding polygon.
    bool isInFaceBox(const engine::Vec2& nodePoint) const;
    bool isWorldPointOnFace(const engine::Vec2& worldPoint) const;
    void scheduleHint(int which);
    void unscheduleHint(int which);

    // ---- state (read by tests and the script values)
    int getMode() const { return m_mode; }
    int getLitStars() const { return m_litStars; }
    int getFinalStars() const { return m_finalStars; }
    int getStep3Picks() const { return m_step3Picks; }
    bool isPartUsed(int index) const { return index >= 0 && index < PART_COUNT && m_partUsed[index]; }
    bool areFrecklesCleared() const { return m_frecklesCleared; }
    KXSkeletonAnimation* getFace() const { return m_face.get(); }
    KXSprite* getSponge() const { return m_sponge; }
    KXSprite* getEraser() const { return m_eraser; }
    KXSprite* getCurTool() const { return m_curTool; }
    KXCanvas* getWipeCanvas() const { return m_wipeCanvas; }
    KXCanvas* getMakeupCanvas() const { return m_makeupCanvas; }
    engine::RenderTexture* getWipeRender() const { return m_wipeRender.get(); }
    engine::RenderTexture* getAreaRender(int i) const { return i >= 0 && i < AREA_COUNT ? m_areaRenders[i] : nullptr; }
    const engine::Rect& getAreaRect(int i) const { return m_areaRects[static_cast<std::size_t>(i)]; }
    ScrollDoubleLayer* getMakeupPicker() const { return m_makeupPicker; }
    ScrollLayer* getDecoPicker() const { return m_decoPicker; }
    ScrollLayer* getFramePicker() const { return m_framePicker; }
    NoviceFinger* getFinger() const { return m_finger; }
    // The freckles' cleared share now (reads the wipe render back); 0 before step 1.
    float currentClearedShare();

    // ---- step 1 (P003Wipe.cpp)
    void initStep1();
    void update_freckle(float dt);
    bool isFreckleClear();
    void endStep1();
    bool onSpongeTouchAble(engine::Node* node, KXTouchEvent* event);
    bool onSpongeTouchMove(engine::Node* node, KXTouchEvent* event);
    void onSpongeTouchEnd(engine::Node* node, KXTouchEvent* event);

    // ---- step 2 painting (P003Paint.cpp)
    void initOff();
    void initCanvas();
    void initMakeUpRenderTexture();
    void changePen(KXSprite* tool, bool dragVariant = false);
    bool onCurToolTouchAble(engine::Node* node, KXTouchEvent* event);
    bool onCurToolTouchMove(engine::Node* node, KXTouchEvent* event);
    void onCurToolTouchEnd(engine::Node* node, KXTouchEvent* event);
    void updateSlotTexetureFromRender(float dt);
    void drawAndUpdateSlotTexture(int area, const std::string& picture);
    void redrawAreaFromBase(int area);
    void scheduleAreaRefresh();
    void unscheduleAreaRefresh();
    void moveInItem(engine::Node* node, const engine::Vec2& from, const engine::Vec2& to, float delay, float duration);

    // ---- step 2 picker and tool in hand (P003Picker.cpp)
    void initStep2();
    void initScrollLayer();
    void onScrollTouchCallbackEvent(engine::Node* icon, KXTouchEvent* event);
    void onItemDragEnd(engine::Node* item, KXTouchEvent* event);
    void ChangeFunction(KXSprite* item, KXTouchEvent* event);
    void ChangeWritten(KXSprite* item);
    std::string Change(KXSprite* item);
    void showCurTool(KXSprite* item);
    void onClickCancelItem(KXSprite* item);
    void onScrollItemTouchMove(engine::Node* item, KXTouchEvent* event);
    void onScrollItemTouchMoveTo(engine::Node* item, KXTouchEvent* event);
    void onScrollItemTouchEnd(engine::Node* item, KXTouchEvent* event);
    void chooseCategory(const std::string& key);
    const engine::Vec2& getToolHome() const { return m_toolHome; }
    bool hasToolHome() const { return m_toolHomeSet; }

    // ---- step 2 stickers (P003Paster.cpp)
    void initPasterLayer();
    // The sticker of a picker item, at a random place on the face or at the point (sticker layer space).
    DecorSprite* addPaster(KXSprite* item, bool atRandom, const engine::Vec2& point);
    // A random point of the sticker layer on the face; the face bone when none is found.
    engine::Vec2 getRandomPostion();
    bool onPasterTouchAble(engine::Node* node, KXTouchEvent* event);
    bool onPasterTouchMove(engine::Node* node, KXTouchEvent* event);
    void onPasterTouchEnd(engine::Node* node, KXTouchEvent* event);
    void runLittleDecoAction(DecorSprite* sticker);
    void ereaseDecoFromVector(DecorSprite* sticker);
    // Throws the newest sticker away; the given one also leaves the wobble queue.
    void ereasePaster(DecorSprite* sticker, bool flag);
    KXLayer* getPasterLayer() const { return m_pasterLayer; }
    const engine::RefVector<DecorSprite*>& getPasters() const { return m_pasters; }
    const engine::RefVector<DecorSprite*>& getWobbleQueue() const { return m_wobbleQueue; }
    int getPasterCount() const { return m_pasterCount; }
    // Whether a drop at the world point lands on the face: the same test as for a sticker let go there.
    bool isDropOnFace(const engine::Vec2& worldPoint) const;

    // ---- step 3 (P003Frames.cpp)
    void initStep3();
    // The funny-face picker's drag hint: from the picker to the frame, 6 s after it comes in.
    void fingerTip();
    void stopFingerTip();
    void initStep3Tow();
    void onItemDragTo(engine::Node* item, KXTouchEvent* event);
    void onItemDragBG(engine::Node* item, KXTouchEvent* event);
    void FrameChangeSprite(int n);

protected:
    P003() = default;
    void onNpcTalkEnd();
    void endStep2();
    void runEndOfStep2();
    void takeStep3Photo();
    void hideWidgetsForPhoto();
    void showWidgetsAfterPhoto();
    void updateTips(int which);
    bool hintSource(int which, engine::Vec2& from, engine::Vec2& to) const;
    void markPart(int mode);
    void throwPaster(DecorSprite* sticker);
    // A sticker item let go of the picker (not a tool in hand).
    void dropPasterItem(KXSprite* item, KXTouchEvent* event);
    engine::Vec2 boneWorld(const char* bone) const;
    // The lipstick skin at the pen point (world); true when the face changed.
    bool tryLipSkin(const engine::Vec2& penWorld, const engine::Rect& lipRect);

    int m_mode = MODE_WIPE;
    engine::RefPtr<KXSkeletonAnimation> m_face;
    KXSprite* m_sponge = nullptr;
    KXSprite* m_foundation = nullptr;
    KXSprite* m_eraser = nullptr;
    KXSprite* m_eraserHolder = nullptr;
    KXSprite* m_curTool = nullptr;
    KXCanvas* m_makeupCanvas = nullptr;
    std::array<engine::RenderTexture*, AREA_COUNT> m_areaRenders{};
    std::array<engine::Rect, AREA_COUNT> m_areaRects{};
    ScrollDoubleLayer* m_makeupPicker = nullptr;
    ScrollLayer* m_decoPicker = nullptr;
    ScrollLayer* m_framePicker = nullptr;
    engine::RefPtr<engine::Sprite> m_freckleSprite;
    float m_freckleStartBlank = 0;
    KXCanvas* m_wipeCanvas = nullptr;
    engine::RefPtr<engine::RenderTexture> m_wipeRender;
    NoviceFinger* m_finger = nullptr;
    std::array<bool, PART_COUNT> m_partUsed{};
    int m_litStars = 0;
    bool m_star2Lit = false;
    int m_step3Picks = 0;
    int m_finalStars = 0;
    bool m_frecklesCleared = false;
    bool m_toolsLocked = false;
    bool m_framesShown = false;
    int m_step3NextCount = 0;
    bool m_photoTaken = false;
    bool m_inStep3 = false;
    bool m_busy = false;
    bool m_faceDecoLock = false;
    bool m_curToolWasShown = false;
    bool m_nextShownForFaces = false;
    bool m_nextShownForFrames = false;
    // Painting
    int m_colourIndex = -1;
    bool m_eraserActive = false;
    bool m_lastToolWasEraser = false;
    int m_eraserSuspendDelay = 0;
    std::string m_category;
    int m_curCategoryIndex = -1;
    engine::Vec2 m_toolHome;
    bool m_toolHomeSet = false;
    engine::Node* m_dragNode = nullptr;
    KXSprite* m_dragItem = nullptr;
    bool m_dragging = false;
    bool m_dragStarted = false;
    bool m_hintScheduled[3] = {false, false, false};
    // Stickers
    KXLayer* m_pasterLayer = nullptr;
    engine::RefVector<DecorSprite*> m_pasters;
    engine::RefVector<DecorSprite*> m_wobbleQueue;
    int m_pasterCount = 0;
    int m_pasterTopZ = 0;
    int m_pasterTagCounter = 0;
    engine::RefPtr<engine::Node> m_pinchTip;
    bool m_fingerWasShown = false;
    bool m_pinchTipWasShown = false;
    // Which of the two sticker particles comes next is kept in SceneState (SceneState.h).
};
