/*
 * Checks the KXUtils text helpers through tables of input and expected output, from splitting and
 * number lists to replacing, prefix tests, and position and colour parsing. Rows are built as
 * literals, run through one helper in a loop and compared, with the input printed on failure.
 * Where a helper adds to a caller's vector, a test starts from a filled one to show that earlier
 * items survive. The tests share no state, so their order does not matter.
 */
#include "MVFramework/utils/KXUtils.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Strings = std::vector<std::string>;

// One row for both split tests. The separator may be null in the first table, so code that prints
// it has to allow for that.
struct SplitCase {
    const char* text;
    const char* separator;
    Strings expected;
};

// In the default mode a run of separators is one cut: "a,,b," gives "a", skips both commas, gives
// "b", and the last comma leaves no further piece. A leading separator still yields an empty first
// piece, and empty text yields one empty piece.
TEST(KXUtilsText, SplitCollapsesSeparatorRunsAndDropsTheTrailingPiece) {
    const SplitCase cases[] = {
        {"a,,b,", ",", {"a", "b"}},
        {",a", ",", {"", "a"}},
        {"a", ",", {"a"}},
        {"", ",", {""}},
        {"x#y#", "#", {"x", "y"}},
        {"x--y", "--", {"x", "y"}},
        // Every character of the separator is skipped after a cut, so the "a" after "ab" goes too.
        {"xabay", "ab", {"x", "y"}},
        {"a,b", "", {"a,b"}},
        {"a,b", nullptr, {"a,b"}},
    };
    for (const SplitCase& c : cases) {
        Strings out;
        KXUtils::split(std::string(c.text), c.separator, out);
        // Streaming a null char pointer is undefined, so the null separator row prints a
        // placeholder.
        EXPECT_EQ(out, c.expected) << "\"" << c.text << "\" at \"" << (c.separator ? c.separator : "(null)") << "\"";
    }
}

// With SPLIT_KEEP_EMPTY the text after the last cut is a piece even when empty, so "x__y__" gives
// "x", "y" and "".
TEST(KXUtilsText, SplitKeepingEmptyPiecesCutsAtEveryOccurrenceAndAppends) {
    const SplitCase cases[] = {
        {"a:b", ":", {"a", "b"}},
        {"a::b", ":", {"a", "", "b"}},
        {"a:", ":", {"a", ""}},
        {":a", ":", {"", "a"}},
        {"", ":", {""}},
        {"x__y__", "__", {"x", "y", ""}},
        // Only the whole separator cuts.
        {"xabay", "ab", {"x", "ay"}},
        {"a,b", "", {"a,b"}},
    };
    for (const SplitCase& c : cases) {
        Strings out{"kept"};
        KXUtils::split(std::string(c.text), c.separator, out, KXUtils::SPLIT_KEEP_EMPTY);
        Strings expected{"kept"};
        expected.insert(expected.end(), c.expected.begin(), c.expected.end());
        EXPECT_EQ(out, expected) << "\"" << c.text << "\" at \"" << c.separator << "\"";
    }
}

TEST(KXUtilsText, SplitAppendsToWhatTheVectorHolds) {
    Strings out{"old"};
    KXUtils::split("p,q", ",", out);
    // Null text acts like empty text and adds one empty piece. The cast gives the null a pointer
    // type for choosing the overload.
    KXUtils::split(static_cast<const char*>(nullptr), ",", out);
    EXPECT_EQ(out, (Strings{"old", "p", "q", ""}));
}

// A comma at the start of a piece stays in it and stops the number there, so ",5" reads as 0.
// Digits count up to the first other character, so " 12abc" is 12. Empty or null text adds
// nothing, unlike split.
TEST(KXUtilsText, ParseIntStringKeepsALeadingCommaInItsPiece) {
    struct Case {
        const char* text;
        std::vector<int> expected;
    };
    const Case cases[] = {
        {"1,2,3", {1, 2, 3}},
        {"1,,2", {1, 0}}, // the second piece is ",2"
        {"1,2,", {1, 2}},
        {",5", {0}},
        {" 12abc,x", {12, 0}},
        {"", {}},
        {nullptr, {}},
    };
    for (const Case& c : cases) {
        std::vector<int> out;
        KXUtils::parseIntString(c.text, out);
        EXPECT_EQ(out, c.expected) << (c.text ? c.text : "(null)");
    }
    std::vector<int> held{7};
    KXUtils::parseIntString("-5,10", held);
    EXPECT_EQ(held, (std::vector<int>{7, -5, 10}));
}

