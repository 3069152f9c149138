/*
 * Checks UTF-8 decoding and label layout by reading back letters, line counts and content sizes
 * instead of pixels. Each test creates labels from a font, changes them through their setters and
 * compares the resulting layout. Expected sizes are mostly derived from measured glyphs or from a
 * second label, because the exact metrics belong to the font. The tests delete no label
 * themselves: teardown empties the pool and then the shared atlas cache, so no test starts with
 * another's atlases.
 */
#include "engine/base/AutoreleasePool.h"
#include "engine/label/FontAtlas.h"
#include "engine/label/FontAtlasCache.h"
#include "engine/label/Label.h"
#include "engine/label/SystemFont.h"
#include "engine/label/Utf8.h"
#include "engine/storage/FileUtils.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>

using namespace engine;

namespace {

const std::string CJK_FONT = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

// Layout needs FreeType but no GL: atlas pages stay on the CPU until drawn.
class LabelLayoutTest : public ::testing::Test {
protected:
    // The pool is emptied first, so whatever it still holds is released before the cache drops its
    // atlases.
    void TearDown() override {
        m_pool.clear();
        FontAtlasCache::removeAll();
    }

    // The visible letters of each line.
    static std::vector<std::u32string> lines(const Label* label) {
        // One string per line exists from the start, so a line without letters stays in the result
        // as an empty string: "ab\n\ncd" gives three entries, the middle one empty. Each letter's
        // line number is used as an index unchecked and must be below the label's line count.
        std::vector<std::u32string> out(static_cast<std::size_t>(label->getStringNumLines()));
        for (const LabelLayout::Letter& l : label->getLayout().letters) out[static_cast<std::size_t>(l.line)] += l.codePoint;
        return out;
    }
    // The horizontal extent of the letters of one line.
    static std::pair<float, float> lineExtent(const Label* label, int line) {
        // The start values lie beyond any real position, so the first letter found replaces both.
        // A line without letters returns them unchanged, as lo = 1e9 and hi = -1e9.
        float lo = 1e9f, hi = -1e9f;
        for (const LabelLayout::Letter& l : label->getLayout().letters) {
            if (l.line != line) continue;
            lo = std::min(lo, l.x);
            // The right edge comes from the glyph's own width, not from its advance, so the
            // spacing after the last letter does not count.
            hi = std::max(hi, l.x + l.definition->width);
        }
        return {lo, hi};
    }

