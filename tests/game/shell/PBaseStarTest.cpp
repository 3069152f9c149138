/*
 * Checks the star reward at the end of a mini game: showStar() limits the count, stores the result
 * and the hearts, plays the reward's animations and sounds, and then runs the callback. show()
 * puts up a fresh scene and sets a clock of 60 frames a second to zero; until() moves that clock
 * and notes the sounds that start on the way. Times in the tests therefore count from show(), and
 * showStar() is called before any frame has passed. The save data and the sound controller are
 * shared between scenes, so the starting values are set or noted anew where they matter.
 */
#include "tests/game/shell/ServicesScene.h"
#include "tests/game/shell/ShellFixture.h"

#include "MVFramework/bridge/KXActionCode.h"
#include "MVFramework/skeleton/KXSkeletonAnimation.h"
#include "MVFramework/utils/KXUtilsState.h"
#include "engine/scene/Scene.h"

#include <cmath>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace game_shell_test {
namespace {

using Starts = std::vector<std::pair<std::string, double>>;

class PBaseStarTest : public ShellFixture {
protected:
    // The scene's own number and the number its result is recorded under can differ; leaving the
    // second at GameNumber_None makes them the same.
    ServicesScene* show(GameNumber number = GameNumber_Nail, GameNumber starNumber = GameNumber_None) {
        ServicesScene* layer = ServicesScene::create(number, starNumber == GameNumber_None ? number : starNumber,
                                                     "game/json/sample_v2.json");
        // EXPECT, because ASSERT returns without a value and cannot be used in a function that
        // returns one.
        EXPECT_NE(layer, nullptr);
        layer->addButtons();
        engine::Scene* scene = engine::Scene::create();
        scene->addChild(layer);
        if (director()->getRunningScene())
            director()->replaceScene(scene);
        else
            director()->runWithScene(scene);
        step(1);
        m_frame = 0;
        m_starts.clear();
        m_lastIds.clear();
        // Remembers what has been started up to now, the opening's sounds included, so that only
        // later starts are noted. It has to come after the step above.
        for (const auto& [key, record] : Common::sound.getConParams()) m_lastIds[key] = record->effectId;
        return layer;
    }

    // Steps frame by frame until `seconds` after show, noting every sound that starts.
    void until(double seconds) {
        // The time is absolute: until(2.7) steps to frame 162 and a following until(3.0) only 18
        // frames more. Rounding keeps a product such as 2.2 * 60 from costing an extra frame.
        while (m_frame < std::lround(seconds * 60.0)) {
            step(1);
            ++m_frame;
            noteSounds();
        }
    }
    void noteSounds() {
        for (const auto& [key, record] : Common::sound.getConParams()) {
            // An id of -1 means the sound has not started. A changed id means a new start, which
            // is how the same sound played three times gives three entries.
            if (record->effectId == -1 || m_lastIds[key] == record->effectId) continue;
            m_lastIds[key] = record->effectId;
            // Frames become seconds in tenths: frame 18 gives 3.0 and so 0.3, and frame 20 gives
            // 3.33, which rounds to 0.3 as well.
            m_starts.emplace_back(key, std::round(m_frame / 6.0) / 10.0);
        }
    }

    static std::string playing(KXSkeletonAnimation* skeleton) {
        // A missing skeleton gives a text that matches no animation, so the comparison fails with
        // a readable message.
        return skeleton ? skeleton->getPlayingAnimationName(0) : "no skeleton";
    }

