/*
 * Checks GameSaveData together with the UserDefault store beneath it: a value is written through
 * one of them and read through the other, or read again after a restart. Both are singletons, so
 * the cases fetch them anew for each call, and TearDown destroys the save object. The raw key
 * names and the '#' between list pieces are compared as they are stored, so a change to either
 * breaks these tests as well as the reading of data that is already saved. Dates come from the
 * engine's clock, which one case fixes to a given moment.
 */
#include "game/common/save/GameSaveData.h"

#include "MVFramework/utils/KXUtils.h"
#include "engine/base/Clock.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerCustom.h"
#include "engine/storage/UserDefault.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <limits>
#include <string>
#include <vector>

namespace game_common_test {
namespace {

using Strings = std::vector<std::string>;

class SaveData : public testing_support::EngineFixture {
protected:
    // The save object goes first and the base class last, so the engine is still up when the
    // object is destroyed. The clock override has to be taken back here, or the fixed date would
    // carry over into later cases.
    void TearDown() override {
        GameSaveData::destroy();
        engine::Clock::setWallOverride(0);
        EngineFixture::TearDown();
    }
    // Asks for the instance each time: after restart() an older pointer would refer to a destroyed
    // object.
    static GameSaveData* data() { return GameSaveData::getInstance(); }
    static engine::UserDefault* store() { return engine::UserDefault::getInstance(); }
    // The fallback text keeps a key that was never written apart from one that holds an empty
    // list.
    static std::string text(const char* key) { return store()->getStringForKey(key, "<absent>"); }
    // A new run: the store is read again from its file.
    static void restart() {
        engine::UserDefault::destroyInstance();
        GameSaveData::destroy();
    }
};

TEST_F(SaveData, ItemListsAppendRemoveAndNormalisePatternKeys) {
    // Each step: a call, then the two stored lists.
    struct Step {
        const char* what;
        // The lambdas capture nothing, so they convert to plain function pointers.
        void (*call)();
        const char* owned;
        const char* waiting;
    };
    // The steps build on each other: each row gives both lists after all calls up to that one, so
    // a row cannot be moved or dropped alone. Owning an item takes it off the waiting list, and an
    // owned item cannot be put back there. Pattern numbers lose their leading zeros before they
    // are stored, so "p003_pattern_07" and "p003_pattern_007" both mean "p003_pattern_7".
    const Step steps[] = {
        {"wait for a hat", [] { data()->setItemWaitGet("dorra_hat_11", true); }, "<absent>", "dorra_hat_11"},
        {"wait again", [] { data()->setItemWaitGet("dorra_hat_11", true); }, "<absent>", "dorra_hat_11"},
        {"wait for shoes", [] { data()->setItemWaitGet("dorra_shoes_2", true); }, "<absent>", "dorra_hat_11#dorra_shoes_2"},
        {"own the hat", [] { data()->setItemGetted("dorra_hat_11"); }, "dorra_hat_11", "dorra_shoes_2"},
        {"own it again", [] { data()->setItemGetted("dorra_hat_11"); }, "dorra_hat_11", "dorra_shoes_2"},
        {"wait for an owned item", [] { data()->setItemWaitGet("dorra_hat_11", true); }, "dorra_hat_11", "dorra_shoes_2"},
        {"stop waiting for a key not listed", [] { data()->setItemWaitGet("x_1", false); }, "dorra_hat_11", "dorra_shoes_2"},
        {"wait for a pattern", [] { data()->setItemWaitGet("p003_pattern_07", true); }, "dorra_hat_11",
         "dorra_shoes_2#p003_pattern_7"},
        {"own the pattern", [] { data()->setItemGetted("p003_pattern_007"); }, "dorra_hat_11#p003_pattern_7",
         "dorra_shoes_2"},
        {"stop waiting for shoes", [] { data()->setItemWaitGet("dorra_shoes_2", false); }, "dorra_hat_11#p003_pattern_7",
         ""},
    };
    for (const Step& step : steps) {
        step.call();
        EXPECT_EQ(text("getted_items"), step.owned) << step.what;
        EXPECT_EQ(text("waitget_items"), step.waiting) << step.what;
    }
    EXPECT_TRUE(data()->isItemGetted("p003_pattern_7"));
    // Lookups normalise their key too, so a caller may pass any number of leading zeros.
    EXPECT_TRUE(data()->isItemGetted("p003_pattern_0007"));
    EXPECT_FALSE(data()->isItemGetted("p003_pattern_70"));
    // "dorra_hat_1" is the beginning of the stored "dorra_hat_11". Whole pieces must be compared;
    // a plain text search in the list would find it.
    EXPECT_FALSE(data()->isItemGetted("dorra_hat_1"));
    // A number that is missing, or cannot be read like "ab" below, becomes 0 instead of an error.
    EXPECT_EQ(GameSaveData::normaliseItemKey("p003_pattern"), "p003_pattern_0");
    EXPECT_EQ(GameSaveData::normaliseItemKey("p003_patternx_ab"), "p003_pattern_0");
}

TEST_F(SaveData, StoredListsKeepEmptyPiecesAndRemoveOnlyTheFirstDuplicate) {
    // Written straight into the store, because setItemWaitGet does not add a key twice.
    store()->setStringForKey("waitget_items", "a_1##a_1#b_2");
    EXPECT_EQ(data()->getWaitGetItems(), (Strings{"a_1", "", "a_1", "b_2"}));
    data()->setItemWaitGet("a_1", false);
    // The pieces a_1, (empty), a_1, b_2 lose the first a_1. The empty piece now leads, which is
    // why the text begins with '#'.
    EXPECT_EQ(text("waitget_items"), "#a_1#b_2");
    // The second copy is still listed, so one removal does not end the waiting when the data holds
    // a duplicate.
    EXPECT_TRUE(data()->isWaitItemGetted("a_1"));
    EXPECT_TRUE(data()->getWaitGetItems().size() == 3u);
    store()->setStringForKey("waitget_items", "");
    EXPECT_TRUE(data()->getWaitGetItems().empty());
    data()->saveVectorValue({}, "some_list");
    EXPECT_EQ(text("some_list"), "");
}

TEST_F(SaveData, IsNewDayComparesTheDatesAndNeverStopsAfterManyLogins) {
    engine::Clock::setWallOverride(1798804800); // 2027-01-01 12:00 UTC
    // Taken from the same clock the save object uses, so the expected values hold in any time
    // zone.
    const std::string today = KXUtils::getSystemYMD();
    // Dates are compared as numbers. If today is 20270101, "yesterday" becomes 20270100, which is
    // no calendar date but is smaller, and that is all that counts.
    const long long todayNumber = std::stoll(today);
    // Text that is not a number counts as an old date and gives a new day. Thirty nines do not fit
    // in a long long, yet must still count as a later date and not as unreadable text. Login days
    // 99 and 100 must not stop new days from coming.
    const struct {
        const char* what;
        std::string stored;
        int days; // 0: absent
        bool newDay;
    } cases[] = {
        {"nothing stored", "", 0, true},
        {"yesterday", std::to_string(todayNumber - 1), 5, true},
        {"today", today, 5, false},
        {"a later date", std::to_string(todayNumber + 1), 5, false},
        {"not a number", "abc", 5, true},
        {"day 99", std::to_string(todayNumber - 1), 99, true},
        {"day 100", std::to_string(todayNumber - 1), 100, true},
        {"a date of more digits than any number holds", std::string(30, '9'), 5, false},
        {"day 100 today", today, 100, false},
    };
    for (const auto& c : cases) {
        // Removes what the row before left, so a row with 0 days really runs without the key.
        store()->deleteValueForKey("LOGIN_DAY");
        if (c.days) store()->setIntegerForKey("LOGIN_DAY", c.days);
        store()->setStringForKey("Dailybonus", c.stored);
        EXPECT_EQ(data()->isNewDay(), c.newDay) << c.what;
        // Asking for a new day only reads: the stored date is unchanged, and the caller has to set
        // the new one.
        EXPECT_EQ(data()->getDailybonusDate(), c.stored) << c.what;
    }
    // The last row left 100 in the store, and it is read as 99. This check depends on that row
    // staying last.
    EXPECT_EQ(data()->getLoginDays(), 99);
    data()->setLoginDays(100);
    // Writing is limited in the same way as reading, so the store itself never receives the 100
    // from this call.
    EXPECT_EQ(store()->getIntegerForKey("LOGIN_DAY", 0), 99);
    store()->deleteValueForKey("LOGIN_DAY");
    EXPECT_EQ(data()->getLoginDays(), 1);
}

TEST_F(SaveData, TheEffectRotationGoesOnAcrossRuns) {
    std::vector<int> shown;
    for (int run = 0; run < 3; ++run) {
        // Three calls in each of three runs give nine numbers. After 6 the rotation returns to 0,
        // and a restart in between must not reset it.
        for (int i = 0; i < 3; ++i) shown.push_back(data()->getEffectJsonIndex());
        restart();
    }
    EXPECT_EQ(shown, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 0, 1}));
    // The store holds the next index and not the last one shown: the last call returned 1, so 2 is
    // stored.
    EXPECT_EQ(store()->getIntegerForKey("Effect_Json_Index", -1), 2);
}

