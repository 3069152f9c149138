/*
 * Renders text labels into a small frame and judges them by colour: fill, outline and shadow have
 * colours of their own, so counting and bounding the matching pixels shows where each part was
 * drawn. Outline fonts are tested with tolerances, because glyph edges are smoothed. Bitmap fonts
 * come from a tiny picture and description written by the test, so their pixels are checked
 * exactly. Damaged or shortened font files must give a null label or a warning, with one log line
 * for each load.
 */
#include "engine/image/Image.h"
#include "engine/label/Label.h"
#include "tests/engine/label/LabelFixture.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

using namespace engine;
using testing_support::ImageCompare;

namespace {

// The limits ask for nearly full cover, so smoothed edge pixels do not count as fill.
bool isWhite(const Color4B& c) { return c.r > 200 && c.g > 200 && c.b > 200 && c.a > 200; }
// Alpha is not tested, so an outline pixel that is about half covered still counts. A pixel
// blended from white and red, such as (255, 128, 128), is neither fill nor outline.
bool isRed(const Color4B& c) { return c.r > 120 && c.g < 60 && c.b < 60; }
bool isBlue(const Color4B& c) { return c.b > 60 && c.r < 40 && c.g < 40; }

// Gathers the number, the coordinate sums and the bounding box of the pixels added, in image
// coordinates with y running down. The minima start very high and the maxima at -1 so that the
// first pixel replaces them all. With nothing added the box is inside out, and a mean would divide
// by zero, so check count before using them.
struct Stats {
    int count = 0;
    float sumX = 0, sumY = 0;
    int minX = 1 << 20, maxX = -1, minY = 1 << 20, maxY = -1;
    void add(int x, int y) {
        ++count;
        sumX += static_cast<float>(x);
        sumY += static_cast<float>(y);
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
        minY = std::min(minY, y);
        maxY = std::max(maxY, y);
    }
};

// Scans the whole frame and gathers the pixels whose colour satisfies pred.
template <class Pred>
Stats pixelsWhere(const Image& frame, Pred pred) {
    Stats s;
    for (int y = 0; y < frame.getHeight(); ++y)
        for (int x = 0; x < frame.getWidth(); ++x)
            if (pred(ImageCompare::pixel(frame, x, y))) s.add(x, y);
    return s;
}

class LabelDrawTest : public testing_support::LabelFixture {};

TEST_F(LabelDrawTest, ChineseAndEnglishOutlinesRingTheFill) {
    setFrameSize(128, 64);
    for (const char* text : {"中文字", "Hello"}) {
        Label* label = Label::createWithTTF(text, cjkFont(), 32);
        ASSERT_NE(label, nullptr);
        label->setAnchorPoint(Vec2::ZERO);
        label->setPosition(6, 8);
        Image* plain = draw(label);
        // Drawn first without an outline, which proves that the red found later comes from the
        // outline alone.
        EXPECT_EQ(pixelsWhere(*plain, isRed).count, 0) << text;
        EXPECT_GT(pixelsWhere(*plain, isWhite).count, 60) << text;

        label->enableOutline(Color4B(255, 0, 0, 255), 2);
        Image* frame = draw(label);
        Stats fill = pixelsWhere(*frame, isWhite);
        Stats line = pixelsWhere(*frame, isRed);
        EXPECT_GT(fill.count, 60) << text;
        EXPECT_GT(line.count, fill.count / 2) << text;
        // Every fill pixel has drawn neighbours: the outline lies round it.
        int bare = 0;
        // Leaves out the frame's border pixels, so that the four neighbours read below always
        // exist.
        for (int y = 1; y + 1 < frame->getHeight(); ++y)
            for (int x = 1; x + 1 < frame->getWidth(); ++x)
                if (isWhite(ImageCompare::pixel(*frame, x, y)))
                    for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}})
                        if (ImageCompare::pixel(*frame, x + dx, y + dy).a == 0) ++bare;
        EXPECT_EQ(bare, 0) << text;
        // Everything drawn is inside the content rectangle (image rows run down).
        Stats drawn = pixelsWhere(*frame, [](const Color4B& c) { return c.a > 0; });
        const Size size = label->getContentSize();
        EXPECT_GE(drawn.minX, 6) << text;
        EXPECT_LE(drawn.maxX, 6 + size.width) << text;
        // The label's bottom is at design y 8, which is image row 64 - 8 = 56, and its top lies
        // the content height above that. A height of 40, for instance, allows rows 15 to 56, with
        // one row of slack at the top.
        EXPECT_GE(drawn.minY, 64 - 8 - size.height - 1) << text;
        EXPECT_LE(drawn.maxY, 64 - 8) << text;
        // The outline reaches out about its width beyond the fill.
        EXPECT_NEAR(line.minX, fill.minX - 2, 1.5) << text;
        // The slack of 1.5 covers edge pixels that are too faint for isWhite or isRed.
        EXPECT_NEAR(line.maxX, fill.maxX + 2, 1.5) << text;
    }
}