    long m_frame = 0;
    Starts m_starts;
    std::map<std::string, int> m_lastIds;
};

TEST_F(PBaseStarTest, TheCountIsClampedToOneToThreeStars) {
    const struct {
        int count;
        int shown;
    } rows[] = {{0, 1}, {-5, 1}, {1, 1}, {2, 2}, {3, 3}, {7, 3}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.count);
        EXPECT_EQ(PBase::clampStarCount(row.count), row.shown);
        ServicesScene* scene = show();
        scene->showStar(row.count, nullptr);
        KXLayerJson* stars = scene->starLayout();
        ASSERT_NE(stars, nullptr);
        // Just the layers of the shown count are visible: for 7 that is the third pair, with the
        // first two hidden.
        for (int n = 1; n <= 3; ++n) {
            EXPECT_EQ(stars->getSubLayer("donutLayer" + std::to_string(n))->isVisible(), n == row.shown) << n;
            EXPECT_EQ(stars->getSubLayer("star_layer_" + std::to_string(n))->isVisible(), n == row.shown) << n;
        }
        const std::string n = std::to_string(row.shown);
        KXSkeletonAnimation* tovi = stars->getSubSkeleton("MVSpine_tovi");
        // The count stands twice in the name, for instance "star2_2".
        KXSkeletonAnimation* star = stars->getSubSkeleton("star" + n + "_" + n);
        EXPECT_EQ(playing(tovi), "aniStar" + n);
        EXPECT_EQ(playing(star), "aniStar" + n);
        // The hearts won follow the limited count too: -5 stars give one heart, 7 give three.
        EXPECT_EQ(GameSaveData::getInstance()->getMiniGameHeartCount(), row.shown);
        // The idle of the same count follows, looped.
        until(2.2);
        EXPECT_EQ(playing(tovi), "aniIdle" + n);
        EXPECT_EQ(playing(star), "aniIdle" + n);
        EXPECT_TRUE(star->isAnimationLoop(0));
    }
}

TEST_F(PBaseStarTest, TheStarSoundsFollowTheCount) {
    // A star adds one "Common:012", half a second after the one before: 0.3, 0.8 and 1.3 for three
    // stars, only 0.3 for one. "Common:028" comes at 1.2 whatever the count, so with three stars
    // it falls before the last of them.
    const struct {
        int count;
        Starts expected;
    } rows[] = {
        {3, {{"Common:019", 0}, {"Common:012", 0.3}, {"Common:012", 0.8}, {"Common:028", 1.2}, {"Common:012", 1.3}}},
        {1, {{"Common:019", 0}, {"Common:012", 0.3}, {"Common:028", 1.2}}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.count);
        ServicesScene* scene = show();
        scene->showStar(row.count, nullptr);
        // Notes the sounds showStar() started itself, before the clock moves.
        noteSounds();
        until(2.5);
        // The sound controller starts a delayed sound on its 0.1 s tick.
        ASSERT_EQ(m_starts.size(), row.expected.size());
        for (std::size_t i = 0; i < m_starts.size(); ++i) {
            EXPECT_EQ(m_starts[i].first, row.expected[i].first) << i;
            // One tick of 0.1 s plus a little for rounding: a sound due at 0.3 may be noted at
            // 0.4.
            EXPECT_NEAR(m_starts[i].second, row.expected[i].second, 0.11) << i;
        }
    }
}

TEST_F(PBaseStarTest, TheRewardCoversTheSceneAndHandsBackAfterItsLastTimeline) {
    ServicesScene* scene = show();
    bool called = false;
    scene->showStar(2, [&] { called = true; });
    EXPECT_FALSE(scene->isEnabled());
    EXPECT_FALSE(scene->photoHomeButton()->isVisible());
    EXPECT_FALSE(scene->photoNextButton()->isVisible());
    KXLayerJson* stars = scene->starLayout();
    ASSERT_NE(stars, nullptr);
    EXPECT_EQ(stars->getLocalZOrder(), 1000 + 99999);
    EXPECT_EQ(stars->getPosition(), engine::Vec2(1663 / 2.0f, 384));

    // Nothing below takes a touch: the reward swallows the whole window.
    bool below = false;
    auto* under = KXLayer::create();
    under->setOnClick([&](engine::Node*, KXTouchEvent*) { below = true; });
    // One order below the reward, so this layer would be next in line for a touch the reward let
    // through.
    scene->addChild(under, 1000 + 99998);
    tap(1, 100, 100);
    // This step goes past until(), so the clock lags behind the real frames a little. The bounds
    // of 2.7 and 3.0 around the end at 2.8 leave room for that.
    step(1);
    EXPECT_FALSE(below);

    // "in", "idle" and "out" run 2.8 s.
    until(2.7);
    EXPECT_FALSE(called);
    until(3.0);
    EXPECT_TRUE(called);
    // The scene stays disabled even after the callback.
    EXPECT_FALSE(scene->isEnabled());
}

