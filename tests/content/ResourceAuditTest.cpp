// The resource audit: the built folder holds every file the sources, the layouts, the
// skeletons and the required lists name, and every file in it loads.

#include "tests/content/ResourceChecks.h"

#include "engine/skeleton/animation/Animation.h"
#include "engine/skeleton/atlas/Atlas.h"
#include "engine/skeleton/data/SkeletonData.h"
#include "engine/skeleton/data/SkeletonJson.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <pugixml.hpp>

namespace fs = std::filesystem;
using namespace resource_audit;
using nlohmann::json;

namespace {

// A text shorter than the head compares unequal instead of failing. An empty head matches any
// text, which the ".plist" search below relies on when it passes "" as its folder.
bool startsWith(const std::string& text, const std::string& head)
{
    return text.compare(0, head.size(), head) == 0;
}

// The size test comes first because the sizes are unsigned: for a 3-letter text and a 5-letter
// tail the subtraction would wrap to a huge offset and compare() would throw.
bool endsWith(const std::string& text, const std::string& tail)
{
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// Names without the language folder, so "zh-cn/x.png" and "x.png" count once.
std::vector<std::string> resourcesEndingWith(const std::string& folder, const std::string& extension)
{
    // A set merges the two spellings of one picture and hands the names back sorted.
    std::set<std::string> names;
    for (const std::string& name : allResources()) {
        // 6 is the length of "zh-cn/". The language folder is cut off before the folder test, so a
        // file that exists in Chinese alone is still found under its plain name.
        std::string plain = startsWith(name, "zh-cn/") ? name.substr(6) : name;
        if (startsWith(plain, folder) && endsWith(plain, extension))
            names.insert(plain);
    }
    return {names.begin(), names.end()};
}

// Guards the tests on the built folder: a fatal failure in SetUp() keeps the test body from
// running, so an unbuilt folder gives one clear message instead of a failure for each file.
class ResourceAudit : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(fs::is_directory(resourceRoot()))
            << resourceRoot() << " is missing: build the `resources` target (part of the default build) first";
        // An existing but empty folder must fail here too, since a loop over no files would pass
        // without checking anything.
        ASSERT_FALSE(allResources().empty()) << resourceRoot() << " is empty";
    }
};

// Compares the tool's list and the folder in both directions, then loads what lies in the folder.
// This one goes by full path and not through resolve(), so a picture and its Chinese twin are both
// decoded.
TEST_F(ResourceAudit, EveryProducedFileIsPresentAndEveryFileLoads)
{
    // What the tool reported making, next to the folder.
    std::ifstream list(std::string(TEST_BINARY_DIR) + "/../content/resources.list");
    ASSERT_TRUE(list) << "content/resources.list is missing: the resource build did not finish";
    std::set<std::string> produced;
    for (std::string line; std::getline(list, line);)
        if (!line.empty())
            produced.insert(line);
    for (const std::string& name : produced)
        EXPECT_TRUE(fs::is_regular_file(resourceRoot() + "/" + name)) << name << " was produced but is missing";

    // The reverse direction catches leftovers: a file whose source was removed stays in the folder
    // until it is deleted, and would otherwise go unnoticed.
    for (const std::string& name : allResources()) {
        EXPECT_TRUE(produced.count(name)) << name << " lies in the folder, but no source produced it";
        EXPECT_EQ(loadFile(resourceRoot() + "/" + name), "") << name;
    }
}

TEST_F(ResourceAudit, RequiredPathsExistAndLoad)
{
    auto required = requiredPaths();
    // An empty list would let the loop below pass with nothing checked.
    ASSERT_FALSE(required.empty());
    for (const auto& [name, where] : required) {
        // A skeleton is named by its base path: its JSON and atlas must be there.
        bool base = startsWith(name, "game/skeleton/") && name.find('.', name.rfind('/')) == std::string::npos;
        // The dot is looked for after the last slash, so "game/skeleton/p001/dorra" counts as a
        // base path while "game/skeleton/p001/dorra.json" goes on to loadFile().
        if (base) {
            EXPECT_EQ(checkSkeleton(name + ".json"), "") << where << ": " << name;
            continue;
        }
        std::string full = resolve(name);
        EXPECT_FALSE(full.empty()) << where << ": " << name << " is missing";
        // A missing file is already reported above, so loading it would add a second failure for
        // the same cause.
        if (!full.empty()) {
            EXPECT_EQ(loadFile(full), "") << where << ": " << name;
        }
    }
}

