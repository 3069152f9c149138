#pragma once

#include "game/scenes/beauty/nails/HandHost.h"
#include "game/shell/PBase.h"
#include "game/widgets/ScrollLayer.h"

#include "engine/base/RefPtr.h"

#include <array>

class HandLayer;
class KXSprite;
class KXTouchEvent;

// The nail salon, game 4: after the talk the player styles the hand's five nails, paints them one by one
// up close (colours, patterns, stickers), puts bracelets and whole-hand designs on the wrist, then takes
// a photo and gets one to three stars. The work lives in the hand; the scene holds the style list, the
// bracelet bin, the idle voice and the way out.
class P004 : public PBase, public HandHost {
public:
    static constexpr const char* LAYOUT_FILE = "game/json/p004_nail.json";
    static constexpr const char* NODE_NAME = "P004";
    static constexpr const char* STYLE_CATEGORY = "p004_style";
    static constexpr int IDLE_ACTION_TAG = 10;
    static constexpr float IDLE_SECONDS = 20.0f;
    static constexpr int HAND_Z = 500;

    static engine::Node* createSceneNode(void* param);
    static void asyncLoadSceneResource();

    ~P004() override;
    bool init() override;
    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;
    GameNumber getGameNumber() override { return GameNumber_Nail; }
    void initSceneJson(const char* file) override;
    void onNextButtonClick(engine::Node* node, KXTouchEvent* event) override;
    void onSnapshotBefore() override;
    void onSnapshotAfter() override;
    void onSnapshotClosed() override;

    // ---- what the hand asks
    void showButtonNext() override;
    void setStarNumWhenMakeNail(int stars) override;
    void SoundFor() override;
    void SoundStop() override;
    void onClickBandrecycle(engine::Node* bin) override;

    void onClickHandNail(engine::Node* node, KXTouchEvent* event);
    void onChooseWristCallBack(engine::Node* node, KXTouchEvent* event);
    void onClickNailStyleScrollItem(engine::Node* item, KXTouchEvent* event);
    void onClickNailStyleScrollItemMoveEnd(engine::Node* item, KXTouchEvent* event);
    void fingerTip();
    void stopFingerTip();
    const engine::Rect& GetMvisibleRect() const { return m_visibleRect; }

    HandLayer* getHand() const { return m_hand; }
    ScrollLayer* getStyleList() const { return m_styleList.get(); }
    int getStarCount() const { return m_starCount; }
    bool isNextPressedOnce() const { return m_nextPressedOnce; }
    engine::Node* getBin() const;

protected:
    P004() = default;
    void onNpcTalkEnd();
    void initHand();
    void initNailStyle();

    HandLayer* m_hand = nullptr;
    engine::RefPtr<ScrollLayer> m_styleList;
    int m_starCount = 0;
    std::array<KXSprite*, 5> m_nailSprites{};
    bool m_nextPressedOnce = false;
    bool m_handNailClicked = false;
    bool m_firstNailVoiceDone = false;
};
