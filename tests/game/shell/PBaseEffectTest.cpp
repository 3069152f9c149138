/*
 * Plays the effects that PBase lays over a scene's layout and checks their timing, their rotation
 * through seven files and the cases in which none can play. `show()` puts a ServicesScene on the
 * director, `showEffect()` adds the effect to its layout, and `effects()` finds it there by file
 * name. The position in the rotation is stored in UserDefault, so tests that need a particular
 * file set "Effect_Json_Index" before they play one.
 */
#include "tests/game/shell/ServicesScene.h"
#include "tests/game/shell/ShellFixture.h"

#include "engine/scene/Scene.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/UserDefault.h"
#include "tests/support/LogCapture.h"

#include <string>
#include <vector>

namespace game_shell_test {
namespace {

class PBaseEffectTest : public ShellFixture {
protected:
    ServicesScene* show(const char* layout = "game/json/sample_v2.json") {
        ServicesScene* layer = ServicesScene::create(GameNumber_PrincessDress, GameNumber_PrincessDress, layout);
        // A fatal ASSERT needs a function returning void, so this helper can only use EXPECT, and
        // a null layer would still be used on the next line.
        EXPECT_NE(layer, nullptr);
        layer->addButtons();
        engine::Scene* scene = engine::Scene::create();
        scene->addChild(layer);
        if (director()->getRunningScene())
            director()->replaceScene(scene);
        else
            director()->runWithScene(scene);
        step(1);
        return layer;
    }

    // The effect layouts inside the scene layout, by file.
    static std::vector<KXLayerJson*> effects(ServicesScene* scene) {
        std::vector<KXLayerJson*> found;
        for (engine::Node* child : scene->getSceneJson()->getChildren())
            if (auto* layout = dynamic_cast<KXLayerJson*>(child))
                if (layout->getJsonFileName().rfind("game/json/eat_effect/", 0) == 0) found.push_back(layout);
        return found;
    }
};

TEST_F(PBaseEffectTest, TheEffectPlaysOverTheZoomedLayoutAndThenTheCallbackRuns) {
    ServicesScene* scene = show();
    bool called = false;
    scene->showEffect(7, [&] { called = true; });
    EXPECT_FALSE(scene->isEnabled());
    EXPECT_FALSE(scene->homeButton()->isVisible());
    std::vector<KXLayerJson*> shown = effects(scene);
    ASSERT_EQ(shown.size(), 1u);
    KXLayerJson* effect = shown[0];
    EXPECT_EQ(effect->getLocalZOrder(), 7);
    EXPECT_FALSE(effect->isVisible());
    const engine::Size area = scene->getSceneJson()->getContentSize();
    EXPECT_EQ(effect->getPosition(), engine::Vec2(area.width / 2, area.height / 2));

    stepSeconds(0.25f);
    EXPECT_FLOAT_EQ(scene->getSceneJson()->getScale(), 1.3f);
    ASSERT_NE(scene->heart(), nullptr);
    EXPECT_EQ(scene->heart()->getPosition(), scene->homeButton()->getPosition());
    EXPECT_TRUE(effect->isVisible());
    // The effect is a child of the zoomed layout, so it is scaled by the inverse: 1.3 * (1 / 1.3)
    // = 1 keeps it at its own size on the screen.
    EXPECT_FLOAT_EQ(effect->getScale(), 1 / 1.3f);
    // The zoom, then "EffectIn", "EffectIdle" and "EffectOut": 0.2 s + 100 frames.
    stepSeconds(1.5f);
    EXPECT_FALSE(called);
    stepSeconds(0.2f);
    EXPECT_TRUE(called);
    // What the effect left is the caller's to restore.
    EXPECT_FALSE(scene->isEnabled());
    EXPECT_FLOAT_EQ(scene->getSceneJson()->getScale(), 1.3f);
}

TEST_F(PBaseEffectTest, SuccessiveEffectsCycleThroughTheSevenFilesAcrossScenesAndRuns) {
    std::vector<std::string> files;
    for (int run = 0; run < 3; ++run) {
        for (int effect = 0; effect < 3; ++effect) {
            ServicesScene* scene = show();
            scene->showEffect(1, nullptr);
            files.push_back(effects(scene).at(0)->getJsonFileName());
        }
        // The next run starts from what is on disk.
        GameSaveData::destroy();
        engine::UserDefault::destroyInstance();
    }
    std::vector<std::string> expected;
    // `getEffectFile()` counts from 0 while the files count from 001. Nine effects, three in each
    // of three runs, pass the seventh file and begin again with the first two.
    for (int n : {1, 2, 3, 4, 5, 6, 7, 1, 2}) expected.push_back(PBase::getEffectFile(n - 1));
    EXPECT_EQ(files, expected);
    EXPECT_EQ(expected.front(), "game/json/eat_effect/001.json");
}

TEST_F(PBaseEffectTest, WithoutAnEffectToPlayTheCallbackRunsAtOnce) {
    // No scene layout to play it over.
    bool called = false;
    ServicesScene* bare = show(nullptr);
    // No step follows, so the callback has to run inside `showEffect()` itself.
    bare->showEffect(1, [&] { called = true; });
    EXPECT_TRUE(called);

    // A stored index past the seven files starts the rotation again.
    engine::UserDefault::getInstance()->setIntegerForKey("Effect_Json_Index", 40);
    ServicesScene* scene = show();
    scene->showEffect(1, nullptr);
    ASSERT_EQ(effects(scene).size(), 1u);
    EXPECT_EQ(effects(scene)[0]->getJsonFileName(), PBase::getEffectFile(0));
}

// A layout whose timeline speed is no positive finite number plays at the speed it had, and the effect ends.
TEST_F(PBaseEffectTest, AnEffectWithABadSpeedStillEndsAndGivesTheHomeButtonBack) {
    const std::string folder = writablePath() + "layouts/";
    engine::FileUtils::createDirectory(folder + "game/json/eat_effect");
    const std::string original = files()->getStringFromFile("game/json/eat_effect/001.json");
    const std::string speed = "\"Speed\": 1.0";
    // The replacement below depends on this exact text; without a match, `replace` would be given
    // an invalid position and throw.
    ASSERT_NE(original.find(speed), std::string::npos);
    // The folder comes first, so the altered copy of 001.json hides the original, while other
    // files are still found through the second entry.
    useSearchPaths({folder, ""});
    // 1e39 is beyond the largest float, about 3.4e38, so it cannot be held as a finite speed.
    for (const char* bad : {"0", "-2", "1e39"}) {
        std::string text = original;
        text.replace(text.find(speed), speed.size(), std::string("\"Speed\": ") + bad);
        ASSERT_TRUE(engine::FileUtils::writeStringToFile(text, folder + "game/json/eat_effect/001.json"));
        // Playing an effect moves the rotation on, so the index is set back to 0 to make each pass
        // load the altered first file.
        engine::UserDefault::getInstance()->setIntegerForKey("Effect_Json_Index", 0);
        testing_support::LogCapture log;
        ServicesScene* scene = show();
        bool called = false;
        scene->showEffect(1, [&] {
            called = true;
            scene->homeButton()->setVisible(true);
        });
        // This adds up to the same 1.95 s in which an effect at normal speed has ended.
        // `showEffect()` hides the home button and only the callback shows it again, so a stuck
        // effect would leave it hidden.
        stepSeconds(0.25f + 1.7f);
        EXPECT_TRUE(called) << bad;
        EXPECT_TRUE(scene->homeButton()->isVisible()) << bad;
        EXPECT_TRUE(log.warns("time speed")) << bad;
    }
}

} // namespace
} // namespace game_shell_test