    // Built with the fixture, so it exists before the test body creates its first label.
    AutoreleasePool m_pool;
};

// Fixes how many replacement characters bad input yields. A complete sequence with a forbidden
// value gives one: C0 AF would decode to 2F, the slash, and ED A0 80 to the surrogate D800. A
// sequence that breaks off gives one for each byte, so E4 BD gives two, and F8, which cannot start
// a sequence, gives five with its four followers.
TEST_F(LabelLayoutTest, Utf8DecodesMultiByteTextAndReplacesBadBytes) {
    struct Case {
        std::string bytes;
        std::u32string expected;
    };
    const std::vector<Case> cases = {
        {"abc", U"abc"},
        {"\xE4\xBD\xA0\xE5\xA5\xBD", U"你好"},
        {"\xC3\xA9l\xC3\xA8ve", U"élève"},
        {"\xEC\x95\x88\xEB\x85\x95", U"안녕"},
        {"\xF0\x9F\x98\x80", U"\U0001F600"},
        {"a\x80z", U"a\uFFFDz"},              // stray continuation byte
        {"\xC0\xAF", U"\uFFFD"},              // overlong slash
        {"\xED\xA0\x80", U"\uFFFD"},          // surrogate
        {"\xE4\xBD", U"\uFFFD\uFFFD"},        // cut off at the end
        {"\xF8\x88\x80\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Utf8::decode(c.bytes), c.expected) << c.bytes;
        // The length counts code points and has to agree with decode on malformed input too.
        EXPECT_EQ(Utf8::length(c.bytes), c.expected.size()) << c.bytes;
    }
    // The text covers encoded lengths of one to four bytes: l takes one, é two, 你 three and the
    // emoji four.
    EXPECT_EQ(Utf8::encode(U"你好 élève 안녕 \U0001F600"), "你好 élève 안녕 \xF0\x9F\x98\x80");
}

TEST_F(LabelLayoutTest, WrapsLatinAtSpacesAndCjkBetweenCharacters) {
    Label* probe = Label::createWithTTF("M", CJK_FONT, 20);
    ASSERT_NE(probe, nullptr);
    const FontLetterDefinition* ideograph = nullptr;
    // The probe only gives access to the atlas. The letter is prepared there before it is looked
    // up, as the probe's own text does not contain it.
    probe->getFontAtlas()->prepareLetters(U"一");
    ideograph = probe->getFontAtlas()->getLetter(U'一');
    ASSERT_NE(ideograph, nullptr);
    // The advance of one ideograph is the unit for the box widths below. A box of 3.5 advances
    // holds three ideographs, a fourth would need 4, and the spare half absorbs rounding.
    const float cjk = ideograph->xAdvance;

    struct Case {
        const char* name;
        std::string text;
        float width;
        std::vector<std::u32string> expected;
    };
    // A width of 0 means no wrapping, so only the explicit breaks split that text. In the mixed
    // case the three full-width characters leave half an advance free, so "world" moves down as a
    // whole. An empty expectation selects the general checks further down.
    const std::vector<Case> cases = {
        {"ideographs, three to a line", "一二三四五六七", cjk * 3.5f, {U"一二三", U"四五六", U"七"}},
        {"Hangul per character", "안녕하세요", cjk * 2.5f, {U"안녕", U"하세", U"요"}},
        {"Latin at spaces", "aa bb cc dd", 0, {}},  // width set below from the font
        {"a word longer than the line breaks inside", "abcdefghijklmnop", cjk * 3.0f, {}},
        {"explicit breaks and an empty line", "ab\n\ncd", 0, {U"ab", U"", U"cd"}},
        {"mixed: Chinese punctuation and Latin", "你好，world", cjk * 3.5f, {U"你好，", U"world"}},
    };
    // Each case is taken by copy, because the Latin one gets its width and expected lines filled
    // in here.
    for (Case c : cases) {
        Label* label = Label::createWithTTF("", CJK_FONT, 20);
        ASSERT_NE(label, nullptr);
        if (c.text == "aa bb cc dd") {
            // Room for "aa bb" but not "aa bb cc".
            Label* measure = Label::createWithTTF("aa bb", CJK_FONT, 20);
            // The extra unit keeps rounding from pushing "bb" to the next line. The expected
            // strings have no spaces, since the layout's letter list holds none.
            c.width = measure->getContentSize().width + 1;
            c.expected = {U"aabb", U"ccdd"};
        }
        label->setDimensions(c.width, 0);
        label->setString(c.text);
        std::vector<std::u32string> got = lines(label);
        // Where a long word breaks depends on the glyph widths, so this branch checks properties
        // instead of exact lines. The 2 units of slack allow for glyphs that reach slightly past
        // their advance.
        if (c.expected.empty()) {
            // Every line fits, and the letters stay in order.
            std::u32string joined;
            for (std::size_t i = 0; i < got.size(); ++i) {
                auto [lo, hi] = lineExtent(label, static_cast<int>(i));
                EXPECT_LE(hi - lo, c.width + 2) << c.name << " line " << i;
                joined += got[i];
            }
            EXPECT_GT(got.size(), 1u) << c.name;
            // Joining the lines gives back the whole text only because the word has no spaces,
            // which lines() would leave out.
            EXPECT_EQ(joined, Utf8::decode(c.text)) << c.name;
        } else {
            EXPECT_EQ(got, c.expected) << c.name;
        }
        // A given width becomes the content width even where the lines are shorter. A case of
        // width 0 makes no demand here.
        EXPECT_EQ(label->getContentSize().width, c.width > 0 ? c.width : label->getContentSize().width) << c.name;
    }
}

TEST_F(LabelLayoutTest, WrappedCentredLabelHasTheBoxWidthAndItsLinesHeight) {
    Label* label = Label::createWithTTF("the quick brown fox jumps over the lazy dog", CJK_FONT, 20, Size(120, 0),
                                        TextHAlignment_e::CENTER);
    ASSERT_NE(label, nullptr);
    const int n = label->getStringNumLines();
    ASSERT_GE(n, 3);
    EXPECT_EQ(label->getContentSize().width, 120);
    EXPECT_FLOAT_EQ(label->getContentSize().height, n * label->getLineHeight());
    for (int i = 0; i < n; ++i) {
        auto [lo, hi] = lineExtent(label, i);
        EXPECT_GE(lo, -1) << i;
        EXPECT_LE(hi, 121) << i;
        // Centred: as much room on the left as on the right, within the glyphs' side bearings.
        EXPECT_NEAR(lo, 120 - hi, 4.0f) << "line " << i;
    }

    // A fixed height centres the block of lines vertically.
    label->setDimensions(120, 200);
    label->setVerticalAlignment(TextVAlignment_e::CENTER);
    EXPECT_EQ(label->getContentSize(), Size(120, 200));
    // Y points up and a letter's y is its lower edge, so the top of the block is the largest y
    // plus height. The room above is 200 - top and the room below is bottom. They may differ by
    // half a line, because the glyphs do not fill their lines evenly.
    float top = -1e9f, bottom = 1e9f;
    for (const LabelLayout::Letter& l : label->getLayout().letters) {
        top = std::max(top, l.y + l.definition->height);
        bottom = std::min(bottom, l.y);
    }
    EXPECT_NEAR(200 - top, bottom, label->getLineHeight() / 2);

    // Line height and content size follow changes.
    label->setDimensions(120, 0);
    label->setLineHeight(40);
    EXPECT_FLOAT_EQ(label->getContentSize().height, n * 40.0f);
    label->setString("short");
    EXPECT_EQ(label->getStringNumLines(), 1);
    EXPECT_FLOAT_EQ(label->getContentSize().height, 40.0f);
}

TEST_F(LabelLayoutTest, AlignmentPlacesTheTextInTheBox) {
    struct Case {
        TextHAlignment_e h;
        TextVAlignment_e v;
        float left, bottom;  // fraction of the free room left of and below the text
    };
    const std::vector<Case> cases = {
        {TextHAlignment_e::LEFT, TextVAlignment_e::TOP, 0.0f, 1.0f},
        {TextHAlignment_e::CENTER, TextVAlignment_e::CENTER, 0.5f, 0.5f},
        {TextHAlignment_e::RIGHT, TextVAlignment_e::BOTTOM, 1.0f, 0.0f},
    };
    // A label without a box gives the reference position of the first letter. Subtracting it
    // cancels the glyph's own offset and leaves the shift caused by the alignment.
    Label* plain = Label::createWithTTF("Ab", CJK_FONT, 20);
    ASSERT_NE(plain, nullptr);
    const Size text = plain->getContentSize();
    const float plainX = plain->getLetterRect(0).origin.x, plainY = plain->getLetterRect(0).origin.y;
    for (const Case& c : cases) {
        Label* label = Label::createWithTTF("Ab", CJK_FONT, 20, Size(200, 100), c.h, c.v);
        ASSERT_NE(label, nullptr);
        Rect first = label->getLetterRect(0);
        // With a text 30 wide, the free room is 170: left alignment shifts by 0, centre by 85 and
        // right by 170. Vertically the fraction counts room below the text, so TOP takes all of
        // it.
        EXPECT_NEAR(first.origin.x - plainX, (200 - text.width) * c.left, 1.0f);
        EXPECT_NEAR(first.origin.y - plainY, (100 - text.height) * c.bottom, 1.0f);
    }
}

TEST_F(LabelLayoutTest, OutlineAddsItsRoomAndTheConfigurationRoundTrips) {
    Label* label = Label::createWithTTF("Élève à l'école", CJK_FONT, 24);
    ASSERT_NE(label, nullptr);
    // Counts code points, spaces included: the text has 15, though it takes 19 bytes in UTF-8.
    EXPECT_EQ(label->getStringLength(), 15u);
    const Size plain = label->getContentSize();
    EXPECT_GT(plain.width, 100);

    label->enableOutline(Color4B::RED, 3);
    EXPECT_EQ(label->getOutlineSize(), 3);
    EXPECT_EQ(label->getTTFConfig().outlineSize, 3);
    // The outline surrounds the text, so a size of 3 adds 3 on each side, 6 to the width and 6 to
    // the height.
    EXPECT_EQ(label->getContentSize(), Size(plain.width + 6, plain.height + 6));
    label->enableOutline(Color4B::BLUE);  // colour only
    EXPECT_EQ(label->getOutlineSize(), 3);
    EXPECT_EQ(label->getEffectColor(), Color4B::BLUE);
    label->disableEffect(Label::LabelEffect_e::OUTLINE);
    EXPECT_EQ(label->getContentSize(), plain);

    TTFConfig config = label->getTTFConfig();
    config.fontSize = 48;
    config.outlineSize = 2;
    ASSERT_TRUE(label->setTTFConfig(config));
    EXPECT_EQ(label->getTTFConfig(), config);
    // The font size doubles from 24 to 48. The factor 1.8 leaves room for rounded glyph metrics.
    EXPECT_GT(label->getContentSize().width, plain.width * 1.8f);

    testing_support::LogCapture log;
    // A font that cannot be loaded makes the call return false with one log line, and the label
    // keeps the configuration it had.
    TTFConfig missing("fonts/missing.ttf", 20);
    EXPECT_FALSE(label->setTTFConfig(missing));
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.contains("fonts/missing.ttf"));
    EXPECT_EQ(label->getTTFConfig(), config);

    log.clear();
    EXPECT_EQ(Label::createWithTTF("x", "fonts/missing.ttf", 20), nullptr);
    EXPECT_EQ(log.lines().size(), 1u);
}

// Letters outside the glyph set are left out, not replaced, and the rest close up into one line.
// The custom set holds 你 and 好, so 吗 disappears from the second text.
TEST_F(LabelLayoutTest, GlyphSetsLimitTheLettersShown) {
    TTFConfig ascii(CJK_FONT, 20, GlyphCollection_e::NEHE);
    Label* label = Label::createWithTTF(ascii, "ab你c");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(lines(label), std::vector<std::u32string>{U"abc"});
    TTFConfig custom(CJK_FONT, 20, GlyphCollection_e::CUSTOM, "你好");
    ASSERT_TRUE(label->setTTFConfig(custom));
    label->setString("你好吗");
    EXPECT_EQ(lines(label), std::vector<std::u32string>{U"你好"});
}

TEST_F(LabelLayoutTest, SystemFontsResolveThroughFontconfigAndSwitchToTtf) {
    ASSERT_FALSE(SystemFont::fallbackFontPath().empty()) << "the setup installs fonts-wqy-microhei";
    Label* label = Label::createWithSystemFont("你好", "WenQuanYi Micro Hei", 20);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getLabelType(), Label::LabelType_e::SYSTEM);
    EXPECT_EQ(SystemFont::resolve("WenQuanYi Micro Hei"), CJK_FONT);
    EXPECT_EQ(label->getLetterCount(), 2u);

