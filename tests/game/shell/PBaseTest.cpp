#include "tests/game/shell/ShellFixture.h"

#include "game/common/flow/GameFlow.h"
#include "game/shell/PBaseZOrder.h"

#include "MVFramework/bridge/KXActionCode.h"
#include "MVFramework/dialog/MVToolbar.h"
#include "MVFramework/layout/KXLayerJson.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventKeyboard.h"
#include "engine/scene/Scene.h"

#include <vector>

namespace game_shell_test {
namespace {

// A scene of the base that reports the given numbers, as each game's scene does.
class NumberedScene : public PBase {
public:
    // init() runs after the constructor, so both numbers are set and the overrides are in force if
    // the base asks for them. A scene that fails init() was never autoreleased and is deleted
    // here; the caller gets null.
    static NumberedScene* create(GameNumber number, GameNumber starNumber) {
        auto* scene = new NumberedScene(number, starNumber);
        if (scene->init()) {
            scene->autorelease();
            return scene;
        }
        delete scene;
        return nullptr;
    }
    GameNumber getGameNumber() override { return m_number; }
    GameNumber getStarGameNumber() override { return m_starNumber; }
    // Counts the calls, so a test can tell one start from none or several.
    void startGame() override { ++m_started; }
    int m_started = 0;

private:
    NumberedScene(GameNumber number, GameNumber starNumber) : m_number(number), m_starNumber(starNumber) {}
    GameNumber m_number;
    GameNumber m_starNumber;
};

class PBaseTest : public ShellFixture {
protected:
    // Without a star number the scene reports its own number for both, so GameNumber_None can't
    // itself be tested as a star number. The scene tree owns the returned layer; don't use the
    // pointer after the next show().
    NumberedScene* show(GameNumber number, GameNumber starNumber = GameNumber_None) {
        NumberedScene* layer = NumberedScene::create(number, starNumber == GameNumber_None ? number : starNumber);
        engine::Scene* scene = engine::Scene::create();
        scene->addChild(layer);
        if (director()->getRunningScene()) {
            director()->replaceScene(scene);
        } else {
            director()->runWithScene(scene);
        }
        // The director changes scenes in its frame, so without this step the new scene would not
        // be entered, nor the old one left, when the caller checks.
        step(1);
        return layer;
    }
    // The analytics texts sent since the last clear.
    std::vector<std::string> analytics() const {
        // Keeps the order of sending and skips requests with other codes.
        std::vector<std::string> texts;
        for (const auto& r : m_java.requests())
            if (r.code == KXAction::ANALYTICS_EVENT) texts.push_back(r.text);
        return texts;
    }
};

TEST_F(PBaseTest, TheLastGameIsTheStarNumberOfTheSceneThatLeft) {
    EXPECT_EQ(PBase::getLastGame(), GameNumber_Hub);
    show(GameNumber_GuestDress, GameNumber_GuestSelect);
    EXPECT_EQ(PBase::getLastGame(), GameNumber_Hub);
    // The guitar-decorating scene reports the guitar choice's number.
    show(GameNumber_GuitarChoice);
    // The scene that left was GuestDress with star number GuestSelect, so the record holds the
    // star number and not the scene's own.
    EXPECT_EQ(PBase::getLastGame(), GameNumber_GuestSelect);
    show(GameNumber_Hub);
    EXPECT_EQ(PBase::getLastGame(), GameNumber_GuitarChoice);
    // The loading screen reads the same record, and there is only the one.
    EXPECT_EQ(GameFlow::getLastGame(), GameNumber_GuitarChoice);
    GameFlow::setLastGame(GameNumber_Makeup);
    EXPECT_EQ(PBase::getLastGame(), GameNumber_Makeup);
}

TEST_F(PBaseTest, TheFrameOfAScene) {
    NumberedScene* scene = show(GameNumber_Nail);
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->getTopLayer()->getName(), "m_topLayer........1");
    EXPECT_EQ(scene->getTopLayer()->getLocalZOrder(), 1000);
    EXPECT_EQ(scene->getBottomLayer()->getName(), "m_bottomLayer........1");
    EXPECT_EQ(scene->getTipLayer()->getLocalZOrder(), 999);
    // The touch blocker lies above the top layer (1999 over 1000) and starts disabled, so it
    // doesn't swallow touches until it is switched on.
    EXPECT_EQ(scene->getTouchBlockLayer()->getLocalZOrder(), 1999);
    EXPECT_FALSE(scene->getTouchBlockLayer()->isEnabled());
    EXPECT_EQ(scene->m_started, 1);

