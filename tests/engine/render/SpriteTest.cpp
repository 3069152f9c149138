/*
 * Builds small scene trees of sprites and colour layers, draws them, and compares single pixels of
 * the captured frame with the colours expected there. Most pictures come from a four-coloured
 * image, so a turn, a mirror or a wrong rectangle changes what a probe finds. Some tests draw a
 * tree once through draw(), which passes the dirty flag; those about steady sprites call visit()
 * with flags 0 frame after frame, so that vertices kept from an earlier frame may be used again.
 * In these the steps build on each other, and their order is part of the test.
 */
#include "engine/actions/instant/FlipX.h"
#include "engine/actions/instant/FlipY.h"
#include "engine/image/Image.h"
#include "engine/render/CustomCommand.h"
#include "engine/render/GL.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/LayerGradient.h"
#include "engine/scene/Sprite.h"
#include "tests/support/GLFixture.h"
#include "tests/support/ImageCompare.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <vector>

using namespace engine;
using testing_support::ImageCompare;

namespace {

const Color4B RED(255, 0, 0, 255), GREEN(0, 255, 0, 255), BLUE(0, 0, 255, 255), WHITE(255, 255, 255, 255);
const Color4B NONE(0, 0, 0, 0);

// 16×8: top left red, top right blue, bottom left green, bottom right white (row 0 is the top).
Image* quadrants() {
    // Starts out white all over; the three fills leave the bottom right quarter as it is.
    Image* image = ImageCompare::solid(16, 8, WHITE);
    ImageCompare::fillRect(*image, 0, 0, 8, 4, RED);
    ImageCompare::fillRect(*image, 8, 0, 8, 4, BLUE);
    ImageCompare::fillRect(*image, 0, 4, 8, 4, GREEN);
    return image;
}

class SpriteTest : public testing_support::GLFixture {
protected:
    // The colour at a design point (y up).
    static Color4B at(Image* frame, int x, int y) { return ImageCompare::pixel(*frame, x, frame->getHeight() - 1 - y); }
    // Visits the tree with the transform marked dirty, so positions are worked out anew whatever
    // an earlier frame left behind.
    Image* draw(Node* root) {
        beginFrame();
        root->visit(m_renderer.get(), Mat4::IDENTITY, Node::FLAGS_TRANSFORM_DIRTY);
        return renderAndCapture();
    }
    // The key is the same each time, so while the texture is cached a later call gets that one and
    // the new picture is not used.
    Texture2D* quadrantTexture() { return TextureCache::getInstance()->addImage(quadrants(), "quadrants"); }
};

TEST_F(SpriteTest, AnchorScaleRotationAndFlipsPlaceThePicture) {
    struct Probe {
        int x, y;
        Color4B colour;
    };
    struct Case {
        const char* name;
        Vec2 anchor, position, scale;
        float rotation;
        bool flipX, flipY;
        std::vector<Probe> probes;
    };
    // Probes keep clear of the quadrant edges, where a rounding difference could pick the
    // neighbour. The plain picture covers x 10 to 25 and y 10 to 17, so (27, 12) and (12, 19) are
    // just outside. In the turned case a point (x, y) of the scaled picture lands at (32 + y, 32 -
    // x): (8, 12), in the red quarter, goes to (44, 24). In the mirrored case x becomes 56 - x,
    // which puts the left half at 48 to 55.
    const std::vector<Case> cases = {
        {"plain", {0, 0}, {10, 10}, {1, 1}, 0, false, false,
         {{12, 16, RED}, {20, 16, BLUE}, {12, 12, GREEN}, {20, 12, WHITE}, {27, 12, NONE}, {12, 19, NONE}}},
        {"middle anchor, scaled", {0.5f, 0.5f}, {32, 32}, {2, 2}, 0, false, false,
         {{20, 36, RED}, {44, 36, BLUE}, {20, 28, GREEN}, {44, 28, WHITE}, {15, 32, NONE}, {32, 41, NONE}}},
        {"turned clockwise about the corner", {0, 0}, {32, 32}, {2, 2}, 90, false, false,
         {{44, 24, RED}, {44, 8, BLUE}, {36, 24, GREEN}, {36, 8, WHITE}, {28, 24, NONE}, {50, 24, NONE}}},
        {"mirrored by scale from the top right anchor", {1, 1}, {40, 40}, {-1, 1}, 0, false, false,
         {{52, 38, RED}, {44, 38, BLUE}, {52, 34, GREEN}, {44, 34, WHITE}}},
        {"flipped", {0, 0}, {10, 10}, {1, 1}, 0, true, true,
         {{12, 16, WHITE}, {20, 16, GREEN}, {12, 12, BLUE}, {20, 12, RED}}},
    };
    for (const Case& c : cases) {
        // Each case gets a new sprite, so no flip or scale is carried over from the one before.
        Sprite* sprite = Sprite::createWithTexture(quadrantTexture());
        ASSERT_NE(sprite, nullptr);
        sprite->setAnchorPoint(c.anchor);
        sprite->setPosition(c.position);
        sprite->setScale(c.scale.x, c.scale.y);
        sprite->setRotation(c.rotation);
        sprite->setFlippedX(c.flipX);
        sprite->setFlippedY(c.flipY);
        Image* frame = draw(sprite);
        for (const Probe& p : c.probes)
            EXPECT_EQ(at(frame, p.x, p.y), p.colour) << c.name << " at " << p.x << "," << p.y;
    }
}

TEST_F(SpriteTest, FlipActionsMirrorASprite) {
    Sprite* sprite = Sprite::createWithTexture(quadrantTexture());
    // Both actions run on the same sprite and both flips are checked at the end, so the second
    // must leave the first one's flip alone.
    for (Action* flip : {static_cast<Action*>(FlipX::create(true)), static_cast<Action*>(FlipY::create(true))}) {
        flip->startWithTarget(sprite);
        // No action manager is involved: the action needs its target first, and 1 is the end of
        // its time.
        flip->update(1.0f);
    }
    EXPECT_TRUE(sprite->isFlippedX());
    EXPECT_TRUE(sprite->isFlippedY());
}

TEST_F(SpriteTest, TextureRectsAndTurnedSheetFramesShowTheRightPart) {
    // The quadrant picture stored turned clockwise in an 8×16 sheet at (4, 2).
    Image* source = quadrants();
    Image* sheet = ImageCompare::solid(16, 20, NONE);
    // Source column x becomes sheet row 2 + x, and source row y becomes sheet column 4 + (7 - y).
    // The red corner (0, 0) goes to (11, 2), the top right of the block, and the white corner (15,
    // 7) to (4, 17), its bottom left.
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 16; ++x)
            ImageCompare::fillRect(*sheet, 4 + (7 - y), 2 + x, 1, 1, ImageCompare::pixel(*source, x, y));
    std::string png = writePng(sheet, "sheet.png");
    // The frame gives the size before turning, 16×8, although the block in the sheet is 8 wide and
    // 16 high; the rotated flag tells the reader to swap them. The sheet is named without a
    // folder, so it has to be found beside this file.
    std::ofstream(tempPath("sheet.plist")) << R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
 <key>frames</key><dict>
  <key>turned.png</key><dict>
   <key>frame</key><string>{{4,2},{16,8}}</string>
   <key>offset</key><string>{0,0}</string>
   <key>rotated</key><true/>
   <key>sourceSize</key><string>{16,8}</string>
  </dict>
 </dict>
 <key>metadata</key><dict><key>format</key><integer>2</integer><key>textureFileName</key><string>sheet.png</string></dict>
</dict></plist>)";
    ASSERT_TRUE(SpriteFrameCache::getInstance()->addSpriteFramesWithFile(tempPath("sheet.plist")));
    Sprite* turned = Sprite::createWithSpriteFrameName("turned.png");
    ASSERT_NE(turned, nullptr);
    // The size is that of the upright picture, not of the block in the sheet.
    EXPECT_EQ(turned->getContentSize(), Size(16, 8));
    turned->setAnchorPoint(Vec2::ZERO);
    turned->setPosition(10, 10);
    Image* frame = draw(turned);
    // The same four points and colours as for the plain unturned sprite, so the turn in the sheet
    // must be undone completely.
    EXPECT_EQ(at(frame, 12, 16), RED);
    EXPECT_EQ(at(frame, 20, 16), BLUE);
    EXPECT_EQ(at(frame, 12, 12), GREEN);
    EXPECT_EQ(at(frame, 20, 12), WHITE);

    // A plain sub-rectangle: the right half of the quadrants.
    Sprite* half = Sprite::create(png, Rect(4, 10, 8, 8));
    ASSERT_NE(half, nullptr);
    EXPECT_EQ(half->getContentSize(), Size(8, 8));
    // An unknown frame name gives null rather than an empty sprite.
    EXPECT_EQ(Sprite::createWithSpriteFrameName("missing.png"), nullptr);
}