TEST_F(SaveData, SavedCountersOutOfRangeAreClampedAndNeverOverflow) {
    const int max = std::numeric_limits<int>::max();
    // One more than the largest int would be signed overflow, which is undefined in C++, so the
    // counter has to stay where it is.
    store()->setIntegerForKey("skip_times", max);
    data()->skipStartAnimation();
    EXPECT_EQ(data()->getSkipTimes(), max);
    store()->setIntegerForKey("start_animation_times", max);
    EXPECT_EQ(data()->playStartAnimation(), max);

    // Each effect index out of range starts the rotation again, with one warning.
    for (int saved : {max, -1, 7}) {
        // -1 is just below the valid range of 0 to 6 and 7 just above it. The largest int would
        // also overflow if 1 were added before the check.
        store()->setIntegerForKey("Effect_Json_Index", saved);
        testing_support::LogCapture log;
        EXPECT_EQ(data()->getEffectJsonIndex(), 0) << saved;
        // The second call goes on from 0 without another warning, so the first call must have
        // replaced the bad value in the store.
        EXPECT_EQ(data()->getEffectJsonIndex(), 1) << saved;
        EXPECT_EQ(log.lines().size(), 1u) << saved;
        EXPECT_TRUE(log.warns("effect index")) << saved;
    }
    const struct {
        int saved;
        int read;
    } hearts[] = {{-5, 0}, {0, 0}, {max, max}};
    for (const auto& c : hearts) {
        store()->setIntegerForKey("Heart_Count", c.saved);
        EXPECT_EQ(data()->getGameHeartCnt(), c.read) << c.saved;
        // Reading repairs the store as well: after a saved -5 has been read, the store gives 0.
        EXPECT_EQ(store()->getIntegerForKey("Heart_Count", 0), c.read) << c.saved;
    }
}