TEST_F(PBaseStarTest, TheResultGoesToTheHubAndTheHeartsAreSavedAtOnce) {
    GameSaveData* save = GameSaveData::getInstance();
    save->setGameHeartCnt(10, false);
    // Set beforehand so that the check below can see showStar() clear it.
    save->setIsShowGuitarDialog(true);
    m_java.clearRequests();
    ServicesScene* scene = show(GameNumber_GuestDress, GameNumber_GuestSelect);
    // Drops what opening the scene has sent, leaving only the requests of showStar() to compare.
    m_java.clearRequests();
    scene->showStar(3, nullptr);

    EXPECT_EQ(save->getMiniGameHeartCount(), 3);
    // The hub gets the star number, while the analytics below carry the name of the scene that was
    // played.
    EXPECT_EQ(save->getClickMiniGameNumber(), GameNumber_GuestSelect);
    EXPECT_FALSE(save->getIsShowGuitarDialog());
    std::vector<std::string> analytics;
    for (const auto& r : m_java.requests())
        if (r.code == KXAction::ANALYTICS_EVENT) analytics.push_back(r.text);
    EXPECT_EQ(analytics, (std::vector<std::string>{"gameFinish_free,p002_gusetdress", "gameWin_free,p002_gusetdress"}));

    // The hearts are in the balance and on disk before the hub has flown them in, so a process that
    // ends now keeps them.
    EXPECT_EQ(save->getGameHeartCnt(), 13);
    // Reads the file itself, since the save object would also answer with a value that was never
    // written. The pattern allows further attributes after the key and matches 13 exactly, not
    // 130.
    std::ifstream file(writablePath() + "UserDefault.xml");
    std::stringstream text;
    text << file.rdbuf();
    EXPECT_TRUE(std::regex_search(text.str(), std::regex("key=\"Heart_Count\"[^>]*>13<"))) << text.str();
}

TEST_F(PBaseStarTest, TheGuitarDecoratingSceneRecordsTheGuitarChoiceAndPlaysItsMusic) {
    ServicesScene* scene = show(GameNumber_GuitarDecorate, GameNumber_GuitarChoice);
    EXPECT_NE(kxUtilsState().m_currentBGMusic.find("bgm_004"), std::string::npos) << kxUtilsState().m_currentBGMusic;
    EXPECT_FLOAT_EQ(KXUtils::getBackgroundMusicVolume(), 0.8f);
    scene->showStar(1, nullptr);
    EXPECT_EQ(GameSaveData::getInstance()->getClickMiniGameNumber(), GameNumber_GuitarChoice);
}

TEST_F(PBaseStarTest, TheBalanceStopsAtTheCountersLimit) {
    // 9998 + 3 would be 10001; the balance is held at 9999.
    GameSaveData::getInstance()->setGameHeartCnt(9998, false);
    show()->showStar(3, nullptr);
    EXPECT_EQ(GameSaveData::getInstance()->getGameHeartCnt(), 9999);
}

TEST_F(PBaseStarTest, WithoutTheLayoutTheResultIsKeptAndTheCallbackRunsAtOnce) {
    ServicesScene* scene = show();
    // Changed only after the scene is up, so its own layout has loaded and the reward's is the one
    // that cannot be found.
    useSearchPaths({"no_such_folder/"});
    bool called = false;
    scene->showStar(2, [&] { called = true; });
    // No frame has been stepped since the call, so the callback ran inside showStar().
    EXPECT_TRUE(called);
    EXPECT_EQ(scene->starLayout(), nullptr);
    EXPECT_EQ(GameSaveData::getInstance()->getMiniGameHeartCount(), 2);
    EXPECT_FALSE(scene->isEnabled());
}

} // namespace
} // namespace game_shell_test
