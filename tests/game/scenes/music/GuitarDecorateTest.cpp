/*
 * Runs the guitar decorating scene and judges it mostly by pixels: strokes, cleaning and stickers
 * are read back from render textures, and saved guitars from their files. Test points are chosen
 * as body picture pixels with y counted upward; worldOfPixel turns them into world points, and
 * penTouches also takes off the pen's draw offset. Image data is stored from the top row down, so
 * direct reads flip the row. Painting comes first, and one press of the next button leads to the
 * stickers. Saved slot numbers are kept in UserDefault, apart from the pictures.
 */
#include "tests/game/scenes/music/GuitarFixture.h"

#include "game/common/helpers/HelperState.h"
#include "game/common/motion/TNActionHelper.h"
#include "game/scenes/music/guitar/GuitarSlots.h"
#include "game/widgets/ScrollLayer.h"
#include "game/widgets/VScrollLayer.h"

#include "MVFramework/button/KXButton.h"
#include "MVFramework/canvas/KXCanvas.h"
#include "MVFramework/scroll/KXScrollItem.h"
#include "MVFramework/sprite/KXSprite.h"

#include <cmath>
#include <limits>
#include <filesystem>

namespace music_test {
namespace {

using GuitarDecorateTest = GuitarFixture;

// The world point of a render pixel (render and body picture share their pixels).
engine::Vec2 worldOfPixel(P005_02* scene, const engine::Vec2& pixel) {
    // The render's position is taken as its centre and one pixel as one world unit: in a render
    // 400 wide, pixel x 250 lies 50 to the right of the centre. A scaled or turned render would
    // need a full transform here.
    engine::RenderTexture* render = scene->getPaintRender();
    const engine::Vec2 centre = render->getParent()->convertToWorldSpace(render->getPosition());
    return centre + pixel - engine::Vec2(render->getPixelsWide() / 2.0f, render->getPixelsHigh() / 2.0f);
}

// Touch points that make the pen draw at the given render pixels.
std::vector<engine::Vec2> penTouches(P005_02* scene, const std::vector<engine::Vec2>& pixels) {
    // The pen draws at the touch point plus this offset, so the offset is subtracted to make the
    // nib meet the wanted pixel.
    const engine::Vec2 offset = P005_02::penDrawOffset(scene->getPen());
    std::vector<engine::Vec2> touches;
    for (const engine::Vec2& p : pixels) touches.push_back(worldOfPixel(scene, p) - offset);
    return touches;
}

// The caller keeps x and y inside the picture; there is no range check.
int bodyAlpha(P005_02* scene, int x, int y) {
    const engine::Image* body = scene->getBodyImage();
    // y counts from the bottom and the rows from the top: in a picture 100 high, y 0 is row 99.
    const int row = body->getHeight() - 1 - y;
    // Four bytes a pixel with alpha last. The cast comes before the multiplication so that the
    // index is computed in size_t.
    return body->getData()[(static_cast<std::size_t>(row) * body->getWidth() + x) * 4 + 3];
}

// A corner of the body picture with no body pixel within the radius.
bool emptyCorner(P005_02* scene, int radius, engine::Vec2& out) {
    // The width serves for both axes, so the body picture has to be square.
    const int size = scene->getBodyImage()->getWidth();
    // These centres keep the searched square inside the picture: with size 400 and radius 30 they
    // are 30 and 369, covering pixels 0 to 60 and 339 to 399.
    for (int cx : {radius, size - radius - 1})
        for (int cy : {radius, size - radius - 1}) {
            bool empty = true;
            for (int x = cx - radius; x <= cx + radius && empty; ++x)
                for (int y = cy - radius; y <= cy + radius && empty; ++y) empty = bodyAlpha(scene, x, y) == 0;
            if (empty) {
                out = engine::Vec2(static_cast<float>(cx), static_cast<float>(cy));
                return true;
            }
        }
    return false;
}

// A finger held on the body through the touch dispatcher: the stroke lies under the nib of the pen picture
// as it is drawn, for a pen held straight and one the layout turns.
TEST_F(GuitarDecorateTest, PaintLandsUnderThePensNib) {
    for (int guitar : {1, 3}) {
        SCOPED_TRACE(guitar);
        P005_02* scene = decorate(guitar);
        ASSERT_NE(scene, nullptr);
        KXSprite* pen = scene->getPen();
        const float mid = scene->getBodyImage()->getWidth() / 2.0f;
        // The middle of the body, so the outline doesn't cut the stroke and shift its average.
        const engine::Vec2 finger = penTouches(scene, {{mid, mid}}).front();
        auto* input = engine::TouchInput::getInstance();
        input->touchBegan(1, finger, engine::TouchInput::Space_e::DESIGN);
        step(10);
        for (float dx : {2.0f, 4.0f}) {
            input->touchMoved(1, finger + engine::Vec2(dx, 0), engine::TouchInput::Space_e::DESIGN);
            step(1);
        }
        // The stroke's middle, while the pen is still in the hand.
        Picture stroke = read(scene->getStrokeRender());
        ASSERT_TRUE(stroke.image);
        // Adds up the positions of the clearly painted pixels; divided by their count, this gives
        // the middle of the stroke.
        engine::Vec2 sum;
        int count = 0;
        for (int y = 0; y < stroke.image->getHeight(); ++y)
            for (int x = 0; x < stroke.image->getWidth(); ++x)
                if (stroke.alpha(x, y) > 100) {
                    sum += engine::Vec2(static_cast<float>(x), static_cast<float>(y));
                    ++count;
                }
        ASSERT_GT(count, 0);
        // Has to be worked out before touchEnded, while the pen is still where it drew.
        // convertToNodeSpace undoes the pen's rotation, so one check serves both the straight and
        // the turned pen.
        const engine::Vec2 onPen = pen->convertToNodeSpace(worldOfPixel(scene, sum / static_cast<float>(count)));
        input->touchEnded(1, finger + engine::Vec2(4, 0), engine::TouchInput::Space_e::DESIGN);
        step(1);

        engine::RefPtr<engine::Image> picture(engine::Image::create());
        std::string error;
        ASSERT_TRUE(picture->loadFile(files()->fullPathForFilename(pen->getSpriteFileName()), false, error)) << error;
        // Picture pixels per unit of the node: for a picture 300 wide shown 150 wide it is 2, so a
        // node x of 20 is pixel 40.
        const float scale = picture->getWidth() / pen->getContentSize().width;
        int opaque = 0;
        // A window of 13 × 13 pixels round the stroke's middle allows for rounding and a thin nib;
        // one pixel more than half opaque is enough.
        for (int dy = -6; dy <= 6; ++dy)
            for (int dx = -6; dx <= 6; ++dx) {
                const int x = static_cast<int>(onPen.x * scale) + dx;
                const int y = picture->getHeight() - 1 - static_cast<int>(onPen.y * scale) + dy;
                // Near the picture's edge part of the window falls outside and must not be read.
                if (x < 0 || y < 0 || x >= picture->getWidth() || y >= picture->getHeight()) continue;
                opaque += picture->getData()[(static_cast<std::size_t>(y) * picture->getWidth() + x) * 4 + 3] > 128;
            }
        EXPECT_GT(opaque, 0) << "stroke at " << onPen.x << ", " << onPen.y << " in the pen";
        // The writing end: the lower half of the picture.
        EXPECT_LT(onPen.y, pen->getContentSize().height / 2);
    }
}

TEST_F(GuitarDecorateTest, PaintStaysInsideTheOutline) {
    P005_02* scene = decorate(1);
    ASSERT_NE(scene, nullptr);
    ASSERT_NE(scene->getBodyImage(), nullptr);
    EXPECT_TRUE(scene->isFirstStroke());

    // A stroke off the body leaves nothing.
    engine::Vec2 corner;
    // The stroke reaches 10 pixels from the corner point, so a radius of 30 leaves 20 more for the
    // width of the line.
    ASSERT_TRUE(emptyCorner(scene, 30, corner));
    penStroke(scene, penTouches(scene, {corner, corner + engine::Vec2(5, 5), corner + engine::Vec2(10, 0)}));
    // The first stroke counts as made even though it leaves no paint.
    EXPECT_FALSE(scene->isFirstStroke());
    Picture paint = read(scene->getPaintRender());
    ASSERT_TRUE(paint.image);
    int painted = 0;
    for (int y = 0; y < paint.image->getHeight(); ++y)
        for (int x = 0; x < paint.image->getWidth(); ++x) painted += paint.alpha(x, y) > 0;
    EXPECT_EQ(painted, 0);

    // A stroke from off the body across its middle paints only where the body is.
    const float mid = scene->getBodyImage()->getWidth() / 2.0f;
    std::vector<engine::Vec2> across;
    // From x = 2 in steps of 6, so the last point lies less than 6 pixels short of the middle.
    for (float x = 2; x <= mid; x += 6) across.emplace_back(x, mid);
    penStroke(scene, penTouches(scene, across));
    paint = read(scene->getPaintRender());
    EXPECT_GT(paint.alpha(static_cast<int>(mid), static_cast<int>(mid)), 200);
    // Counts paint where the body's alpha is zero; alpha up to 8 is tolerated.
    int outside = 0;
    for (int y = 0; y < paint.image->getHeight(); ++y)
        for (int x = 0; x < paint.image->getWidth(); ++x) outside += paint.alpha(x, y) > 8 && bodyAlpha(scene, x, y) == 0;
    EXPECT_EQ(outside, 0);
}

TEST_F(GuitarDecorateTest, CleanerPutsThePlainBodyBack) {
    P005_02* scene = decorate(2);
    ASSERT_NE(scene, nullptr);
    const float mid = scene->getBodyImage()->getWidth() / 2.0f;
    const std::vector<engine::Vec2> path = {{mid - 30, mid}, {mid, mid}, {mid + 30, mid}};
    // Points at the middle pixel of the body, with the row flipped as in bodyAlpha. It stays
    // usable because this test never replaces the body image.
    const std::uint8_t* body = scene->getBodyImage()->getData() +
                               (static_cast<std::size_t>(scene->getBodyImage()->getHeight() - 1 - static_cast<int>(mid)) *
                                    scene->getBodyImage()->getWidth() +
                                static_cast<std::size_t>(mid)) *
                                   4;
    penStroke(scene, penTouches(scene, path));
    Picture painted = read(scene->getPaintRender());
    // Points into the data of "painted", which therefore has to stay alive until the comparison is
    // done.
    const std::uint8_t* before = painted.pixel(static_cast<int>(mid), static_cast<int>(mid));
    int difference = 0;
    for (int c = 0; c < 3; ++c) difference = std::max(difference, std::abs(before[c] - body[c]));
    // Without a visible difference here the check after cleaning would pass even if the cleaner
    // did nothing.
    EXPECT_GT(difference, 20) << "the pattern differs from the plain body";

    // The cleaner slides in 3 s after the painting starts.
    stepSeconds(4.0f);
    ASSERT_TRUE(scene->getCleaner()->isEnabled());
    std::vector<engine::Vec2> world;
    // The cleaner works at the touch point itself, so no pen offset is taken off.
    for (const engine::Vec2& p : path) world.push_back(worldOfPixel(scene, p));
    cleanStroke(scene, world);
    Picture cleaned = read(scene->getPaintRender());
    const std::uint8_t* after = cleaned.pixel(static_cast<int>(mid), static_cast<int>(mid));
    for (int c = 0; c < 4; ++c) EXPECT_NEAR(after[c], body[c], 6) << "channel " << c;
}

TEST_F(GuitarDecorateTest, SlotRingAndCount) {
    // The ring has 15 places and the count stops at 15: from 14/14 the next is 15/15, then the
    // slot goes back to 1 while the count stays. With 3/15 the fourth place is overwritten and the
    // count doesn't move. The row with the largest int needs a range check before the increment,
    // since adding one to it would overflow.
    const struct {
        int current;
        int count;
        int slot;
        int countAfter;
    } rows[] = {{0, 0, 1, 1},
                {14, 14, 15, 15},
                {15, 15, 1, 15},
                {3, 15, 4, 15},
                // Saved numbers out of range start the ring again and keep the count within it.
                {std::numeric_limits<int>::max(), std::numeric_limits<int>::max(), 1, 15},
                {-4, -4, 1, 1},
                {99, 40, 1, 15}};
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << row.current << "/" << row.count);
        engine::UserDefault* store = engine::UserDefault::getInstance();
        store->setIntegerForKey(GuitarSlots::CURRENT_KEY, row.current);
        store->setIntegerForKey(GuitarSlots::COUNT_KEY, row.count);
        std::string written;
        // The callback stands in for writing the files and reports success by returning true; it
        // is given the names of the new slot, not of the current one.
        const int slot = GuitarSlots::store([&](const std::string& picture, const std::string& icon) {
            written = picture + " " + icon;
            return true;
        });
        EXPECT_EQ(slot, row.slot);
        EXPECT_EQ(written, GuitarSlots::pictureName(row.slot) + " " + GuitarSlots::iconName(row.slot));
        EXPECT_EQ(store->getIntegerForKey(GuitarSlots::CURRENT_KEY, 0), row.slot);
        EXPECT_EQ(store->getIntegerForKey(GuitarSlots::COUNT_KEY, 0), row.countAfter);
    }
    EXPECT_EQ(GuitarSlots::pictureName(7), "guitar007.png");
    EXPECT_EQ(GuitarSlots::iconName(12), "guitaricon012.png");
}