TEST_F(ResourceAudit, LayoutsNameOnlyPresentFiles)
{
    std::vector<std::string> layouts = resourcesEndingWith("game/json/", ".json");
    ASSERT_FALSE(layouts.empty());
    for (const std::string& layoutName : layouts) {
        json layout;
        ASSERT_EQ(loadJson(resolve(layoutName), &layout), "") << layoutName;
        // The same "widgetTree" key decides in layoutReferences() how the layout is walked, so the
        // two places must agree on it.
        bool format1 = layout.contains("widgetTree");
        EXPECT_TRUE(format1 || (layout.contains("Content") && layout["Content"].contains("Content")))
            << layoutName << " is in neither layout format";
        for (const std::string& name : layoutReferences(layout, layoutName)) {
            EXPECT_FALSE(resolve(name).empty()) << layoutName << " names " << name << ", which is missing";
            // A present skeleton JSON is not enough: checkSkeleton() also opens its atlas and
            // pages and compares the names between them.
            if (startsWith(name, "game/skeleton/") && endsWith(name, ".json")) {
                EXPECT_EQ(checkSkeleton(name), "") << layoutName << " names " << name;
            }
        }
    }
}

TEST_F(ResourceAudit, SkeletonsMatchTheirAtlases)
{
    std::vector<std::string> skeletons = resourcesEndingWith("game/skeleton/", ".json");
    ASSERT_FALSE(skeletons.empty());
    for (const std::string& name : skeletons) {
        EXPECT_EQ(checkSkeleton(name), "") << name;
        // And the engine's own reader takes it, with every animation of some length.
        std::string error;
        // The atlas sits beside the JSON under the same name: cutting the 5 letters of ".json"
        // turns "dorra.json" into "dorra.atlas". The reader is built on it, so it is loaded first
        // and released last.
        engine::skeleton::Atlas* atlas =
            engine::skeleton::Atlas::loadFile(resolve(name.substr(0, name.size() - 5) + ".atlas"), &error);
        // Fatal, because the reader below cannot be built on a null atlas.
        ASSERT_NE(atlas, nullptr) << name << ": " << error;
        engine::skeleton::SkeletonJson reader(atlas);
        engine::skeleton::SkeletonData* data = reader.readSkeletonDataFile(resolve(name));
        EXPECT_NE(data, nullptr) << name << ": " << reader.getError();
        if (data) {
            // The comparison is strict: an animation without keys has a duration of 0 and fails.
            for (const auto& animation : data->getAnimations())
                EXPECT_GT(animation->getDuration(), 0.0f) << name << ": " << animation->getName();
            data->release();
        }
        atlas->release();
    }
    // A character can stand, blink, talk and wear items in named slots.
    json dorra;
    ASSERT_EQ(loadJson(resolve("game/skeleton/p001/dorra.json"), &dorra), "");
    for (const char* animation : {"aniIdle", "stand", "blink", "talk"})
        EXPECT_TRUE(dorra["animations"].contains(animation)) << animation;
    // The JSON holds the slots as an array of objects, so their names are gathered before they can
    // be looked up.
    std::set<std::string> slots;
    for (const json& slot : dorra["slots"])
        slots.insert(slot["name"].get<std::string>());
    for (const char* slot : {"hat", "mask", "body", "skirt", "arml", "armr", "shoesl", "shoesr"})
        EXPECT_TRUE(slots.count(slot)) << slot;
}

