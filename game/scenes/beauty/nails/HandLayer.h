#pragma once

#include "game/scenes/beauty/nails/HandLayerState.h"

#include "MVFramework/layer/KXLayer.h"
#include "engine/base/RefPtr.h"
#include "engine/base/RefVector.h"
#include "engine/base/Rect.h"
#include "engine/base/Vec2.h"

#include <functional>
#include <string>

namespace engine {
class ParticleSystemQuad;
} // namespace engine

class HandHost;
class KXButton;
class KXCanvas;
class KXSprite;
class KXTouchEvent;
class NailLayer;
class ScrollDoubleLayer;
class TipDialog;

// The nail salon's work area: a clone of the authored hand with its five paintable nails, the zoom on one
// nail and back, the colour brush, the eraser and the reset button, and the star count. The scene that
// holds it (two levels up) hears of stars and idle-voice changes through HandHost. Render thread only.
class HandLayer : public KXLayer {
public:
    using NodeCallback = std::function<void(engine::Node*, KXTouchEvent*)>;

    static constexpr const char* BACK_FILE = "button/hand.png";
    static constexpr const char* WHOLE_FILE = "button/hand_s.png";
    static constexpr const char* RESET_FILE = "button/reset.png";
    static constexpr const char* ERASER_FILE = "game/03_minigame/p004/eraser.png";
    static constexpr const char* BRACELET_FILE = "game/03_minigame/p004/bracelet/001.png";
    static constexpr const char* NORMAL_COLOR = "p004_normalcolor";
    static constexpr const char* BLING_COLOR = "p004_blinglcolor";
    static constexpr const char* PATTERN = "p004_pattern";
    static constexpr const char* DECO = "p004_deco";
    static constexpr const char* BRACELET = "p004_bracelet";
    static constexpr const char* DESIGN = "p004_design";
    static constexpr const char* NONE_FILE = "base/none.png";
    static constexpr const char* APPLY_TIP_FILE = "game/json/p004_nail_applytoall.json";
    static constexpr const char* DESIGN_TIP_FILE = "game/json/p004_nail_reset.json";
    static constexpr const char* SCROLL_DEMO_KEY = "P004_nail_scorll";
    // A wrist dragged this close to the bin throws its bracelets in.
    static constexpr float BIN_REACH = 150.0f;
    // Where the wrist takes a drag, in its own space, before the band joins it.
    static constexpr engine::Rect PALM_TOUCH_RECT{320, 200, 500, 480};
    static constexpr float DESIGN_TIP_SECONDS = 5.0f;
    static constexpr int RESET_TAG = 900;
    static constexpr int BRACELET_TAG = 8669;
    static constexpr int BRUSH_EFFECT_TAG = 5777;
    static constexpr int WAND_TAG = 3667;
    static constexpr int ERASER_HINT_TAG = 3666;
    static constexpr float ZOOM_TIME = 0.5f;
    static constexpr float ZOOM_SCALE = 3.0f;
    // A canvas at or below this blank share counts as painted.
    static constexpr float DONE_BLANK_SHARE = 0.98f;

    static HandLayer* create(KXLayer* authoredHand);
    virtual HandLayerState getHandstate() const { return m_state; }
    virtual void setHandstate(HandLayerState state) { m_state = state; }
    virtual bool init(KXLayer* authoredHand);
    using KXLayer::init;
    ~HandLayer() override;

    void onEnterTransitionDidFinish() override;
    void update(float dt) override;

    void setClickNormalNailCallBack(NodeCallback callback) { m_clickNailCallBack = std::move(callback); }
    void setChooseWristCallBack(NodeCallback callback) { m_chooseWristCallBack = std::move(callback); }
    void doEventClickNormalNailCallBack(engine::Node* node, KXTouchEvent* event);

    KXLayer* getHandClone() const { return m_handClone; }
    KXLayer* getWristLayer() const { return m_wristLayer; }
    ScrollDoubleLayer* getWristScrollLayer() const { return m_wristScroll.get(); }
    ScrollDoubleLayer* getMainScrollLayer() const { return m_mainScroll.get(); }
    // The first nail, 1 to 5, in state 1, 2 or 3; null when none is.
    NailLayer* getSelectNailLayer() const;
    NailLayer* getNail(int number) const;
    KXButton* getBackButton() const { return m_backButton.get(); }
    KXButton* getWholeButton() const { return m_wholeButton.get(); }
    KXButton* getResetButton() const { return m_resetButton.get(); }
    KXSprite* getColorBrush() const { return m_colorBrush.get(); }
    KXSprite* getEraser() const { return m_eraser.get(); }
    KXSprite* getDragProbe() const { return m_dragProbe.get(); }
    const std::string& getCurrentCategory() const { return m_currentCategory; }
    int getTouchedCategoryIndex() const { return m_touchedCategoryIndex; }
    void setTouchedCategoryIndex(int index) { m_touchedCategoryIndex = index; }
    int getBraceletsPutOn() const { return m_braceletsPutOn; }
    void setBraceletsPutOn(int count) { m_braceletsPutOn = count; }
    // Where the selected nail's centre lands after the zoom, in world space.
    engine::Vec2 zoomTargetInWorld() const;

