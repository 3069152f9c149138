/*
 * Checks the guitar list: which guitars it offers, what choosing one does to Dorra, the stars and
 * the stored picture, and how the new-guitar dialog answers yes, no and the back key. Saved
 * guitars are made by writing picture files and a count into the user defaults, both before
 * show(), because the scene fills its list from them. Index 1 opens the dialog, 2 to 4 are stock
 * guitars, and saved guitar n stands at n + 4. Some tests call the scene's handler directly with a
 * cell from item(), while others send real touches and must first wait for the target to be ready.
 */
#include "tests/game/scenes/music/MusicFixture.h"

#include "tests/support/ImageCompare.h"

#include "game/common/flow/FlowState.h"
#include "game/widgets/MVModalDialogEx.h"
#include "game/widgets/Model.h"
#include "game/widgets/ScrollLayer.h"

#include "MVFramework/sprite/KXSprite.h"
#include "game/widgets/StarProgressBar.h"

#include "game/common/flow/Loading.h"

#include "MVFramework/button/KXButton.h"
#include "MVFramework/dialog/MVToolbar.h"
#include "MVFramework/layout/KXLayerJson.h"
#include "MVFramework/scroll/KXScrollItem.h"
#include "MVFramework/skeleton/KXSkeletonAnimation.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventKeyboard.h"
#include "engine/image/Image.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/data/SkeletonData.h"
#include "engine/skeleton/data/Skin.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/UserDefault.h"

#include <set>

namespace music_test {
namespace {

// Adds the files of saved guitars and ways to look into the picker, which belongs to the scene
// that show() last returned.
class MusicGuitarTest : public MusicFixture {
protected:
    // A saved guitar slot n (from 1) as the workshop leaves it; either picture may be left out.
    void writeGuitar(int n, bool picture = true, bool icon = true) {
        // Room enough for the longer name with any int: 10 letters, up to 11 characters of number,
        // 4 of extension and the end mark make 26.
        char name[32];
        const std::string folder = engine::FileUtils::getInstance()->getWritablePath();
        std::snprintf(name, sizeof name, "guitar%03d.png", n);
        if (picture) {
            // A failed ASSERT here leaves only this helper; the calling test records the failure
            // and runs on.
            ASSERT_TRUE(testing_support::ImageCompare::solid(150, 330, {200, 80, 80, 255})->saveToFile(folder + name, false));
        }
        std::snprintf(name, sizeof name, "guitaricon%03d.png", n);
        if (icon) {
            ASSERT_TRUE(testing_support::ImageCompare::solid(120, 120, {200, 80, 80, 255})->saveToFile(folder + name, false));
        }
    }

    // Cells without content are passed over. A set drops order and repeats, so comparing with it
    // tells which guitars are offered but not how they are arranged.
    static std::set<int> indices(ScrollLayer* picker) {
        std::set<int> out;
        for (KXScrollItem* item : picker->getItems())
            if (item->getContentBase()) out.insert(static_cast<int>(item->getContentBase()->getUserTag()));
        return out;
    }

