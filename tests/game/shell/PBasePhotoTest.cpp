/*
 * Checks the photo flow through its effects and not through pixels: the pause between taps, the
 * contest tip, the mail and share requests, and the buttons of the end-of-game photo. The tests
 * mostly call the scene's click handlers directly, with bare nodes that carry a button's tag. They
 * then read the outcome from the requests recorded in m_java, from the dialogs among the scene's
 * children, from saved flags or from the log. Requests pile up within a test, also across scenes,
 * so the expected counts are running totals.
 */
#include "tests/game/shell/FrameScene.h"
#include "tests/game/shell/ShellFixture.h"

#include "game/shell/PBaseZOrder.h"

#include "MVFramework/bridge/KXActionCode.h"
#include "MVFramework/button/KXButton.h"
#include "MVFramework/dialog/MVModalDialog.h"
#include "MVFramework/layout/KXLayerJson.h"
#include "engine/base/RefPtr.h"
#include "engine/label/Label.h"
#include "engine/storage/UserDefault.h"
#include "tests/support/LogCapture.h"

namespace game_shell_test {
namespace {

class PBasePhotoTest : public ShellFixture {
protected:
    // The first scene has to be started and later ones replace the running one. A replacement
    // takes effect with the following step, after which a scene pointer from an earlier call
    // should no longer be used. The cast relies on the FrameScene being the first child.
    FrameScene* show(GameNumber number) {
        engine::Scene* scene = FrameScene::createScene(number);
        if (director()->getRunningScene())
            director()->replaceScene(scene);
        else
            director()->runWithScene(scene);
        step(1);
        return static_cast<FrameScene*>(scene->getChildren().front());
    }
    // A node standing for the button of that tag.
    static engine::RefPtr<engine::Node> buttonTagged(int tag) {
        // create() returns an autoreleased node that would be gone after a frame; the reference
        // keeps it alive while a test steps on and taps again.
        engine::RefPtr<engine::Node> node(engine::Node::create());
        node->setTag(tag);
        return node;
    }
    std::vector<std::string> requestTexts(int code) const {
        std::vector<std::string> texts;
        for (const auto& r : m_java.requests())
            if (r.code == code) texts.push_back(r.text);
        return texts;
    }
    int analyticsCount(const std::string& event) const {
        int n = 0;
        // Adds 1 for a text that equals the event as a whole, so "SaveToPhotos,x" would not count
        // as "SaveToPhotos".
        for (const std::string& text : requestTexts(KXAction::ANALYTICS_EVENT)) n += text == event;
        return n;
    }
    static MVModalDialog* dialogIn(engine::Node* parent, int z) {
        // Several dialogs may hang on one parent, so the type alone is not enough; the z order
        // tells which one it is.
        for (engine::Node* child : parent->getChildren())
            if (auto* dialog = dynamic_cast<MVModalDialog*>(child); dialog && child->getLocalZOrder() == z) return dialog;
        return nullptr;
    }
};

TEST_F(PBasePhotoTest, TheCameraAndTheAlbumTakeOneTapInTwoSeconds) {
    FrameScene* scene = show(GameNumber_Nail);
    scene->onCameraButtonClick(nullptr, nullptr);
    // The second tap comes at 1999 ms and is dropped, the third at 2001 ms and counts. The dropped
    // tap must not restart the pause, or the third would be refused too.
    passMilliseconds(1999);
    scene->onCameraButtonClick(nullptr, nullptr);
    EXPECT_EQ(scene->m_snapshotsBefore, 1);
    passMilliseconds(2);
    scene->onCameraButtonClick(nullptr, nullptr);
    EXPECT_EQ(scene->m_snapshotsBefore, 2);

    // The album keeps its own pause: its first tap comes right after an accepted camera tap and
    // still counts. Its taps at 0, 1000 and 2001 ms then give one event, no event and a second
    // one.
    engine::RefPtr<engine::Node> album = buttonTagged(PBase::SNAPSHOT_TAG_PHOTOS);
    scene->onSnapshotClick(album.get(), nullptr);
    passMilliseconds(1000);
    scene->onSnapshotClick(album.get(), nullptr);
    EXPECT_EQ(analyticsCount("SaveToPhotos"), 1);
    passMilliseconds(1001);
    scene->onSnapshotClick(album.get(), nullptr);
    EXPECT_EQ(analyticsCount("SaveToPhotos"), 2);
}

// The camera's picture shows none of the frame's widgets, the heart counter and the star bar included;
// once the viewer closes they are back as they were.
TEST_F(PBasePhotoTest, TheCameraPhotoHidesEveryWidgetOfTheFrame) {
    FrameScene* scene = show(GameNumber_Makeup);
    // Lets the frame's opening run first, so the button's position read below is the one it has
    // when tapped.
    stepSeconds(1.2f);
    ASSERT_NE(scene->getHeart(), nullptr);
    ASSERT_NE(scene->getStarProgressBar(), nullptr);
    ASSERT_TRUE(scene->getHeart()->isVisible());
    ASSERT_TRUE(scene->getStarProgressBar()->isVisible());
    KXButton* camera = scene->getCameraButton();
    const engine::Size size = camera->getContentSize();
    const engine::Vec2 p = camera->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
    tap(1, p.x, p.y);
    step(1);
    // Makes sure the tap reached the camera; with no picture taken the widget list would be empty
    // as well.
    EXPECT_EQ(scene->m_snapshotsBefore, 1);
    EXPECT_TRUE(scene->m_widgetsInPhoto.empty());
    scene->onSnapshotClosed();
    EXPECT_TRUE(scene->getHeart()->isVisible());
    EXPECT_TRUE(scene->getStarProgressBar()->isVisible());
    EXPECT_TRUE(scene->getHomeButton()->isVisible());
}

TEST_F(PBasePhotoTest, TheContestTipShowsOnceAGameThenTheContestMailGoesAtOnce) {
    FrameScene* scene = show(GameNumber_Nail);
    EXPECT_EQ(PBase::contestTipKey(GameNumber_Nail), "game004_contest_tip");
    // One node serves for all three scenes below, since the handler goes by its tag.
    engine::RefPtr<engine::Node> contest = buttonTagged(PBase::SNAPSHOT_TAG_CONTEST);

    scene->onSnapshotClick(contest.get(), nullptr);
    MVModalDialog* tip = dialogIn(scene, PBaseZOrder::CONTEST_TIP);
    ASSERT_NE(tip, nullptr);
    auto* layout = dynamic_cast<KXLayerJson*>(tip->getContentNode());
    ASSERT_NE(layout, nullptr);
    EXPECT_EQ(layout->getSubLabel("title")->getString(), "Weekly Star");
    EXPECT_EQ(layout->getSubLabel("gotitle")->getString(), "Go");
    EXPECT_TRUE(requestTexts(KXAction::SEND_EMAIL).empty());
    // The flag is stored when the tip is shown, not when "go" is pressed, so a tip that is left
    // unanswered counts as seen.
    EXPECT_TRUE(engine::UserDefault::getInstance()->getBoolForKey("game004_contest_tip", false));

    // "go" closes the tip and sends the contest mail.
    stepSeconds(1.0f);
    KXBase* go = layout->getSubBase("go");
    ASSERT_NE(go, nullptr);
    // Runs the click of the layout's item directly, without a touch. The mail goes out within this
    // call; the second stepped afterwards is for the dialog to leave.
    go->doEventClick(layout->getSubNode("go"), nullptr);
    ASSERT_EQ(requestTexts(KXAction::SEND_EMAIL).size(), 1u);
    stepSeconds(1.0f);
    EXPECT_EQ(dialogIn(scene, PBaseZOrder::CONTEST_TIP), nullptr);

    // Later taps, in this run or the next, mail at once.
    scene->onSnapshotClick(contest.get(), nullptr);
    EXPECT_EQ(requestTexts(KXAction::SEND_EMAIL).size(), 2u);
    // Drops the values held in memory, so the next access reads them from storage as a new run
    // would. The tip stays away only if its flag was really written.
    engine::UserDefault::destroyInstance();
    FrameScene* again = show(GameNumber_Nail);
    again->onSnapshotClick(contest.get(), nullptr);
    EXPECT_EQ(requestTexts(KXAction::SEND_EMAIL).size(), 3u);
    EXPECT_EQ(dialogIn(again, PBaseZOrder::CONTEST_TIP), nullptr);

    // Another game has its own tip.
    FrameScene* other = show(GameNumber_Makeup);
    // The key is built from the game, so the flag stored for the nail game does not hold back the
    // tip here.
    other->onSnapshotClick(contest.get(), nullptr);

    EXPECT_NE(dialogIn(other, PBaseZOrder::CONTEST_TIP), nullptr);
}

TEST_F(PBasePhotoTest, WithoutASavedPictureMailAndShareGoWithoutAnAttachment) {
    FrameScene* scene = show(GameNumber_Nail);
    // Set up before the clicks, as it has to be there when the messages are logged.
    testing_support::LogCapture log;
    scene->onSnapshotClick(buttonTagged(PBase::SNAPSHOT_TAG_EMAIL).get(), nullptr);
    const auto mails = requestTexts(KXAction::SEND_EMAIL);
    ASSERT_EQ(mails.size(), 1u);
    // The share text with the store link for "%s", and nothing after its last field.
    EXPECT_EQ(mails[0].find("%s"), std::string::npos);
    // The fields are joined by '|' with the picture last, so a mail without one ends in the
    // separator.
    EXPECT_EQ(mails[0].back(), '|');
    EXPECT_TRUE(log.contains("the share e-mail goes without a picture"));

    scene->onSnapshotClick(buttonTagged(PBase::SNAPSHOT_TAG_SHARE).get(), nullptr);
    EXPECT_EQ(countRequests(KXAction::SHARE_PHOTO), 1);
    EXPECT_TRUE(log.contains("the share goes without a picture"));
}


TEST_F(PBasePhotoTest, TheEndOfGamePhotoShowsItsHomeButtonOnlyWhenTheSceneKeepsHome) {
    // Both rounds check the same photo and next button; they differ only in where the photo's home
    // button ends up.
    for (bool keepHome : {true, false}) {
        SCOPED_TRACE(keepHome ? "home kept" : "no home");
        FrameScene* scene = show(GameNumber_PrincessDress);
        stepSeconds(1.1f);
        scene->showGamePhoto(scene, keepHome);
        stepSeconds(0.6f);
        EXPECT_TRUE(scene->isPhotoShowing());
        EXPECT_FALSE(scene->getTouchBlockLayer()->isEnabled());
        EXPECT_FALSE(scene->getHomeButton()->isVisible());
        EXPECT_FALSE(scene->getCameraButton()->isVisible());
        KXButton* photoHome = scene->getPhotoHomeButton();
        KXButton* photoNext = scene->getPhotoNextButton();
        ASSERT_NE(photoHome, nullptr);
        ASSERT_NE(photoNext, nullptr);
        EXPECT_EQ(photoNext->getLocalZOrder(), PBaseZOrder::PHOTO_BUTTONS);
        EXPECT_TRUE(photoNext->isVisible());
        EXPECT_TRUE(photoNext->isEnabled());
        // The expected place is asked from the scene and not written out, so it holds for whatever
        // visible area the test runs with.
        EXPECT_EQ(photoNext->getPosition(), scene->getButtonPosition(false, 1, 1));
        // The user string holds whether the button is meant to show. The node's own visible flag
        // would not settle it, since a button that is kept away is parked above the top edge of
        // the visible area.
        const bool homeShows = photoHome->getUserString() == PBase::BUTTON_VISIBLE;
        EXPECT_EQ(homeShows, keepHome);
        if (keepHome) EXPECT_EQ(photoHome->getPosition(), scene->getButtonPosition(true, 1, 1));
        else EXPECT_GT(photoHome->getPositionY(), Common::getVisibleOrigin().y + Common::getVisibleSize().height);
    }
}

TEST_F(PBasePhotoTest, APhotoOfNothingOnlyKeepsTheNextButtonAway) {
    FrameScene* scene = show(GameNumber_Makeup);
    // With no node there is nothing to photograph and no photo buttons are made, yet the scene
    // still counts as showing a photo. That state alone makes the later showNextButton() do
    // nothing.
    scene->showGamePhoto(nullptr, true);
    EXPECT_TRUE(scene->isPhotoShowing());
    EXPECT_FALSE(scene->getTouchBlockLayer()->isEnabled());
    EXPECT_EQ(scene->getPhotoNextButton(), nullptr);
    scene->showNextButton();
    // Time enough for a show to become visible if one had been started by mistake.
    stepSeconds(0.6f);
    EXPECT_FALSE(scene->getNextButton()->isVisible());
    EXPECT_EQ(scene->getNextButton()->getUserString(), PBase::BUTTON_HIDE);
}

} // namespace
} // namespace game_shell_test
