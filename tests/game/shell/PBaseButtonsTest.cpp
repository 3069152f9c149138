/*
 * Drives framed scenes through simulated time and checks what their corner buttons, back key, hub
 * menu, dialogs and ad banner do. `show()` puts a FrameScene on the director, `stepSeconds()`
 * advances its animations, and the platform's answers come from `m_java`. The hub and title are
 * registered with counting loaders, so a test can tell whether a switch really built its target.
 * Those counts and the toolbar's time of the last back key are static, which is why each test's
 * set-up resets them before any scene is shown.
 */
#include "tests/game/shell/FrameScene.h"
#include "tests/game/shell/ShellFixture.h"

#include "game/common/DialogType.h"
#include "game/common/flow/PLoader.h"
#include "game/common/helpers/GameUtils.h"
#include "game/shell/PBaseZOrder.h"
#include "game/widgets/Heart.h"

#include "MVFramework/bridge/KXActionCode.h"
#include "MVFramework/button/KXButton.h"
#include "MVFramework/dialog/MVButtonTag.h"
#include "MVFramework/dialog/MVModalDialog.h"
#include "MVFramework/dialog/MVPopupMenu.h"
#include "MVFramework/dialog/MVSnapshotLayer.h"
#include "MVFramework/dialog/MVToolbar.h"
#include "MVFramework/layout/KXLayerJson.h"
#include "MVFramework/utils/KXUtilsState.h"
#include "engine/base/RefPtr.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventKeyboard.h"
#include "engine/scene/LayerColor.h"
#include "tests/support/LogCapture.h"

#include <cmath>
#include <map>

namespace game_shell_test {
namespace {

// How often the registry built each scene in this program.
std::map<GameNumber, int>& builtScenes() {
    // The map lives as long as the program, so counts would carry over from test to test without
    // the clear in `SetUp()`. Looking up a number that was never built inserts a zero, which is
    // what a check for "not built yet" reads.
    static std::map<GameNumber, int> counts;
    return counts;
}

// Registration and removal both walk this list, so a number added here is also taken out again in
// `TearDown()`.
constexpr GameNumber COUNTED_SCENES[] = {GameNumber_Title, GameNumber_Hub};

// In place of whatever an earlier test registered under the same numbers.
void registerTestScenes() {
    for (GameNumber number : COUNTED_SCENES) {
        PLoader::unregisterLoader(number);
        PLoader::registerLoader(
            number,
            [number](void*) -> engine::Node* {
                ++builtScenes()[number];
                return FrameScene::create(number);
            },
            nullptr);
    }
}

class PBaseButtonsTest : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        registerTestScenes();
        builtScenes().clear();
        MVToolbar::s_keyBackClickedTime = MVToolbar::NEVER;
    }
    // Later tests register the real scenes again.
    void TearDown() override {
        for (GameNumber number : COUNTED_SCENES) PLoader::unregisterLoader(number);
        ShellFixture::TearDown();
    }

    // The director needs `runWithScene()` for the first scene and `replaceScene()` for later ones,
    // so a test may call this repeatedly. The single step gives the director a frame before the
    // caller looks at the scene.
    FrameScene* show(GameNumber number) {
        engine::Scene* scene = FrameScene::createScene(number);
        if (director()->getRunningScene())
            director()->replaceScene(scene);
        else
            director()->runWithScene(scene);
        step(1);
        // The cast is unchecked and relies on `createScene()` adding the FrameScene as the first
        // child.
        return static_cast<FrameScene*>(scene->getChildren().front());
    }

    // Sends only the release of the key, as `false` marks the event as not pressed. The time of
    // the previous press is cleared first, so successive calls are not judged by the interval
    // between them.
    void pressBack() {
        MVToolbar::s_keyBackClickedTime = MVToolbar::NEVER;
        engine::EventKeyboard released(engine::EventKeyboard::KeyCode_e::KEY_BACK, false);
        director()->getEventDispatcher()->dispatchEvent(&released);
    }

    // Looks only for the action tagged as a common button's show or hide; a movement running under
    // another tag goes unnoticed.
    static bool runs(engine::Node* node) { return node->getActionByTag(PBaseActionTag::COMMON_BUTTON) != nullptr; }
};