    // A layout that can't be loaded leaves the pointer null, and a later call may still set it.
    // Once one is loaded, a further call keeps it, as the last check shows.
    EXPECT_EQ(scene->getSceneJson(), nullptr);
    scene->initSceneJson("game/json/no_such_layout.json");
    EXPECT_EQ(scene->getSceneJson(), nullptr);
    scene->initSceneJson("game/json/sample_v2.json");
    KXLayerJson* first = scene->getSceneJson();
    ASSERT_NE(first, nullptr);
    // The middle of the 1663 × 768 design: 831.5, 384.
    EXPECT_EQ(first->getPosition(), engine::Vec2(1663 / 2.0f, 384));
    EXPECT_EQ(first->getLocalZOrder(), PBaseZOrder::SCENE_JSON);
    scene->initSceneJson("game/json/sample_v1.json");
    EXPECT_EQ(scene->getSceneJson(), first);
}

TEST_F(PBaseTest, TheTitlesBackKeyAsksForTheExitPrompt) {
    show(GameNumber_Title);
    // This time is static and outlives a scene, so it is reset to keep an earlier press from
    // affecting this one.
    MVToolbar::s_keyBackClickedTime = MVToolbar::NEVER;
    engine::EventKeyboard released(engine::EventKeyboard::KeyCode_e::KEY_BACK, false);
    director()->getEventDispatcher()->dispatchEvent(&released);
    EXPECT_EQ(countRequests(KXAction::EXIT_PROMPT), 1);
}

TEST_F(PBaseTest, AnalyticsEventsPerGameNumber) {
    // An empty text or list means that no event is expected. Three stars send a finish and a win
    // event, in that order.
    const struct {
        GameNumber number;
        const char* in;
        const char* back;
        std::vector<std::string> finishWithThreeStars;
    } rows[] = {
        {GameNumber_PrincessDress, "gameIn_free,p001_dorradress", "gameBack_free,p001_dorradress",
         {"gameFinish_free,p001_dorradress", "gameWin_free,p001_dorradress"}},
        {GameNumber_GuestSelect, "gameIn_pack,p002_gusetdress", "gameBack_pack,p002_gusetdress", {}},
        {GameNumber_Makeup, "gameIn_pack,p003_makeup", "gameBack_pack,p003_makeup",
         {"gameFinish_pack,p003_makeup", "gameWin_pack,p003_makeup"}},
        {GameNumber_Nail, "gameIn_free,p004_nail", "gameBack_free,p004_nail",
         {"gameFinish_free,p004_nail", "gameWin_free,p004_nail"}},
        {GameNumber_GuitarChoice, "gameIn_free,p005_diy", "gameBack_free,p005_diy", {}},
        {GameNumber_MusicStage, "gameIn_pack,p006_music", "gameBack_pack,p006_music",
         {"gameFinish_pack,p006_music", "gameWin_pack,p006_music"}},
        {GameNumber_Title, "", "", {}},
        {GameNumber_Hub, "", "", {}},
        // The guest dress-up leaves in the paid group but finishes in the free one.
        {GameNumber_GuestDress, "", "gameBack_pack,p002_gusetdress",
         {"gameFinish_free,p002_gusetdress", "gameWin_free,p002_gusetdress"}},
        {GameNumber_GuitarDecorate, "", "gameBack_free,p005_diy", {"gameFinish_free,p005_diy", "gameWin_free,p005_diy"}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.number);
        m_java.clearRequests();
        NumberedScene* scene = show(row.number);
        // Leaving the previous scene falls within show() as well, so this also checks that leaving
        // sends no event of its own. row.in[0] is the closing zero of an empty text, which selects
        // the empty list.
        EXPECT_EQ(analytics(), row.in[0] ? std::vector<std::string>{row.in} : std::vector<std::string>{});
        m_java.clearRequests();
        scene->sendUmengEventMiniGameBack();
        EXPECT_EQ(analytics(), row.back[0] ? std::vector<std::string>{row.back} : std::vector<std::string>{});
        m_java.clearRequests();
        scene->sendUmengEventMiniGameFinish(3);
        EXPECT_EQ(analytics(), row.finishWithThreeStars);
        m_java.clearRequests();
        scene->sendUmengEventMiniGameFinish(2);
        // Two stars are a finish without a win: one event where three stars give two, and none
        // where three give none.
        EXPECT_EQ(analytics().size(), row.finishWithThreeStars.empty() ? 0u : 1u);
    }
}

TEST_F(PBaseTest, BackgroundMusicPerGameNumber) {
    // The two guitar numbers have a volume of their own, 0.8; the other rows expect -1.
    const struct {
        GameNumber number;
        const char* key;
        float volume;
    } rows[] = {{GameNumber_PrincessDress, "BGM:002", -1}, {GameNumber_GuestSelect, "BGM:002", -1},
                {GameNumber_GuestDress, "BGM:002", -1},    {GameNumber_Makeup, "BGM:003", -1},
                {GameNumber_Nail, "BGM:003", -1},          {GameNumber_GuitarChoice, "BGM:004", 0.8f},
                {GameNumber_GuitarDecorate, "BGM:004", 0.8f}, {GameNumber_MusicStage, "BGM:001", -1},
                {GameNumber_Title, "BGM:001", -1},         {GameNumber_Hub, "BGM:001", -1}};
    for (const auto& row : rows) {
        PBase::BgMusic music = PBase::getGameBgMusic(row.number);
        EXPECT_STREQ(music.key, row.key) << row.number;
        EXPECT_FLOAT_EQ(music.volume, row.volume) << row.number;
    }
}

} // namespace
} // namespace game_shell_test