TEST_F(GuitarDecorateTest, SavedGuitarWritesBothPicturesBeforeTheNumbers) {
    P005_02* scene = decorate(1);
    ASSERT_NE(scene, nullptr);
    scene->saveGuitar();
    EXPECT_EQ(scene->getSavedSlot(), 1);
    engine::UserDefault* store = engine::UserDefault::getInstance();
    EXPECT_EQ(store->getIntegerForKey(GuitarSlots::CURRENT_KEY, 0), 1);
    EXPECT_EQ(store->getIntegerForKey(GuitarSlots::COUNT_KEY, 0), 1);
    const engine::Size panel = scene->getGuitarPanel()->getContentSize();
    // The icon is a tenth of the panel, and the cast drops the fraction: a panel 455 wide gives an
    // icon 45 wide.
    for (const auto& [name, scale] : {std::pair<std::string, float>{"guitar001.png", 1.0f}, {"guitaricon001.png", 0.1f}}) {
        SCOPED_TRACE(name);
        engine::RefPtr<engine::Image> image(engine::Image::create());
        std::string error;
        ASSERT_TRUE(image->loadFile(tempPath(name), false, error)) << error;
        EXPECT_EQ(image->getWidth(), static_cast<int>(panel.width * scale));
        EXPECT_EQ(image->getHeight(), static_cast<int>(panel.height * scale));
        EXPECT_TRUE(image->hasAlpha());
    }

    // A folder that cannot be written: no pictures, and neither number moves.
    files()->setWritablePath(tempPath("missing/folder/"));
    scene->saveGuitar();
    // Slot 0 reports the failed save; valid slots start at 1.
    EXPECT_EQ(scene->getSavedSlot(), 0);
    EXPECT_EQ(store->getIntegerForKey(GuitarSlots::CURRENT_KEY, 0), 1);
    EXPECT_EQ(store->getIntegerForKey(GuitarSlots::COUNT_KEY, 0), 1);
    EXPECT_FALSE(std::filesystem::exists(tempPath("missing/folder/guitar002.png")));
    // Puts the writable path back. Only EXPECT checks stand between the switch and this line, so a
    // failing one still gets here.
    files()->setWritablePath(tempPath(""));
}