// Tells the two kinds of property list apart by their keys. A list with "points" or "curves" is
// checked as a path wherever it lies; the particle checks apply to the remaining lists under
// "particles/".
TEST_F(ResourceAudit, ParticlesNamePresentTexturesAndPathsNamePresentPoints)
{
    for (const std::string& name : resourcesEndingWith("", ".plist")) {
        pugi::xml_document document;
        ASSERT_TRUE(document.load_file(resolve(name).c_str())) << name;
        std::map<std::string, pugi::xml_node> values;
        // In a property list the keys and values are siblings in turn, <key> then its value, so
        // each key is mapped to the node right after it.
        for (pugi::xml_node key = document.child("plist").child("dict").child("key"); key;
             key = key.next_sibling("key"))
            values[key.text().as_string()] = key.next_sibling();
        if (values.count("points") || values.count("curves")) {
            // A Bézier path: points "{x,y}|{x,y}|{x,y}", curves of point indexes.
            int points = 0;
            for (pugi::xml_node point : values["points"].children("string")) {
                // A line holds three points, and sscanf() must fill all six numbers; a missing
                // brace or bar between them stops it early with a smaller count.
                float a, b, c, d, e, f;
                EXPECT_EQ(std::sscanf(point.text().as_string(), "{%f,%f}|{%f,%f}|{%f,%f}", &a, &b, &c, &d, &e, &f), 6)
                    << name << ": " << point.text().as_string();
                ++points;
            }
            for (pugi::xml_node curve : values["curves"].children("string")) {
                // Indexes count from 0, so with 3 points "0,1,2" passes and 3 fails. The points
                // must be counted before this loop; without a "points" list the count stays 0 and
                // index 0 fails as well.
                std::istringstream indexes(curve.text().as_string());
                for (std::string index; std::getline(indexes, index, ',');)
                    EXPECT_LT(std::atoi(index.c_str()), points) << name << ": curve " << curve.text().as_string();
            }
            continue;
        }
        if (!startsWith(name, "particles/"))
            continue;
        for (const char* key : {"maxParticles", "duration", "emitterType", "particleLifespan", "startColorRed",
                                "startColorAlpha", "finishColorAlpha", "startParticleSize", "blendFuncSource",
                                "blendFuncDestination", "textureFileName"})
            EXPECT_TRUE(values.count(key)) << name << " lacks " << key;
        std::string texture = values["textureFileName"].text().as_string();
        // The texture may lie beside the particle file or be named from the root: "star.png" in
        // "particles/a.plist" is tried as "particles/star.png", then as "star.png".
        std::string beside = name.substr(0, name.rfind('/') + 1) + texture;
        EXPECT_TRUE(!resolve(beside).empty() || !resolve(texture).empty())
            << name << " names the texture " << texture << ", which is missing";
    }
}

TEST_F(ResourceAudit, MessageTablesHoldTheSameKeysInEveryLanguage)
{
    // Filled completely before any comparison, since the reference table must be whole when the
    // others are held against it.
    std::map<std::string, std::set<std::string>> keysByFile;
    for (const char* file : {"configXml/MessageTemplate.xml", "configXml/MessageTemplate_Chinese.xml",
                             "configXml/MessageTemplate_French.xml", "configXml/MessageTemplate_Korean.xml"}) {
        pugi::xml_document document;
        ASSERT_TRUE(document.load_file(resolve(file).c_str())) << file;
        pugi::xml_node table = document.child("XML_TABLE");
        ASSERT_TRUE(table) << file << " has no XML_TABLE";
        for (pugi::xml_node row : table.children()) {
            // Comments between the rows are nodes too and carry no attributes, so they are passed
            // over.
            if (row.type() != pugi::node_element)
                continue;
            EXPECT_STREQ(row.first_attribute().name(), "Key") << file;
            EXPECT_TRUE(row.attribute("Text")) << file << ": " << row.attribute("Key").value();
            // insert() reports false in its second member when the key is already there, which is
            // how a repeated key shows up.
            EXPECT_TRUE(keysByFile[file].insert(row.attribute("Key").value()).second)
                << file << " repeats " << row.attribute("Key").value();
        }
    }
    // Comparing whole sets finds both a key a language lacks and one it has in excess. The
    // reference table is compared with itself too, which always holds.
    for (const auto& [file, keys] : keysByFile)
        EXPECT_EQ(keys, keysByFile["configXml/MessageTemplate.xml"]) << file;
}

TEST_F(ResourceAudit, SoundsLastAsTheirKindWants)
{
    // Effects are short, voices a few seconds, music loops long.
    std::map<std::string, std::pair<double, double>> kinds = {
        {"sound/button.mp3", {0.05, 1.0}}, {"sound/P003_009_1.mp3", {0.5, 4.0}}, {"sound/bgm_001.mp3", {8.0, 61.0}}};
    // Both bounds are inclusive, in seconds. Loading is asserted first because the length means
    // nothing after a failed decode.
    for (const auto& [name, range] : kinds) {
        double seconds = 0;
        ASSERT_EQ(loadMp3(resolve(name), &seconds), "") << name;
        EXPECT_GE(seconds, range.first) << name;
        EXPECT_LE(seconds, range.second) << name;
    }
}

} // namespace