TEST_F(LabelDrawTest, TextColourNodeColourAndOpacityMultiply) {
    Label* label = Label::createWithTTF("I", cjkFont(), 64);
    ASSERT_NE(label, nullptr);
    label->setPosition(32, 32);
    label->setTextColor(Color4B(255, 128, 0, 255));
    label->setColor(Color3B(128, 255, 255));
    Image* frame = draw(label);
    // The most covered pixel of the stem.
    Color4B best;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            if (ImageCompare::pixel(*frame, x, y).a > best.a) best = ImageCompare::pixel(*frame, x, y);
    // A fully covered pixel is needed here, as partial cover would scale the colours as well.
    EXPECT_EQ(best.a, 255);
    // Text colour times node colour: 255 * 128 / 255 = 128 for red, 128 * 255 / 255 = 128 for
    // green, and 0 for blue.
    EXPECT_NEAR(best.r, 128, 2);
    EXPECT_NEAR(best.g, 128, 2);
    EXPECT_EQ(best.b, 0);

    label->setOpacity(128);
    frame = draw(label);
    // Must be reset: the 255 found in the first frame would beat every pixel of the faded one and
    // the old colour would be checked again.
    best = Color4B();
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            if (ImageCompare::pixel(*frame, x, y).a > best.a) best = ImageCompare::pixel(*frame, x, y);
    // Premultiplied on the cleared frame.
    EXPECT_NEAR(best.a, 128, 2);
    // The opacity scales the colour too: 128 * 128 / 255 = 64.
    EXPECT_NEAR(best.r, 64, 2);
    EXPECT_NEAR(best.g, 64, 2);
}

TEST_F(LabelDrawTest, ShadowFollowsItsOffsetAndBlurSpreadsIt) {
    setFrameSize(96, 96);
    Label* label = Label::createWithTTF("中", cjkFont(), 40);
    ASSERT_NE(label, nullptr);
    label->setPosition(44, 52);
    // The offset is in design units with y up, so (8, -8) means 8 to the right and 8 down.
    label->enableShadow(Color4B(0, 0, 255, 255), Size(8, -8), 0);
    Image* frame = draw(label);
    Stats fill = pixelsWhere(*frame, isWhite);
    Stats shadow = pixelsWhere(*frame, isBlue);
    ASSERT_GT(fill.count, 50);
    // Also guards the divisions by count below.
    ASSERT_GT(shadow.count, 20);
    // The shadow shows right of and below the letter (image rows run down).
    EXPECT_GT(shadow.sumX / shadow.count, fill.sumX / fill.count + 3);
    EXPECT_GT(shadow.sumY / shadow.count, fill.sumY / fill.count + 3);
    EXPECT_NEAR(shadow.maxX, fill.maxX + 8, 1.5);

    label->enableShadow(Color4B(0, 0, 255, 255), Size(8, -8), 4);
    EXPECT_EQ(label->getShadowBlurRadius(), 4);
    // Looser than isBlue, since the outer rim of a blurred shadow is too faint to reach that limit
    // of 60.
    Stats blurred = pixelsWhere(*draw(label), [](const Color4B& c) { return c.b > 0 && c.r < 40; });
    // With a blur of 4 the shadow must reach at least 3 pixels further than the sharp one, to the
    // right and downwards.
    EXPECT_GE(blurred.maxX, shadow.maxX + 3);
    EXPECT_GE(blurred.maxY, shadow.maxY + 3);

    label->disableEffect(Label::LabelEffect_e::SHADOW);
    EXPECT_EQ(pixelsWhere(*draw(label), isBlue).count, 0);
}