TEST_F(GuitarDecorateTest, TappedStickerFindsATinyOpaqueSpotOrIsRefused) {
    P005_02* scene = decorate(1);
    ASSERT_NE(scene, nullptr);
    // Calls the button's handler directly, which moves the scene on from painting to the stickers.
    scene->onNextButtonClick(scene->getNextButton(), nullptr);
    ASSERT_EQ(scene->getNextCount(), 1);
    ASSERT_NE(scene->getPasteLayer(), nullptr);
    EXPECT_TRUE(scene->getPasteLayer()->isVisible());
    const int size = scene->getBodyImage()->getWidth();

    // Builds a body that is transparent except for a square of the given side, with its lower left
    // pixel at spotX, spotY. A side of 0 gives an empty body, the full size a wholly opaque one.
    // The caller keeps the square inside the picture.
    auto bodyWith = [size](int spotX, int spotY, int spot) {
        std::vector<std::uint8_t> pixels(static_cast<std::size_t>(size) * size * 4, 0);
        for (int x = spotX; x < spotX + spot; ++x)
            for (int y = spotY; y < spotY + spot; ++y)
                pixels[(static_cast<std::size_t>(size - 1 - y) * size + x) * 4 + 3] = 255;
        engine::Image* image = engine::Image::create();
        image->initWithRawData(pixels.data(), pixels.size(), size, size, engine::Image::PixelFormat_e::RGBA8888, true);
        return image;
    };

    // Only 4 pixels are opaque, so a coarse grid or a few random tries would easily miss them.
    scene->setBodyImage(bodyWith(300, 90, 2));
    KXSprite* sticker = scene->addStickerByTap(1);
    ASSERT_NE(sticker, nullptr);
    // The sticker's position is in its parent's space and has to be turned into a world point
    // before isOnBody can judge it.
    EXPECT_TRUE(scene->isOnBody(sticker->getParent()->convertToWorldSpace(sticker->getPosition())));
    EXPECT_EQ(scene->getStickers().size(), 1u);

    scene->setBodyImage(bodyWith(0, 0, 0));
    EXPECT_EQ(scene->addStickerByTap(2), nullptr);
    EXPECT_EQ(scene->getStickers().size(), 1u);
    // A drop whose box covers no body pixel adds nothing either.
    EXPECT_EQ(scene->addStickerByDrop(2, {700, 400}, {60, 60}), nullptr);

    // A sticker dropped on the middle of the body shows in the composite over the body.
    scene->setBodyImage(bodyWith(0, 0, size));
    const int mid = size / 2;
    // Taken before the drop, so the change at the middle pixel can be put down to the sticker.
    Picture before = read(scene->getStrokeRender());
    ASSERT_NE(scene->addStickerByDrop(1, worldOfPixel(scene, engine::Vec2(mid, mid)), {60, 60}), nullptr);
    Picture after = read(scene->getStrokeRender());
    int changed = 0;
    for (int c = 0; c < 3; ++c) changed = std::max(changed, std::abs(after.pixel(mid, mid)[c] - before.pixel(mid, mid)[c]));
    EXPECT_GT(changed, 20);
    EXPECT_EQ(scene->getStickers().size(), 2u);
    // Leaves one sticker, so the five taps below make exactly six.
    scene->removeLastSticker();

    // The sixth sticker lights the third star once; taking one off and adding again changes nothing.
    for (int i = 0; i < 5; ++i) ASSERT_NE(scene->addStickerByTap(1 + i), nullptr);
    EXPECT_TRUE(scene->isStickerStarLit());
    scene->removeLastSticker();
    EXPECT_EQ(scene->getStickers().size(), 5u);
    ASSERT_NE(scene->addStickerByTap(3), nullptr);
    EXPECT_TRUE(scene->isStickerStarLit());
}

} // namespace
} // namespace music_test

