#pragma once

#include "game/shell/PBase.h"

#include "engine/base/RefPtr.h"
#include "engine/base/Vec2.h"
#include "engine/image/Image.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class Node;
class RenderTexture;
class Sprite;
class Touch;
} // namespace engine

class KXCanvas;
class KXLayer;
class KXSkeletonAnimation;
class KXSprite;
class ScrollLayer;

// The guitar decorating scene (registered as game 11, counted as game 5): star patterns painted on the
// chosen guitar's body inside its outline, stickers, the head, a photo; the fourth Next press saves the
// guitar as two pictures and ends with the stars. Strokes and stickers are composited into render
// textures over the body, never into the layout's nodes.
class P005_02 : public PBase {
public:
    static constexpr const char* NODE_NAME = "P005_02";
    static constexpr const char* LAYOUT_FILE = "game/json/p005_diy%03d.json";
    static constexpr const char* MASK_FILE = "game/03_minigame/p005/basic/%03d_a.png";
    static constexpr const char* PEN_FILE = "game/03_minigame/p005/starsPen/%03d.png";
    static constexpr const char* PATTERN_FILE = "game/03_minigame/p005/stars/%03d.png";
    static constexpr const char* HEAD_FILE = "game/03_minigame/p005/head/%03d.png";
    static constexpr const char* STICKER_FILE = "game/03_minigame/p005/paster/%03d.png";
    static constexpr const char* RESET_FILE = "game/03_minigame/p005/reset.png";
    static constexpr const char* BRUSH_FILE = "pen/solid_brush.png";
    static constexpr const char* STARS_CATEGORY = "p005_stars";
    static constexpr const char* HEAD_CATEGORY = "p005_head";
    static constexpr const char* PASTER_CATEGORY = "p005_paster";

    static constexpr int PAINT_HINT_TAG = 125465;
    static constexpr int PHASE_HINT_TAG = 125466;
    static constexpr int FLOAT_TAG = 32139;
    static constexpr int PEN_UNCHOSEN_TAG = 11;
    static constexpr int PEN_CHOSEN_TAG = 1;
    static constexpr int RESET_HEAD = 100;
    static constexpr int TOOL_Z = 80;
    static constexpr int PAINT_Z = 81;
    static constexpr int STROKE_Z = 82;
    static constexpr int RIM_Z = 83;
    static constexpr int NECK_Z = 84;
    static constexpr int HEAD_Z = 85;
    static constexpr int WORKING_Z = 86;
    static constexpr int STICKER_CLONE_Z = 87;
    static constexpr int OFFSTAGE_Z = -111;
    static constexpr int PARTICLE_Z = 200;
    static constexpr int ALPHA_THRESHOLD = 50;
    static constexpr int MAX_STICKERS = 101;
    // Random tries for a tapped sticker's place before the scan.
    static constexpr int PLACE_TRIES = 500;
    static constexpr float START_DELAY = 1.5f;
    static constexpr float PHASE_HINT_DELAY = 1.5f;
    static constexpr float NEXT_DELAY = 2.0f;
    static constexpr float PAINT_HINT_DELAY = 6.0f;
    static constexpr float CLEANER_DELAY = 3.0f;
    static constexpr float HINT_PAUSE = 5.0f;
    // The pen's place from the finger.
    static constexpr float PEN_DX = 30.0f;
    static constexpr float PEN_DY = -50.0f;
    // Where the pen pictures draw their nib, as a share of the picture from its bottom left.
    static constexpr float NIB_X = 0.27f;
    static constexpr float NIB_Y = 0.16f;

    // The scene, or null when it cannot be built.
    static engine::Node* createSceneNode(void* parameter);
    static void asyncLoadSceneResource();
    // Enters the scene in the registry under game 11.
    // The layout of a guitar number.
    static std::string layoutFile(int guitar);

    ~P005_02() override;

    GameNumber getGameNumber() override { return GameNumber_GuitarChoice; }
    GameNumber getStarGameNumber() override { return GameNumber_GuitarChoice; }
    bool init() override;
    void initSceneJson(const char* file) override;
    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;
    void onSnapshotBefore() override;
    void onSnapshotClosed() override;
    void onNextButtonClick(engine::Node* node, KXTouchEvent* event) override;

    // ---- start and painting
    void moveGuitar(float dy, float scale, std::function<void()> then);
    void afterGuitarMove();
    // Draws the node into the render texture open now as if it lay at the render's origin.
    void visitNode(engine::Node* node);
    void hideHint();
    void hintlater();
    void hint() {}
    // The pen's picture and pattern for a star-pen item.
    void chooseStarPen(int index);
    // The canvas offset of a stroke: from the finger to the nib of the pen held at the finger.
    static engine::Vec2 penDrawOffset(const engine::Node* pen);
    // Whether the touch point (world space) lies on an opaque pixel of the body picture.
    bool isOnBody(const engine::Vec2& world) const;
    bool penOnTouchAble(engine::Node* node, KXTouchEvent* event);
    void penOnMove(engine::Node* node, KXTouchEvent* event);
    void penOnTouchEnded(engine::Node* node, KXTouchEvent* event);
    bool cleanOnTouchAble(engine::Node* node, KXTouchEvent* event);
    void cleanOnMove(engine::Node* node, KXTouchEvent* event);
    void cleanOnTouchEnded(engine::Node* node, KXTouchEvent* event);

    // ---- Next, head, photo and the saved guitar
    void saveGuitar();
    void playAnyPaticle(const engine::Vec2& world);
    void chooseHead(int index);

