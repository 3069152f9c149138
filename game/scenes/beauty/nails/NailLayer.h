#pragma once

#include "game/scenes/beauty/nails/NailState.h"

#include "MVFramework/layer/KXLayer.h"
#include "engine/base/RefPtr.h"
#include "engine/base/RefVector.h"
#include "engine/base/Vec2.h"

#include <functional>
#include <string>

namespace engine {
class Image;
class ParticleSystemQuad;
class Ref;
class RenderTexture;
class Touch;
} // namespace engine

class DecorSprite;
class KXCanvas;
class KXSprite;
class KXTouchEvent;
class ScrollDoubleLayer;

// One paintable nail of the salon's hand, laid exactly over the authored nail sprite. It keeps a copy of
// the nail picture, a hidden mask of it, two canvases with hue pens, the render textures that compose
// the colour, textured colour, pattern, design and gloss (each confined to the nail's opaque pixels by
// drawing the mask first), the stickers, and two rings that invite a tap. Every render-texture update
// is drawn at once, so a caller can read it back straight after the call. Render thread only.
class NailLayer : public KXLayer {
public:
    using ClickCallback = std::function<void(engine::Node*, KXTouchEvent*)>;

    static constexpr const char* SHOW_SINGLE_NAIL = "showSingleNail";
    static constexpr const char* NONE_FILE = "base/none.png";
    static constexpr const char* RING_FILE = "game/03_minigame/p004/cicle001.png";
    static constexpr const char* GLOSS_FILE = "game/03_minigame/p004/hand/hand_gao.png";
    static constexpr const char* PEN_FILE = "pen/solid_32.png";
    static constexpr const char* FIRST_PATTERN_FILE = "game/03_minigame/p004/pattern/001.png";
    static constexpr const char* FIRST_STAR_FILE = "game/03_minigame/p004/nailcolor/005.png";
    static constexpr const char* DECO_FOLDER = "game/03_minigame/p004/deco/";
    static constexpr int RING_TAG = 6655;
    static constexpr int STROKE_RENDER_TAG = 110;
    static constexpr int MAX_DECORATIONS = 101;
    static constexpr float THROW_TIME = 1.2f;
    // The random sticker spot keeps this far inside the nail picture's box.
    static constexpr float DECOR_MARGIN = 35.0f;
    static constexpr int DECOR_SPOT_TRIES = 64;

    static NailLayer* create(KXSprite* nailSprite);
    virtual bool init(KXSprite* nailSprite);
    using KXLayer::init;
    ~NailLayer() override;

    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;
    void update(float dt) override;

    // ---- properties
    virtual KXLayer* getDecorLayer() const { return m_decorLayer; }
    virtual void setDecorLayer(KXLayer* layer) { m_decorLayer = layer; }
    virtual KXLayer* getDecorLayerHand() const { return m_decorLayerHand; }
    virtual void setDecorLayerHand(KXLayer* layer) { m_decorLayerHand = layer; }
    virtual int getMaxdecorZorder() const { return m_maxdecorZorder; }
    virtual void setMaxdecorZorder(int z) { m_maxdecorZorder = z; }
    virtual engine::Image* getNailImage() const { return m_nailImage; }
    virtual void setNailImage(engine::Image* image) { m_nailImage = image; }
    virtual int getNailNo() const { return m_nailNo; }
    virtual void setNailNo(int number) { m_nailNo = number; }
    virtual int getNailStyleNo() const { return m_nailStyleNo; }
    virtual void setNailStyleNo(int number) { m_nailStyleNo = number; }
    virtual float getPenSize() const { return m_penSize; }
    virtual void setPenSize(float size) { m_penSize = size; }
    virtual bool getIsDrawed() const { return m_isDrawed; }
    virtual void setIsDrawed(bool on) { m_isDrawed = on; }
    virtual bool getIsDrawingEach() const { return m_isDrawingEach; }
    virtual void setIsDrawingEach(bool on) { m_isDrawingEach = on; }
    virtual bool getIsCompletedDraw() const { return m_isCompletedDraw; }
    virtual void setIsCompletedDraw(bool on) { m_isCompletedDraw = on; }
    virtual const std::string& getPatternFile() const { return m_patternFile; }
    virtual void setPatternFile(const std::string& file) { m_patternFile = file; }
    virtual const std::string& getPatternFileT() const { return m_patternFileT; }
    virtual void setPatternFileT(const std::string& file) { m_patternFileT = file; }
    virtual KXSprite* getPatternSprite() const { return m_patternSprite; }
    virtual void setPatternSprite(KXSprite* sprite) { m_patternSprite = sprite; }
    virtual KXSprite* getPatternSpriteT() const { return m_patternSpriteT; }
    virtual void setPatternSpriteT(KXSprite* sprite) { m_patternSpriteT = sprite; }
    virtual KXSprite* getStarSprite() const { return m_starSprite; }
    virtual void setStarSprite(KXSprite* sprite) { m_starSprite = sprite; }
    virtual KXSprite* getHighLightSprite() const { return m_highLightSprite; }
    virtual void setHighLightSprite(KXSprite* sprite) { m_highLightSprite = sprite; }
    virtual KXCanvas* getStarCanvas() const { return m_starCanvas; }
    virtual void setStarCanvas(KXCanvas* canvas) { m_starCanvas = canvas; }

