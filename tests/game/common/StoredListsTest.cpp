/*
 * Checks the list, text and random helpers of GameUtils and the kinds of value a UnionData can
 * hold. The stored-list tests write through GameUtils, then read back either the list or, through
 * the fixture's stored(), the raw comma text in UserDefault. Text conversions and the split run
 * from tables of input and expected result. Shuffles and random draws are checked by content and
 * range instead of by exact outcome. The UnionData tests also pin down ownership: the caller
 * deletes the value, and the value holds no reference to a stored action.
 */
#include "game/common/helpers/GameUtils.h"
#include "game/common/motion/UnionData.h"

#include "engine/actions/instant/CallFunc.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/storage/UserDefault.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace game_common_test {
namespace {

using Ints = std::vector<int>;
using Strings = std::vector<std::string>;

class StoredLists : public testing_support::EngineFixture {
protected:
    // The default text tells a key that was never written from one that holds an empty list, which
    // is stored as "".
    static std::string stored(const char* key) { return engine::UserDefault::getInstance()->getStringForKey(key, "<absent>"); }
    // Drops the singleton, so the next getInstance() makes a new one and a list has to come back
    // from storage, not from the old object.
    static void reopen() { engine::UserDefault::destroyInstance(); }
};

TEST_F(StoredLists, SavedListsReadBackAfterTheStoreIsReopened) {
    // {0} must not be mistaken for the empty list. The last list holds the int limits; the lowest
    // is written as a subtraction because the literal 2147483648 doesn't fit an int.
    const Ints lists[] = {{}, {12, 5, -3}, {0}, {2147483647, -2147483647 - 1}};
    for (const Ints& list : lists) {
        GameUtils::saveListByKey("list", list);
        reopen();
        EXPECT_EQ(GameUtils::getListByKey("list"), list);
    }
    GameUtils::saveListByKey("list", {12, 5, -3});
    EXPECT_EQ(stored("list"), "12,5,-3");
    GameUtils::saveListByKey("list", {});
    // Saving an empty list writes empty text and keeps the key, otherwise "<absent>" would come
    // back here.
    EXPECT_EQ(stored("list"), "");
    EXPECT_TRUE(GameUtils::getListByKey("never").empty());
}

TEST_F(StoredLists, ChangesFollowTheIndexRules) {
    struct Step {
        const char* what;
        void (*call)();
        const char* after;
    };
    // The steps share the key "k" and build on each other, so their order matters and a new step
    // changes every expectation after it. Rejected changes leave the store alone: the first two
    // don't even create the key. An index outside the list is treated differently by each call:
    // adding at -1 or 9 appends, updating at -1 or 4 of 4 does nothing, removing at -1 takes the
    // first entry and removing at 7 takes the last.
    const Step steps[] = {
        {"update an empty list", [] { GameUtils::updateListByKey("k", 0, 1, false); }, "<absent>"},
        {"remove from an empty list", [] { GameUtils::removeDataFromListByKey("k", 0); }, "<absent>"},
        {"insert at 0 into an empty list", [] { GameUtils::addDataToListByKey("k", 5, 0); }, "5"},
        {"insert before 0", [] { GameUtils::addDataToListByKey("k", 4, 0); }, "4,5"},
        {"append with -1", [] { GameUtils::addDataToListByKey("k", 6, -1); }, "4,5,6"},
        {"append past the end", [] { GameUtils::addDataToListByKey("k", 7, 9); }, "4,5,6,7"},
        {"set entry 1", [] { GameUtils::updateListByKey("k", 1, 50, false); }, "4,50,6,7"},
        {"add to entry 1", [] { GameUtils::updateListByKey("k", 1, -8, true); }, "4,42,6,7"},
        {"update at 4 of 4", [] { GameUtils::updateListByKey("k", 4, 1, false); }, "4,42,6,7"},
        {"update at -1", [] { GameUtils::updateListByKey("k", -1, 1, false); }, "4,42,6,7"},
        {"remove with -1", [] { GameUtils::removeDataFromListByKey("k", -1); }, "42,6,7"},
        {"remove past the end", [] { GameUtils::removeDataFromListByKey("k", 7); }, "42,6"},
        {"remove entry 1", [] { GameUtils::removeDataFromListByKey("k", 1); }, "42"},
    };
    for (const Step& step : steps) {
        step.call();
        EXPECT_EQ(stored("k"), step.after) << step.what;
    }
}

TEST(GameUtilsTexts, BarListsAndCommaTexts) {
    EXPECT_EQ(GameUtils::getStringFromVector({1, 2}), "1|2|");
    EXPECT_EQ(GameUtils::getStringFromVector({}), "");
    // A bar ends an entry, so a trailing bar adds none, while an empty piece between bars counts
    // as 0: "1||3|" gives 1, 0, 3 and "|" gives a single 0. Text that isn't a number, such as "x",
    // also reads as 0.
    const struct {
        const char* text;
        Ints list;
    } rows[] = {{"1|2|", {1, 2}}, {"1||3|", {1, 0, 3}}, {"", {}}, {"x|-4", {0, -4}}, {"|", {0}}};
    for (const auto& row : rows) EXPECT_EQ(GameUtils::getVectorFromString(row.text), row.list) << row.text;
    EXPECT_EQ(GameUtils::getVectorFromString(GameUtils::getStringFromVector({-7, 0, 9})), (Ints{-7, 0, 9}));

    EXPECT_TRUE(GameUtils::getListByString("", true).empty());
    EXPECT_EQ(GameUtils::getListByString("3,1,2", false), (Ints{3, 1, 2}));
    Ints shuffled = GameUtils::getListByString("3,1,2,8,5", true);
    // The shuffled order isn't predictable, so sorting first leaves just the entries to compare.
    std::sort(shuffled.begin(), shuffled.end());
    EXPECT_EQ(shuffled, (Ints{1, 2, 3, 5, 8}));
}

TEST(GameUtilsTexts, SplitKeepsEmptyPiecesAndAppends) {
    const struct {
        const char* text;
        const char* separator;
        Strings pieces;
    } rows[] = {
        {"a__b__", "__", {"a", "b", ""}}, {"a____b", "__", {"a", "", "b"}}, {"", "__", {""}},
        {"a_b", "__", {"a_b"}},           {"abc", "", {"abc"}},
    };
    for (const auto& row : rows) {
        Strings out{"before"};
        // The result is the size of the whole output vector, not the number of new pieces:
        // "a__b__" adds "a", "b" and "", and with "before" already there the call returns 4.
        EXPECT_EQ(GameUtils::splitStringToVect(row.text, out, row.separator), static_cast<int>(row.pieces.size()) + 1);
        Strings expected{"before"};
        expected.insert(expected.end(), row.pieces.begin(), row.pieces.end());
        EXPECT_EQ(out, expected) << row.text;
    }
}

TEST(GameUtilsRandom, ShufflesKeepTheEntriesAndDrawsStayInRange) {
    Ints numbers{1, 2, 3, 4, 5, 6, 7, 8};
    Strings texts{"a", "b", "c", "d", "e"};
    bool moved = false;
    for (int i = 0; i < 20; ++i) {
        GameUtils::MakeRandomVector(numbers);
        GameUtils::MakeRandomVector(texts);
        // The shuffles build on one another, and one pass that differs from the sorted order is
        // enough; a single shuffle could by chance leave the order as it was.
        moved = moved || numbers != Ints{1, 2, 3, 4, 5, 6, 7, 8};
    }
    EXPECT_TRUE(moved);
    std::sort(numbers.begin(), numbers.end());
    std::sort(texts.begin(), texts.end());
    EXPECT_EQ(numbers, (Ints{1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(texts, (Strings{"a", "b", "c", "d", "e"}));
    Ints one{9};
    GameUtils::MakeRandomVector(one);
    EXPECT_EQ(one, Ints{9});

    std::srand(7);
    bool negative = false;
    for (int i = 0; i < 200; ++i) {
        // Draws fall on both sides of zero: for 4 the range is -3 to 3. The positions are checked
        // by magnitude for the same reason, with 10 included and 20 left out.
        const int r = GameUtils::randomInt(4);
        EXPECT_GE(r, -3);
        EXPECT_LE(r, 3);
        negative = negative || r < 0;
        const engine::Vec2 p = GameUtils::randomPostion(10, 20);
        EXPECT_GE(std::abs(p.x), 10.0f);
        EXPECT_LT(std::abs(p.x), 20.0f);
        EXPECT_GE(std::abs(p.y), 10.0f);
        EXPECT_LT(std::abs(p.y), 20.0f);
    }
    EXPECT_TRUE(negative);
}

TEST(UnionDataKinds, EachValueAnswersOnlyItsOwnKindAndOthersReadZero) {
    auto* action = engine::CallFunc::create([] {});
    // The action now has two references, one held by the autorelease pool and one by the test. The
    // count is compared with 2 once the values are deleted, which shows that they neither took nor
    // dropped one.
    action->retain();
    // The index in this array is the kind number used below, so the order here must match that of
    // tests[] and of the kind == n checks.
    UnionData* values[] = {
        UnionData::create(),
        UnionData::create(3),
        UnionData::create(2.5f),
        UnionData::create(true),
        UnionData::create(std::string("text")),
        UnionData::create(engine::Vec2(1, 2)),
        UnionData::create(engine::Size(3, 4)),
        UnionData::create(engine::Rect(1, 2, 3, 4)),
        UnionData::create(action),
    };
    for (std::uint32_t kind = 0; kind < 9; ++kind) {
        const UnionData* v = values[kind];
        const bool tests[] = {v->isEmpty(),  v->isInt(),  v->isFloat(), v->isBool(),    v->isString(),
                              v->isVec2(),   v->isSize(), v->isRect(),  v->isCallFunc()};
        // One answer is true for each value, the one at its own index; the getters of the other
        // kinds fall back to zero, empty text or null.
        for (std::uint32_t other = 0; other < 9; ++other) EXPECT_EQ(tests[other], other == kind) << kind << " " << other;
        EXPECT_EQ(v->getInt(), kind == 1 ? 3 : 0);
        EXPECT_EQ(v->getFloat(), kind == 2 ? 2.5f : 0.0f);
        EXPECT_EQ(v->getBool(), kind == 3);
        EXPECT_EQ(v->getString(), kind == 4 ? "text" : "");
        EXPECT_EQ(v->getVec2(), kind == 5 ? engine::Vec2(1, 2) : engine::Vec2(0, 0));
        EXPECT_EQ(v->getSize().width, kind == 6 ? 3.0f : 0.0f);
        EXPECT_EQ(v->getRect().size.height, kind == 7 ? 4.0f : 0.0f);
        EXPECT_EQ(v->getCallFunc(), kind == 8 ? action : nullptr);
    }
    for (UnionData* v : values) delete v;
    EXPECT_EQ(action->getReferenceCount(), 2u); // the value never owned it
    action->release();
    engine::AutoreleasePool::current().clear();
}

// Changes the source after creation and then the returned text; neither may reach the value
// inside.
TEST(UnionDataKinds, TheStoredTextIsACopy) {
    std::string source = "before";
    UnionData* value = UnionData::create(source);
    source = "after";
    std::string copy = value->getString();
    copy += "!";
    EXPECT_EQ(value->getString(), "before");
    delete value;
}

} // namespace
} // namespace game_common_test
