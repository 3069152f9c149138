/*
 * Tests the daily gift dialog: which gifts are dealt for the clothes already owned, which days its
 * row shows, and what opening a box credits. The fixture runs an empty scene, open() adds the
 * dialog and lets a second pass, and the tests then call the box handler directly instead of
 * tapping. Results are read from the save object, from the stored file and from a count of close
 * callbacks. The save and the random seed are reached through static calls, so a test that changes
 * them has to reset them or leave that to the fixture.
 */
#include "tests/game/shell/ShellFixture.h"

#include "game/shell/hub/Dailybonus.h"

#include "MVFramework/layout/KXLayerJson.h"
#include "MVFramework/sprite/KXSprite.h"
#include "MVFramework/utils/KXUtils.h"
#include "engine/base/RandomSeed.h"
#include "engine/label/Label.h"
#include "engine/scene/Scene.h"
#include "engine/storage/UserDefault.h"
#include "tests/support/LogCapture.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>

namespace game_shell_test {
namespace {

class DailybonusTest : public ShellFixture {
protected:
    // One frame passes here so that the scene is running before open() adds the dialog to it.
    void SetUp() override {
        ShellFixture::SetUp();
        m_scene = engine::Scene::create();
        director()->runWithScene(m_scene);
        step(1);
    }
    // The seed is released in every case, also after a test that failed before its end, so that a
    // fixed seed does not reach the next test.
    void TearDown() override {
        engine::RandomSeed::release();
        ShellFixture::TearDown();
    }