    KXSprite* getNailSprite() const { return m_nailSprite; }
    KXCanvas* getNailCanvas() const { return m_nailCanvas; }
    NailState getNailState() const { return m_nailState; }
    void changeNailState(NailState state) { m_nailState = state; }
    const std::string& GetObjStyLeNail() const { return m_styleImagePath; }

    // ---- selection and the circle hint
    void setClickNormalNailCallBack(ClickCallback callback) { m_clickNormalNailCallBack = std::move(callback); }
    // Only in state 0.
    void onClickNailSprite(engine::Node* node, KXTouchEvent* event);
    void doEventClickNormalNailCallBack(engine::Node* node, KXTouchEvent* event);
    void onShowSingleNailNotification(engine::Ref* payload);
    // Six rings 0.9 s apart after the delay, then 3 s of rest, for ever; nothing once the nail was opened.
    void startplayCircleAni(float delay);
    void stopplayCircleAni();
    void runCircleScaleAction(KXSprite* ring);
    KXSprite* getCircleSpriteA() const { return m_circleSpriteA; }
    KXSprite* getCircleSpriteB() const { return m_circleSpriteB; }
    // Whether the tested node (the node itself, or the drag copy the picker keeps as its user object) is over an
    // opaque pixel of the nail; false without one.
    bool JudgeAarea(engine::Node* node, KXTouchEvent* event, bool useNodeItself);
    // Whether the world point is inside the nail picture's box over one of its opaque pixels.
    bool isWorldPointOnNail(const engine::Vec2& world) const;

    // ---- style and gloss
    // A new nail picture drops every painting and sticker; the same style only plays the effect.
    void changeNewStyleNail(int styleNo);
    void initImage();
    void initNailHighRight();

    // ---- painting
    void initCanvasLayer();
    void initCanvasProperties(KXCanvas* canvas, const engine::Size& size);
    void initCanvasPen(KXCanvas* canvas, int index);
    void initRenderProperties(engine::RenderTexture* render, const engine::Size& size, bool enlarged);
    void DecorativePattern();
    void visitNode(engine::Node* node);
    void visitColor();
    void visitPattern();
    void visitPatternT();
    // Only with force or in state 2. A real picture marks the nail finished; "base/none.png" clears it
    // without doing so.
    void visitPatternTexture(const std::string& file, bool force);
    void visitPatternTextureT(const std::string& file, bool flag);
    void changStarSprite(const std::string& file, int index);
    void cloneStarRenderTo(NailLayer* other);
    void doToolTouchAbleEventVisitStar();
    void doToolMovingEventVisitStar();
    void doToolMoveEndEventVisitStar();
    void doToolTouchAbleEarseStar();
    void doToolMovingEarseStar();
    void doToolMoveEndEarseStar();
    void ClearVector();

    engine::RenderTexture* getColorRender() const { return m_colorRender; }
    engine::RenderTexture* getPatternRender() const { return m_patternRender; }
    engine::RenderTexture* getDesignRender() const { return m_designRender; }
    engine::RenderTexture* getStarRender() const { return m_starRender; }
    engine::RenderTexture* getStarBaseRender() const { return m_starBaseRender; }
    engine::RenderTexture* getGlossRender() const { return m_glossRender; }
    KXSprite* getNailMask() const { return m_nailMask; }
    KXSprite* getDesignMaskSprite() const { return m_designMaskSprite; }
    engine::ParticleSystemQuad* getLastMagicParticle() const { return m_lastMagicParticle.get(); }
    std::size_t getDesignEffectCount() const { return m_designEffects.size(); }

