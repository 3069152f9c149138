/*
 * Checks how device questions, message boxes and notification hooks behave when m_java stands in
 * for the Java side, with answers set in advance and replies sent by hand. A reply goes in through
 * send and its effect is checked only after step has run. The operations tried here share one
 * stored callback, so the order of the calls decides who receives the next reply.
 */
#include "tests/framework/services/ServicesFixture.h"

#include "MVFramework/bridge/MVLocalNotification.h"

#include <gtest/gtest.h>

namespace services_test {
namespace {

class KXUtilsDialogs : public ServicesFixture {};

TEST_F(KXUtilsDialogs, YesAnswersOfTheDeviceTests) {
    const struct {
        const char* answer;
        bool yes, back;
    } cases[] = {{"Y", true, false}, {"", false, false}, {"N", false, false},
                 {"0", false, false}, {"1", false, true}, {"10", false, true}};
    for (const auto& c : cases) {
        // The three questions get the same answer in each row: the first two accept Y, while
        // backPressed accepts 1 and also 10.
        for (int code : {64, 104, 32}) m_java.setReturn(code, c.answer);
        EXPECT_EQ(KXUtils::isNetworkAvailable(), c.yes) << c.answer;
        EXPECT_EQ(KXUtils::isWifiNetworkAvailable(), c.yes) << c.answer;
        EXPECT_EQ(KXUtils::backPressed(), c.back) << c.answer;
    }
}

TEST_F(KXUtilsDialogs, ThePickedPhotoReachesTheCallbackUntilAMessageBoxReplacesIt) {
    std::vector<std::string> got;
    KXUtils::selectPhotoFromDeviceAlbum(
        100, [&got](int type, const char* path) { got.push_back(std::to_string(type) + ":" + path); }, false);
    m_java.send(100, "/tmp/picked.png", 0);
    step();
    EXPECT_EQ(got, (std::vector<std::string>{"100:/tmp/picked.png"}));

    KXUtils::showMessage("Saved");
    EXPECT_FALSE(KXUtils::hasActionCallback());
    m_java.send(100, "/tmp/other.png", 0);
    // The reply gets two steps to arrive, and the count still stays at 1 because showMessage left
    // no callback stored.
    step(2);
    EXPECT_EQ(got.size(), 1u);
}

TEST_F(KXUtilsDialogs, EveryBoxReplacesTheStoredCallback) {
    std::string last;
    auto recordAs = [&last](const char* name) {
        return [&last, name](int, const char* text) { last = std::string(name) + ":" + text; };
    };
    KXUtils::showMessageYesNo("T", "Quit?", 1, recordAs("yesno"));
    KXUtils::showMessage3Button("T", "M", "A", nullptr, nullptr, 2, recordAs("three"));
    // The type is the request code of the latest box, 27, and not the tag 2 passed with it.
    EXPECT_EQ(KXUtils::getLastActionCallbackType(), 27);
    m_java.send(1, "A", 0);
    step();
    EXPECT_EQ(last, "three:A");

    KXUtils::talkingStartPlayLast(1.0f, 3, recordAs("voice"));
    KXUtils::playVideo("m.mp4", recordAs("video"), "x", {}, {});
    EXPECT_EQ(KXUtils::getLastActionCallbackType(), 90);
    m_java.send(0, "done", 0);
    step();
    EXPECT_EQ(last, "video:done");
}

TEST_F(KXUtilsDialogs, LocalNotificationHooksDoNothingHere) {
    MVLocalNotification::registerNotification();
    MVLocalNotification::clearLocalNotification();
    MVLocalNotification::setLocalNotification();
    EXPECT_TRUE(m_java.requests().empty());
    EXPECT_EQ(MVLocalNotification::getNotificationDelay(123456L, 2), 100);
    EXPECT_EQ(MVLocalNotification::getNotificationMessage(1), "");
}

} // namespace
} // namespace services_test