namespace music_test {
namespace {

TEST_F(GuitarDecorateTest, StickerItemTapPutsAStickerOnTheBody) {
    P005_02* scene = decorate(1);
    ASSERT_NE(scene, nullptr);
    scene->onNextButtonClick(scene->getNextButton(), nullptr);
    stepSeconds(1.5f);
    ASSERT_NE(scene->getPasterPicker(), nullptr);
    KXSprite* icon = nullptr;
    // A cell may have no content node, and its child may be no KXSprite; both end as a null
    // candidate and are passed over.
    for (KXScrollItem* cell : scene->getPasterPicker()->getItems()) {
        engine::Node* found = cell->getContentNode() ? cell->getContentNode()->getChildByName("item_icon") : nullptr;
        auto* candidate = dynamic_cast<KXSprite*>(found);
        if (candidate && static_cast<int>(candidate->getUserTag()) == 2) icon = candidate;
    }
    ASSERT_NE(icon, nullptr);
    // Goes straight to the picker's click handler, so neither touch handling nor a paused list
    // plays a part here.
    scene->getPasterPicker()->clickedItem(icon, nullptr);
    ASSERT_EQ(scene->getStickers().size(), 1u);
    // The sticker carries the number of the item it came from: user tag 2 on the icon, tag 2 on
    // the body.
    EXPECT_EQ(scene->getStickers().front()->getTag(), 2);
}

} // namespace
} // namespace music_test