TEST_F(SpriteTest, PremultipliedPicturesBlendOverAColourLayer) {
    Image* half = ImageCompare::solid(8, 8, Color4B(255, 0, 0, 128));
    std::string path = writePng(half, "half.png");
    // Straight alpha blends alpha with itself as well (128·½ + 255·½), premultiplied alpha does not.
    struct Case {
        bool premultiply;
        std::uint8_t opacity;
        Color4B expected;
    };
    // With premultiplied pixels the red part is 128 and the blue keeps 255 × (1 - 128/255) = 127.
    // Opacity 128 halves the source once more, to 64 red and 64 alpha, so 255 - 64 = 191 blue
    // stays and the alpha adds up to 255.
    for (Case c : {Case{true, 255, Color4B(128, 0, 127, 255)}, Case{false, 255, Color4B(128, 0, 127, 191)},
                   Case{true, 128, Color4B(64, 0, 191, 255)}}) {
        // The cases load one path in different ways. The cache would hand back the texture of the
        // case before, with its premultiply setting, if it were not emptied.
        TextureCache::getInstance()->removeAllTextures();
        LayerColor* layer = LayerColor::create(Color4B(0, 0, 255, 255), 64, 64);
        Sprite* sprite = Sprite::create(path, c.premultiply);
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(sprite->getTexture()->hasPremultipliedAlpha(), c.premultiply);
        // The anchor is left in the middle, so the 8×8 picture covers 28 to 35 both ways and the
        // probe hits its inside.
        sprite->setPosition(32, 32);
        sprite->setOpacity(c.opacity);
        layer->addChild(sprite);
        Image* frame = draw(layer);
        EXPECT_TRUE(ImageCompare::pixelNear(*frame, 32, 32, c.expected, 2))
            << "premultiply " << c.premultiply << " opacity " << int(c.opacity);
    }
    // A half-transparent colour layer leaves premultiplied pixels in a transparent frame.
    LayerColor* veil = LayerColor::create(Color4B(255, 0, 0, 128), 64, 64);
    // Nothing is behind the layer, so the frame holds the source itself: 255 × 128/255 = 128 red
    // with alpha 128.
    EXPECT_TRUE(ImageCompare::pixelNear(*draw(veil), 5, 5, Color4B(128, 0, 0, 128), 1));
}

