/*
 * Checks pixel access, alpha conversion and the flood fill on small pictures held in memory. A
 * test builds its picture from text rows or from single colours, lets KXGraphics change the image
 * in place, then reads the pixels back and compares them exactly. The fill is tested first as a
 * whole and then through the row search that finds its seeds. Images are never released by hand;
 * the fixture's pool is cleared after each test.
 */
#include "MVFramework/graphics/KXGraphics.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/image/Image.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using engine::Color4B;

// The three differ by far more than the tolerances of 0 and 1 used below, so a fill cannot mistake
// ground or paint for wall.
const Color4B WALL(100, 100, 100, 255);
const Color4B GROUND(10, 200, 30, 255);
const Color4B PAINT(250, 0, 0, 255);

class KXGraphicsTest : public ::testing::Test {
protected:
    void TearDown() override { m_pool.clear(); }

    // An RGBA8888 picture from rows of characters: '#' wall, '.' ground, 'p' paint.
    static engine::Image* picture(const std::vector<std::string>& rows) {
        engine::Image* image = engine::Image::create();
        // The first row sets the width, so there must be one, and the others need at least as many
        // characters. Anything but '#' and 'p' becomes ground.
        image->initWithSize(static_cast<int>(rows[0].size()), static_cast<int>(rows.size()));
        for (int y = 0; y < image->getHeight(); ++y)
            for (int x = 0; x < image->getWidth(); ++x) {
                const char c = rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)];
                KXGraphics::setImagePointColor(image, x, y, c == '#' ? WALL : c == 'p' ? PAINT : GROUND);
            }
        return image;
    }
    static std::vector<std::string> rowsOf(const engine::Image* image) {
        std::vector<std::string> rows;
        for (int y = 0; y < image->getHeight(); ++y) {
            std::string row;
            for (int x = 0; x < image->getWidth(); ++x) {
                const Color4B c = KXGraphics::getImagePointColor(image, x, y);
                // No expected picture contains '?', so a pixel of a fourth colour always shows up
                // as a mismatch.
                row += c == WALL ? '#' : c == PAINT ? 'p' : c == GROUND ? '.' : '?';
            }
            rows.push_back(row);
        }
        return rows;
    }
    static engine::Image* onePixel(const Color4B& colour) {
        engine::Image* image = engine::Image::create();
        image->initWithSize(1, 1);
        KXGraphics::setImagePointColor(image, 0, 0, colour);
        return image;
    }

    engine::AutoreleasePool m_pool;
};

// Each channel is divided by alpha / 255 and the fraction dropped: 3 at alpha 100 gives 7.65,
// stored as 7. 200 gives 510, of which the plain version keeps the low byte, 510 - 256 = 254,
// while the clamped one stops at 255.
TEST_F(KXGraphicsTest, UnpremultiplyTruncatesInFloatAndKeepsTheLowByte) {
    const struct {
        Color4B in, plain, clamped;
    } rows[] = {
        {{0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}},
        {{9, 8, 7, 0}, {9, 8, 7, 0}, {9, 8, 7, 0}},               // alpha 0 is left alone
        {{128, 64, 0, 128}, {254, 127, 0, 128}, {254, 127, 0, 128}}, // 128 / (128/255) is just below 255
        {{255, 255, 255, 255}, {255, 255, 255, 255}, {255, 255, 255, 255}},
        {{200, 100, 3, 100}, {254, 255, 7, 100}, {255, 255, 7, 100}}, // 510 wraps, or is clamped
    };
    for (const auto& row : rows) {
        // Both functions overwrite the image they are given, so each needs its own copy of the
        // input.
        engine::Image* plain = onePixel(row.in);
        engine::Image* clamped = onePixel(row.in);
        KXGraphics::unblendAlpha(plain);
        KXGraphics::unblendAlphaClamped(clamped);
        EXPECT_EQ(KXGraphics::getImagePointColor(plain, 0, 0), row.plain) << int(row.in.r);
        EXPECT_EQ(KXGraphics::getImagePointColor(clamped, 0, 0), row.clamped) << int(row.in.r);
    }
}