    void SoundFor();
    void StopSound();

    // ---- tools
    static int NameIndex(const std::string& category);
    void SwitchHandLayerState(engine::Node* node, KXTouchEvent* event, const std::string& category);
    void onClickMenuScrollItemCallBack(engine::Node* node, KXTouchEvent* event, const std::string& category);
    void changeNailStateAndToolVisible(engine::Node* node, KXTouchEvent* event);

    // ---- zoom
    void onClickNormalNail(engine::Node* nail, KXTouchEvent* event);
    void ClickNormalNailEnded(NailLayer* nail);
    void onClickBackButton(engine::Node* node, KXTouchEvent* event);
    void gotoWristBandMode() { onClickBackButton(nullptr, nullptr); }
    void restoreSavedPositionAndScale();
    void onRestoreSavedPosEnd();
    void setNailAndFingerVisibleExceptDrawingNail(NailLayer* nail, bool visible);
    void setHandWholeVisible(bool visible);
    void playParticelWhenDrawNailAfter(NailLayer* nail, bool flag);
    void controlHandWristVisible(bool visible);

    // ---- stars and photo
    void setGameStarNum();
    void onSnapshotBefore();
    void onSnapshotClosed();

    // ---- colour brush, eraser, clear
    void onClickScrollColorItem(engine::Node* item, KXTouchEvent* event, bool bounce);
    void onScrollColorDragOutCallBack(engine::Node* node, KXTouchEvent* event);
    bool onColorToolTouchAble(engine::Node* brush, KXTouchEvent* event);
    bool onColorToolWillMoveTo(engine::Node* brush, KXTouchEvent* event);
    void onColorToolTouchEnded(engine::Node* brush, KXTouchEvent* event);
    // A stroke of colour k from the node (the brush, or a picker item and its drag copy), painted at the
    // bottle's tip on screen.
    void onNailCanvasTouchBegan(engine::Node* node, KXTouchEvent* event, int k);
    void onNailCanvasTouchMoved(int index, KXTouchEvent* event, engine::Node* node);
    void onNailCanvasTouchEnded(int index, KXTouchEvent* event);
    bool onScrollColorTouchAble(engine::Node* item, KXTouchEvent* event);
    void checkNailLayerColor();
    // Whether canvases with these blank shares make a finished nail.
    static bool isPaintedEnough(float nailBlank, float starBlank);
    void setColorToolParticelVisible(bool visible);
    bool onEarseTouchAble(engine::Node* node, KXTouchEvent* event);
    bool onEarseWillMoveTo(engine::Node* node, KXTouchEvent* event);
    void onEarseTouchEnded(engine::Node* node, KXTouchEvent* event);
    void onEarseCanvasTouchAble(KXCanvas* canvas, const engine::Vec2& nodePoint, const engine::Vec2& touchPoint,
                                KXTouchEvent* event);
    void setEarseSpriteHide();
    void onClickUsedNailsButton(engine::Node* button, KXTouchEvent* event);

    // ---- main picker: colours, patterns, decorations, styles, apply-to-all
    void onScrollTouchCallbackEvent(engine::Node* icon, KXTouchEvent* event);
    void onScrollItemTouchAble(engine::Node* item, KXTouchEvent* event);
    void onScrollItemLTouchAble(engine::Node* item, KXTouchEvent* event);
    bool onScrollItemLTouchMoveTo(engine::Node* item, KXTouchEvent* event);
    void onScrollItemLTouchEnd(engine::Node* item, KXTouchEvent* event);
    void onClickScrollItemCallBack(engine::Node* item, KXTouchEvent* event);
    void onClickScrollPatternItem(engine::Node* item);
    bool onScrollItemMovingCollision(engine::Node* item, KXTouchEvent* event, ScrollDoubleLayer* list);
    bool onScrollPatternMovingCollision(engine::Node*, KXTouchEvent*, ScrollDoubleLayer*) { return false; }
    bool onScrollDecorMovingCollision(engine::Node* item, KXTouchEvent* event, ScrollDoubleLayer* list);
    bool onScrollColorMovingCollision(engine::Node* item, KXTouchEvent* event, ScrollDoubleLayer* list);
    void onScrollItemCollisonEnded(engine::Node* item, KXTouchEvent* event, ScrollDoubleLayer* list);
    void onScrollPatternCollisonEndedEvent(engine::Node* item, KXTouchEvent* event);
    void onScrollDecorCollisonEndedEvent(engine::Node* item, KXTouchEvent* event, ScrollDoubleLayer* list);
    void onScrollItemTouchEnded(engine::Node* item, KXTouchEvent* event, ScrollDoubleLayer* list);
    void setScrollColorTouchEnded(engine::Node* item, KXTouchEvent* event);
    void onFailedSelectItemCallBack(engine::Node* item, KXTouchEvent* event, ScrollDoubleLayer* list);
    void onScrollItemDragOutCallBack(engine::Node* item, KXTouchEvent* event);
    void onClickCancelItemCallBack(engine::Node* item, KXTouchEvent* event);
    // The "none" pattern item takes the selected nail's pattern off; true when it was that item.
    bool UndoEnd(engine::Node* item);
    void playFirstDecorSpriteSound();
    // Every nail (-1) or the nail with that number takes the style.
    void changeNewStyleNail(int style, int nailNo);
    void onClickUsedWholeButton(engine::Node* button, KXTouchEvent* event);
    void onClickApplyToAll(TipDialog* dialog);
    static std::string patternFile(int tag);