    // ---- stickers
    void initDecorLayer();
    void cleanDecorLayerStack();
    void addDecorSpriteIntoLayer(DecorSprite* sticker);
    void initDecorSpriteEvent(DecorSprite* sticker);
    bool onDecorSpriteTouchAble(engine::Node* sticker, KXTouchEvent* event);
    void onDecorSpriteTouchEnded(engine::Node* sticker, KXTouchEvent* event);
    // A tap on a picker item: its sticker on a random opaque spot of the nail.
    void onClickScrollDecorItem(engine::Node* item, KXTouchEvent* event, ScrollDoubleLayer* picker);
    // A dragged item released over the nail: its sticker where its drag copy is.
    void onScrollDecorCollisonEndedEvent(engine::Node* item, KXTouchEvent* event, ScrollDoubleLayer* picker);
    // Whether the item's drag copy is over the nail.
    bool onScrollDecorMovingCollision(engine::Node* item, KXTouchEvent* event, ScrollDoubleLayer* picker);
    void playParticleWithDecor(engine::Node* sticker);
    void playNodeWaveAction(engine::Node* sticker);
    // Throws the last sticker away.
    void RemoveDecoration(engine::Node* unused);
    // Throws every sticker away, last first; returns 1.2 s per sticker.
    float PopSpriteVector();
    // Puts this nail's stickers on the other nail at positions scaled to its size, leaving out those that
    // would land off its picture.
    void cloneDecorToNode(NailLayer* other);
    void setFingerVisi(bool visible);
    bool GetdecorationBtm() const { return m_decorationBtm; }
    void SetdecorationBtm(bool flag) { m_decorationBtm = flag; }
    const engine::RefVector<DecorSprite*>& getDecorations() const { return m_decorations; }
    // The sticker picture of a picker item, by its user tag.
    static std::string decorFileForItem(engine::Node* item);

    // Unused touch hooks of the canvas.
    void onTouchNailBegan(KXCanvas*, engine::Touch*) {}
    void onTouchNailDrawing(KXCanvas*, engine::Touch*) {}
    void onTouchNailDrawEnd(KXCanvas*, engine::Touch*) {}

    // The hand's main picker; the nail does not use it.
    ScrollDoubleLayer* m_mainScroll = nullptr;

protected:
    NailLayer();
    void initNailTips();
    void initPictureSprites();
    void placePictureSprites();
    KXSprite* makePictureSprite(int z);
    engine::RenderTexture* remakeRender(engine::RenderTexture* old, const engine::Size& size, int z, bool enlarged,
                                        int tag, bool visible);
    KXCanvas* remakeCanvas(KXCanvas* old, int penIndex);
    // Clears the render, draws the mask and the two sprites into it, then flushes.
    void drawMasked(engine::RenderTexture* render, engine::Node* picture, engine::Node* pictureMask);
    void loadPicturePair(KXSprite* picture, KXSprite* mask, const std::string& file);
    static void renderNow();
    void throwDecoration(engine::Node* sticker);
    // The sticker of a picker item at the spot, with the scale of scaleSource (null: its own) in the sticker
    // layer, pinch and turn; null when its picture does not load.
    DecorSprite* placeSticker(engine::Node* item, const engine::Vec2& spot, KXBase* scaleSource);
    void showPinchHint(engine::Node* item);
    engine::Vec2 randomDecorSpot();
    bool isNailPointOpaque(const engine::Vec2& pointInNail) const;

    KXLayer* m_decorLayer = nullptr;
    KXLayer* m_decorLayerHand = nullptr;
    int m_maxdecorZorder = 0;
    engine::Image* m_nailImage = nullptr;
    int m_nailNo = -1;
    int m_nailStyleNo = -1;
    float m_penSize = 1.5f;
    bool m_isDrawed = false;
    bool m_isDrawingEach = false;
    bool m_isCompletedDraw = false;
    std::string m_patternFile;
    std::string m_patternFileT;
    KXSprite* m_patternSprite = nullptr;
    KXSprite* m_patternSpriteT = nullptr;
    KXSprite* m_starSprite = nullptr;
    KXSprite* m_highLightSprite = nullptr;
    KXCanvas* m_starCanvas = nullptr;

    KXSprite* m_nailSprite = nullptr;
    KXSprite* m_nailMask = nullptr;
    KXCanvas* m_nailCanvas = nullptr;
    KXSprite* m_circleSpriteA = nullptr;
    KXSprite* m_circleSpriteB = nullptr;
    KXSprite* m_patternMaskSprite = nullptr;
    KXSprite* m_designMaskSprite = nullptr;
    NailState m_nailState = NailState_Idle;
    std::string m_styleImagePath;
    ClickCallback m_clickNormalNailCallBack;

    engine::RenderTexture* m_colorRender = nullptr;
    engine::RenderTexture* m_patternRender = nullptr;
    engine::RenderTexture* m_designRender = nullptr;
    engine::RenderTexture* m_starRender = nullptr;
    engine::RenderTexture* m_starStrokeRender = nullptr;
    engine::RenderTexture* m_starBaseRender = nullptr;
    engine::RenderTexture* m_glossRender = nullptr;
    engine::RefVector<engine::ParticleSystemQuad*> m_designEffects;
    engine::RefPtr<engine::ParticleSystemQuad> m_lastMagicParticle;

    engine::RefVector<DecorSprite*> m_decorations;
    bool m_decorationBtm = false;
    engine::RefPtr<engine::Node> m_fingerPinchTip;
};