TEST_F(PBaseButtonsTest, CornerButtonsComeInDisabledAndIgnoreARepeatedShowOrHide) {
    FrameScene* scene = show(GameNumber_Nail);
    KXButton* home = scene->getHomeButton();
    ASSERT_NE(home, nullptr);
    EXPECT_EQ(home->getSavedPosition(), scene->getButtonPosition(true, 1, 1));
    EXPECT_EQ(home->getUserString(), PBase::BUTTON_VISIBLE);

    // Half a second of delay, then half a second of dropping in: disabled all along.
    stepSeconds(0.75f);
    EXPECT_FALSE(home->isEnabled());
    EXPECT_GT(home->getPositionY(), home->getSavedPosition().y);
    stepSeconds(0.35f);
    EXPECT_TRUE(home->isEnabled());
    EXPECT_EQ(home->getPosition(), home->getSavedPosition());
    EXPECT_FLOAT_EQ(home->getRotation(), 0.0f);

    // A second show of a shown button and a second hide of a hidden one start nothing.
    scene->showCommonButton(home, 0.0f, BUTTON_ACTION_DROP_TURNING);
    EXPECT_FALSE(runs(home));
    EXPECT_TRUE(home->isEnabled());
    scene->hideCommonButton(home, 0.0f, true);
    stepSeconds(0.3f);
    EXPECT_FALSE(home->isVisible());
    EXPECT_FALSE(home->isEnabled());
    scene->hideCommonButton(home, 0.0f, true);
    EXPECT_FALSE(runs(home));

    // A show during a hide stops the hide: the button ends shown.
    scene->showCommonButton(home, 0.0f, BUTTON_ACTION_FADE_IN);
    scene->hideCommonButton(home, 0.0f, true);
    scene->showCommonButton(home, 0.0f, BUTTON_ACTION_AT_ONCE);
    stepSeconds(0.4f);
    EXPECT_TRUE(home->isVisible());
    EXPECT_EQ(home->getOpacity(), 255);
    EXPECT_TRUE(home->isEnabled());
}

TEST_F(PBaseButtonsTest, TheCameraButtonMakesRoomForTheNextButton) {
    FrameScene* scene = show(GameNumber_Nail);
    stepSeconds(1.1f);
    KXButton* camera = scene->getCameraButton();
    KXButton* next = scene->getNextButton();
    // Column 1 is the outer one, 104 points to the right of column 2, so the camera button's x
    // falls when it makes room and rises when it goes back.
    const float outer = scene->getButtonPosition(false, 1, 1).x;
    const float inner = scene->getButtonPosition(false, 2, 1).x;
    ASSERT_FLOAT_EQ(outer - inner, 104.0f);
    ASSERT_FLOAT_EQ(camera->getPositionX(), outer);
    EXPECT_FALSE(next->isVisible());

    // Both buttons stay disabled while they move. After 0.15 s the camera button is between the
    // columns, by 0.35 s it has reached the inner one, and by 0.55 s both accept taps, with the
    // next button in the place the camera button left.
    scene->showNextButton();
    EXPECT_FALSE(camera->isEnabled());
    EXPECT_FALSE(next->isEnabled());
    stepSeconds(0.15f);
    EXPECT_LT(camera->getPositionX(), outer);
    EXPECT_GT(camera->getPositionX(), inner);
    stepSeconds(0.2f);
    EXPECT_FLOAT_EQ(camera->getPositionX(), inner);
    stepSeconds(0.2f);
    EXPECT_TRUE(camera->isEnabled());
    EXPECT_TRUE(next->isEnabled());
    EXPECT_TRUE(next->isVisible());
    EXPECT_EQ(next->getPosition(), scene->getButtonPosition(false, 1, 1));

    // Hidden, the next button takes the camera button back out after 0.2 s, in 0.3 s.
    scene->hideNextButton();
    // The checks fall at 0.18 s, 0.38 s and 0.58 s: before the 0.2 s delay is over, during the
    // slide, and after its end at 0.5 s.
    stepSeconds(0.18f);
    EXPECT_FLOAT_EQ(camera->getPositionX(), inner);
    stepSeconds(0.2f);
    EXPECT_GT(camera->getPositionX(), inner);
    EXPECT_LT(camera->getPositionX(), outer);
    stepSeconds(0.2f);
    EXPECT_FLOAT_EQ(camera->getPositionX(), outer);
    EXPECT_FALSE(next->isVisible());

    // A camera button that comes in while the next button shows takes the inner column at once.
    scene->hideCommonButton(camera, 0.0f, false);
    scene->showNextButton();
    stepSeconds(1.0f);
    scene->showCommonButton(camera, 0.0f, BUTTON_ACTION_FADE_IN);
    // No step comes before these checks, so the column must be chosen inside the show call. The
    // saved position has to change with it, as it is where a shown button comes to rest.
    EXPECT_FLOAT_EQ(camera->getPositionX(), inner);
    EXPECT_FLOAT_EQ(camera->getSavedPosition().x, inner);
}