// The in-place form returns whether it changed the text; an empty search string matches nothing.
// The other form returns the new text.
TEST(KXUtilsText, ReplaceChangesTheFirstOccurrenceOnly) {
    std::string text = "a/b/c";
    EXPECT_TRUE(KXUtils::replace(text, "/", "-"));
    EXPECT_EQ(text, "a-b/c");
    EXPECT_FALSE(KXUtils::replace(text, "x", "-"));
    EXPECT_FALSE(KXUtils::replace(text, "", "-"));
    EXPECT_EQ(text, "a-b/c");
    EXPECT_EQ(KXUtils::replace("img_cat_img_", "img_", ""), "cat_img_");
}

// The search resumes behind the inserted text. In "XXX" the first "XX" becomes "X", the one "X"
// left is too short to match, and the result is "XX". The in-place form returns true even when
// nothing matches, and a null replacement deletes.
TEST(KXUtilsText, ReplaceAllIsOnePassAndEnds) {
    struct Case {
        const char* text;
        const char* from;
        const char* to;
        const char* expected;
    };
    const Case cases[] = {
        {"aXbX", "X", "", "ab"},
        // A replacement holding the search text is not searched again.
        {"see %s and %s", "%s", "[%s]", "see [%s] and [%s]"},
        {"XXX", "XX", "X", "XX"},
        {"abc", "", "z", "abc"},
        {"abc", "b", nullptr, "ac"},
    };
    for (const Case& c : cases) {
        std::string text = c.text;
        EXPECT_TRUE(KXUtils::replaceAll(text, c.from, c.to));
        EXPECT_EQ(text, c.expected) << c.text;
        EXPECT_EQ(KXUtils::replaceAll(c.text, c.from, c.to), c.expected);
    }
}

TEST(KXUtilsText, PrefixSuffixAndEquality) {
    EXPECT_TRUE(KXUtils::startWith("abc", ""));
    EXPECT_TRUE(KXUtils::startWith("abc", nullptr));
    EXPECT_TRUE(KXUtils::startWith(std::string("abc"), "ab"));
    EXPECT_FALSE(KXUtils::startWith("a", "ab"));
    EXPECT_FALSE(KXUtils::startWith(static_cast<const char*>(nullptr), "a"));

    EXPECT_TRUE(KXUtils::endWith("abc", ""));
    // The first ".png" is not at the end here, so a plain forward search for the suffix would give
    // the wrong answer.
    EXPECT_TRUE(KXUtils::endWith("a.png.png", ".png"));
    EXPECT_TRUE(KXUtils::endWith(std::string(".png"), ".png"));
    EXPECT_FALSE(KXUtils::endWith("png", ".png"));
    EXPECT_FALSE(KXUtils::endWith("a.png.jpg", ".png"));

    EXPECT_TRUE(KXUtils::equals(std::string("k"), "k"));
    EXPECT_FALSE(KXUtils::equals("k", "K"));
    EXPECT_TRUE(KXUtils::equals(static_cast<const char*>(nullptr), ""));
}

TEST(KXUtilsText, PositionAndColourTexts) {
    float x = 9.0f, y = 9.0f;
    KXUtils::parsePositionCString("{3.5,-2}", x, y);
    EXPECT_FLOAT_EQ(x, 3.5f);
    EXPECT_FLOAT_EQ(y, -2.0f);
    // Without a comma both outputs keep their earlier values, whereas a lone comma sets both to
    // zero.
    KXUtils::parsePositionString("{7 8}", x, y);
    EXPECT_FLOAT_EQ(x, 3.5f);
    EXPECT_FLOAT_EQ(y, -2.0f);
    KXUtils::parsePositionCString(",", x, y);
    EXPECT_FLOAT_EQ(x, 0.0f);
    EXPECT_FLOAT_EQ(y, 0.0f);

    // Parts are cut to eight bits: 300 - 256 = 44, and -1 becomes 255. A fourth part is ignored,
    // and fewer than three give black.
    EXPECT_EQ(KXUtils::parseColorString("255|128|300"), engine::Color3B(255, 128, 44));
    EXPECT_EQ(KXUtils::parseColorString("-1|0|7|9"), engine::Color3B(255, 0, 7));
    EXPECT_EQ(KXUtils::parseColorString("1|2"), engine::Color3B(0, 0, 0));
}

} // namespace
