/*
 * Covers the outgoing half of the bridge: what each request variant hands to the Java side, and
 * what happens when the method or the whole Java side is absent. It also pins down the callback
 * slot, which a callback request replaces even if the call finds no method. Return values must be
 * scripted before the request that reads them, and a request is recorded only if its method was
 * found.
 */
#include "tests/framework/bridge/BridgeFixture.h"

#include "MVFramework/bridge/KXActionCode.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

namespace bridge_test {
namespace {

using Method = engine::JavaSide::Method_e;

class KXUtilsRequests : public BridgeFixture {};

TEST_F(KXUtilsRequests, EachVariantReachesItsMethodWithCodeTagAndText) {
    m_java.setReturn(KXAction::DEVICE_TYPE, "Linux");
    KXUtils::callaction_void(KXAction::OPEN_URL, "http://x|||1");
    KXUtils::callaction_void(KXAction::HIDE_ADS, nullptr);
    KXUtils::callaction_void_callback(KXAction::MESSAGE_YES_NO, 42, "t|m", [](int, const char*) {});
    EXPECT_EQ(KXUtils::callaction_retstr(KXAction::DEVICE_TYPE, nullptr), "Linux");
    // No return value is scripted for this code, so the result is empty text.
    EXPECT_EQ(KXUtils::callaction_retstr(KXAction::IS_NETWORK_AVAILABLE, ""), "");

    const auto& r = m_java.requests();
    // Stops the test here on a wrong count, before the indexing below could run past the end.
    ASSERT_EQ(r.size(), 5u);
    EXPECT_EQ(r[0].method, Method::ACTION_VOID);
    EXPECT_EQ(r[0].code, 1);
    EXPECT_EQ(r[0].text, "http://x|||1");
    EXPECT_EQ(r[1].text, ""); // a null text is sent as empty text
    EXPECT_EQ(r[2].method, Method::ACTION_VOID_CALLBACK);
    EXPECT_EQ(r[2].code, 3);
    EXPECT_EQ(r[2].tag, 42);
    EXPECT_EQ(r[2].text, "t|m");
    EXPECT_EQ(r[3].method, Method::ACTION_RETSTRING);
    EXPECT_EQ(r[3].text, "");
    // Only the callback variant sets this: the plain and string requests around it leave it at 3.
    EXPECT_EQ(KXUtils::getLastActionCallbackType(), 3);
    EXPECT_TRUE(KXUtils::hasActionCallback());
}

TEST_F(KXUtilsRequests, AMissingMethodIsNotFoundButTheSlotIsStillReplaced) {
    // With a value scripted, the empty result below can only come from the missing method.
    m_java.setReturn(KXAction::DEVICE_TYPE, "Linux");
    m_java.leaveOut(Method::ACTION_VOID);
    m_java.leaveOut(Method::ACTION_VOID_CALLBACK);
    m_java.leaveOut(Method::ACTION_RETSTRING);

    KXUtils::callaction_void(KXAction::OPEN_URL, "x");
    KXUtils::callaction_void_callback(KXAction::SELECT_PHOTO, 1, "x", [](int, const char*) {});
    EXPECT_TRUE(KXUtils::hasActionCallback());
    EXPECT_EQ(KXUtils::getLastActionCallbackType(), 30);
    EXPECT_EQ(KXUtils::callaction_retstr(KXAction::DEVICE_TYPE, "x"), "");
    EXPECT_TRUE(m_java.requests().empty());

    // A request without a callback empties the slot, found or not.
    KXUtils::callaction_void_callback(KXAction::MESSAGE, -1, "x");
    EXPECT_FALSE(KXUtils::hasActionCallback());
    // The type is stored even when the request brings no callback.
    EXPECT_EQ(KXUtils::getLastActionCallbackType(), 7);
}

TEST_F(KXUtilsRequests, WithoutAJavaSideEverythingIsNotFound) {
    engine::JavaSide::setCurrent(nullptr);
    m_java.setReturn(KXAction::DEVICE_TYPE, "Linux");
    KXUtils::callaction_void(KXAction::OPEN_URL, "x");
    EXPECT_EQ(KXUtils::callaction_retstr(KXAction::DEVICE_TYPE, "x"), "");
    EXPECT_FALSE(engine::JavaSide::findMethod(Method::ACTION_VOID));
    EXPECT_TRUE(m_java.requests().empty());
    // The lookup works again at once, so an absent Java side is not remembered as a lasting
    // failure.
    engine::JavaSide::setCurrent(&m_java);
    EXPECT_TRUE(engine::JavaSide::findMethod(Method::ACTION_VOID));
}

TEST_F(KXUtilsRequests, TheSlotIsClearedOnlyForTheSceneThatFilledIt) {
    engine::Scene* scene = engine::Scene::create();
    director()->runWithScene(scene);
    // The scene must be running before the callback is stored, because the slot is tied to the
    // scene of that moment.
    step();
    storeRecordingCallback();
    // Another scene's clean-up must leave the slot filled.
    KXUtils::clearActionCallbackForScene(engine::Scene::create());
    EXPECT_TRUE(KXUtils::hasActionCallback());
    KXUtils::clearActionCallbackForScene(scene);
    EXPECT_FALSE(KXUtils::hasActionCallback());
}

TEST_F(KXUtilsRequests, PermissionRequestsCarryTheListAndTheAnswerReportsIt) {
    listen("mvAndroidPermissionNotif");
    // The values are joined by commas in the order given, so 2 and 5 travel as "2,5".
    KXUtils::requestAndroidPermission({static_cast<AndroidPermission>(2), static_cast<AndroidPermission>(5)});
    m_java.setReturn(KXAction::HAS_ANDROID_PERMISSION, "Y");
    // A single permission is sent as its number, and the answer "Y" counts as granted.
    EXPECT_TRUE(KXUtils::hasAndroidPermission(ANDROID_PERMISSION_READ_PHONE_STATE));
    ASSERT_EQ(m_java.requests().size(), 2u);
    EXPECT_EQ(m_java.requests()[0].code, 6001);
    EXPECT_EQ(m_java.requests()[0].text, "2,5");
    EXPECT_EQ(m_java.requests()[1].code, 6000);
    EXPECT_EQ(m_java.requests()[1].text, "5");

    // The first answer reports the requested list, the second empty text. Both events are delayed
    // by 0.1 s, so 0.2 s covers them.
    m_java.send(0, "Y", 6002);
    m_java.send(0, "granted", 6002);
    stepSeconds(0.2f);
    EXPECT_EQ(m_events, (std::vector<std::string>{"mvAndroidPermissionNotif=2,5", "mvAndroidPermissionNotif="}));

    EXPECT_EQ(KXUtils::permission2Str({}), "");
    // The empty piece between two commas is kept and reads as 0, while the trailing comma adds no
    // entry: three values, not two or four.
    std::vector<AndroidPermission> parsed = KXUtils::str2Permission("3,,12,");
    EXPECT_EQ(std::vector<int>(parsed.begin(), parsed.end()), (std::vector<int>{3, 0, 12}));
    EXPECT_TRUE(KXUtils::str2Permission("").empty());
}

} // namespace
} // namespace bridge_test