TEST_F(PBaseButtonsTest, TheBackKeyLeadsToTheHubOnceAndOnlyWhileHomeIsEnabled) {
    FrameScene* scene = show(GameNumber_Nail);
    stepSeconds(1.1f);
    testing_support::LogCapture log;

    // The back key depends on the home button: while that is disabled, a press must neither
    // disable the scene, the sign that leaving has begun, nor log anything.
    scene->getHomeButton()->setEnabled(false, true);
    pressBack();
    EXPECT_TRUE(scene->isEnabled());
    EXPECT_TRUE(log.lines().empty());

    scene->getHomeButton()->setEnabled(true, true);
    pressBack();
    EXPECT_FALSE(scene->isEnabled());
    // A second press within 100 ms asks for no second switch.
    stepSeconds(0.05f);
    // The handler is called directly, so the result does not depend on whether a key event still
    // reaches the disabled scene. At 0.05 s the call is dropped silently, before it can reach the
    // loading screen and be refused there.
    scene->onBackButtonClick();
    EXPECT_FALSE(log.contains("refused"));
    // Later ones are refused by the loading screen while its switch runs.
    stepSeconds(0.1f);
    scene->onBackButtonClick();
    EXPECT_TRUE(log.contains("a switch is running, scene 9 refused"));

    // Four seconds let the switch finish. A count of exactly 1 shows that neither the dropped
    // request nor the refused one built a second hub.
    stepSeconds(4.0f);
    EXPECT_EQ(builtScenes()[GameNumber_Hub], 1);
}

// A "spend hearts?" or "not enough hearts" dialog opened by a picker below the top layer: the corner
// buttons drawn over it take no tap and the back key leaves nothing; once it has closed they work again.
TEST_F(PBaseButtonsTest, UnderAModalDialogNoCornerButtonTakesATapNorTheBackKey) {
    // Taps the centre of a node by its position on the screen, not by calling the node, so
    // whatever lies above it can take the touch first. The step afterwards lets the frame's work
    // run before results are read.
    auto tapOn = [this](engine::Node* node) {
        const engine::Size size = node->getContentSize();
        const engine::Vec2 p = node->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
        tap(1, p.x, p.y);
        step(1);
    };
    for (DialogType type : {DialogType::USE_STAR, DialogType::NO_STAR}) {
        SCOPED_TRACE(static_cast<int>(type));
        FrameScene* scene = show(GameNumber_Nail);
        stepSeconds(1.1f);
        scene->showNextButton();
        stepSeconds(0.6f);
        KXLayer* picker = KXLayer::create();
        scene->addChild(picker, 10);
        GameUtils::showDialog(type, "", nullptr, picker, nullptr);
        stepSeconds(0.6f);
        // The dialog is found as a direct child of the picker it was opened on. It must be fully
        // shown before the taps begin, or they would not test a modal state.
        MVModalDialog* note = nullptr;
        for (engine::Node* child : picker->getChildren())
            if (auto* dialog = dynamic_cast<MVModalDialog*>(child)) note = dialog;
        ASSERT_NE(note, nullptr);
        ASSERT_TRUE(note->isShown());

        for (KXButton* button : {scene->getNextButton(), scene->getCameraButton(), scene->getHomeButton()}) tapOn(button);
        tapOn(scene->getHeart());
        pressBack();
        step(1);
        // The counters cover the next and camera buttons, while the scene still being enabled
        // shows that neither the home button nor the back key began to leave.
        EXPECT_EQ(scene->m_nextClicks, 0);
        EXPECT_EQ(scene->m_snapshotsBefore, 0);
        EXPECT_TRUE(scene->isEnabled());
        EXPECT_TRUE(note->isShown());

        // Closing takes the dialog out of its parent, which may hold the last other reference, so
        // this one keeps it alive for the `getParent()` check below.
        const engine::RefPtr<MVModalDialog> held(note);
        tapOn(static_cast<KXLayerJson*>(note->getContentNode())->getSubSprite("sure"));
        stepSeconds(1.0f);
        EXPECT_EQ(note->getParent(), nullptr);
        // The same tap that did nothing before now counts once, which proves that it hits the
        // button and that the dialog was what held it back.
        tapOn(scene->getNextButton());
        EXPECT_EQ(scene->m_nextClicks, 1);
    }
}