// 128 * 128 / 255 is 64.25 and becomes 64; 1 * 128 / 255 is about 0.5 and becomes 0, a loss that
// unblending cannot undo. At alpha 255 the factor is 1 in both directions, so the second half can
// demand identical bytes.
TEST_F(KXGraphicsTest, PremultiplyTruncatesAndOpaquePixelsSurviveTheRoundTrip) {
    engine::Image* image = onePixel({255, 128, 1, 128});
    KXGraphics::blendAlpha(image);
    EXPECT_EQ(KXGraphics::getImagePointColor(image, 0, 0), Color4B(128, 64, 0, 128));

    engine::Image* opaque = engine::Image::create();
    opaque->initWithSize(16, 16);
    // Each i lands on its own pixel. Red and green run through all byte values in opposite
    // directions, and blue wraps: i = 37 gives 259, stored as 3.
    for (int i = 0; i < 256; ++i)
        KXGraphics::setImagePointColor(opaque, i % 16, i / 16,
                                       Color4B(static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(255 - i),
                                               static_cast<std::uint8_t>(i * 7), 255));
    // A copy, because the two calls below rewrite the image's own buffer.
    const std::vector<std::uint8_t> before(opaque->getData(), opaque->getData() + opaque->getDataLen());
    KXGraphics::blendAlpha(opaque);
    KXGraphics::unblendAlpha(opaque);
    EXPECT_EQ(std::memcmp(before.data(), opaque->getData(), before.size()), 0);
}

TEST_F(KXGraphicsTest, PixelsAreFourBytesInRowOrderWithAlphaInTheTopByte) {
    engine::Image* image = engine::Image::create();
    image->initWithSize(3, 4);
    KXGraphics::setImagePointColor(image, 1, 2, Color4B(1, 2, 3, 4));
    // Row 2, column 1 of a picture 3 wide is pixel 7, so byte 28. Rows follow each other without
    // padding.
    const std::uint8_t* p = image->getData() + (2 * 3 + 1) * 4;
    EXPECT_EQ((std::vector<int>{p[0], p[1], p[2], p[3]}), (std::vector<int>{1, 2, 3, 4}));
    Color4B out;
    KXGraphics::getImagePointColor(image, 1, 2, &out);
    // Alpha is the last of the four bytes in memory, which makes it the top byte of the word on a
    // little-endian machine.
    std::uint32_t word = 0;
    std::memcpy(&word, &out, 4);
    EXPECT_EQ(word >> 24, 4u);
    EXPECT_EQ(word & 0xffu, 1u);

    // Outside the picture, or not RGBA: nothing happens.
    KXGraphics::setImagePointColor(image, 3, 0, Color4B(9, 9, 9, 9));
    KXGraphics::setImagePointColor(nullptr, 0, 0, Color4B(9, 9, 9, 9));
    // A read outside gives transparent black, which a caller cannot tell from a real pixel of that
    // colour.
    EXPECT_EQ(KXGraphics::getImagePointColor(image, -1, 0), Color4B(0, 0, 0, 0));
    engine::Image* rgb = engine::Image::create();
    rgb->initWithSize(2, 2, engine::Image::PixelFormat_e::RGB888);
    KXGraphics::unblendAlpha(rgb);
    KXGraphics::fillColor(rgb, engine::Vec2(1, 1), PAINT, WALL, 0);
}

TEST_F(KXGraphicsTest, AFillNeverReachesTheOuterFrame) {
    engine::Image* image = picture(std::vector<std::string>(10, ".........."));
    // The boundary colour occurs nowhere in the picture, so only the frame can stop the fill: rows
    // and columns 1 to 8 are painted, 0 and 9 are not.
    KXGraphics::fillColor(image, engine::Vec2(5, 5), PAINT, Color4B(1, 2, 3, 4), 0);
    std::vector<std::string> expected(10, ".pppppppp.");
    expected.front() = expected.back() = "..........";
    EXPECT_EQ(rowsOf(image), expected);
}

