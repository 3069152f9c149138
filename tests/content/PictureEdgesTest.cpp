// Whole objects lie inside their pictures: no visible pixel on the outermost rows and columns of
// a picture or of an atlas region. The few pictures meant to meet their edges (a veil over the screen,
// tiles, a piece that joins others) are the exceptions below; an opaque rectangle (a background, a
// scene) meets them by nature and needs no entry.

#include "tests/content/ResourceChecks.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>

using namespace resource_audit;

namespace {

// Alpha up to this (3 %) is the last of a soft glow, not a cut.
constexpr unsigned char kFaint = 8;

struct EdgeException {
    const char* pattern; // '*' within a folder, "**" across folders
    const char* why;
};

const EdgeException kMeetTheirEdges[] = {
    {"game/01_common/stars/veil.png", "the veil that dims the whole screen"},
    {"game/03_minigame/p005/neck.png", "the guitar's neck joins the body and the head at its ends"},
    {"game/03_minigame/p005/stars/*.png", "tiles painted into the guitar's body"},
    {"game/03_minigame/p004/pattern/*.png", "tiles cut to the nail's shape in the game"},
    {"game/03_minigame/p004/design/**.png", "tiles cut to the nail's shape in the game"},
};

bool matches(const char* pattern, const char* path)
{
    if (*pattern == 0)
        return *path == 0;
    if (pattern[0] == '*' && pattern[1] == '*') {
        for (const char* p = path;; ++p) {
            if (matches(pattern + 2, p))
                return true;
            if (*p == 0)
                return false;
        }
    }
    if (*pattern == '*') {
        for (const char* p = path;; ++p) {
            if (matches(pattern + 1, p))
                return true;
            if (*p == 0 || *p == '/')
                return false;
        }
    }
    return *path == *pattern && matches(pattern + 1, path + 1);
}

const char* exceptionFor(const std::string& path)
{
    for (const EdgeException& entry : kMeetTheirEdges)
        if (matches(entry.pattern, path.c_str()))
            return entry.why;
    return nullptr;
}

struct Picture {
    int width = 0, height = 0;
    std::vector<unsigned char> rgba;
    unsigned char alpha(int x, int y) const { return rgba[(size_t(y) * width + x) * 4 + 3]; }
};

// The edges of the box (x, y, w, h) that carry a visible pixel, as "left 12 px, bottom 3 px";
// empty when none does, or when the box is an opaque rectangle.
std::string cutEdges(const Picture& picture, int x0, int y0, int w, int h)
{
    bool seeThrough = false;
    for (int y = y0; y < y0 + h && !seeThrough; ++y)
        for (int x = x0; x < x0 + w && !seeThrough; ++x)
            seeThrough = picture.alpha(x, y) < 255;
    if (!seeThrough)
        return "";
    struct Edge {
        const char* name;
        int x, y, dx, dy, count;
    };
    Edge edges[] = {{"top", x0, y0, 1, 0, w},
                    {"bottom", x0, y0 + h - 1, 1, 0, w},
                    {"left", x0, y0, 0, 1, h},
                    {"right", x0 + w - 1, y0, 0, 1, h}};
    std::ostringstream out;
    for (const Edge& edge : edges) {
        int visible = 0;
        for (int i = 0; i < edge.count; ++i)
            visible += picture.alpha(edge.x + edge.dx * i, edge.y + edge.dy * i) > kFaint ? 1 : 0;
        if (visible)
            out << (out.tellp() ? ", " : "") << edge.name << " " << visible << " px";
    }
    return out.str();
}

bool endsWith(const std::string& text, const std::string& tail)
{
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

std::string folderOf(const std::string& path)
{
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? "" : path.substr(0, slash + 1);
}

// The pages of bitmap fonts: glyph sheets, not pictures.
std::set<std::string> fontPages(const std::vector<std::string>& names)
{
    std::set<std::string> pages;
    for (const std::string& name : names) {
        if (!endsWith(name, ".fnt"))
            continue;
        std::ifstream in(resourceRoot() + "/" + name);
        for (std::string line; std::getline(in, line);) {
            size_t at = line.rfind(" file=\"", std::string::npos);
            if (line.rfind("page ", 0) == 0 && at != std::string::npos)
                pages.insert(folderOf(name) + line.substr(at + 7, line.find('"', at + 7) - at - 7));
        }
    }
    return pages;
}

TEST(PictureEdges, NothingIsCutAtThePictureOrRegionEdge)
{
    const std::vector<std::string> names = allResources();
    std::set<std::string> skip = fontPages(names);
    std::vector<std::string> faults;
    size_t pictures = 0, regions = 0;
    for (const std::string& name : names) {
        if (!endsWith(name, ".atlas"))
            continue;
        std::vector<AtlasRegion> found;
        ASSERT_EQ(loadAtlas(resourceRoot() + "/" + name, &found), "") << name;
        std::map<std::string, Picture> pages;
        for (const AtlasRegion& region : found) {
            const std::string page = folderOf(name) + region.page;
            skip.insert(page);
            Picture& picture = pages[page];
            if (picture.rgba.empty()) {
                ASSERT_EQ(loadPng(resourceRoot() + "/" + page, &picture.width, &picture.height, &picture.rgba), "");
            }
            const std::string label = name + " region " + region.name;
            if (exceptionFor(label))
                continue;
            ++regions;
            std::string cut = cutEdges(picture, region.x, region.y, region.width, region.height);
            if (!cut.empty())
                faults.push_back(label + " (" + std::to_string(region.width) + "x" + std::to_string(region.height) +
                                 " at " + std::to_string(region.x) + "," + std::to_string(region.y) + " of " +
                                 region.page + "): " + cut);
        }
    }
    for (const std::string& name : names) {
        if (!endsWith(name, ".png") || skip.count(name) || exceptionFor(name))
            continue;
        Picture picture;
        ASSERT_EQ(loadPng(resourceRoot() + "/" + name, &picture.width, &picture.height, &picture.rgba), "") << name;
        ++pictures;
        std::string cut = cutEdges(picture, 0, 0, picture.width, picture.height);
        if (!cut.empty())
            faults.push_back(name + " (" + std::to_string(picture.width) + "x" + std::to_string(picture.height) +
                             "): " + cut);
    }
    EXPECT_GT(pictures, 500u);
    EXPECT_GT(regions, 100u);
    std::ostringstream list;
    for (const std::string& fault : faults)
        list << "\n  " << fault;
    EXPECT_TRUE(faults.empty()) << faults.size() << " pictures and regions are cut at an edge:" << list.str();
}

} // namespace