TEST_F(PBaseButtonsTest, HomeSendsTheLeavingEventAndSwitchesAFifthOfASecondLater) {
    FrameScene* scene = show(GameNumber_Makeup);
    // Earlier requests are cleared so that the last one can only come from this click.
    m_java.clearRequests();
    testing_support::LogCapture log;
    scene->onHomeButtonClick(nullptr, nullptr);
    EXPECT_EQ(m_java.last()->text, "gameBack_pack,p003_makeup");
    EXPECT_FALSE(scene->isEnabled());
    // The check at 0.15 s falls just before the switch at 0.2 s: the scene is already disabled,
    // but no hub has been built. The following 4 s cover the rest of the delay and the loading.
    stepSeconds(0.15f);
    EXPECT_EQ(builtScenes()[GameNumber_Hub], 0);
    stepSeconds(4.0f);
    EXPECT_EQ(builtScenes()[GameNumber_Hub], 1);
}

// Each column depends on one input: the rate entry on the store, the more-games entry on the flag
// being "1", and the crown and contest buttons on the channel.
TEST_F(PBaseButtonsTest, TheHubsMenuAndToolsByStoreAndChannel) {
    const struct {
        const char* store;
        const char* channel;
        const char* moreGames;
        bool rate;
        bool moreGamesButton;
        bool crown;
        bool contest;
    } rows[] = {
        {"GOOGLE_PLAY", "desktop", "1", true, true, true, true},
        {"GOOGLE_PLAY", "desktop", "0", true, false, true, true},
        {"Huawei_InTouch", "HUAWEI", "1", false, true, true, true},
        {"AIYOUXI", "AIYOUXI", "0", false, false, true, true},
        {"GOOGLE_PLAY", "VIVO", "1", true, true, false, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.store) + " " + row.channel + " " + row.moreGames);
        // State kept from the previous row is dropped first, and all three answers must be set
        // before `show()`, because the hub's menu and tools are checked as soon as it is built.
        KXUtils::resetState();
        m_java.setReturn(KXAction::PLATFORM_STORE_NAME, row.store);
        m_java.setReturn(KXAction::DISTRIBUTION_CHANNEL, row.channel);
        m_java.setReturn(KXAction::IS_MORE_GAME_ENABLED, row.moreGames);
        FrameScene* hub = show(GameNumber_Hub);
        MVPopupMenu* menu = hub->getPopupMenu();
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(menu->getParent(), hub->getTopLayer());
        EXPECT_EQ(menu->getMainButtonTag(), MV_TAG_MENU);
        // The fixed buttons come after the rows' own.
        EXPECT_EQ(menu->getHorizontalTags(), (std::vector<int>{MV_TAG_HOME, PBase::MENU_TAG_CAMERA}));
        // The comparison includes the order, so entries are added in the order of the menu: music,
        // then rate, then more games. The third row, without rate, expects music followed by more
        // games.
        std::vector<int> vertical{MV_TAG_MUSIC};
        if (row.rate) vertical.push_back(PBase::MENU_TAG_RATE);
        if (row.moreGamesButton) vertical.push_back(PBase::MENU_TAG_MORE_GAMES);
        EXPECT_EQ(menu->getVerticalTags(), vertical);
        EXPECT_EQ(hub->getCrownButton() != nullptr, row.crown);

        std::vector<int> snapshotTags;
        for (KXButton* button : hub->getSnapshotLayer()->getButtons()) snapshotTags.push_back(button->getTag());
        std::vector<int> expected;
        // The contest button comes first when present; share, email and photos follow in the same
        // order in every row.
        if (row.contest) expected.push_back(PBase::SNAPSHOT_TAG_CONTEST);
        for (int tag : {PBase::SNAPSHOT_TAG_SHARE, PBase::SNAPSHOT_TAG_EMAIL, PBase::SNAPSHOT_TAG_PHOTOS})
            expected.push_back(tag);
        EXPECT_EQ(snapshotTags, expected);
        EXPECT_NE(hub->getSnapshotLayer()->getCloseButton(), nullptr);

        // The info dialog shows close, contact and rate (not on "VIVO"), nothing else.
        hub->showInfoDialog();
        step(1);
        MVModalDialog* dialog = nullptr;
        // The dialog hangs on the running scene itself, beside the hub, so the hub's own children
        // are not searched.
        for (engine::Node* child : director()->getRunningScene()->getChildren())
            if (auto* d = dynamic_cast<MVModalDialog*>(child)) dialog = d;
        ASSERT_NE(dialog, nullptr);
        auto* layout = dynamic_cast<KXLayerJson*>(dialog->getContentNode());
        ASSERT_NE(layout, nullptr);
        EXPECT_TRUE(layout->getSubNode("close")->isVisible());
        EXPECT_EQ(layout->getSubNode("close")->getTag(), MV_TAG_BACK);
        EXPECT_TRUE(layout->getSubNode("contact_us")->isVisible());
        EXPECT_FALSE(layout->getSubNode("like_us")->isVisible());
        // `row.crown` serves here as "the channel is not VIVO", which holds because only that row
        // has it false. A new row that breaks this link needs a column of its own.
        EXPECT_EQ(layout->getSubNode("rate_us")->isVisible(), row.crown);
    }
}