    // ---- wrist, bracelets, designs
    void onClickWristStyleScrollItem(engine::Node* item, KXTouchEvent* event);
    void onScrollWristCollisonEndedEvent(engine::Node* item, KXTouchEvent* event);
    void putWristIntoHand(engine::Node* item, int mode);
    void resetBandSpritePosition();
    bool onWristLayerTouchAble(engine::Node* wrist, KXTouchEvent* event);
    bool onWristLayerWillMoveTo(engine::Node* wrist, KXTouchEvent* event);
    void onWristLayerTouchEnded(engine::Node* wrist, KXTouchEvent* event);
    // Takes every bracelet off the list and deselects its item (the bin has them now).
    void forgetBracelets();
    // The bin's side of emptying the wrist: every item deselected, the list emptied, and in the overview
    // every wrist child flies into the bin one after another, the controls coming back with the last.
    void throwBraceletsInto(engine::Node* bin);
    void PopWindowsButton();
    void OnCloseCallBack(TipDialog* dialog);
    static std::string designFile(int design, int part);
    const engine::RefVector<KXSprite*>& getBracelets() const { return m_bracelets; }
    int getDesignTipState() const { return m_designTipState; }
    bool isDesignTipClosed() const { return m_designTipClosed; }
    TipDialog* getDesignTip() const { return m_designTip.get(); }
    engine::Node* getSceneBin() const { return m_sceneBin.get(); }
    // The brush and fill pictures of colour k in the current category.
    std::string brushFile(int k) const;
    std::string fillFile(int k) const;

protected:
    HandLayer();
    void initNailLayer(KXLayer* authoredHand);
    KXButton* makeTopButton(engine::Node* parent, const char* file, const engine::Vec2& world, NodeCallback click);
    HandHost* host() const;
    // The bottle that paints for the node: a picker item's drag copy, or the node itself.
    engine::Node* paintingBottle(engine::Node* node) const;
    // A fresh probe on the holder; the last one leaves its holder.
    void moveDragProbeTo(engine::Node* holder);
    bool isColorCategory() const;

    HandLayerState m_state = HandLayerState_Overview;
    NodeCallback m_clickNailCallBack;
    NodeCallback m_chooseWristCallBack;
    KXLayer* m_handClone = nullptr;
    KXLayer* m_wristLayer = nullptr;
    engine::RefPtr<KXButton> m_backButton;
    engine::RefPtr<KXButton> m_wholeButton;
    engine::RefPtr<KXButton> m_resetButton;
    engine::RefPtr<KXSprite> m_colorBrush;
    engine::RefPtr<KXSprite> m_eraser;
    KXSprite* m_braceletTemplate = nullptr;
    int m_nextBraceletZ = 100;
    int m_braceletsPutOn = 0;
    engine::RefVector<KXSprite*> m_bracelets;
    int m_currentCategoryIndex = -1;
    std::string m_currentCategory;
    engine::RefVector<KXSprite*> m_authoredNailSprites;
    engine::RefVector<NailLayer*> m_nails;
    int m_touchedCategoryIndex = -1;
    engine::RefVector<engine::ParticleSystemQuad*> m_doneEffects;
    bool m_threeStarsGiven = false;
    // On the drag copy while an item is dragged out, on the brush while it paints; held, as a copy goes
    // with its drag.
    engine::RefPtr<KXSprite> m_dragProbe;
    engine::ParticleSystemQuad* m_eraserHint = nullptr;
    engine::RefPtr<engine::Node> m_sceneBin;
    bool m_photoBinVisible = false;
    bool m_photoBrushVisible = false;
    bool m_photoEraserVisible = false;
    bool m_backVoiceSaid = false;
    bool m_firstPatternVoice = false;
    bool m_firstBraceletVoice = false;
    bool m_decorVoiceSaid = false;
    int m_designTipState = 0;
    bool m_designTipClosed = false;
    bool m_nextButtonShown = false;
    engine::RefPtr<TipDialog> m_designTip;
    engine::RefPtr<ScrollDoubleLayer> m_mainScroll;
    engine::RefPtr<ScrollDoubleLayer> m_wristScroll;
};
