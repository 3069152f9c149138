#include "MVFramework/bridge/KXActionCode.h"
#include "MVFramework/utils/KXUtils.h"
#include "engine/storage/FileUtils.h"
#include "engine/platform/JavaInbox.h"
#include "host/DesktopJavaSide.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

class DesktopJavaSideTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        DesktopJavaSide::Settings settings;
        // Everything the queries create lands in the test's own folder, so the expected paths can
        // be built from writablePath().
        settings.dataDir = writablePath();
        settings.albumDir = writablePath() + "Pictures/";
        settings.pictureForAlbum = "/tmp/stage.png";
        m_side = std::make_unique<DesktopJavaSide>(settings);
        engine::JavaSide::setCurrent(m_side.get());
        KXUtils::installNativeEntry();
        KXUtils::clearActionCallback();
    }
    void TearDown() override {
        // The current side is a plain pointer to m_side, so it is cleared before that object goes.
        // Queued answers and the callback are dropped too, or they could reach the next test.
        engine::JavaSide::setCurrent(nullptr);
        engine::JavaInbox::getInstance().clear();
        KXUtils::clearActionCallback();
        EngineFixture::TearDown();
    }
    std::unique_ptr<DesktopJavaSide> m_side;
};

TEST_F(DesktopJavaSideTest, AnswersTheQueriesADesktopCan) {
    struct Case {
        int code;
        std::string text;
        std::string answer;
    } cases[] = {
        {KXAction::PLATFORM_STORE_NAME, "", "GOOGLE_PLAY"},
        {KXAction::DISTRIBUTION_CHANNEL, "", "desktop"},
        {KXAction::DEVICE_TYPE, "", "desktop"},
        {KXAction::IS_NETWORK_AVAILABLE, "", "Y"},
        {KXAction::IS_ADS_VISIBLE, "", "N"},
        {KXAction::IS_INTERSTITIAL_READY, "", "0"},
        {KXAction::IS_MORE_GAME_ENABLED, "", "0"},
        {KXAction::ADS_SIZE, "B", "{0,0}"},
        {KXAction::BACK_PRESSED, "", ""},
        {KXAction::TEMPORARY_FOLDER, "", writablePath() + "tmp/"},
        {KXAction::SYSTEM_ALBUM_FOLDER, "Dorra", writablePath() + "Pictures/Dorra/"},
        {KXAction::SYSTEM_ALBUM_FOLDER, "../up/", writablePath() + "Pictures/..up/"},
        {KXAction::LOCALIZED_STRING, "hello", "hello"},
    };
    for (const Case& c : cases) {
        std::string answer;
        // The call must report success even where the answer is empty, as for BACK_PRESSED: true
        // with "" is a valid answer.
        ASSERT_TRUE(engine::JavaSide::callActionRetString(c.code, c.text, answer));
        EXPECT_EQ(answer, c.answer) << c.code;
    }
    // Asking for a folder also creates it; nothing else in this test makes these two.
    EXPECT_TRUE(engine::FileUtils::isDirectoryExist(writablePath() + "Pictures/Dorra/"));
    EXPECT_TRUE(engine::FileUtils::isDirectoryExist(writablePath() + "tmp/"));
    EXPECT_TRUE(engine::JavaSide::findMethod(engine::JavaSide::Method_e::ACTION_VOID_CALLBACK));

    // Folder listing: regular files with the suffix, each followed by "|".
    engine::FileUtils::createDirectory(writablePath() + "list/sub.png");
    for (const char* name : {"a.png", "b.jpg", ".hidden.png"}) std::ofstream(writablePath() + "list/" + name) << "x";
    std::string listing;
    // The request text is the folder and the suffix joined by "|".
    ASSERT_TRUE(engine::JavaSide::callActionRetString(KXAction::FOLDER_FILES, writablePath() + "list|.png", listing));
    EXPECT_EQ(listing, "a.png|");
}

TEST_F(DesktopJavaSideTest, PhotoRequestsAnswerThePictureOrNoPictureOnTheRenderThread) {
    const std::string picture = writablePath() + "stage.png";
    { std::ofstream(picture) << "picture"; }
    struct Case {
        std::string configured;
        std::string request;
        int type;
        std::string text;
    } cases[] = {
        {picture, "|0|0|0|0|0|OPEN_ALBUM,0", 1, picture},
        {picture, "|0|0|0|0|0|OPEN_CAMERA,0", 1, picture},
        {picture, "ar|1|0|0|0|0|", 0, ""},
        {"", "|0|0|0|0|0|OPEN_ALBUM,0", 0, ""},
        {writablePath() + "missing.png", "|0|0|0|0|0|OPEN_ALBUM,0", 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.configured + " " + c.request);
        DesktopJavaSide::Settings settings;
        settings.dataDir = writablePath();
        settings.pictureForAlbum = c.configured;
        DesktopJavaSide side(settings);
        engine::JavaSide::setCurrent(&side);
        int type = -1;
        // Start values that no case expects, so an empty answer of type 0 can be told from no
        // answer at all.
        std::string got = "unanswered";
        KXUtils::callaction_void_callback(KXAction::SELECT_PHOTO, 100, c.request.c_str(), [&](int t, const char* text) {
            type = t;
            got = text ? text : "";
        });
        // Nothing may arrive inside the call itself; the callback runs during the frames stepped
        // next.
        EXPECT_EQ(got, "unanswered");
        step(2);
        // Type 1 comes with the picture's path, type 0 with an empty text. Type 0 covers no
        // picture configured, a path with no file behind it, and the "ar|1" request, which gets
        // none although a picture is configured.
        EXPECT_EQ(type, c.type);
        EXPECT_EQ(got, c.text);
        EXPECT_EQ(KXUtils::getLastActionCallbackType(), KXAction::SELECT_PHOTO);
    }
    // The last case's side was local to the loop and is gone, so the pointer must return to one
    // that is still alive.
    engine::JavaSide::setCurrent(m_side.get());
}

TEST_F(DesktopJavaSideTest, MessageBoxAnswersThroughTheCallback) {
    std::string got;
    int type = -1;
    // The text carries title and question, parted by "|".
    KXUtils::callaction_void_callback(KXAction::MESSAGE_YES_NO, 3, "Title|Sure?",
                                      [&](int resultType, const char* text) {
                                          type = resultType;
                                          got = text;
                                      });
    step(2);
    EXPECT_EQ(type, 1); // headless: the first button, yes
    EXPECT_EQ(got, "Y");
}

TEST_F(DesktopJavaSideTest, OnlyWebAndMailAddressesAreOpened) {
    // An option, a local file and a piece of shell text are refused with false.
    EXPECT_FALSE(DesktopJavaSide::openWithDesktop("--help"));
    EXPECT_FALSE(DesktopJavaSide::openWithDesktop("file:///etc/passwd"));
    EXPECT_FALSE(DesktopJavaSide::openWithDesktop("; rm -rf ~"));
    // Subject and body are percent-encoded: space becomes %20, & becomes %26 and the line break
    // %0A. A bare & in the subject would be read as the start of the next field.
    EXPECT_EQ(DesktopJavaSide::mailtoAddress("a@b.example", "Hi & bye", "x y\n"),
              "mailto:a@b.example?subject=Hi%20%26%20bye&body=x%20y%0A");
}

} // namespace