    // ---- stickers
    void nextBtnClickedFirst();
    void renderGuitarPaster();
    // A sticker of the item at a random opaque point of the body; null when refused.
    KXSprite* addStickerByTap(int index);
    // A sticker of the item dropped with its box centred at the world point; null when nothing under
    // the box is opaque on the body.
    KXSprite* addStickerByDrop(int index, const engine::Vec2& world, const engine::Size& box);
    // Takes the last sticker off the body and throws it away.
    void removeLastSticker();
    // A point of the paste layer that lies on the body: random tries first, then a scan; false when the
    // body has no opaque pixel in the paste area.
    bool findStickerPlace(engine::Vec2& out);
    // The first point of the box (body node space, centred on centre) on an opaque body pixel.
    bool findOpaqueInBox(const engine::Vec2& centre, const engine::Size& box, engine::Vec2& out) const;

    // ---- read by tests and scripts
    engine::RenderTexture* getPaintRender() const { return m_paintRender; }
    engine::RenderTexture* getStrokeRender() const { return m_strokeRender; }
    KXCanvas* getCanvas() const { return m_canvas; }
    KXSprite* getPen() const { return m_pen; }
    KXSprite* getCleaner() const { return m_cleaner; }
    KXSprite* getGuitarBody() const { return m_guitarBody; }
    KXSprite* getHead() const { return m_head; }
    KXSprite* getNeck() const { return m_neck; }
    KXLayer* getGuitarPanel() const { return m_guitarPanel; }
    KXLayer* getPasteLayer() const { return m_pasteLayer; }
    ScrollLayer* getStarPenPicker() const { return m_starPenPicker; }
    ScrollLayer* getHeadPicker() const { return m_headPicker; }
    ScrollLayer* getPasterPicker() const { return m_pasterPicker; }
    const engine::Image* getBodyImage() const { return m_bodyImage.get(); }
    const std::vector<engine::RefPtr<KXSprite>>& getStickers() const { return m_stickers; }
    int getNextCount() const { return m_nextCount; }
    bool isStickerStarLit() const { return m_stickerStarLit; }
    bool isFirstStroke() const { return m_firstStroke; }
    int getSavedSlot() const { return m_savedSlot; }
    // Replaces the body picture the pixel tests read (tests).
    void setBodyImage(engine::Image* image);

protected:
    P005_02() = default;

private:
    void initdata();
    void initpos() {}
    void initvisible() {}
    void initDrawUI();
    void initDrawLayer();
    void addEvent4Pen();
    void addEvent4Clean();
    void changeLayer();
    void changeBackLayer();
    void comInDrawUi(int index);
    void initHeadUI();
    void initPasterUI();
    void headPhase();
    void photoPhase();
    void showPhaseHint(const engine::Vec2& target);
    void commonInHead(engine::Node* item, int index, bool released);
    void commDecoration(KXSprite* sticker, int index);
    void addEvent4Deco(KXSprite* sticker);
    void throwSticker(KXSprite* sticker);
    KXSprite* newSticker(int index);
    void stopParticle4Pen();
    void playParticle4PenWork();
    void playParticle4PenIdle();
    void playParticle4Clean();
    void stopParticle4Clean();
    // Back home after a stroke, then floating and enabled again.
    void returnTool(KXSprite* tool, const engine::Vec2& home, bool pen);
    // A world point in the body's node space times the work scale: a pixel of the body picture.
    engine::Vec2 bodyPixelOf(const engine::Vec2& world) const;
    bool isBodyPixelOpaque(const engine::Vec2& pixel) const;
    engine::RenderTexture* createRender(int z);

    ScrollLayer* m_starPenPicker = nullptr;
    ScrollLayer* m_headPicker = nullptr;
    ScrollLayer* m_pasterPicker = nullptr;
    float m_workScale = 1.2f;
    engine::RenderTexture* m_paintRender = nullptr;
    engine::RenderTexture* m_strokeRender = nullptr;
    KXCanvas* m_canvas = nullptr;
    engine::Sprite* m_patternSprite = nullptr;
    engine::Sprite* m_bodyMask = nullptr;
    bool m_firstStroke = true;
    int m_nextCount = 0;
    KXSkeletonAnimation* m_pinchTip = nullptr;
    bool m_stickerStarLit = false;
    float m_liftHeight = 200.0f;
    std::vector<engine::RefPtr<KXSprite>> m_stickers;
    engine::Sprite* m_bodyCopy = nullptr;
    KXLayer* m_pasteLayer = nullptr;
    int m_lastHead = 0;
    engine::Vec2 m_penHome;
    bool m_firstHeadVoice = true;
    bool m_thirdStickerVoice = true;
    int m_lastSticker = -1;
    int m_lastStarPen = -1;
    std::string m_layoutHeadFile;
    struct ImageRelease {
        void operator()(engine::Image* image) const;
    };
    std::unique_ptr<engine::Image, ImageRelease> m_bodyImage;
    KXSprite* m_pen = nullptr;
    KXSprite* m_cleaner = nullptr;
    KXSprite* m_bodyEdge = nullptr;
    KXSprite* m_guitarBody = nullptr;
    KXSprite* m_neck = nullptr;
    KXSprite* m_head = nullptr;
    KXLayer* m_guitarPanel = nullptr;
    // The picker visibility saved while a photo is taken: star pens, heads, stickers.
    bool m_pickerWasVisible[3] = {false, false, false};
    engine::Vec2 m_cleanerHome;
    int m_savedSlot = 0;
    bool m_saving = false;
};
