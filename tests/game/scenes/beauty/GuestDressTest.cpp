// The guest dress-up and the guest choice: which guest and picker the stored choice gives, the stars
// counted for the guest choice, and scenes whose layout cannot be built.

#include "game/common/GameNumber.h"
#include "game/scenes/beauty/dress/P002.h"
#include "game/scenes/beauty/dress/P002_Select.h"
#include "game/scenes/beauty/dress/RotateMenu.h"
#include "game/widgets/Model.h"
#include "game/widgets/ScrollDoubleLayer.h"
#include "tests/game/scenes/beauty/BeautyFixture.h"
#include "tests/game/scenes/beauty/OpenP002.h"

#include "engine/storage/FileUtils.h"
#include "engine/storage/UserDefault.h"

#include <fstream>
#include <string>

namespace beauty_test {
namespace {

// Runs the dress-up and choice scenes on the base fixture, steering them through the stored guest
// name. The scenes are children of m_scene while a row or test runs and are removed again before
// it ends.
class GuestDressTest : public BeautyFixture {
protected:
    // With null nothing is written, so the scene sees whatever the key already holds.
    OpenP002* buildWith(const char* stored) {
        if (stored) engine::UserDefault::getInstance()->setStringForKey(P002::SELECT_MODEL_KEY, stored);
        OpenP002* scene = OpenP002::create();
        // A non-fatal check, because gtest's ASSERT macros cannot be used in a function that
        // returns a value. Callers therefore test the returned pointer themselves.
        EXPECT_NE(scene, nullptr) << (stored ? stored : "(none)");
        if (scene) m_scene->addChild(scene);
        return scene;
    }
};

// The "mguest_" names give the male mode and "bella" has a mode of its own. "nina" shares the
// female mode with the "fguest_" names although it lacks their prefix.
TEST(GuestDressMode, ByGuestName) {
    const struct {
        const char* name;
        eDressMode mode;
    } cases[] = {{"mguest_a", eDressMode_MaleGuest}, {"mguest_b", eDressMode_MaleGuest}, {"bella", eDressMode_Bella},
                 {"nina", eDressMode_FemaleGuest},   {"fguest_a", eDressMode_FemaleGuest}, {"fguest_c", eDressMode_FemaleGuest}};
    for (const auto& c : cases) EXPECT_EQ(P002::modeOf(c.name), c.mode) << c.name;
}

// A stored name that is no guest falls back to "bella", whether it looks like a path ("../x") or
// is just unknown ("dorra"). The null row has to stay first: the later rows write the key, and
// buildWith(nullptr) does not clear it.
TEST_F(GuestDressTest, TheStoredChoiceIsTakenOnlyWhenItNamesAGuest) {
    const struct {
        const char* stored;
        const char* guest;
        eDressMode mode;
    } cases[] = {{nullptr, "bella", eDressMode_Bella},
                 {"../x", "bella", eDressMode_Bella},
                 {"dorra", "bella", eDressMode_Bella},
                 {"mguest_a", "mguest_a", eDressMode_MaleGuest},
                 {"nina", "nina", eDressMode_FemaleGuest}};
    for (const auto& c : cases) {
        OpenP002* scene = buildWith(c.stored);
        ASSERT_NE(scene, nullptr);
        ASSERT_NE(scene->getModel(), nullptr);
        EXPECT_EQ(scene->getModel()->m_name, c.guest) << (c.stored ? c.stored : "(none)");
        EXPECT_EQ(scene->m_dressMode, c.mode) << c.guest;
        // For the "../x" row this shows that the rejected text does not reach the dress file path
        // either.
        EXPECT_EQ(scene->getModel()->getDressFilePath().find(".."), std::string::npos);
        // The guest stands visible on the placeholder from the start.
        EXPECT_EQ(scene->getModel()->getOpacity(), 255);
        scene->removeFromParent();
    }
}

// The scene has two numbers: its own game number and the one its stars are counted under. After it
// leaves, the last game is the second of them, read through a static call because the scene may
// already be gone.
TEST_F(GuestDressTest, GameTenCountsAsTheGuestChoice) {
    OpenP002* scene = buildWith("fguest_b");
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->getGameNumber(), GameNumber_GuestDress);
    EXPECT_EQ(scene->getStarGameNumber(), GameNumber_GuestSelect);
    scene->removeFromParent();
    EXPECT_EQ(PBase::getLastGame(), GameNumber_GuestSelect);
}

TEST_F(GuestDressTest, ThePickerIsOutOfThePhotoAndComesBackAsItWas) {
    OpenP002* scene = buildWith("fguest_b");
    ASSERT_NE(scene, nullptr);
    ScrollDoubleLayer* picker = scene->getPicker();
    ASSERT_NE(picker, nullptr);
    // Both starting states are needed. With the picker shown, a restore that does nothing would
    // fail; with it hidden, a restore that just shows it would fail.
    for (bool shown : {true, false}) {
        picker->setVisible(shown);
        scene->onSnapshotBefore();
        EXPECT_FALSE(picker->isVisible()) << shown;
        scene->onSnapshotClosed();
        EXPECT_EQ(picker->isVisible(), shown);
    }
    scene->removeFromParent();
}

TEST_F(GuestDressTest, TheChoicePutsTheSevenGuestsOnTheCarousel) {
    auto* node = P002_Select::createSceneNode(nullptr);
    ASSERT_NE(node, nullptr);
    auto* scene = static_cast<P002_Select*>(node);
    m_scene->addChild(scene);
    ASSERT_NE(scene->getRotateMenu(), nullptr);
    // Seven guests share the full circle evenly, so the angle between neighbours is 2π/7, about
    // 0.898 radians.
    EXPECT_NEAR(scene->getRotateMenu()->getUnitAngle(), 2 * 3.14159265f / 7, 1e-5f);
    scene->removeFromParent();
}

TEST_F(GuestDressTest, AGuestSceneWhoseLayoutCannotBeBuiltIsNotReturned) {
    // Text that does not parse as a layout takes the place of both layout files, so each factory
    // has to report the failure by returning null instead of a half-built scene.
    for (const char* file : {P002::LAYOUT_FILE, P002_Select::LAYOUT_FILE})
        std::ofstream(m_resources + file) << "{ not a layout";
    // Drops what the file utilities remember from earlier lookups, so that the files just written
    // are the ones found.
    engine::FileUtils::getInstance()->purgeCachedEntries();
    EXPECT_EQ(P002::createSceneNode(nullptr), nullptr);
    EXPECT_EQ(P002_Select::createSceneNode(nullptr), nullptr);
}

} // namespace
} // namespace beauty_test
