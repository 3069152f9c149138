#include "tests/game/scenes/music/GuitarFixture.h"

#include "game/common/Common.h"
#include "game/widgets/ScrollLayer.h"
#include "game/widgets/VScrollLayer.h"

#include "MVFramework/button/KXButton.h"
#include "MVFramework/layer/KXLayer.h"
#include "MVFramework/layout/KXLayerJson.h"
#include "MVFramework/sprite/KXSprite.h"
#include "engine/platform/Director.h"

#include <algorithm>

namespace music_test {
namespace {

// The decorating scene played through the touch dispatcher, phase by phase.
class GuitarPhasesTest : public GuitarFixture {
protected:
    void tap(const engine::Vec2& at) {
        auto* input = engine::TouchInput::getInstance();
        input->touchBegan(1, at, engine::TouchInput::Space_e::DESIGN);
        step(1);
        input->touchEnded(1, at, engine::TouchInput::Space_e::DESIGN);
        step(1);
    }
    void drag(const engine::Vec2& from, const engine::Vec2& to) {
        auto* input = engine::TouchInput::getInstance();
        input->touchBegan(1, from, engine::TouchInput::Space_e::DESIGN);
        step(2);
        for (int i = 1; i <= 8; ++i) {
            input->touchMoved(1, from + (to - from) * (static_cast<float>(i) / 8), engine::TouchInput::Space_e::DESIGN);
            step(1);
        }
        input->touchEnded(1, to, engine::TouchInput::Space_e::DESIGN);
        step(1);
    }
    // One finger along the path: down at its first point, a frame for each later point, up at its last.
    void press(const std::vector<engine::Vec2>& path) {
        auto* input = engine::TouchInput::getInstance();
        input->touchBegan(1, path.front(), engine::TouchInput::Space_e::DESIGN);
        step(2);
        for (std::size_t i = 1; i < path.size(); ++i) {
            input->touchMoved(1, path[i], engine::TouchInput::Space_e::DESIGN);
            step(1);
        }
        input->touchEnded(1, path.back(), engine::TouchInput::Space_e::DESIGN);
        step(1);
    }
    static engine::Vec2 centre(engine::Node* node) {
        return node->convertToWorldSpace(engine::Vec2(node->getContentSize() / 2));
    }
    static engine::Rect worldBox(engine::Node* node) {
        const engine::Size size = node->getContentSize();
        const engine::Vec2 a = node->convertToWorldSpace(engine::Vec2::ZERO);
        const engine::Vec2 b = node->convertToWorldSpace(engine::Vec2(size.width, size.height));
        return engine::Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y));
    }
    // The whole guitar: body, neck and head wherever they hang.
    static engine::Rect guitarBox(P005_02* scene) {
        engine::Rect box = worldBox(scene->getGuitarBody());
        for (engine::Node* part : {static_cast<engine::Node*>(scene->getNeck()), static_cast<engine::Node*>(scene->getHead())})
            box = box.unionWithRect(worldBox(part));
        return box;
    }
    static bool inside(const engine::Rect& outer, const engine::Rect& inner) {
        return inner.getMinX() >= outer.getMinX() && inner.getMaxX() <= outer.getMaxX() &&
               inner.getMinY() >= outer.getMinY() && inner.getMaxY() <= outer.getMaxY();
    }
    engine::Rect visible() const {
        auto* director = engine::Director::getInstance();
        return engine::Rect(director->getVisibleOrigin(), director->getVisibleSize());
    }
    // One stroke across the body's middle and the Next button pressed once it shows.
    void paintAndNext(P005_02* scene) {
        const engine::Vec2 body = centre(scene->getGuitarBody());
        drag(body + engine::Vec2(-40, 60), body + engine::Vec2(40, 60));
        stepSeconds(1.5f);
        next(scene);
    }
    void next(P005_02* scene) {
        ASSERT_TRUE(scene->getNextButton()->isVisible());
        tap(centre(scene->getNextButton()));
        stepSeconds(2.5f);
    }
    // The engine id of the key's last sound (-1: none yet); later sounds have higher ids.
    static int lastId(const std::string& key) {
        const auto& all = Common::sound.getConParams();
        auto it = all.find(key);
        return it == all.end() ? -1 : it->second->effectId;
    }
    KXSprite* pickerIcon(ScrollLayer* picker, int index) {
        KXSprite* icon = picker->getItemIconFramCache(index);
        EXPECT_NE(icon, nullptr) << "item " << index;
        return icon;
    }
    // The box of the composite's pixels that differ from the plain one, in render pixels; empty when none do.
    static engine::Rect changedBox(const Picture& plain, const Picture& now) {
        const int w = now.image->getWidth(), h = now.image->getHeight();
        int x0 = w, y0 = h, x1 = -1, y1 = -1;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const std::uint8_t* a = plain.pixel(x, y);
                const std::uint8_t* b = now.pixel(x, y);
                bool differs = false;
                for (int c = 0; c < 4; ++c) differs = differs || std::abs(a[c] - b[c]) > 8;
                if (!differs) continue;
                x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
            }
        if (x1 < 0) return engine::Rect();
        return engine::Rect(static_cast<float>(x0), static_cast<float>(y0), static_cast<float>(x1 - x0 + 1),
                            static_cast<float>(y1 - y0 + 1));
    }
    // The list's touch window in world space.
    static engine::Rect touchWindow(ScrollLayer* picker) {
        VScrollLayer* list = picker->getItemList();
        const engine::Rect rect = list->getTouchRect();
        engine::Node* parent = list->getParent();
        const engine::Vec2 a = parent->convertToWorldSpace(rect.origin);
        const engine::Vec2 b = parent->convertToWorldSpace(rect.origin + engine::Vec2(rect.size.width, rect.size.height));
        return engine::Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y));
    }
    // A cell tapped at its centre, the list dragged first while that centre lies near or past the window's ends.
    void tapItem(ScrollLayer* picker, int index) {
        KXSprite* icon = pickerIcon(picker, index);
        if (!icon) return;
        const engine::Rect window = touchWindow(picker);
        const float y = centre(icon).y;
        const float push = y < window.getMinY() + 60 ? window.getMinY() + 60 - y
                         : y > window.getMaxY() - 60 ? window.getMaxY() - 60 - y
                                                     : 0;
        if (push != 0) {
            const engine::Vec2 from(window.getMidX(), push > 0 ? window.getMinY() + 20 : window.getMaxY() - 20);
            drag(from, from + engine::Vec2(0, push));
            stepSeconds(1.0f);
        }
        ASSERT_TRUE(window.containsPoint(centre(icon))) << "item " << index;
        tap(centre(icon));
    }
};

