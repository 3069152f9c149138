/*
 * Sends answers from the Java side and checks where they end up. Codes the bridge handles itself
 * become named events, sound changes, a stopped or restarted loop, or the end of the application;
 * the others go to the stored callback. Sending only queues an answer, so a frame must be stepped
 * before anything shows. Most tests keep a recording callback in the slot, so that an empty
 * m_answers proves the bridge consumed the code.
 */
#include "tests/framework/bridge/BridgeFixture.h"

#include "MVFramework/bridge/KXActionCode.h"
#include "MVFramework/bridge/KXResultCode.h"
#include "MVFramework/utils/KXUtilsState.h"

#include <gtest/gtest.h>

#include <thread>

namespace bridge_test {
namespace {

using Events = std::vector<std::string>;

class KXUtilsDispatch : public BridgeFixture {};

// Handled codes whose event follows 0.1 s later on the render thread; none reaches the callback.
TEST_F(KXUtilsDispatch, DeferredEventsArriveATenthOfASecondLater) {
    // The first three codes share one event and differ only in its text. Code 91 passes on the
    // answer's type, 7, instead of its text. In the 6002 row the answer's own text "N" is not
    // passed on: the event carries empty text.
    const struct {
        int type;
        int code;
        const char* text;
        const char* event;
        Payload_e payload;
        const char* expected;
    } rows[] = {
        {0, 68, "", "mvMoreGameEvent", Payload_e::C_TEXT, "mvMoreGameEvent=show"},
        {0, 69, "", "mvMoreGameEvent", Payload_e::C_TEXT, "mvMoreGameEvent=close"},
        {0, 70, "", "mvMoreGameEvent", Payload_e::C_TEXT, "mvMoreGameEvent=selected"},
        {7, 91, "", "mvOfferwallNotifi", Payload_e::INT, "mvOfferwallNotifi=7"},
        {0, 121, "f", "mvInterstitialFailNotif", Payload_e::TEXT, "mvInterstitialFailNotif=f"},
        {0, 122, "c", "mvAdsClick", Payload_e::TEXT, "mvAdsClick=c"},
        {0, 141, "s", "mvFeedListShowNotif", Payload_e::TEXT, "mvFeedListShowNotif=s"},
        {0, 142, "h", "mvFeedListHideNotif", Payload_e::TEXT, "mvFeedListHideNotif=h"},
        {0, 6002, "N", "mvAndroidPermissionNotif", Payload_e::TEXT, "mvAndroidPermissionNotif="},
    };
    storeRecordingCallback();
    for (const auto& row : rows) {
        SCOPED_TRACE(row.code);
        // Drops the listener of an earlier row with the same event; otherwise the second
        // "mvMoreGameEvent" row would record its event twice.
        director()->getEventDispatcher()->removeCustomEventListeners(row.event);
        listen(row.event, row.payload);
        m_events.clear();
        ASSERT_TRUE(m_java.send(row.type, row.text, row.code));
        // Five frames are still short of the delay; the two that follow pass it.
        step(5);
        EXPECT_TRUE(m_events.empty());
        step(2);
        EXPECT_EQ(m_events, Events{row.expected});
        // Ten more frames would show an event that repeats.
        step(10);
        EXPECT_EQ(m_events.size(), 1u);
    }
    EXPECT_TRUE(m_answers.empty());
}

TEST_F(KXUtilsDispatch, SoundCodesActAtOnce) {
    auto* audio = engine::AudioEngine::getInstance();
    storeRecordingCallback();
    // 76 and 95 both bring the volume back, so each needs a 94 before it: without the mute the
    // factor would already be 1 and the row would prove nothing.
    const struct {
        int code;
        float factor;
    } rows[] = {{94, 0.0f}, {76, 1.0f}, {94, 0.0f}, {95, 1.0f}};
    for (const auto& row : rows) {
        m_java.send(0, "", row.code);
        step();
        EXPECT_EQ(audio->getFactor(), row.factor) << row.code;
    }
    // Leaves time for a late delivery to the callback before checking that there was none.
    step(20);
    EXPECT_TRUE(m_answers.empty());
}

TEST_F(KXUtilsDispatch, QuitEndsTheApplicationAtOnce) {
    int ends = 0;
    // The hook counts the calls, so a second end request would show as 2.
    director()->setEndHook([&] { ++ends; });
    storeRecordingCallback();
    m_java.send(0, "", 16);
    step();
    EXPECT_EQ(ends, 1);
    step(20);
    EXPECT_TRUE(m_answers.empty());
}

TEST_F(KXUtilsDispatch, NamedEventsArePostedAtOnceWithTheTextAfterTheFirstComma) {
    // The names besides "a" catch wrong splits. "a,b,c" gives name "a" and text "b,c"; "abc" has
    // no comma and ",b" has an empty name, so neither may post under its whole text or under "".
    for (const char* name : {"a", "abc", "", ",b"}) listen(name);
    storeRecordingCallback();
    const struct {
        const char* text;
        Events expected;
    } rows[] = {
        {"a,b,c", {"a=b,c"}},
        {"abc", {}},
        {",b", {}},
        {"a,", {"a="}},
    };
    for (const auto& row : rows) {
        m_events.clear();
        m_java.send(3, row.text, 56);
        step();
        EXPECT_EQ(m_events, row.expected) << row.text;
    }
    step(20);
    EXPECT_TRUE(m_answers.empty());
}

TEST_F(KXUtilsDispatch, UnhandledAnswersReachTheStoredCallbackOnTheNextFrameAndKeepIt) {
    storeRecordingCallback();
    m_java.send(3, "/tmp/a.png", 30);
    // Nothing may run inside send itself.
    EXPECT_TRUE(m_answers.empty());
    step();
    EXPECT_EQ(m_answers, Events{"3:/tmp/a.png"});

    // Delivery leaves the slot filled: an answer to a later request of another variant reaches it too.
    KXUtils::callaction_void(KXAction::OPEN_URL, "x");
    m_java.send(4, nullptr, 99); // a Java null arrives as empty text
    step(3);
    EXPECT_EQ(m_answers, (Events{"3:/tmp/a.png", "4:"}));
}

TEST_F(KXUtilsDispatch, TwoUnhandledAnswersInOneFrameDeliverTheSecondOnce) {
    storeRecordingCallback();
    // Only one unhandled answer can be pending, so the second replaces the first before the frame
    // delivers it.
    m_java.send(1, "first", 30);
    m_java.send(2, "second", 31);
    step(3);
    EXPECT_EQ(m_answers, Events{"2:second"});
}

TEST_F(KXUtilsDispatch, AHandledAnswerNeverTouchesThePendingOne) {
    listen("mvFeedListShowNotif");
    storeRecordingCallback();
    // Unhandled then handled, and handled then unhandled, each within one frame.
    m_java.send(5, "photo-1", 30);
    m_java.send(0, "feed-1", 141);
    step();
    // The same pair in the other order: here the handled answer comes first.
    m_java.send(0, "feed-2", 141);
    m_java.send(6, "photo-2", 30);
    // One frame would do for the callback, but the feed events come 0.1 s later.
    step(10);
    EXPECT_EQ(m_answers, (Events{"5:photo-1", "6:photo-2"}));
    EXPECT_EQ(m_events, (Events{"mvFeedListShowNotif=feed-1", "mvFeedListShowNotif=feed-2"}));
    // The state still holds the last unhandled answer after its delivery; a handled one would have
    // left type 0 and code 141.
    EXPECT_EQ(kxUtilsState().m_resultType, 6);
    EXPECT_EQ(kxUtilsState().m_resultCode, 30);
}

TEST_F(KXUtilsDispatch, AnEmptyCallbackRequestSendsLaterAnswersNowhere) {
    storeRecordingCallback();
    // Leaving out the callback argument puts an empty one in the slot, and the later answer is
    // then dropped without a call.
    KXUtils::callaction_void_callback(KXAction::MESSAGE, -1, "m");
    m_java.send(3, "/tmp/a.png", 30);
    step(3);
    EXPECT_TRUE(m_answers.empty());
}

TEST_F(KXUtilsDispatch, ACallbackMayReplaceItselfWithANewRequest) {
    std::vector<std::string> seen;
    std::string captured(64, 'x'); // heap text owned by the first callback
    KXUtils::callaction_void_callback(KXAction::SELECT_PHOTO, 1, "", [&seen, captured](int, const char* text) {
        // This overwrites the slot the running lambda came from. Reading `captured` afterwards
        // works only if the bridge keeps the running callback alive until it returns.
        KXUtils::callaction_void_callback(KXAction::MESSAGE_YES_NO, 2, "again?", [&seen](int, const char* t) {
            seen.push_back(std::string("second:") + t);
        });
        // Still alive after the slot was replaced.
        seen.push_back("first:" + std::string(text) + ":" + std::to_string(captured.size()));
    });
    m_java.send(0, "p", 30);
    step();
    // Reaches the second callback, since the first one replaced itself during the previous frame.
    m_java.send(0, "Y", 3);
    step();
    EXPECT_EQ(seen, (Events{"first:p:64", "second:Y"}));
    EXPECT_EQ(KXUtils::getLastActionCallbackType(), 3);
}

TEST_F(KXUtilsDispatch, InterstitialStopsTheLoopAndItsEventsFollowTheRestart) {
    auto* audio = engine::AudioEngine::getInstance();
    listen("_mvGetFreeStartedKXBase", Payload_e::NONE);
    listen("mvInterstitialStartedNotif");
    listen("mvInterstitialClosedNotif");

    // Code 119 stops the loop and mutes the sound. Its events wait on a delay that does not
    // advance while the loop is stopped, so even 60 frames bring none.
    m_java.send(0, "started", 119);
    step();
    EXPECT_FALSE(director()->isAnimating());
    EXPECT_EQ(audio->getFactor(), 0.0f);
    step(60);
    EXPECT_TRUE(m_events.empty());

    m_java.send(0, "closed", 120); // handled although the loop is stopped
    step();
    EXPECT_TRUE(director()->isAnimating());
    EXPECT_EQ(audio->getFactor(), 1.0f);
    // The delay counts from the restart: five frames are too few, seven are enough, and the events
    // of the start still come before that of the close.
    step(5);
    EXPECT_TRUE(m_events.empty());
    step(2);
    EXPECT_EQ(m_events, (Events{"_mvGetFreeStartedKXBase=<null>", "mvInterstitialStartedNotif=started",
                                "mvInterstitialClosedNotif=closed"}));
}

TEST_F(KXUtilsDispatch, AnAnswerFromAnotherThreadIsHandledOnTheRenderThread) {
    listen("ev");
    storeRecordingCallback();
    std::thread java([this] {
        m_java.send(8, "from-java", 30);
        m_java.send(0, "ev,v", 56);
    });
    // Joining first makes the checks below certain: both answers are queued and nothing can arrive
    // during the step.
    java.join();
    EXPECT_TRUE(m_answers.empty());
    EXPECT_TRUE(m_events.empty());
    EXPECT_EQ(engine::JavaInbox::getInstance().getPendingCount(), 2u);
    // One frame serves both answers, because code 56 posts its event without a delay.
    step();
    EXPECT_EQ(m_answers, Events{"8:from-java"});
    EXPECT_EQ(m_events, Events{"ev=v"});
    EXPECT_FALSE(m_offThread);
}

TEST_F(KXUtilsDispatch, ScriptedAnswersFollowTheirRequests) {
    // The answer must be scripted before the request that triggers it; it then waits until
    // sendQueued sends it.
    m_java.answerRequest(KXAction::MESSAGE_YES_NO, 1, "yes", 3);
    KXUtils::callaction_void_callback(KXAction::MESSAGE_YES_NO, 7, "sure?", [this](int type, const char* text) {
        m_answers.push_back(std::to_string(type) + ":" + text);
    });
    EXPECT_EQ(m_java.sendQueued(), 1);
    step();
    EXPECT_EQ(m_answers, Events{"1:yes"});
}

} // namespace
} // namespace bridge_test