TEST_F(PBaseButtonsTest, TheTitleGetsTheForParentsButtonInTheCorner) {
    const struct {
        const char* store;
        bool shown;
    } rows[] = {{"GOOGLE_PLAY", true}, {"AIYOUXI", false}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.store);
        KXUtils::resetState();
        m_java.setReturn(KXAction::PLATFORM_STORE_NAME, row.store);
        FrameScene* title = show(GameNumber_Title);
        title->showForParents();
        KXButton* button = title->getForParentsButton();
        // The button exists for both stores. Where it is not offered it stays hidden, disabled and
        // parked at (-1000, -1000), so callers need no null check but must not take its existence
        // as a sign that it is shown.
        ASSERT_NE(button, nullptr);
        stepSeconds(1.1f);
        EXPECT_EQ(button->isVisible(), row.shown);
        EXPECT_EQ(button->isEnabled(), row.shown);
        if (row.shown) {
            EXPECT_EQ(button->getPosition(), button->getSavedPosition());
            EXPECT_FLOAT_EQ(button->getSavedPosition().y,
                            Common::getVisibleOrigin().y + Common::getVisibleSize().height - 60);
            m_java.clearRequests();
            button->doEventClick(button, nullptr);
            EXPECT_EQ(countRequests(KXAction::SHOW_FOR_PARENT_DIALOG), 1);
        } else {
            EXPECT_EQ(button->getPosition(), engine::Vec2(-1000, -1000));
        }
        // A repeated call must return to the existing button and not add a second one.
        title->showForParents();
        EXPECT_EQ(title->getForParentsButton(), button);
    }
}

TEST_F(PBaseButtonsTest, TheBannerMakesRoomAtTheTopOrTheBottom) {
    m_java.setReturn(KXAction::ADS_SIZE, "{1663,100}");
    const struct {
        int lastPosY;
        bool top;
    } rows[] = {{-1, true}, {-2, false}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.top ? "top" : "bottom");
        // The banner starts hidden so that the layer's saved position is read before anything has
        // moved. Only then does the answer change to "Y", and the scene has to notice it by itself
        // within the half second.
        m_java.setReturn(KXAction::IS_ADS_REALLY_VISIBLE, "N");
        FrameScene* scene = show(GameNumber_PrincessDress);
        kxUtilsState().m_adsLastPosY = row.lastPosY;
        engine::LayerColor* banner = scene->getAdBanner();
        ASSERT_NE(banner, nullptr);
        const float h = banner->getContentSize().height;
        ASSERT_GT(h, 0.0f);
        KXLayer* moved = row.top ? scene->getTopLayer() : scene->getBottomLayer();
        KXLayer* still = row.top ? scene->getBottomLayer() : scene->getTopLayer();
        const engine::Vec2 saved = moved->getSavedPosition();

        m_java.setReturn(KXAction::IS_ADS_REALLY_VISIBLE, "Y");
        stepSeconds(0.5f);
        // The layer moves away from the banner by its real height plus 10, down at the top and up
        // at the bottom; an `h` of 100 would mean 110. The opposite layer must stay where it is.
        EXPECT_FLOAT_EQ(moved->getPositionY(), saved.y + (row.top ? -(h + 10) : h + 10));
        EXPECT_EQ(still->getPosition(), still->getSavedPosition());
        const float top = Common::getVisibleOrigin().y + Common::getVisibleSize().height;
        EXPECT_FLOAT_EQ(banner->getPositionY(), row.top ? top : Common::getVisibleOrigin().y + h);

        m_java.setReturn(KXAction::IS_ADS_REALLY_VISIBLE, "N");
        stepSeconds(0.5f);
        EXPECT_EQ(moved->getPosition(), saved);
    }
}

} // namespace
} // namespace game_shell_test