// The guitar and its head on screen while it is painted and dressed, and down again for its head; the
// photo's box holds the whole guitar as it stands for the photo, in its middle.
TEST_F(GuitarPhasesTest, TheWholeGuitarIsOnScreenInEveryPhaseAndThePhotoFramesIt) {
    {
        P005_02* scene = decorate(1);
        ASSERT_NE(scene, nullptr);
        EXPECT_TRUE(inside(visible(), guitarBox(scene)));
        EXPECT_GT(guitarBox(scene).size.height, 500) << "the guitar is worked on grown";

        paintAndNext(scene);
        ASSERT_EQ(scene->getNextCount(), 1);
        EXPECT_TRUE(inside(visible(), guitarBox(scene)));

        stepSeconds(3.0f);
        next(scene);
        ASSERT_EQ(scene->getNextCount(), 2);
        const engine::Rect head = guitarBox(scene);
        EXPECT_TRUE(inside(visible(), head));

        engine::Node* box = scene->getSceneJson()->getSubNode("takepic");
        ASSERT_NE(box, nullptr);
        // The photo is taken with the guitar 35 points lower.
        const engine::Rect photo(head.origin - engine::Vec2(0, 35), head.size);
        const engine::Rect frame = worldBox(box);
        EXPECT_TRUE(inside(frame, photo));
        EXPECT_TRUE(inside(visible(), frame));
        EXPECT_NEAR(frame.getMidX(), photo.getMidX(), 10);
        EXPECT_NEAR(frame.getMidY(), photo.getMidY(), 10);
    }
}

// The head picker: a head is put on, the first one speaks once, the reset item brings the layout's head
// back; the saved guitar carries the chosen head.
TEST_F(GuitarPhasesTest, HeadsAreChosenFromThePickerAndResetBringsTheFirstBack) {
    P005_02* scene = decorate(1);
    ASSERT_NE(scene, nullptr);
    const std::string layoutHead = scene->getHead()->getSpriteFileName();
    paintAndNext(scene);
    stepSeconds(3.0f);
    next(scene);
    ASSERT_EQ(scene->getNextCount(), 2);
    ScrollLayer* picker = scene->getHeadPicker();
    ASSERT_NE(picker, nullptr);
    stepSeconds(4.0f);
    ASSERT_FALSE(picker->getItemList()->isScrollPaused());

    const struct {
        int item;
        std::string head;
        bool voice;
    } rows[] = {
        {2, "game/03_minigame/p005/head/002.png", true},
        {4, "game/03_minigame/p005/head/004.png", false},
        {100, layoutHead, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.item);
        const int voiceBefore = lastId("P005:012");
        tapItem(picker, row.item);
        EXPECT_EQ(scene->getHead()->getSpriteFileName(), row.head);
        EXPECT_EQ(lastId("P005:012") > voiceBefore, row.voice);
        stepSeconds(0.5f);
    }
    // The head is back on the panel, so the saved picture shows it above the body.
    EXPECT_EQ(scene->getHead()->getParent(), scene->getGuitarPanel());
}