TEST_F(KXGraphicsTest, AFillStaysInsideItsWallsAndTheSeedRowAndColumnMayTouchTheBorder) {
    engine::Image* image = picture({
        "............",
        ".#####......",
        ".#...#......",
        ".#...####...",
        ".#......#...",
        ".########...",
        "............",
    });
    // The seed falls inside the room. Columns 5 to 7 of row 4 lie under a wall, so the fill gets
    // there only by going down a row and then running further right than the row above.
    KXGraphics::fillColor(image, engine::Vec2(3.7f, 3.2f), PAINT, WALL, 0);
    EXPECT_EQ(rowsOf(image), (std::vector<std::string>{
                                 "............",
                                 ".#####......",
                                 ".#ppp#......",
                                 ".#ppp####...",
                                 ".#pppppp#...",
                                 ".########...",
                                 "............",
                             }));

    // From column 0 the rightward run starts in the border; a seed outside is clamped into the picture.
    engine::Image* open = picture({"....", "....", "...."});
    // The seed becomes (0, 1). Column 0 is painted because the run starts there; the run then
    // takes columns 1 and 2 and stops before 3, the last one.
    KXGraphics::fillColor(open, engine::Vec2(-5, 1), PAINT, WALL, 0);
    EXPECT_EQ(rowsOf(open), (std::vector<std::string>{"....", "ppp.", "...."}));
}

TEST_F(KXGraphicsTest, ToleranceWidensTheBoundary) {
    const Color4B nearWall(101, 100, 100, 255);
    for (int tolerance : {0, 1}) {
        engine::Image* image = picture({"........", "........", "........"});
        // Both lines cross the full height, so the fill cannot go round them.
        for (int y = 0; y < 3; ++y) {
            KXGraphics::setImagePointColor(image, 3, y, nearWall);
            KXGraphics::setImagePointColor(image, 6, y, WALL);
        }
        KXGraphics::fillColor(image, engine::Vec2(1, 1), PAINT, WALL, tolerance);
        // At tolerance 0 the fill runs over column 3 and stops at 6. At 1 the line in column 3
        // already counts as wall, so it keeps its colour and column 5 behind it stays ground.
        const Color4B expected = tolerance == 0 ? PAINT : nearWall;
        EXPECT_EQ(KXGraphics::getImagePointColor(image, 3, 1), expected) << tolerance;
        EXPECT_EQ(KXGraphics::getImagePointColor(image, 5, 1), tolerance == 0 ? PAINT : GROUND) << tolerance;
        EXPECT_EQ(KXGraphics::getImagePointColor(image, 6, 1), WALL) << tolerance;
    }
}

TEST_F(KXGraphicsTest, SeedsGoAfterEachFillableRunOrAtTheLastFillablePixel) {
    engine::Image* image = picture({".........", "..#p#.p..", "........."});
    KXGraphics::SeedStack seeds;
    // The fillable runs are columns 0 to 1, 5, and 7 to 8; the painted pixel at 3 starts none. A
    // run that is closed yields the column that closed it, so a seed may sit on a wall or on
    // paint.
    KXGraphics::searchNewSeed(image, seeds, 0, 8, 1, PAINT, {WALL}, 0);
    ASSERT_EQ(seeds.size(), 3u);
    EXPECT_EQ(seeds[0], engine::Vec2(2, 1)); // the wall after ".."
    EXPECT_EQ(seeds[1], engine::Vec2(6, 1)); // the painted pixel after "."
    EXPECT_EQ(seeds[2], engine::Vec2(8, 1)); // never closed: the run's last pixel

    seeds.clear();
    // Rows 0 and 2 are the frame of a picture three high, and the range 5 to 4 is empty, so none
    // of these calls may add a seed.
    KXGraphics::searchNewSeed(image, seeds, 0, 8, 0, PAINT, {WALL}, 0);
    KXGraphics::searchNewSeed(image, seeds, 0, 8, 2, PAINT, {WALL}, 0);
    KXGraphics::searchNewSeed(image, seeds, 5, 4, 1, PAINT, {WALL}, 0);
    EXPECT_TRUE(seeds.empty());

    // Everything already painted: no seeds, and the fill changes nothing.
    engine::Image* painted = picture(std::vector<std::string>(5, "ppppp"));
    // With no boundary colours given, the paint colour alone must be enough to rule a pixel out.
    KXGraphics::searchNewSeed(painted, seeds, 0, 4, 2, PAINT, {}, 0);
    EXPECT_TRUE(seeds.empty());
    KXGraphics::fillColor(painted, engine::Vec2(2, 2), PAINT, std::vector<Color4B>{}, 0);
    EXPECT_EQ(rowsOf(painted), std::vector<std::string>(5, "ppppp"));
}

} // namespace
