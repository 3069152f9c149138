// The nail salon's pictures laid over a nail: the patterns are motifs on a clear ground, so the polish
// shows between them, and every whole-hand design has a picture for each of the five nails, each design
// its own.

#include "tests/content/ResourceChecks.h"
#include "game/config/ScrollCategoryConfig.h"

#include "engine/image/Image.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <map>

using namespace resource_audit;

namespace {

// Fills a printf-style pattern with one or two numbers. A pattern with a single placeholder simply
// ignores b, and a result longer than 127 characters is cut off.
std::string numbered(const char* format, int a, int b = 0)
{
    char name[128];
    std::snprintf(name, sizeof name, format, a, b);
    return name;
}

// Clear and solid are pixel counts while coverageOf scans, and become shares from 0 to 1 before it
// returns.
struct Coverage {
    double clear = 0, solid = 0;
    bool clearBorder = true;
};

// An unreadable picture comes back with both shares at zero, so the callers' lower bounds on solid
// fail for it. The scan steps four bytes a pixel and reads the fourth as alpha.
Coverage coverageOf(const std::string& fullPath)
{
    Coverage coverage;
    engine::Image* image = engine::Image::create();
    if (!image->initWithImageFile(fullPath))
        return coverage;
    const int w = image->getWidth(), h = image->getHeight();
    const unsigned char* data = image->getData();
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const unsigned char alpha = data[(static_cast<size_t>(y) * w + x) * 4 + 3];
            coverage.clear += alpha == 0;
            coverage.solid += alpha > 200;
            // One pixel with any alpha at all on the outer frame is enough, which is stricter than
            // the faint glow PictureEdgesTest tolerates; that test exempts these two folders.
            if ((x == 0 || y == 0 || x == w - 1 || y == h - 1) && alpha != 0)
                coverage.clearBorder = false;
        }
    coverage.clear /= double(w) * h;
    coverage.solid /= double(w) * h;
    return coverage;
}

// A category without a row gives 0, which the callers' exact counts reject before their loops
// could pass without checking a picture.
int lastItem(const char* category)
{
    ScrollCategoryConfig::InitData();
    const ScrollCategoryConfig* row = ConfigDataTemplate<ScrollCategoryConfig>::row(category);
    return row ? row->lastIndex() : 0;
}

TEST(NailPictures, PatternsAreMotifsOnAClearGround)
{
    const int patterns = lastItem("p004_pattern");
    ASSERT_EQ(patterns, 18);
    for (int n = 1; n <= patterns; ++n) {
        const std::string name = numbered("game/03_minigame/p004/pattern/%03d.png", n);
        const std::string full = resolve(name);
        ASSERT_FALSE(full.empty()) << name;
        const Coverage c = coverageOf(full);
        EXPECT_GT(c.clear, 0.3) << name << ": the polish must show between the motifs";
        EXPECT_GT(c.solid, 0.02) << name << ": no motif";
        EXPECT_TRUE(c.clearBorder) << name;
    }
}

TEST(NailPictures, EveryDesignHasItsFiveNailsAndNoTwoDesignsLookAlike)
{
    const int designs = lastItem("p004_design");
    ASSERT_EQ(designs, 14);
    // The key is the bytes of all five files in nail order, so two designs may share single nails
    // but not the whole hand.
    std::map<std::string, int> hands; // the five pictures of a design -> design
    for (int d = 1; d <= designs; ++d) {
        std::string hand;
        for (int part = 1; part <= 5; ++part) {
            const std::string name = numbered("game/03_minigame/p004/design/%03d/%03d.png", d, part);
            const std::string full = resolve(name);
            ASSERT_FALSE(full.empty()) << name << " is missing";
            EXPECT_EQ(loadPng(full), "") << name;
            const Coverage c = coverageOf(full);
            EXPECT_GT(c.solid, 0.5) << name << ": a design covers its nail";
            EXPECT_TRUE(c.clearBorder) << name;
            hand += fileBytes(full);
        }
        // When the hand is already known, emplace keeps the earlier design, and the message names
        // it.
        auto [at, fresh] = hands.emplace(hand, d);
        EXPECT_TRUE(fresh) << "design " << d << " gives the same hand as design " << at->second;
    }
}

} // namespace