    // A family nobody has still gets a font that shows the text (fontconfig's default, CJK letters
    // from the fallback).
    Label* unknown = Label::createWithSystemFont("中文 ok", "No Such Family 123", 20);
    ASSERT_NE(unknown, nullptr);
    // The space is not counted, which leaves two ideographs and two Latin letters.
    EXPECT_EQ(unknown->getLetterCount(), 4u);

    const float small = label->getContentSize().height;
    label->setSystemFontSize(40);
    EXPECT_GT(label->getContentSize().height, small * 1.8f);

    ASSERT_TRUE(label->setTTFConfig(TTFConfig(CJK_FONT, 20)));
    EXPECT_EQ(label->getLabelType(), Label::LabelType_e::TTF);
    // The family resolved to the same file as CJK_FONT, so at size 20 the TTF label gets back the
    // height measured before the system size was doubled.
    EXPECT_FLOAT_EQ(label->getContentSize().height, small);
    // The system size is only remembered now.
    label->setSystemFontSize(60);
    EXPECT_FLOAT_EQ(label->getContentSize().height, small);
}

TEST_F(LabelLayoutTest, SystemFontNamedByFileUsesTheFile) {
    std::string folder = testing_support::makeTempFolder("label-font-");
    std::filesystem::copy_file(CJK_FONT, folder + "system.ttc");
    FileUtils* files = FileUtils::getInstance();
    // The file utilities are one shared instance, so the search paths are saved here and restored
    // before the folder is removed. Otherwise later lookups would still go through a folder that
    // no longer exists.
    std::vector<std::string> saved = files->getSearchPaths();
    files->addSearchPath(folder, true);
    Label* label = Label::createWithSystemFont("中", "system.ttc", 20);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getLetterCount(), 1u);
    files->setSearchPaths(saved);
    testing_support::removeFolder(folder);
}

TEST_F(LabelLayoutTest, MissingLettersComeFromTheCjkFallback) {
    std::string latin = SystemFont::resolve("DejaVu Sans");
    // If the family resolves to the CJK font itself, the Chinese letters need no fallback and the
    // test would prove nothing.
    if (latin.empty() || latin == CJK_FONT) GTEST_SKIP() << "no Latin-only font installed";
    Label* label = Label::createWithTTF("ab中文", latin, 20);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(lines(label), std::vector<std::u32string>{U"ab中文"});
}

} // namespace