TEST_F(SpriteTest, GradientRunsFromStartToEndAlongItsVector) {
    // Without a vector the gradient runs from top to bottom, and image row 0 is the top.
    LayerGradient* down = LayerGradient::create(Color4B(255, 0, 0, 255), Color4B(0, 0, 255, 255));
    down->setContentSize(Size(64, 64));
    Image* frame = draw(down);
    // Pixels are sampled at their centres: row 0 is at 0.5/64 of the way, which gives about 2 of
    // blue and 253 of red. The ends are therefore never quite the pure colours.
    EXPECT_TRUE(ImageCompare::pixelNear(*frame, 32, 0, Color4B(253, 0, 2, 255), 4));
    EXPECT_TRUE(ImageCompare::pixelNear(*frame, 32, 63, Color4B(2, 0, 253, 255), 4));
    EXPECT_TRUE(ImageCompare::pixelNear(*frame, 32, 32, Color4B(127, 0, 128, 255), 4));
    LayerGradient* right = LayerGradient::create(Color4B(0, 0, 0, 255), Color4B(255, 255, 255, 255), Vec2(1, 0));
    right->setContentSize(Size(64, 64));
    frame = draw(right);
    EXPECT_TRUE(ImageCompare::pixelNear(*frame, 0, 32, Color4B(2, 2, 2, 255), 4));
    EXPECT_TRUE(ImageCompare::pixelNear(*frame, 63, 32, Color4B(253, 253, 253, 255), 4));
}