// A 16×16 page whose top half is empty: 'A' (red, 4×6) at (0, 8), 'B' (green, 5×6) at (8, 8). The .fnt
// gives the rectangles from y = 0, so the image offset (0, 8) is needed to find them.
class BitmapFontTest : public testing_support::LabelFixture {
protected:
    // Writes tiny.png and a font description beside it, and returns the path of the description.
    // The caller supplies the page line, the one part that names the picture.
    std::string writeFont(const std::string& name, const std::string& pageLine) {
        Image* page = ImageCompare::solid(16, 16, Color4B(0, 0, 0, 0));
        ImageCompare::fillRect(*page, 0, 8, 4, 6, Color4B(255, 0, 0, 255));
        ImageCompare::fillRect(*page, 8, 8, 5, 6, Color4B(0, 255, 0, 255));
        writePng(page, "tiny.png");
        // The stream is a temporary, so the file is flushed and closed when this statement ends,
        // before the path is handed back.
        std::ofstream(tempPath(name)) << "info face=\"tiny font\" size=8 bold=0\n"
                                         "common lineHeight=8 base=7 scaleW=16 scaleH=16 pages=1 packed=0\n"
                                      << pageLine
                                      << "\nchars count=3\n"
                                         "char id=65 x=0 y=0 width=4 height=6 xoffset=0 yoffset=1 xadvance=5 page=0\n"
                                         "char id=66 x=8 y=0 width=5 height=6 xoffset=0 yoffset=1 xadvance=6 page=0\n"
                                         "char id=32 x=0 y=0 width=0 height=0 xoffset=0 yoffset=0 xadvance=3 page=0\n"
                                         "kernings count=1\n"
                                         "kerning first=65 second=66 amount=-1\n";
        return tempPath(name);
    }
};

TEST_F(BitmapFontTest, LettersComeFromTheirPageRectanglesWithKerning) {
    std::string fnt = writeFont("tiny.fnt", "page id=0 file=\"tiny.png\"");
    Label* label = Label::createWithBMFont(fnt, "AB");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getLabelType(), Label::LabelType_e::BMFONT);
    // A advances 5, the pair AB is kerned by -1 and B advances 6, which makes 10; the height is
    // the line height of 8.
    EXPECT_EQ(label->getContentSize(), Size(10, 8));
    label->setAnchorPoint(Vec2::ZERO);
    label->setPosition(10, 10);
    // Without the offset the rectangles are in the empty half.
    EXPECT_EQ(pixelsWhere(*draw(label), [](const Color4B& c) { return c.a > 0; }).count, 0);

    // Adds 8 to the y of each rectangle, from the empty half of the page down to the drawn
    // letters.
    ASSERT_TRUE(label->setBMFontFilePath(fnt, Vec2(0, 8)));
    EXPECT_EQ(label->getBMFontFilePath(), fnt);
    Image* frame = draw(label);
    // A covers x 10…13 and y 11…16 (its top one below the line's top at 18); B starts at 10 + 5 - 1.
    EXPECT_EQ(at(frame, 10, 11), Color4B(255, 0, 0, 255));
    EXPECT_EQ(at(frame, 13, 16), Color4B(255, 0, 0, 255));
    // B is 5 wide and covers x 14…18, so it touches A without a gap and column 19 is clear.
    EXPECT_EQ(at(frame, 14, 13), Color4B(0, 255, 0, 255));
    EXPECT_EQ(at(frame, 18, 16), Color4B(0, 255, 0, 255));
    EXPECT_EQ(at(frame, 19, 13).a, 0);
    EXPECT_EQ(at(frame, 12, 17).a, 0);
    // The line is 8 high: one row above the letter from yoffset, 6 rows of letter, and this one
    // row left below it.
    EXPECT_EQ(at(frame, 12, 10).a, 0);

    // A space advances; the node colour tints.
    label->setString("A B");
    label->setColor(Color3B(128, 128, 128));
    // 5 + 3 + 6 = 14. The kerning does not apply, because A and B are no longer next to each
    // other.
    EXPECT_EQ(label->getContentSize().width, 14);
    frame = draw(label);
    EXPECT_EQ(at(frame, 11, 13), Color4B(128, 0, 0, 255));
    // B now starts at 10 + 5 + 3 = 18. The tint gives 255 * 128 / 255 = 128.
    EXPECT_EQ(at(frame, 19, 13), Color4B(0, 128, 0, 255));
}