    // Gives the content node, which is what guitarUIClickedOrDrag takes, or nullptr when the index
    // is not in the list.
    engine::Node* item(int index) const {
        for (KXScrollItem* cell : m_scene->getGuitarPicker()->getItems())
            if (cell->getContentBase() && static_cast<int>(cell->getContentBase()->getUserTag()) == index)
                return cell->getContentNode();
        return nullptr;
    }
};

// A saved guitar needs both its files and a slot within the stored count. Slot 2 has no icon and
// slot 3 no picture, so with a count of 4 only slots 1 and 4 are added, as indices 5 and 8. A
// count of zero or less offers just the stock ones, even though files exist.
TEST_F(MusicGuitarTest, ListOffersTheSavedGuitarsWhoseFilesExist) {
    writeGuitar(1);
    writeGuitar(2, true, false);
    writeGuitar(3, false, true);
    writeGuitar(4);
    struct Case {
        int stored;
        std::set<int> expected;
    };
    const Case cases[] = {
        {0, {1, 2, 3, 4}},
        {-3, {1, 2, 3, 4}},
        {4, {1, 2, 3, 4, 5, 8}},
        // Beyond the 15 slots the count is cut; the missing files are skipped.
        {4000, {1, 2, 3, 4, 5, 8}},
    };
    for (const Case& c : cases) {
        // Set before show(), since the list is checked right after the scene is built. A new scene
        // is needed for each count.
        engine::UserDefault::getInstance()->setIntegerForKey(P006::GUITAR_COUNT_KEY, c.stored);
        P006* scene = show();
        ASSERT_NE(scene, nullptr);
        ASSERT_NE(scene->getGuitarPicker(), nullptr);
        EXPECT_EQ(indices(scene->getGuitarPicker()), c.expected) << "stored " << c.stored;
    }
    // The last row left 4000 stored, and the getter returns it cut to the 15 slots.
    EXPECT_EQ(P006::getSavedGuitarCount(), 15);
}

// The first star is for choosing a guitar at all: index 1 only opens the dialog and earns nothing,
// index 3 lights it, and a further choice leaves the count at 1.
TEST_F(MusicGuitarTest, ChoosingGuitarsLightsTheFirstStarOnce) {
    writeGuitar(1);
    engine::UserDefault::getInstance()->setIntegerForKey(P006::GUITAR_COUNT_KEY, 1);
    P006* scene = show();
    ASSERT_NE(scene, nullptr);
    removeTalk(scene);
    scene->beginGame();
    EXPECT_EQ(scene->getStarCount(), 0);

    scene->guitarUIClickedOrDrag(item(1), nullptr);
    EXPECT_EQ(scene->getStarCount(), 0);
    EXPECT_TRUE(scene->getGuitarPicture().empty());
    ASSERT_NE(scene->getNewGuitarDialog(), nullptr);

    // The dialog is still open, but it cannot get in the way because the handler is called
    // directly. Index 3 maps to stock picture 002, one less than the index.
    scene->guitarUIClickedOrDrag(item(3), nullptr);
    EXPECT_EQ(scene->getStarCount(), 1);
    EXPECT_EQ(scene->getStarProgressBar()->getStarCount(), 1);
    EXPECT_EQ(scene->getGuitarPicture(), "game/03_minigame/p006/dorraguitar/002.png");

    scene->guitarUIClickedOrDrag(item(5), nullptr);
    EXPECT_EQ(scene->getStarCount(), 1);
    // Index 5 is saved guitar 1, so the picture comes from the writable folder and not from the
    // game's own files.
    EXPECT_EQ(scene->getGuitarPicture(), engine::FileUtils::getInstance()->getWritablePath() + "guitar001.png");
    EXPECT_EQ(scene->getDorra()->getSkeleton()->getPlayingAnimationName(0), "aniGuitaridle");
}

TEST_F(MusicGuitarTest, NewGuitarYesTakesOneTap) {
    P006* scene = show();
    ASSERT_NE(scene, nullptr);
    removeTalk(scene);
    scene->guitarUIClickedOrDrag(item(1), nullptr);
    MVModalDialogEx* dialog = scene->getNewGuitarDialog();
    ASSERT_NE(dialog, nullptr);
    auto* layout = dynamic_cast<KXLayerJson*>(dialog->getContentNode());
    ASSERT_NE(layout, nullptr);
    engine::Node* yes = layout->getSubNode("loading")->getChildByName("yes");
    ASSERT_NE(yes, nullptr);
    // Lets the dialog finish opening, so that the button is in its final place and takes touches.
    stepSeconds(1.5f);
    // The button's position is relative to its parent, while touch() wants a point on the whole
    // stage.
    const engine::Vec2 at = yes->getParent()->convertToWorldSpace(yes->getPosition());
    touch(at.x, at.y);
    // Answering yes disables the whole layout, so neither a second tap nor the other button can
    // answer again.
    EXPECT_FALSE(layout->isEnabled());
    EXPECT_EQ(scene->getStarCount(), 0);
}

// The back key while the new-guitar dialog shows does nothing: the stage and the dialog stay.
TEST_F(MusicGuitarTest, TheBackKeyUnderTheNewGuitarDialogLeavesNothing) {
    P006* scene = show();
    ASSERT_NE(scene, nullptr);
    removeTalk(scene);
    stepSeconds(1.5f);
    // Without this check the test could pass merely because the scene was not yet taking input.
    ASSERT_TRUE(scene->getHomeButton()->isEnabled());
    scene->guitarUIClickedOrDrag(item(1), nullptr);
    MVModalDialogEx* dialog = scene->getNewGuitarDialog();
    ASSERT_NE(dialog, nullptr);
    stepSeconds(1.5f);
    // This is static and outlives a test, so it is reset to keep an earlier press from affecting
    // this one.
    MVToolbar::s_keyBackClickedTime = MVToolbar::NEVER;
    engine::EventKeyboard back(engine::EventKeyboard::KeyCode_e::KEY_BACK, false);
    director()->getEventDispatcher()->dispatchEvent(&back);
    stepSeconds(0.5f);
    EXPECT_TRUE(scene->isEnabled());
    EXPECT_EQ(scene->getNewGuitarDialog(), dialog);
    EXPECT_TRUE(dialog->isOpen());
    EXPECT_FALSE(flowState().m_isLoading);
    // The scene node is a child of the running scene, so its parent is what the director must
    // still be showing.
    EXPECT_EQ(director()->getRunningScene(), scene->getParent());
}

TEST_F(MusicGuitarTest, TheChosenGuitarStaysInDorrasHandsThroughHerIdleLoops) {
    P006* scene = show();
    ASSERT_NE(scene, nullptr);
    removeTalk(scene);
    scene->beginGame();
    KXSkeletonAnimation* skeleton = scene->getDorra()->getSkeleton();
    engine::skeleton::Slot* jita = skeleton->findSlot("jita");
    ASSERT_NE(jita, nullptr);
    const int slot = jita->getData().getIndex();
    // The default skin's entry is the stock guitar; it is the reference that shows the slot really
    // changed.
    engine::skeleton::Attachment* stock = skeleton->getSkeleton()->getData()->getDefaultSkin()->getAttachment(slot, "jita");
    ASSERT_NE(stock, nullptr);

    scene->guitarUIClickedOrDrag(item(3), nullptr);
    step(1);
    // Kept as a pointer: the checks below want this very attachment, so putting the stock one back
    // even once and leaving it there would show.
    engine::skeleton::Attachment* chosen = jita->getAttachment();
    ASSERT_NE(chosen, nullptr);
    EXPECT_NE(chosen, stock);
    // Several loops of "aniGuitaridle", which keys the slot at its start.
    stepSeconds(4);
    EXPECT_EQ(skeleton->getPlayingAnimationName(0), "aniGuitaridle");
    EXPECT_EQ(jita->getAttachment(), chosen);
    // A strum keys it too.
    scene->getDorra()->playAnimation("aniGuitarclick001", false, 0);
    stepSeconds(0.3f);
    EXPECT_EQ(jita->getAttachment(), chosen);
}

// A saved guitar's icon is a tenth of the guitar; in the list it stands as tall as the stock guitars.
TEST_F(MusicGuitarTest, SavedGuitarsShowAsTallAsTheStockOnes) {
    const std::string folder = engine::FileUtils::getInstance()->getWritablePath();
    // Both pictures keep the same proportions, 260 by 470 and 26 by 47, with only the icon at a
    // tenth.
    ASSERT_TRUE(testing_support::ImageCompare::solid(260, 470, {200, 80, 80, 255})->saveToFile(folder + "guitar001.png", false));
    ASSERT_TRUE(testing_support::ImageCompare::solid(26, 47, {200, 80, 80, 255})->saveToFile(folder + "guitaricon001.png", false));
    engine::UserDefault::getInstance()->setIntegerForKey(P006::GUITAR_COUNT_KEY, 1);
    P006* scene = show();
    ASSERT_NE(scene, nullptr);
    // Two opposite corners are taken to world space, so the scale of the icon and of all its
    // parents is included. A missing icon gives 0, which fails both lower bounds below.
    auto shownHeight = [&](int index) {
        KXSprite* icon = scene->getGuitarPicker()->getItemIconFramCache(index);
        if (!icon) return 0.0f;
        const engine::Vec2 a = icon->convertToWorldSpace(engine::Vec2::ZERO);
        const engine::Vec2 b = icon->convertToWorldSpace(engine::Vec2(icon->getContentSize()));
        return std::abs(b.y - a.y);
    };
    ASSERT_GT(shownHeight(2), 0);
    // Index 5 is saved guitar 1 and index 2 a stock one. If the stock guitar shows 100 high, the
    // saved one must lie between 80 and 120.
    EXPECT_GT(shownHeight(5), shownHeight(2) * 0.8f);
    EXPECT_LT(shownHeight(5), shownHeight(2) * 1.2f);
}

// A guitar chosen from the list by a tap; Dorra, holding it, strums when she is tapped.
TEST_F(MusicGuitarTest, DorraHoldingAChosenGuitarStrumsWhenTapped) {
    // Both taps here are real touches, so they also prove that the icon and Dorra can be reached
    // on screen, which direct handler calls would not.
    P006* scene = show();
    ASSERT_NE(scene, nullptr);
    removeTalk(scene);
    scene->beginGame();
    stepSeconds(5);
    KXSprite* icon = scene->getGuitarPicker()->getItemIconFramCache(3);
    ASSERT_NE(icon, nullptr);
    // The middle of the icon in world space; half the content size is a point in the icon's own
    // coordinates.
    touch(icon->convertToWorldSpace(engine::Vec2(icon->getContentSize() / 2)).x,
          icon->convertToWorldSpace(engine::Vec2(icon->getContentSize() / 2)).y);
    ASSERT_EQ(scene->getGuitarPicture(), "game/03_minigame/p006/dorraguitar/002.png");
    stepSeconds(1);

    Model* dorra = scene->getDorra();
    ASSERT_NE(dorra, nullptr);
    const int strum = lastId("P006:022");
    const engine::Vec2 at = dorra->getParent()->convertToWorldSpace(dorra->getPosition());
    touch(at.x, at.y);
    EXPECT_GT(lastId("P006:022"), strum);
    // Her first strum in this scene, so the turn starts with 001.
    EXPECT_EQ(dorra->getSkeleton()->getAnimationName(0), "aniGuitarclick001");
    stepSeconds(3);
    EXPECT_EQ(dorra->getSkeleton()->getAnimationName(0), "aniGuitaridle");
}

TEST_F(MusicGuitarTest, TheSameGuitarStaysMarkedAndNoLeavesTheStageAsItWas) {
    P006* scene = show();
    ASSERT_NE(scene, nullptr);
    removeTalk(scene);
    scene->beginGame();
    ScrollLayer* picker = scene->getGuitarPicker();
    // The picker keeps its marked icons in a list; an index counts as marked when one of them
    // carries it as its tag.
    auto selected = [&](int index) {
        for (KXSprite* icon : picker->getSelectedIcons())
            if (static_cast<int>(icon->getUserTag()) == index) return true;
        return false;
    };
    scene->guitarUIClickedOrDrag(item(3), nullptr);
    // Takes the mark off by hand while the guitar stays chosen. Choosing it again changes nothing
    // else, yet it must put the mark back.
    picker->setItemIsSelected(P006::GUITAR_CATEGORY, 3, false, nullptr);
    ASSERT_FALSE(selected(3));
    scene->guitarUIClickedOrDrag(item(3), nullptr);
    EXPECT_TRUE(selected(3));
    // Kept to compare with after the dialog is refused.
    const std::string picture = scene->getGuitarPicture();

    scene->guitarUIClickedOrDrag(item(1), nullptr);
    MVModalDialogEx* dialog = scene->getNewGuitarDialog();
    ASSERT_NE(dialog, nullptr);
    auto* layout = dynamic_cast<KXLayerJson*>(dialog->getContentNode());
    ASSERT_NE(layout, nullptr);
    engine::Node* no = layout->getSubNode("loading")->getChildByName("no");
    ASSERT_NE(no, nullptr);
    stepSeconds(1.5f);
    const engine::Vec2 at = no->getParent()->convertToWorldSpace(no->getPosition());
    touch(at.x, at.y);
    // The dialog needs time to close; only then does the scene give nullptr for it.
    stepSeconds(1.0f);
    EXPECT_EQ(scene->getNewGuitarDialog(), nullptr);
    EXPECT_EQ(scene->getGuitarPicture(), picture);
    // The star is the one earned by index 3 at the start; opening and refusing the dialog neither
    // adds nor removes any.
    EXPECT_EQ(scene->getStarCount(), 1);
    EXPECT_EQ(director()->getRunningScene(), scene->getParent());
}

} // namespace
} // namespace music_test
