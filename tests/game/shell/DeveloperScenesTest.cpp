/*
 * Tests two ways into the game's scenes that start from the shell: the developer's menu of
 * numbered scenes, and the movie that leads to the princess dress-up. The menu is driven by taps
 * on its named items, the movie by answers from the recorded Java side. In both, the loading flag
 * of the flow state tells whether a scene switch has begun, and stepping on then shows the scene
 * that was reached.
 */
#include "tests/game/shell/TitleFixture.h"

#include "game/common/flow/FlowState.h"
#include "game/common/flow/PLoader.h"
#include "game/shell/CGMovie.h"
#include "game/shell/TestGameMenu.h"

#include "MVFramework/bridge/KXActionCode.h"
#include "MVFramework/button/KXButton.h"
#include "MVFramework/dialog/MVModalDialog.h"
#include "engine/label/Label.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/ImageCompare.h"

namespace game_shell_test {
namespace {

class DeveloperMenuTest : public TitleFixture {
protected:
    // The title has to be running first, since the menu opens as a dialog over it. The menu itself
    // is the dialog's content node, so that is what is returned, or null if the content is of
    // another type.
    TestGameMenu* openMenu() {
        showTitle();
        m_dialog = TestGameMenu::show();
        EXPECT_NE(m_dialog, nullptr);
        if (!m_dialog) return nullptr;
        stepSeconds(1);
        EXPECT_TRUE(m_dialog->isShown());
        return dynamic_cast<TestGameMenu*>(m_dialog->getContentNode());
    }
    MVModalDialog* m_dialog = nullptr;
};

TEST_F(DeveloperMenuTest, ListsTheScenesOneToNineAndJumpsOnlyToRegisteredOnes) {
    TestGameMenu* menu = openMenu();
    ASSERT_NE(menu, nullptr);
    for (int number = 1; number <= 9; ++number) {
        auto* item = dynamic_cast<KXButton*>(menu->getChildByName(TestGameMenu::itemName(number)));
        ASSERT_NE(item, nullptr) << number;
        ASSERT_NE(item->getTitleControl(), nullptr);
        // The title is compared with the name for the same number, so a list in the wrong order
        // fails as well as a missing item.
        EXPECT_EQ(item->getTitleControl()->getString(), Common::getGameName(static_cast<GameNumber>(number)));
    }
    EXPECT_EQ(menu->getChildByName(TestGameMenu::itemName(10)), nullptr);
    EXPECT_EQ(menu->getChildByName(TestGameMenu::itemName(11)), nullptr);

    // 8 has no scene.
    ASSERT_EQ(PLoader::getLoader(GameNumber_Unused8), nullptr);
    // The item is there but has no loader behind it, so the tap must start nothing. The menu has
    // to stay usable, as the next tap goes to the same menu.
    tapOn(menu->getChildByName(TestGameMenu::itemName(8)));
    EXPECT_FALSE(flowState().m_isLoading);
    tapOn(menu->getChildByName(TestGameMenu::itemName(7)));
    EXPECT_TRUE(flowState().m_isLoading);
    // The title's preload runs on the preloader's threads: at the latest the loading screen's wait for it
    // ends after ten polls.
    stepUntil([&] { return director()->getRunningScene()->getChildByName(P007::NODE_NAME) != nullptr; }, 15);
    EXPECT_NE(director()->getRunningScene()->getChildByName(P007::NODE_NAME), nullptr);
}

TEST_F(DeveloperMenuTest, BackClosesTheMenu) {
    TestGameMenu* menu = openMenu();
    ASSERT_NE(menu, nullptr);
    // Taken before the tap, so the search for a leftover dialog runs over the scene that held it.
    engine::Node* scene = director()->getRunningScene();
    tapOn(menu->getChildByName(TestGameMenu::BACK_NAME));
    stepSeconds(1);
    for (engine::Node* child : scene->getChildren()) EXPECT_EQ(dynamic_cast<MVModalDialog*>(child), nullptr);
    EXPECT_FALSE(flowState().m_isLoading);
}

class CGMovieTest : public TitleFixture {
protected:
    // Replaces the princess dress-up's loader with one that makes an empty layer named scene_1.
    // The tests can then find the goal of the switch by name without building the real scene. The
    // earlier registration is removed first.
    void SetUp() override {
        TitleFixture::SetUp();
        PLoader::unregisterLoader(GameNumber_PrincessDress);
        PLoader::registerLoader(
            GameNumber_PrincessDress,
            [](void*) {
                KXLayer* layer = KXLayer::create();
                layer->setName("scene_1");
                return layer;
            },
            nullptr);
    }
    // The loader table is shared by the process, so the layer factory is taken out before the next
    // test can meet it.
    void TearDown() override {
        PLoader::unregisterLoader(GameNumber_PrincessDress);
        TitleFixture::TearDown();
    }
    void showMovie() {
        engine::Scene* scene = CGMovie::createScene();
        // Replacing needs a scene that is already running; without one the director has to be
        // started with the movie.
        if (director()->getRunningScene()) {
            director()->replaceScene(scene);
        } else {
            director()->runWithScene(scene);
        }
        step(1);
    }
    // Gives the first video request, or null if none was made. The result points into the
    // recorder's list, so read it before more requests are recorded.
    const testing_support::RecordingJavaSide::Request* videoRequest() const {
        for (const auto& r : m_java.requests())
            if (r.code == KXAction::PLAY_VIDEO) return &r;
        return nullptr;
    }
};

TEST_F(CGMovieTest, TheFirstRunCannotSkipAndAnyAnswerLeadsToThePrincessDressUp) {
    ASSERT_TRUE(KXUtils::isFirstRunAfterInstall());
    // The answer is queued before the movie asks and goes out only with sendQueued(). That leaves
    // time to check that nothing loads while the video is still unanswered.
    m_java.answerRequest(KXAction::PLAY_VIDEO, 0, "", 3);
    showMovie();
    const auto* request = videoRequest();
    ASSERT_NE(request, nullptr);
    EXPECT_NE(request->text.find(CGMovie::MOVIE_FILE), std::string::npos);
    // No skip picture and a zero skip rect.
    EXPECT_NE(request->text.find("||0,0,0,0|0,0,0,0"), std::string::npos) << request->text;
    EXPECT_FALSE(flowState().m_isLoading);
    m_java.sendQueued();
    step(1);
    EXPECT_TRUE(flowState().m_isLoading);
    stepSeconds(5);
    EXPECT_NE(director()->getRunningScene()->getChildByName("scene_1"), nullptr);
}

TEST_F(CGMovieTest, LaterRunsSkipFromTheVisibleCorner) {
    const std::string root = testing_support::makeTempFolder("cgmovie-");
    engine::FileUtils::createDirectory(root + "button/");
    // The picture's size decides the skip rect, so a picture of known size, 120 by 80, is written
    // for the test.
    ASSERT_TRUE(testing_support::ImageCompare::solid(120, 80, engine::Color4B(255, 0, 0, 255))
                    ->saveToFile(root + "button/next.png", false));
    files()->setResourceRoot(root);
    // File lookups remembered from the former root could otherwise hide the new picture.
    files()->purgeCachedEntries();
    // On the first run there is no skip picture and the rect is zero, so the flag is cleared
    // before asking.
    engine::UserDefault::getInstance()->setBoolForKey("isFirstRunAfterInstall", false);

    const CGMovie::SkipButton skip = CGMovie::getSkipButton();
    EXPECT_NE(skip.picture.find("button/next.png"), std::string::npos);
    const engine::Vec2 origin = Common::getVisibleOrigin();
    const engine::Size visible = Common::getVisibleSize();
    // The picture ends 20 short of the right edge of the visible area. With an origin of 100 and a
    // width of 1000, x is 100 + 1000 - 120 - 20 = 960, and the picture ends at 1080 of 1100.
    EXPECT_FLOAT_EQ(skip.rect.origin.x, origin.x + visible.width - 120 - 20);
    EXPECT_FLOAT_EQ(skip.rect.origin.y, origin.y + 20);
    EXPECT_FLOAT_EQ(skip.rect.size.width, 120);
    EXPECT_FLOAT_EQ(skip.rect.size.height, 80);
    testing_support::removeFolder(root);
}

} // namespace
} // namespace game_shell_test
