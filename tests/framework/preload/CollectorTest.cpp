/*
 * Checks the collector that lists the files a layout will need before it is built: pictures,
 * skeletons with their atlases, and nested layouts. SetUp and touch put small files into the
 * writable folder, and collect reads a layout, picks the parser for its format and returns the
 * lists. The tests then compare those lists with the files named in the layout.
 */
#include "MVFramework/layout/KXLayerJson.h"
#include "MVFramework/preload/KXLayerJsonPreloadCollector.h"
#include "MVFramework/preload/PreloadJsonResourceInfo.h"
#include "engine/storage/FileUtils.h"
#include "tests/support/EngineFixture.h"

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

namespace preload_test {
namespace {

using Set = std::set<std::string>;

class CollectorTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::FileUtils::getInstance()->setSearchPaths({writablePath(), RESOURCE_DIR});
        // The pictures hold a single letter and are no real images. It matters only that they
        // exist, since picture names without a file are left out of the result.
        for (const char* name : {"a.png", "b.png", "c.png", "d.png", "font.png", "spine/hero.png", "spine/hero2.png"})
            touch(name, "x");
    }
    void touch(const std::string& name, const std::string& text) {
        std::string path = writablePath() + name;
        // An output stream does not create folders, so spine and ui have to be made first.
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        std::ofstream(path) << text;
    }
    // Gives empty lists if the file cannot be read. The flag is filled in by the read and must be
    // handed back to disposeJson with the same document. Only the format-1 parser gets the file
    // name: its picture paths are taken relative to the layout's folder, so frames.png in
    // ui/one.json becomes ui/frames.png.
    PreloadJsonResourceInfo collect(const std::string& file) {
        PreloadJsonResourceInfo info;
        bool flag = false;
        Json* doc = KXLayerJson::readJsonFromFile(file.c_str(), &flag);
        if (doc == nullptr) return info;
        if (KXLayerJson::isJson1x(doc))
            KXLayerJsonPreloadCollector::parseJson1xRoot(doc, file, &info);
        else
            KXLayerJsonPreloadCollector::parseJson2xRoot(doc, &info);
        KXLayerJson::disposeJson(doc, flag);
        return info;
    }
};

TEST_F(CollectorTest, SampleLayoutsOfBothFormats) {
    PreloadJsonResourceInfo v1 = collect("game/json/sample_v1.json");
    EXPECT_TRUE(v1.textureFiles.count("game/sample/bg.png"));
    EXPECT_TRUE(v1.textureFiles.count("game/sample/button_down.png"));
    EXPECT_TRUE(v1.textureFiles.count("game/skeleton/p001/dorra.png"));
    EXPECT_EQ(v1.skeletonFiles.at("game/skeleton/p001/dorra.json"), "game/skeleton/p001/dorra.atlas");
    EXPECT_TRUE(v1.nestedJsonFiles.empty());

    PreloadJsonResourceInfo v2 = collect("game/json/sample_v2.json");
    EXPECT_TRUE(v2.textureFiles.count("game/sample/bg.png"));
    EXPECT_EQ(v2.skeletonFiles.count("game/skeleton/p001/dorra.json"), 1u);
    EXPECT_EQ(v2.nestedJsonFiles, Set{"game/json/sample_v2_inner.json"});
}

TEST_F(CollectorTest, FormatTwoKindsHiddenNodesAndTimelines) {
    // The atlas names three pages. The two that exist are collected with the atlas's folder in
    // front, and absent.png is dropped.
    touch("spine/hero.atlas", "\nhero.png\nsize: 2,2\n\nhero2.png\nsize: 2,2\n\nabsent.png\n");
    touch("kinds.json", R"({"Content":{"Content":{
      "ObjectData":{"ctype":"SingleNodeObjectData","Children":[
        {"ctype":"SpriteObjectData","FileData":{"Path":"a.png"}},
        {"ctype":"SpriteObjectData","FileData":{"Path":"missing.png"}},
        {"ctype":"SpriteObjectData","EditorOnly":true,"FileData":{"Path":"c.png"},
         "Children":[{"ctype":"SpriteObjectData","FileData":{"Path":"d.png"}}]},
        {"ctype":"ButtonObjectData","NormalFileData":{"Path":"b.png"},"PressedFileData":{"Path":""}},
        {"ctype":"TextBMFontObjectData","LabelBMFontFile_CNB":{"Path":"font.fnt"}},
        {"ctype":"MVSpineObjectData","JsonFile":{"Path":"spine/hero.json"}},
        {"ctype":"ProjectNodeObjectData","FileData":{"Path":"other.json"}},
        {"ctype":"ScrollViewObjectData","FileData":{"Path":"c.png"}}]},
      "Animation":{"Timelines":[
        {"Property":"FileData","Frames":[{"TextureFile":{"Path":"d.png"}},{"TextureFile":{"Path":"nope.png"}}]},
        {"Property":"Position","Frames":[{"TextureFile":{"Path":"c.png"}}]},
        {"Frames":[{"TextureFile":{"Path":"c.png"}}]}]}}}})");
    PreloadJsonResourceInfo info = collect("kinds.json");
    // c.png exists but must not appear: it is named only by the hidden node, the scroll view and
    // two timelines that do not animate FileData. d.png sits under the hidden node too, but comes
    // in through the FileData timeline. font.png is derived from font.fnt.
    EXPECT_EQ(info.textureFiles, (Set{"a.png", "b.png", "d.png", "font.png", "spine/hero.png", "spine/hero2.png"}));
    EXPECT_EQ(info.skeletonFiles.at("spine/hero.json"), "spine/hero.atlas");
    // Nested layouts and skeletons are listed by name even though the test writes no such JSON
    // files; only pictures have to exist.
    EXPECT_EQ(info.nestedJsonFiles, Set{"other.json"});
}

// When the layout lists plists in textures, the pictures in texturesPng are taken and the
// ImageView's own a.png is not.
TEST_F(CollectorTest, FormatOneSpriteFrameModeTakesThePlistPicturesAndSkipsNodePictures) {
    touch("ui/frames.png", "x");
    touch("ui/one.json", R"({"textures":["frames.plist"],"texturesPng":["frames.png"],
      "widgetTree":{"classname":"Panel","children":[
        {"classname":"ImageView","options":{"fileNameData":{"path":"a.png"}}}]}})");
    PreloadJsonResourceInfo info = collect("ui/one.json");
    EXPECT_EQ(info.textureFiles, Set{"ui/frames.png"});
}

} // namespace
} // namespace preload_test