TEST_F(SpriteTest, GlobalZOrderOverridesLocalZOrder) {
    Node* root = Node::create();
    // A sprite made without a texture fills its rectangle with its colour, so the setTextureRect()
    // call is what gives it a size.
    auto box = [&](Color3B colour, int localZ, float x) {
        Sprite* s = Sprite::create();
        s->setTextureRect(Rect(0, 0, 20, 20));
        s->setColor(colour);
        s->setAnchorPoint(Vec2::ZERO);
        s->setPosition(x, 10);
        root->addChild(s, localZ);
        return s;
    };
    // Red covers x 10 to 29, green 20 to 39 and blue 25 to 44. By local z they are drawn green,
    // blue, red, although they were added red, green, blue.
    Sprite* red = box(Color3B::RED, 1, 10);
    Sprite* green = box(Color3B::GREEN, -1, 20);
    Sprite* blue = box(Color3B::BLUE, 0, 25);
    Image* frame = draw(root);
    EXPECT_EQ(at(frame, 22, 15), RED);
    EXPECT_EQ(at(frame, 27, 15), RED);
    EXPECT_EQ(at(frame, 40, 15), BLUE);
    // The other two stay at global 0, so green now comes last in spite of having the lowest local
    // z.
    green->setGlobalZOrder(1);
    frame = draw(root);
    EXPECT_EQ(at(frame, 22, 15), GREEN);
    EXPECT_EQ(at(frame, 35, 15), GREEN);
    // Red and blue share -1, so the global value no longer decides between them; green is hidden
    // because it would cover both at x 27.
    red->setGlobalZOrder(-1);
    blue->setGlobalZOrder(-1);
    green->setVisible(false);
    frame = draw(root);
    // Equal global values keep the scene-graph order: red (local z 1) after blue (0).
    EXPECT_EQ(at(frame, 27, 15), RED);
    EXPECT_EQ(at(frame, 40, 15), BLUE);
}

