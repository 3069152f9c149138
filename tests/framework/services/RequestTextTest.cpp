/*
 * Pins down the exact requests that the operations hand to the Java side: method, code, tag and
 * text. A table pairs a deferred call with the requests it must produce, and one loop clears the
 * recorded requests, runs the call and compares what m_java has collected. Two further tests cover
 * long fields and the rating request that depends on the channel. The state behind kxUtilsState
 * outlives a single call, so the tests set the parts they depend on first.
 */
#include "MVFramework/utils/KXUtilsState.h"
#include "tests/framework/services/ServicesFixture.h"

#include <gtest/gtest.h>

#include <functional>

namespace services_test {
namespace {

// The three short names keep the table rows readable: V sends without an answer, C sends and
// expects a callback, and R sends and returns a string.
constexpr Method V = Method::ACTION_VOID;
constexpr Method C = Method::ACTION_VOID_CALLBACK;
constexpr Method R = Method::ACTION_RETSTRING;

struct Expected {
    Method method;
    int code;
    // The tag is compared only for requests with a callback, where it is the number the caller
    // passed, or -1 for showMessage. For the other methods the loop demands 0, whatever stands
    // here.
    int tag;
    // Fields are joined by a comma, one bar or three bars, depending on the operation, and numbers
    // have a fixed form: showFeedList writes two decimals, the voice and notification calls write
    // six, and flags become 1 or 0. A changed separator or format therefore fails the row even
    // when the values are right.
    std::string text;
};

struct Case {
    const char* name;
    // Kept as a function so that nothing is sent while the table is built; each call runs only
    // after the earlier requests have been cleared.
    std::function<void()> call;
    // A list, because one operation may send more than one request, and their order counts:
    // promptForRating sends 23 and then the event initiativeRate through 43.
    std::vector<Expected> expected;
};

// For calls that take a callback where only the outgoing request matters.
void noAnswer(int, const char*) {}

class KXUtilsRequestTexts : public ServicesFixture {};

// Every operation sends exactly its code, tag and text. The screen has scale 1.5 and viewport origin (-40, 0).
TEST_F(KXUtilsRequestTexts, EachOperationSendsItsCodeAndText) {
    // The table also fixes how missing texts are sent. A null field usually stays as an empty one,
    // so a null id leaves two commas side by side. showMessage drops a null title together with
    // its bar, while showMessage3Button keeps the empty title but leaves out a null second button:
    // "|Save?|Yes|Cancel". umengEvent stops at the first null, so a, null, b sends only a.
    kxUtilsState().m_started = true;
    // In the first row x is 100 * 1.5 - 40 = 110, y is 20 * 1.5 = 30, and the sizes 50 and 10
    // become 75 and 15. Fractions are cut before scaling: 30.9 becomes 30 and then 45, where
    // scaling first would give 46. Negative positions such as -2 and -1 are codes and pass
    // unchanged. playVideo scales its rectangles without the viewport origin, so x 10 becomes 15,
    // and -10.7 becomes -10 and then -15.
    const Case cases[] = {
        // banner: positions and sizes in pixels, codes unchanged, the size always converted
        {"showAds design units", [] { KXUtils::showAds("id7", '5', 100, 20, 50, 10, KX_ALIGNMENT_SCREEN, {30.9f, 4}); },
         {{V, 12, 0, "5,110,30,75,15,id7,45,6"}}},
        {"showAds codes", [] { KXUtils::showAds(nullptr, '5', -2, -1, 0, 0, KX_ALIGNMENT_SCREEN, {}); },
         {{V, 12, 0, "5,-2,-1,0,0,,0,0"}}},
        {"showAds near edge", [] { KXUtils::showAds("", '1', 100, 0, 0, 0, KX_ALIGNMENT_NEAR_EDGE, {}); },
         {{V, 12, 0, "1,150,0,0,0,,0,0"}}},
        {"hideAds", [] { KXUtils::hideAds(); }, {{V, 13, 0, ""}}},
        {"getAdsSize", [] { KXUtils::getAdsSize('5'); }, {{R, 102, 0, "5"}}},
        {"prepareAdsFullScreen", [] { KXUtils::prepareAdsFullScreen("level"); }, {{V, 41, 0, "level"}}},
        {"showAdsFullScreen", [] { KXUtils::showAdsFullScreen(); }, {{V, 42, 0, ""}}},
        {"showChartboost", [] { KXUtils::showChartboost(static_cast<KXChartboostLocation>(3)); }, {{V, 31, 0, "3"}}},
        {"isInterstitialReady", [] { KXUtils::isInterstitialReady(KX_CHARTBOOST_LOCATION_RESUME); }, {{R, 118, 0, ""}}},
        {"parent control", [] { KXUtils::setChartboostParentControlEnabled(); }, {{V, 97, 0, ""}}},
        // cross promotion and more games
        {"showMervoCrossInterstitial", [] { KXUtils::showMervoCrossInterstitial(); }, {{V, 135, 0, ""}}},
        {"showFeedList", [] { KXUtils::showFeedList(10, 20.5f, 300.25f, -4); },
         {{V, 139, 0, "10.00|||20.50|||300.25|||-4.00"}}},
        {"hideFeedList", [] { KXUtils::hideFeedList(); }, {{V, 140, 0, ""}}},
        {"showMoreGameButton as the game does",
         [] { KXUtils::showMoreGameButton(-1, -1, 74, 74, "More", "market://search?q=pub:M", KX_ALIGNMENT_SCREEN, '1'); },
         {{V, 19, 0, "-1,-1,111,111,1,More,market://search?q=pub:M"}}},
        {"showMoreGameButton far edge", [] { KXUtils::showMoreGameButton(100, 10, 74, 74, nullptr, nullptr, KX_ALIGNMENT_FAR_EDGE, '1'); },
         {{V, 19, 0, "70,15,111,111,1,,"}}},
        {"showMoreGameButtonNew", [] { KXUtils::showMoreGameButtonNew(74, 74, 1, 2, true); }, {{V, 19, 0, "111,111,1,2,1"}}},
        {"hideMoreGameButton", [] { KXUtils::hideMoreGameButton(); }, {{V, 20, 0, ""}}},
        {"updateMoreGameData", [] { KXUtils::updateMoreGameData("", true, "20160518dttv"); },
         {{V, 21, 0, ",1,20160518dttv"}}},
        {"setMoreGameFolder", [] { KXUtils::setMoreGameFolder("more/"); }, {{V, 24, 0, "more/"}}},
        {"showMoreGameDialog", [] { KXUtils::showMoreGameDialog("Title", "Text"); }, {{V, 25, 0, "Title,Text"}}},
        {"dialog click callback", [] { KXUtils::setMoreGameDialogClickCallbackEnabled(true); }, {{V, 83, 0, "1"}}},
        {"more-games events", [] { KXUtils::setMoreGameEventCallbackEnabled(); }, {{V, 89, 0, ""}}},
        // offer wall, rating, pages
        {"showOfferwall", [] { KXUtils::showOfferwall(); }, {{V, 92, 0, ""}}},
        {"isOfferwallReady", [] { KXUtils::isOfferwallReady(); }, {{R, 93, 0, ""}}},
        {"offer wall reward", [] { KXUtils::checkOfferwallRewardOnStartup(); }, {{V, 96, 0, ""}}},
        {"checkRatingOnStartup", [] { KXUtils::checkRatingOnStartup(nullptr, "", "Rate us", false); },
         {{V, 22, 0, ",,Rate us,0"}}},
        {"promptForRating", [] { KXUtils::promptForRating("a", "b", "c", true); },
         {{V, 23, 0, "a,b,c,1"}, {V, 43, 0, "initiativeRate"}}},
        {"rate click callback", [] { KXUtils::setRateClickCallbackEnabled(false); }, {{V, 86, 0, "0"}}},
        {"openURL in the app", [] { KXUtils::openURL("https://x.example/a", true); },
         {{V, 1, 0, "https://x.example/a|||1"}}},
        {"openURL outside", [] { KXUtils::openURL("https://x.example/a"); }, {{V, 1, 0, "https://x.example/a"}}},
        {"openMorlenda default", [] { KXUtils::openMorlenda(); }, {{V, 1, 0, KXSettings::getMorlendaAddress()}}},
        // message boxes
        {"showMessage", [] { KXUtils::showMessage("Saved"); }, {{C, 7, -1, "Saved"}}},
        {"showMessage without title", [] { KXUtils::showMessage(nullptr, "Saved"); }, {{C, 7, -1, "Saved"}}},
        {"showMessage with title", [] { KXUtils::showMessage("T", "Saved"); }, {{C, 7, -1, "T|Saved"}}},
        {"showMessageYesNo", [] { KXUtils::showMessageYesNo("Quit?", 4, noAnswer); }, {{C, 3, 4, "Quit?"}}},
        {"showMessageYesNo titled", [] { KXUtils::showMessageYesNo("T", "Quit?", 4, noAnswer); }, {{C, 3, 4, "T|Quit?"}}},
        {"showMessage3Button text", [] { KXUtils::showMessage3Button("a|b|c", 6, noAnswer); }, {{C, 27, 6, "a|b|c"}}},
        {"showMessage3Button no title, no second",
         [] { KXUtils::showMessage3Button(nullptr, "Save?", "Yes", nullptr, "Cancel", 5, noAnswer); },
         {{C, 27, 5, "|Save?|Yes|Cancel"}}},
        {"showMessage3Button full", [] { KXUtils::showMessage3Button("T", "M", "A", "B", "C", 5, {}); },
         {{C, 27, 5, "T|M|A|B|C"}}},
        // photos
        {"album", [] { KXUtils::selectPhotoFromDeviceAlbum(100, noAnswer, false); },
         {{C, 30, 100, "|0|0|0|0|0|OPEN_ALBUM,0"}}},
        {"camera", [] { KXUtils::selectPhotoFromDeviceCamera(7, noAnswer, true); },
         {{C, 30, 7, "|0|0|0|0|0|OPEN_CAMERA,1"}}},
        {"AR camera", [] { KXUtils::showARCamera(3, "ar", true, false, true, false, noAnswer, true, nullptr); },
         {{C, 30, 3, "ar|1|0|1|0|1|"}}},
        // mail, sharing, dialogs
        {"sendEMail recipient only", [] { KXUtils::sendEMail("a@b.example", nullptr, nullptr, nullptr); },
         {{V, 2, 0, "a@b.example|||"}}},
        {"sendEMail", [] { KXUtils::sendEMail("a@b.example", "S", "B", "/tmp/s.jpg"); },
         {{V, 2, 0, "a@b.example|S|B|/tmp/s.jpg"}}},
        {"facebookUploadPhoto", [] { KXUtils::facebookUploadPhoto("/p.png", "hi", "123456789012345"); },
         {{V, 8, 0, "123456789012345|/p.png|hi"}}},
        {"sharePhoto", [] { KXUtils::sharePhoto("/p.png", nullptr, nullptr); }, {{V, 8, 0, "|/p.png|"}}},
        {"richSharePhoto", [] { KXUtils::richSharePhoto("/p.png", "", "x", "y"); }, {{V, 8, 0, "|/p.png|"}}},
        {"showAwardDialog", [] { KXUtils::showAwardDialog("Crown", "https://m.example/a"); },
         {{V, 29, 0, "Crown|https://m.example/a"}}},
        {"showForParentDialog", [] { KXUtils::showForParentDialog("id", "https://m.example/p"); },
         {{V, 63, 0, "id|https://m.example/p"}}},
        {"showVerificationDialog", [] { KXUtils::showVerificationDialog(3); }, {{V, 108, 0, "3"}}},
        {"isNetworkAvailable", [] { KXUtils::isNetworkAvailable(); }, {{R, 64, 0, ""}}},
        {"isWifiNetworkAvailable", [] { KXUtils::isWifiNetworkAvailable(); }, {{R, 104, 0, ""}}},
        // analytics, vibration
        {"umengEvent", [] { KXUtils::umengEvent("level", {"p1", "p2"}); }, {{V, 43, 0, "level,p1,p2"}}},
        {"umengEvent ends at null", [] { KXUtils::umengEvent("e", {"a", nullptr, "b"}); }, {{V, 43, 0, "e,a"}}},
        {"umengEvent0", [] { KXUtils::umengEvent0("start"); }, {{V, 43, 0, "start"}}},
        {"umengEvent1 null", [] { KXUtils::umengEvent1("e", nullptr); }, {{V, 43, 0, "e"}}},
        {"umengEvent1", [] { KXUtils::umengEvent1("e", "x"); }, {{V, 43, 0, "e,x"}}},
        {"getVantorStyleDeviceType", [] { KXUtils::getVantorStyleDeviceType(); }, {{R, 107, 0, ""}}},
        {"playVibrateEffect", [] { KXUtils::playVibrateEffect(); }, {{V, 117, 0, ""}}},
        {"playUIImpactFeedback", [] { KXUtils::playUIImpactFeedback(2); }, {{V, 133, 0, "2"}}},
        // voice, video, notifications, back key
        {"talkingStartRecord", [] { KXUtils::talkingStartRecord(1, 2.5f, 3, true, 4, 9, noAnswer); },
         {{C, 45, 9, "1.000000,2.500000,3.000000,1,4.000000"}}},
        {"talkingStopRecord", [] { KXUtils::talkingStopRecord(); }, {{V, 46, 0, ""}}},
        {"talkingStartPlayLast", [] { KXUtils::talkingStartPlayLast(0.5f, 2, noAnswer); }, {{C, 47, 2, "0.500000"}}},
        {"talkingStopPlaying", [] { KXUtils::talkingStopPlaying(false); }, {{V, 48, 0, "0"}}},
        {"playVideo",
         [] { KXUtils::playVideo("intro.mp4", noAnswer, nullptr, {10, 20, 100, 50}, {-10.7f, 0, 800, 400}); },
         {{C, 90, 0, "intro.mp4||15,30,150,75|-15,0,1200,600"}}},
        {"clearAllLocalNotifications", [] { KXUtils::clearAllLocalNotifications(); }, {{V, 49, 0, ""}}},
        {"addLocalNotification", [] { KXUtils::addLocalNotification("Come back", 3600.5f, true, nullptr); },
         {{V, 50, 0, "Come back|3600.500000|1|"}}},
        {"backPressed", [] { KXUtils::backPressed(); }, {{R, 32, 0, ""}}},
    };
    for (const Case& c : cases) {
        // Without this the requests of earlier rows would be counted again.
        m_java.clearRequests();
        c.call();
        const auto& got = m_java.requests();
        // Stops the test on a wrong count, because the loop below uses one index for both lists.
        // Rows after a wrong count are then not run.
        ASSERT_EQ(got.size(), c.expected.size()) << c.name;
        for (std::size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].method, c.expected[i].method) << c.name;
            EXPECT_EQ(got[i].code, c.expected[i].code) << c.name;
            EXPECT_EQ(got[i].tag, c.expected[i].method == C ? c.expected[i].tag : 0) << c.name;
            EXPECT_EQ(got[i].text, c.expected[i].text) << c.name;
        }
    }
}