// A placed sticker dragged off the body is thrown away; the other one stays.
TEST_F(GuitarPhasesTest, AStickerDraggedOffTheBodyGoes) {
    P005_02* scene = decorate(1);
    ASSERT_NE(scene, nullptr);
    paintAndNext(scene);
    ScrollLayer* picker = scene->getPasterPicker();
    ASSERT_NE(picker, nullptr);
    stepSeconds(4.0f);
    ASSERT_FALSE(picker->getItemList()->isScrollPaused());
    for (int item : {2, 4}) {
        tapItem(picker, item);
        stepSeconds(0.5f);
    }
    ASSERT_EQ(scene->getStickers().size(), 2u);

    // Stickers land at random spots and may overlap: the last one, on top, is taken far off the body.
    engine::RefPtr<KXSprite> kept = scene->getStickers().front();
    engine::RefPtr<KXSprite> thrown = scene->getStickers().back();
    drag(centre(thrown.get()), engine::Vec2(visible().getMinX() + 40, visible().getMaxY() - 40));
    ASSERT_EQ(scene->getStickers().size(), 1u);
    EXPECT_EQ(scene->getStickers().front(), kept);
    EXPECT_FALSE(thrown->isEnabled());
    stepSeconds(2.5f);
}


// A sticker dragged out of the picker onto the body, then moved by small steps in every direction: after
// each step it is still on the body's list, drawn in the composite where the finger left it, and no copy
// of it is left over the scene; a last drag off the guitar throws it away.
TEST_F(GuitarPhasesTest, APlacedStickerMovedAlongTheBodyStaysWhereTheFingerLeftIt) {
    P005_02* scene = decorate(1);
    ASSERT_NE(scene, nullptr);
    paintAndNext(scene);
    ScrollLayer* picker = scene->getPasterPicker();
    ASSERT_NE(picker, nullptr);
    stepSeconds(4.0f);
    ASSERT_FALSE(picker->getItemList()->isScrollPaused());
    const Picture plain = read(scene->getStrokeRender());

    // Out of the list to the left, then to the body's middle.
    KXSprite* icon = pickerIcon(picker, 2);
    ASSERT_NE(icon, nullptr);
    const engine::Vec2 from = centre(icon);
    const engine::Vec2 body = centre(scene->getGuitarBody());
    std::vector<engine::Vec2> path;
    for (int i = 0; i <= 10; ++i) path.push_back(from - engine::Vec2(10.0f * i, 0));
    for (int i = 1; i <= 10; ++i) path.push_back(path[10] + (body - path[10]) * (i / 10.0f));
    press(path);
    ASSERT_EQ(scene->getStickers().size(), 1u);
    engine::RefPtr<KXSprite> sticker = scene->getStickers().front();
    EXPECT_EQ(sticker->getTag(), 2);
    stepSeconds(1.0f);

    const std::size_t sceneChildren = scene->getChildrenCount();
    const engine::Vec2 directions[] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {0.6f, 0.8f}, {-0.8f, 0.6f}};
    for (float distance : {1.0f, 5.0f, 10.0f, 30.0f})
        for (const engine::Vec2& direction : directions) {
            const engine::Vec2 delta = direction * distance;
            SCOPED_TRACE(testing::Message() << "moved by (" << delta.x << ", " << delta.y << ")");
            const engine::Vec2 at = centre(sticker.get());
            const engine::Vec2 place = sticker->getPosition();
            std::vector<engine::Vec2> steps;
            for (int i = 0; i <= 4; ++i) steps.push_back(at + delta * (i / 4.0f));
            press(steps);
            ASSERT_EQ(scene->getStickers().size(), 1u);
            ASSERT_EQ(scene->getStickers().front(), sticker);
            EXPECT_TRUE(sticker->isVisible());
            EXPECT_TRUE(sticker->isEnabled());
            EXPECT_EQ(sticker->getParent(), scene->getPasteLayer());
            EXPECT_EQ(scene->getChildrenCount(), sceneChildren) << "the drag's copy is left over";
            EXPECT_NEAR(sticker->getPositionX(), place.x + delta.x, 0.01f);
            EXPECT_NEAR(sticker->getPositionY(), place.y + delta.y, 0.01f);
            // Paste layer points are the composite's pixels.
            const engine::Rect drawn = changedBox(plain, read(scene->getStrokeRender()));
            EXPECT_NEAR(drawn.getMidX(), sticker->getPositionX(), 1.5f);
            EXPECT_NEAR(drawn.getMidY(), sticker->getPositionY(), 1.5f);
        }

    // Off the guitar it goes.
    const engine::Vec2 at = centre(sticker.get());
    press({at, at + engine::Vec2(-100, 0), engine::Vec2(visible().getMinX() + 40, visible().getMaxY() - 40)});
    EXPECT_TRUE(scene->getStickers().empty());
    EXPECT_FALSE(sticker->isEnabled());
    EXPECT_TRUE(changedBox(plain, read(scene->getStrokeRender())).size.equals(engine::Size::ZERO));
    // Caught in its flight and brought back to the body, it is not taken.
    stepSeconds(0.3f);
    press({centre(sticker.get()), body});
    EXPECT_TRUE(scene->getStickers().empty());
    stepSeconds(2.5f);
    EXPECT_EQ(sticker->getParent(), nullptr);
}

} // namespace
} // namespace music_test