// A second init swaps the picture and resets what belongs to it: size, anchor and flip. Parent,
// tag, local z, children, position, scale and opacity stay as they were set.
TEST_F(SpriteTest, InitialisingAgainKeepsThePlaceInTheTree) {
    Node* parent = Node::create();
    Node* before = Node::create();
    parent->addChild(before, 0);
    Sprite* sprite = Sprite::createWithTexture(quadrantTexture());
    // The z order 3 and the tag 77 differ from the defaults, so a reset of either would be
    // noticed.
    parent->addChild(sprite, 3, 77);
    Node* child = Node::create();
    sprite->addChild(child);
    sprite->setPosition(20, 30);
    sprite->setScale(2);
    sprite->setOpacity(100);
    sprite->setFlippedX(true);
    sprite->setAnchorPoint(Vec2::ZERO);

    // The new picture has another size than the old 16×8 one, so the content size shows whether it
    // was taken over.
    Texture2D* other = TextureCache::getInstance()->addImage(ImageCompare::solid(4, 6, GREEN), "green");
    ASSERT_TRUE(sprite->initWithTexture(other));
    EXPECT_EQ(sprite->getParent(), parent);
    EXPECT_EQ(parent->getChildByTag(77), sprite);
    EXPECT_EQ(sprite->getLocalZOrder(), 3);
    EXPECT_EQ(sprite->getChildrenCount(), 1u);
    EXPECT_EQ(sprite->getPosition(), Vec2(20, 30));
    EXPECT_EQ(sprite->getScale(), 2.0f);
    EXPECT_EQ(sprite->getOpacity(), 100);
    EXPECT_FALSE(sprite->isFlippedX());
    EXPECT_EQ(sprite->getAnchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_EQ(sprite->getContentSize(), Size(4, 6));
    EXPECT_EQ(sprite->getTexture(), other);

    testing_support::LogCapture log;
    // A failed init must leave the sprite usable: it keeps the green texture and logs the path
    // that could not be loaded.
    EXPECT_FALSE(sprite->initWithFile(tempPath("missing.png")));
    EXPECT_EQ(sprite->getTexture(), other);
    EXPECT_TRUE(log.contains("missing.png"));
}

TEST_F(SpriteTest, SpritesUnchangedSinceTheLastFrameDrawWhereverTheirVerticesLand) {
    Node* root = Node::create();
    auto box = [&](Color3B colour, float x) {
        Sprite* s = Sprite::create();
        s->setTextureRect(Rect(0, 0, 20, 20));
        s->setColor(colour);
        s->setAnchorPoint(Vec2::ZERO);
        s->setPosition(x, 10);
        root->addChild(s);
        return s;
    };
    // Red covers x 5 to 24 and blue 35 to 54, so the probes at 15 and 45 each see one of them.
    Sprite* red = box(Color3B::RED, 5);
    Sprite* blue = box(Color3B::BLUE, 35);
    struct Step {
        const char* what;
        std::function<void()> change;
        Color4B left, right;
    };
    // The sprites are never rebuilt, so each step starts from where the last one ended. After
    // "moved" both sprites are at x 35; once blue is shown again it wins there, since it was added
    // after red.
    const std::vector<Step> steps = {
        {"first frame", [] {}, RED, BLUE},
        {"nothing changed", [] {}, RED, BLUE},
        {"red hidden: blue's quad goes where red's was", [&] { red->setVisible(false); }, NONE, BLUE},
        {"red back where it was, though blue filled those vertices since", [&] {
             red->setVisible(true);
             blue->setVisible(false);
         }, RED, NONE},
        {"moved", [&] { red->setPositionX(35); }, NONE, RED},
        {"recoloured", [&] { red->setColor(Color3B::GREEN); }, NONE, GREEN},
        {"both again", [&] { blue->setVisible(true); }, NONE, BLUE},
    };
    for (const Step& step : steps) {
        step.change();
        beginFrame();
        // With flags 0 nothing forces a sprite to work out its vertices again; it has to notice
        // its own changes, and to draw rightly when its quad ends up elsewhere in the buffer.
        root->visit(m_renderer.get(), Mat4::IDENTITY, 0);
        Image* frame = renderAndCapture();
        EXPECT_EQ(at(frame, 15, 20), step.left) << step.what;
        EXPECT_EQ(at(frame, 45, 20), step.right) << step.what;
    }
}

TEST_F(SpriteTest, ASteadySpriteTakesUpEveryLaterChangeOfColourAndRectangle) {
    Node* root = Node::create();
    Node* parent = Node::create();
    root->addChild(parent);
    // The tint reaches the sprite from its parent, so its look depends on a value it was not given
    // itself. Its own colour is left white, which is why the tinted result is plain red.
    parent->setCascadeColorEnabled(true);
    parent->setColor(Color3B::RED);
    Sprite* s = Sprite::create();
    s->setTextureRect(Rect(0, 0, 20, 20));
    s->setAnchorPoint(Vec2::ZERO);
    s->setPosition(5, 10);
    parent->addChild(s);
    struct Step {
        const char* what;
        std::function<void()> change;
        Color4B expected;
    };
    // The sprite does not move in these steps, so a stale frame can come only from colour, opacity
    // or rectangle. The parent stays red to the end; white in later steps means that its tint has
    // not come back.
    const std::vector<Step> steps = {
        {"tinted by the parent", [] {}, RED},
        {"nothing changed", [] {}, RED},
        {"its own cascade switched on and off: its own colour", [&] {
             // Switching the sprite's own cascade on and off ends with the flag as it was, yet the
             // shown colour falls back to the sprite's own. A comparison of the flag alone would
             // miss that.
             s->setCascadeColorEnabled(true);
             s->setCascadeColorEnabled(false);
         }, WHITE},
        {"rectangle emptied", [&] { s->setTextureRect(Rect(0, 0, 0, 0)); }, NONE},
        {"rectangle back", [&] { s->setTextureRect(Rect(0, 0, 20, 20)); }, WHITE},
        {"opacity cascaded from the parent", [&] {
             parent->setCascadeOpacityEnabled(true);
             parent->setOpacity(0);
         }, NONE},
        {"its own opacity cascade switched on and off: opaque again", [&] {
             // The same for opacity: the parent is still at 0, but the sprite returns to its own
             // 255.
             s->setCascadeOpacityEnabled(true);
             s->setCascadeOpacityEnabled(false);
         }, WHITE},
    };
    for (const Step& step : steps) {
        step.change();
        beginFrame();
        root->visit(m_renderer.get(), Mat4::IDENTITY, 0);
        EXPECT_EQ(at(renderAndCapture(), 15, 20), step.expected) << step.what;
    }
}

TEST_F(SpriteTest, ARunOfOneMaterialLongerThanOneDrawCanTakeIsSplit) {
    // 20 000 quads of one material are more than the 65 535 vertices of one draw.
    Node* root = Node::create();
    // At four corners each, 20 000 quads need 80 000 vertices, so one draw is too few and two are
    // enough.
    constexpr int COUNT = 20000;
    Sprite* last = nullptr;
    for (int i = 0; i < COUNT; ++i) {
        last = Sprite::create();
        last->setTextureRect(Rect(0, 0, 4, 4));
        last->setAnchorPoint(Vec2::ZERO);
        // Even sprites pile up at x 0 and odd ones at x 60. The last, number 19 999, is odd.
        last->setPosition(static_cast<float>(i % 2 ? 60 : 0), 0);
        root->addChild(last);
    }
    // The blue sprite is at the end of the run and so in the second draw; it shows at (62, 2) just
    // when the rest after the split is drawn, and from the right vertices.
    last->setColor(Color3B::BLUE);
    for (const char* what : {"first frame", "nothing changed"}) {
        beginFrame();
        root->visit(m_renderer.get(), Mat4::IDENTITY, 0);
        Image* frame = renderAndCapture();
        EXPECT_EQ(m_renderer->getDrawnBatches(), 2u) << what;
        // Drawn vertices are counted as six per quad, two triangles, not as the four corners that
        // set the limit.
        EXPECT_EQ(m_renderer->getDrawnVertices(), static_cast<std::size_t>(COUNT) * 6) << what;
        EXPECT_EQ(at(frame, 62, 2), BLUE) << what;
        EXPECT_EQ(at(frame, 2, 2), WHITE) << what;
    }
}

// Queues raw GL that clears a corner of the frame to green.
class GreenCorner : public Node {
public:
    static GreenCorner* create() {
        GreenCorner* node = new GreenCorner();
        node->init();
        node->autorelease();
        return node;
    }
    void draw(Renderer* renderer, const Mat4&, std::uint32_t) override {
        // The GL calls are put in a callback because draw() merely queues; called here directly,
        // they would run before any sprite of the frame was drawn. The scissor limits glClear to
        // 60×40 pixels and is switched off again so that later draws are not cut.
        m_command.init(m_globalZOrder, [] {
            glEnable(GL_SCISSOR_TEST);
            glScissor(0, 0, 60, 40);
            glClearColor(0, 1, 0, 1);
            glClear(GL_COLOR_BUFFER_BIT);
            glDisable(GL_SCISSOR_TEST);
        });
        renderer->addCommand(&m_command);
    }

private:
    // Kept as a member because the renderer is given its address and uses it after draw() has
    // returned.
    CustomCommand m_command;
};

TEST_F(SpriteTest, SpritesOfOneMaterialShareADrawUntilSomethingElseIsQueuedBetween) {
    Node* root = Node::create();
    auto box = [&](float x) {
        Sprite* s = Sprite::create();
        s->setTextureRect(Rect(0, 0, 20, 20));
        s->setColor(Color3B::RED);
        s->setAnchorPoint(Vec2::ZERO);
        s->setPosition(x, 10);
        root->addChild(s);
        return s;
    };
    // These two have the same material and nothing between them, so they make up the first of the
    // two batches.
    box(5);
    box(35);
    root->addChild(GreenCorner::create());
    // Lies exactly where the second sprite was, so red at (45, 20) can come just from a draw after
    // the clear.
    Sprite* after = box(35);
    for (const char* what : {"first frame", "nothing changed", "the last one moved back and forth"}) {
        // Picks the third pass by its first letter. The sprite ends where it began but has been
        // touched, so its vertices may be written anew and must still not join the batch before
        // the corner.
        if (what[0] == 't') {
            after->setPositionX(36);
            after->setPositionX(35);
        }
        beginFrame();
        root->visit(m_renderer.get(), Mat4::IDENTITY, 0);
        Image* frame = renderAndCapture();
        // The sprites before the corner are cleared away; the one queued after it is drawn over it.
        EXPECT_EQ(at(frame, 15, 20), GREEN) << what;
        EXPECT_EQ(at(frame, 45, 20), RED) << what;
        EXPECT_EQ(at(frame, 45, 35), GREEN) << what;
        EXPECT_EQ(m_renderer->getDrawnBatches(), 2u) << what;
    }
}

} // namespace