TEST_F(KXUtilsRequestTexts, LongFieldsAreSentWhole) {
    kxUtilsState().m_started = true;
    // The lengths are well beyond the other texts in these tests, so a field cut to a fixed size
    // would show up in the comparison.
    const std::string id(300, 'i');
    const std::string caption(100, 'c');
    KXUtils::showAds(id.c_str(), '5', -2, -1, 0, 0, KX_ALIGNMENT_SCREEN, {});
    // The positions are the negative of the largest 32-bit int. Scaling them by 1.5 would leave
    // the range of an int, so they must arrive as they are, like the code -1. The sizes in the
    // same call are still converted, 74 to 111.
    KXUtils::showMoreGameButton(-2147483647, -2147483647, 74, 74, caption.c_str(), "", KX_ALIGNMENT_SCREEN, '1');
    ASSERT_EQ(m_java.requests().size(), 2u);
    EXPECT_EQ(m_java.requests()[0].text, "5,-2,-1,0,0," + id + ",0,0");
    EXPECT_EQ(m_java.requests()[1].text, "-2147483647,-2147483647,111,111,1," + caption + ",");
}

// The channel is asked for with 126, and its answer picks the second request. GOOGLE_PLAY and
// CAFE_BAZAAR lead to 124 with three texts; VIVO and an empty answer lead to 22, which carries a
// fourth field, 0.
TEST_F(KXUtilsRequestTexts, TheFirstRatingTakesTheChannelsOwnRequestOnTwoChannels) {
    const struct {
        const char* channel;
        int code;
        const char* text;
    } cases[] = {
        {"GOOGLE_PLAY", 124, ",b,c"},
        {"CAFE_BAZAAR", 124, ",b,c"},
        {"VIVO", 22, ",b,c,0"},
        {"", 22, ",b,c,0"},
    };
    for (const auto& c : cases) {
        // The channel name is held in shared state. Emptying it makes each row ask again, so the
        // answer set on the next line takes effect and 126 is the first request.
        kxUtilsState().m_mervoChannel.clear();
        m_java.setReturn(126, c.channel);
        m_java.clearRequests();
        KXUtils::firstTimeRating(nullptr, "b", "c");
        // Both entries are read by index below, so a missing request has to end the test here.
        ASSERT_EQ(m_java.requests().size(), 2u) << c.channel;
        EXPECT_EQ(m_java.requests()[0].code, 126) << c.channel;
        EXPECT_EQ(m_java.requests()[1].code, c.code) << c.channel;
        // The null first text is sent as an empty field in both forms, which is why the expected
        // texts start with a comma.
        EXPECT_EQ(m_java.requests()[1].text, c.text) << c.channel;
    }
}

} // namespace
} // namespace services_test