namespace music_test {
namespace {

// A tap through the touch dispatcher on the picker's sticker cell: refused while the list runs its first
// scroll-through, placed on the body once the list is at rest.
TEST_F(GuitarDecorateTest, StickerCellTappedThroughTheDispatcherOnceTheListRests) {
    // The marks outlast a scene, so they are cleared to make the list run its first scroll-through
    // again.
    helperState().m_scrollDemoMarks.clear();
    P005_02* scene = decorate(1);
    ASSERT_NE(scene, nullptr);
    scene->onNextButtonClick(scene->getNextButton(), nullptr);
    ScrollLayer* picker = scene->getPasterPicker();
    ASSERT_NE(picker, nullptr);
    // Worked out anew for each tap, because the list moves the icon. A missing icon gives a point
    // off the screen, so the tap hits nothing and the sticker count shows it.
    auto iconCentre = [picker](int index) {
        KXSprite* icon = picker->getItemIconFramCache(index);
        return icon ? icon->convertToWorldSpace(engine::Vec2(icon->getContentSize() / 2)) : engine::Vec2(-1, -1);
    };
    auto tap = [this](const engine::Vec2& at) {
        engine::TouchInput::getInstance()->touchBegan(1, at, engine::TouchInput::Space_e::DESIGN);
        // Press and release each get a step of their own, at the same point, so the touch is a tap
        // and not a drag.
        step(1);
        engine::TouchInput::getInstance()->touchEnded(1, at, engine::TouchInput::Space_e::DESIGN);
        step(1);
    };
    stepSeconds(2.0f);
    // Makes sure the first tap really falls within the scroll-through; otherwise the refusal below
    // would prove nothing.
    ASSERT_TRUE(picker->getItemList()->isScrollPaused());
    tap(iconCentre(2));
    EXPECT_TRUE(scene->getStickers().empty());

    stepSeconds(2.0f);
    // Four seconds after the button the list has to be at rest, or the second tap would be refused
    // as well.
    ASSERT_FALSE(picker->getItemList()->isScrollPaused());
    stepSeconds(0.4f); // past the quick-tap guard of the first tap
    tap(iconCentre(2));
    ASSERT_EQ(scene->getStickers().size(), 1u);
    EXPECT_EQ(scene->getStickers().front()->getTag(), 2);
}

} // namespace
} // namespace music_test