TEST_F(BitmapFontTest, DamagedFontFilesGiveNullAndOneLine) {
    struct Case {
        const char* name;
        // A std::string, because the binary case contains zero bytes: its length of 8 is given
        // outright, where a plain C string would end at the first zero.
        std::string text;
    };
    const std::vector<Case> cases = {
        {"no-common.fnt", "info size=8\npage id=0 file=\"tiny.png\"\n"},
        {"no-page-picture.fnt", "common lineHeight=8 base=7 pages=1\npage id=0 file=\"nothing.png\"\n"},
        {"bad-char.fnt", "common lineHeight=8 pages=1\npage id=0 file=\"tiny.png\"\nchar id=65 x=zz y=0 width=4 height=6\n"},
        {"page-out-of-range.fnt", "common lineHeight=8 pages=1\npage id=3 file=\"tiny.png\"\n"},
        {"binary.fnt", std::string("BMF\x03\x01\x00\x00\x00", 8)},
    };
    // Called for the tiny.png it writes. The cases that name this picture then fail for their own
    // damage and not for a missing page.
    writeFont("good.fnt", "page id=0 file=\"tiny.png\"");
    for (const Case& c : cases) {
        std::ofstream(tempPath(c.name), std::ios::binary) << c.text;
        // A new capture for each case, so the count of one line belongs to this load alone.
        testing_support::LogCapture log;
        EXPECT_EQ(Label::createWithBMFont(tempPath(c.name), "AB"), nullptr) << c.name;
        EXPECT_EQ(log.lines().size(), 1u) << c.name;
        EXPECT_TRUE(log.contains(c.name)) << c.name;
    }
    testing_support::LogCapture log;
    EXPECT_EQ(Label::createWithBMFont(tempPath("absent.fnt"), "AB"), nullptr);
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.contains("absent.fnt"));
}

TEST_F(BitmapFontTest, AFontFileCutShortIsRefusedOrLogged) {
    std::string whole;
    {
        // The text is read back from a complete font file, so the cuts below are made in just what
        // writeFont() writes.
        std::ifstream in(writeFont("whole.fnt", "page id=0 file=\"tiny.png\""), std::ios::binary);
        whole.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // A place to cut the file and whether a label should still come out of it. The text must occur
    // in the font file: otherwise find() returns npos and substr() keeps the file whole.
    struct Cut {
        const char* before; // the file stops just before this text
        bool read;
    };
    // The second cut loses only the space, which "AB" does not use, and is refused all the same.
    // The third leaves "kernings count=1" with no pair after it.
    const Cut cuts[] = {
        {"char id=66", false},            // half the glyphs: refused
        {"char id=32", false},            // all but one
        {"kerning first", true},          // the glyphs whole, the kerning missing: read and logged
    };
    for (const Cut& c : cuts) {
        SCOPED_TRACE(c.before);
        // Font files are cached by name: one name per cut.
        std::string name = "cut-" + std::to_string(&c - cuts) + ".fnt";
        std::ofstream(tempPath(name), std::ios::binary) << whole.substr(0, whole.find(c.before));
        testing_support::LogCapture log;
        Label* label = Label::createWithBMFont(tempPath(name), "AB");
        EXPECT_EQ(label != nullptr, c.read);
        // An ASSERT, since the checks below read the first line.
        ASSERT_EQ(log.lines().size(), 1u);
        // The refused files and the one that is read are both reported as a warning with the same
        // words.
        EXPECT_TRUE(log.warns(name)) << log.lines()[0];
        EXPECT_TRUE(log.contains("cut short")) << log.lines()[0];
    }
}

} // namespace