TEST_F(SaveData, ValuesAndFlagsSurviveARestart) {
    data()->setItemGetted("dorra_hat_3");
    data()->setPlayedItemAni("dorra_hat_3");
    // The returned count includes the call itself, so the first one gives 1 and the first after
    // the restart gives 3.
    EXPECT_EQ(data()->playStartAnimation(), 1);
    EXPECT_EQ(data()->playStartAnimation(), 2);
    data()->setDailybonusDate("20270101");
    data()->setLoginDays(4);
    data()->setGameHeartCnt(12345, false);
    restart();
    EXPECT_TRUE(data()->isItemGetted("dorra_hat_3"));
    EXPECT_TRUE(data()->isPlayItemAni("dorra_hat_3"));
    EXPECT_FALSE(data()->isPlayItemAni("dorra_hat_4"));
    EXPECT_EQ(data()->playStartAnimation(), 3);
    EXPECT_EQ(data()->getDailybonusDate(), "20270101");
    EXPECT_EQ(data()->getLoginDays(), 4);
    EXPECT_EQ(data()->getGameHeartCnt(), 12345); // not clamped
    data()->skipStartAnimation();
    data()->skipStartAnimation();
    EXPECT_EQ(data()->getSkipTimes(), 2);
}

TEST_F(SaveData, HeartsNotifyOnlyWhenAsked) {
    int heard = 0;
    // The callback refers to the local counter, so the listener has to be removed before this case
    // returns.
    auto* listener = engine::EventListenerCustom::create(GameSaveData::STAR_CHANGE_NOTIFY, [&](engine::EventCustom*) { ++heard; });
    director()->getEventDispatcher()->addEventListenerWithFixedPriority(listener, 1);
    // Without the notice the new value must still be stored; the flag decides only about the
    // event.
    data()->setGameHeartCnt(5, false);
    EXPECT_EQ(heard, 0);
    EXPECT_EQ(data()->getGameHeartCnt(), 5);
    data()->setGameHeartCnt(7, true);
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(data()->getGameHeartCnt(), 7);
    director()->getEventDispatcher()->removeEventListener(listener);
}

TEST_F(SaveData, AKillRightAfterAChangeLosesNothing) {
    data()->setGameHeartCnt(10, false);
    // The child gets a copy of the parent's memory, so its changes can reach the parent only
    // through the file.
    const pid_t child = ::fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        GameSaveData::getInstance()->setGameHeartCnt(321, false);
        GameSaveData::getInstance()->setDailybonusDate("20270102");
        // Leaves the test runner's code unvisited in the child and skips exit handlers and
        // buffered output. The three values survive only if each setter has already written them
        // to the file.
        GameSaveData::getInstance()->setLoginDays(8);
        ::_exit(0); // no shutdown, no destructors
    }
    int status = 0;
    // Waits until the child has finished writing, otherwise the file could be read too early.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    // The parent still holds 10 hearts in memory; only a fresh read of the file can show the
    // child's 321.
    restart();
    EXPECT_EQ(data()->getGameHeartCnt(), 321);
    EXPECT_EQ(data()->getDailybonusDate(), "20270102");
    EXPECT_EQ(data()->getLoginDays(), 8);
}

TEST_F(SaveData, RunTimeValuesStartAtTheirDefaultsAndTheGuitarPathFollowsTheNumber) {
    EXPECT_EQ(data()->getLastGame(), GameNumber_Hub);
    EXPECT_EQ(data()->getNumOfGuitar(), 1);
    EXPECT_TRUE(data()->getIsFirstGameInP001());
    EXPECT_EQ(data()->getClickMiniGameNumber(), GameNumber_Makeup);
    EXPECT_EQ(data()->getCurSelectedPetIndex(), -1);
    EXPECT_EQ(data()->getm_p003Bound(), nullptr);
    // The path does not use getNumOfGuitar(), which starts at 1: it follows the stored
    // "curGuitarNum", which is still unset here and gives 000.
    EXPECT_EQ(data()->getGuitarPath(), writablePath() + "guitar000.png");
    store()->setIntegerForKey("curGuitarNum", 12);
    // The number is padded to three digits: 12 becomes "012".
    EXPECT_EQ(data()->getGuitarPath(), writablePath() + "guitar012.png");
}

} // namespace
} // namespace game_common_test