    // Uses EXPECT and an explicit null return because ASSERT cannot be used in a function that
    // returns a value; callers assert on the result. The callback is set before the dialog shows,
    // so no close can be missed.
    Dailybonus* open() {
        Dailybonus* bonus = Dailybonus::create();
        EXPECT_NE(bonus, nullptr);
        if (!bonus) return nullptr;
        m_scene->addChild(bonus);
        bonus->setCloseCallBackDone([this] { ++m_closed; });
        bonus->showDialog();
        stepSeconds(1);
        return bonus;
    }
    // Index i counts from 0 but the node names count from 1 with three digits, so i = 0 looks up
    // day001_gift.
    static engine::Node* lidOf(Dailybonus* bonus, int i) {
        char name[32];
        std::snprintf(name, sizeof name, "day%03d_gift", i + 1);
        return bonus->getBoxes()[i]->getChildByName(name);
    }
    // The lid carries the gift's sprite as its user reference, and the sprite's user string is the
    // gift's key. The lid has to exist and hold a KXSprite.
    static std::string giftOf(Dailybonus* bonus, int i) {
        return dynamic_cast<KXSprite*>(KXBase::convertToKXBase(lidOf(bonus, i))->getUserRef())->getUserString();
    }
    // The first box whose gift's key begins with the prefix, or -1.
    static int boxWith(Dailybonus* bonus, const std::string& prefix) {
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test: star02 matches star, while a key with star further in does not.
        for (int i = 0; i < Dailybonus::BOX_COUNT; ++i)
            if (giftOf(bonus, i).rfind(prefix, 0) == 0) return i;
        return -1;
    }
    // Reads the file itself rather than asking UserDefault, so it sees only what has really been
    // written out.
    std::string storedFile() const {
        std::ifstream in(engine::UserDefault::getInstance()->getFilePath());
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    static GameSaveData* save() { return GameSaveData::getInstance(); }

    engine::Scene* m_scene = nullptr;
    int m_closed = 0;
};

TEST_F(DailybonusTest, TheGiftListFollowsTheOwnedClothes) {
    // The list has seven places. With nothing owned, four garments and three hearts fill it. With
    // all four garments owned, star01 to star04 leave 3 places for random hearts; with two owned,
    // 2 garments and 4 hearts leave 1.
    const struct {
        std::vector<std::string> owned;
        std::vector<std::string> fixed;  // always in the list, once each at least
        int randomHearts;
    } cases[] = {
        {{}, {"dorra_hat_11", "dorra_hair_15", "dorra_dress_11", "dorra_shoes_10", "star01", "star02", "star03"}, 0},
        {{"dorra_hat_11", "dorra_hair_15", "dorra_dress_11", "dorra_shoes_10"},
         {"star01", "star02", "star03", "star04"}, 3},
        {{"dorra_hat_11", "dorra_dress_11"}, {"dorra_hair_15", "dorra_shoes_10", "star01", "star02", "star03", "star04"}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.owned.size());
        // Both the object in memory and the stored list are dropped, or the clothes of one case
        // would still be owned in the next.
        GameSaveData::destroy();
        engine::UserDefault::getInstance()->deleteValueForKey("getted_items");
        for (const std::string& key : c.owned) save()->setItemGetted(key);

        engine::RandomSeed::fix(7);
        const std::vector<std::string> gifts = Dailybonus::makeGiftList();
        ASSERT_EQ(gifts.size(), 7u);
        std::map<std::string, int> count;
        for (const std::string& key : gifts) ++count[key];
        int extra = 0;
        for (const auto& [key, n] : count) {
            const bool isFixed = std::find(c.fixed.begin(), c.fixed.end(), key) != c.fixed.end();
            EXPECT_TRUE(isFixed || key.rfind("star", 0) == 0) << key;
            // Hearts may repeat, but a garment may come up only once, since it can be owned only
            // once.
            EXPECT_TRUE(key.rfind("dorra", 0) != 0 || n == 1) << key;
            // One copy of a fixed key is expected; further copies, and hearts outside the fixed
            // list, count as random. If star02 comes twice where it is fixed, it adds 2 - 1 = 1.
            extra += n - (isFixed ? 1 : 0);
        }
        for (const std::string& key : c.fixed) EXPECT_EQ(count.count(key), 1u) << key;
        EXPECT_EQ(extra, c.randomHearts);

        // The same seed gives the same boxes.
        engine::RandomSeed::fix(7);
        EXPECT_EQ(Dailybonus::makeGiftList(), gifts);
    }
}

// Starting from 95 the row shows 95 to 99. The sixth label would be 100, and it and the two after
// it stay hidden.
TEST_F(DailybonusTest, TheDayRowAtNinetyFiveDays) {
    save()->setLoginDays(95);
    Dailybonus* bonus = open();
    ASSERT_NE(bonus, nullptr);
    const auto& labels = bonus->getDayLabels();
    ASSERT_EQ(labels.size(), 8u);
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(labels[i]->isVisible(), i < 5);
        if (i < 5) {
            EXPECT_EQ(labels[i]->getString(), std::to_string(95 + i));
            EXPECT_FLOAT_EQ(labels[i]->getPositionX(), labels[0]->getPositionX() + 66.0f * i);
        }
    }
}

TEST_F(DailybonusTest, OpeningAHeartBoxStoresTheDayAndItsHeartsAtOnce) {
    save()->setGameHeartCnt(20, false);
    save()->setLoginDays(3);
    Dailybonus* bonus = open();
    ASSERT_NE(bonus, nullptr);
    // The seed is left free here: the gift list has star01 to star03 whatever is owned, so a heart
    // box is found in any order.
    const int box = boxWith(bonus, "star");
    ASSERT_GE(box, 0);
    const int hearts = Dailybonus::heartsOf(giftOf(bonus, box));
    EXPECT_TRUE(bonus->onBoxTouchAble(lidOf(bonus, box), nullptr));
    step();

    // Written to the file before any of the animation: a process end now loses neither.
    const std::string file = storedFile();
    EXPECT_NE(file.find(KXUtils::getSystemYMD()), std::string::npos);
    EXPECT_NE(file.find(std::to_string(20 + hearts)), std::string::npos);
    EXPECT_EQ(save()->getGameHeartCnt(), 20 + hearts);
    EXPECT_EQ(save()->getLoginDays(), 4);
    EXPECT_FALSE(save()->isNewDay());
    for (int i = 0; i < Dailybonus::BOX_COUNT; ++i) EXPECT_EQ(bonus->getBoxes()[i]->isEnabled(), i == box) << i;

    // A second touch, on the same box or another, changes nothing.
    const int other = (box + 1) % Dailybonus::BOX_COUNT;
    EXPECT_TRUE(bonus->onBoxTouchAble(lidOf(bonus, other), nullptr));
    EXPECT_TRUE(bonus->onBoxTouchAble(lidOf(bonus, box), nullptr));
    EXPECT_TRUE(lidOf(bonus, other)->isVisible());
    EXPECT_EQ(save()->getLoginDays(), 4);

    // The row slides one day on; the flight adds no hearts; the callback runs once.
    const float x0 = bonus->getDayLabels()[0]->getPositionX();
    float xAtClose = 0;
    // Takes the place of the callback from open(), so m_closed still ends at 1. The label is read
    // inside the call to get its place at that very moment; 66 is the distance between two days.
    bonus->setCloseCallBackDone([&] {
        ++m_closed;
        xAtClose = bonus->getDayLabels()[0]->getPositionX();
    });
    stepSeconds(5);
    EXPECT_EQ(m_closed, 1);
    EXPECT_FLOAT_EQ(xAtClose, x0 - 66.0f);
    EXPECT_EQ(save()->getGameHeartCnt(), 20 + hearts);
}

// The scene holds the dialog alone, with no hub for the garment to fly to, and the close callback
// must still come.
TEST_F(DailybonusTest, OpeningAClothesBoxOwnsItAndCallsBackOnceWithoutAMap) {
    Dailybonus* bonus = open();
    ASSERT_NE(bonus, nullptr);
    const int box = boxWith(bonus, "dorra");
    ASSERT_GE(box, 0);
    const std::string key = giftOf(bonus, box);
    bonus->onBoxTouchAble(lidOf(bonus, box), nullptr);
    EXPECT_TRUE(save()->isItemGetted(key));
    EXPECT_NE(storedFile().find(key), std::string::npos);
    stepSeconds(8);
    EXPECT_EQ(m_closed, 1);
}

} // namespace
} // namespace game_shell_test

namespace game_shell_test {
namespace {

TEST_F(DailybonusTest, WithoutItsLayoutTheDialogIsNotMadeAndTheDayStaysOpen) {
    // Has to exist before create() is called, or the warning about the layout would not be caught.
    testing_support::LogCapture log;
    useSearchPaths({"no-such-folder/"});
    EXPECT_EQ(Dailybonus::create(), nullptr);
    EXPECT_TRUE(log.warns("dailybonus.json"));
    EXPECT_TRUE(save()->isNewDay());
}

} // namespace
} // namespace game_shell_test
