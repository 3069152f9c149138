/*
 * Takes the guitar choice scene through its demo, its idle hint and its purchases, and reads back
 * which guitars are enabled, which one carries the hint and which number is saved. Delays are
 * pinned from both sides: a check just before the moment expects nothing, and one just after
 * expects the change. The chosen number lives in the GameSaveData singleton, so it outlasts the
 * scene that wrote it.
 */
#include "tests/game/scenes/music/GuitarFixture.h"

#include "game/common/motion/Interaction.h"

#include "MVFramework/scroll/KXScrollLayer.h"

namespace music_test {
namespace {

using GuitarChoiceTest = GuitarFixture;

// False for a disabled node and also for one that is no KXBase, so a false result alone doesn't
// prove that the node was disabled.
bool enabled(engine::Node* node) {
    KXBase* base = KXBase::convertToKXBase(node);
    return base && base->isEnabled();
}

TEST_F(GuitarChoiceTest, ListIsBuiltDisabledUntilTheDemoEnds) {
    P005* scene = runWithoutTalk<P005>(P005::createSceneNode(nullptr));
    ASSERT_NE(scene, nullptr);
    ASSERT_EQ(scene->getGuitars().size(), 8u);
    for (int i = 0; i < 8; ++i) {
        engine::Node* guitar = scene->getGuitars()[i];
        ASSERT_NE(guitar, nullptr);
        EXPECT_EQ(guitar->getTag(), i + 1);
        EXPECT_FALSE(enabled(guitar));
    }
    scene->showAllGuitar();
    // The guitars are still disabled 2.0 s after showAllGuitar() and enabled by 2.3 s; the hint is
    // absent at 2.3 s and present by 4.4 s.
    stepSeconds(2.0f);
    EXPECT_FALSE(enabled(scene->getGuitars()[0]));
    stepSeconds(0.3f);
    EXPECT_TRUE(enabled(scene->getGuitars()[0]));
    EXPECT_EQ(scene->getHintGuitar(), nullptr);
    stepSeconds(2.1f);
    EXPECT_EQ(scene->getHintGuitar(), scene->getGuitars()[1]);
}

TEST_F(GuitarChoiceTest, HintGoesToTheGuitarAfterTheFirstOnScreen) {
    P005* scene = runWithoutTalk<P005>(P005::createSceneNode(nullptr));
    ASSERT_NE(scene, nullptr);
    const auto& guitars = scene->getGuitars();
    // A guitar's place on screen is its own x plus the list's. At -first - 1 the first guitar lies
    // at -1, so the second is the first on screen and the third gets the hint. At -last + 1 the
    // eighth lies at 1 with none after it, so it takes the hint itself.
    const float first = guitars[0]->getPositionX();
    const float last = guitars[7]->getPositionX();
    // In order: a row whose list lies past every guitar keeps the pulse where it was.
    const struct {
        float listX;
        int hinted;
    } rows[] = {{0, 2}, {-first - 1, 3}, {-last + 1, 8}, {-last - 10, 8}};
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << "list x " << row.listX);
        scene->getGuitarList()->setPositionX(row.listX);
        scene->hint();
        ASSERT_NE(scene->getHintGuitar(), nullptr);
        EXPECT_EQ(scene->getHintGuitar()->getTag(), row.hinted);
        EXPECT_TRUE(Interaction::isTip(scene->getHintGuitar()));
    }
}

TEST_F(GuitarChoiceTest, ListMovementRestartsTheHintDelay) {
    P005* scene = runWithoutTalk<P005>(P005::createSceneNode(nullptr));
    ASSERT_NE(scene, nullptr);
    scene->listen2select();
    for (int i = 0; i < 3; ++i) {
        scene->getGuitarList()->setPositionX(-10.0f * (i + 1));
        // Each wait is shorter than the 6 s delay, yet they add up to 12 s, so a delay that
        // ignored the movement would have shown the hint by now. The last 2.1 s bring the rest
        // since the final move to 6.1 s.
        stepSeconds(4.0f);
    }
    EXPECT_EQ(scene->getHintGuitar(), nullptr);
    stepSeconds(2.1f);
    EXPECT_NE(scene->getHintGuitar(), nullptr);
}

TEST_F(GuitarChoiceTest, TapAndPriceAnswers) {
    // A free guitar is chosen at once; a declined price gives the guitars back and the hint 6 s later;
    // a bought one is chosen by its number.
    P005* scene = runWithoutTalk<P005>(P005::createSceneNode(nullptr));
    ASSERT_NE(scene, nullptr);
    scene->setEnabled4guitar(true);
    scene->enableItemClicked(UnlockType_Declined, "", -1);
    EXPECT_TRUE(enabled(scene->getGuitars()[0]));
    stepSeconds(5.9f);
    EXPECT_EQ(scene->getHintGuitar(), nullptr);
    stepSeconds(0.2f);
    EXPECT_NE(scene->getHintGuitar(), nullptr);

    scene->enableItemClicked(UnlockType_Bought, "selectList", 4);
    EXPECT_TRUE(scene->isChosen());
    EXPECT_EQ(GameSaveData::getInstance()->getNumOfGuitar(), 4);
    EXPECT_FALSE(enabled(scene->getGuitars()[0]));
    // Once chosen, a further tap changes nothing.
    auto* second = KXBase::convertToKXBase(scene->getGuitars()[1]);
    ASSERT_TRUE(second->getOnClick());
    // Calling the handler directly passes by the disabled state, so it is the scene's own chosen
    // state that has to refuse the tap.
    second->getOnClick()(scene->getGuitars()[1], nullptr);
    EXPECT_EQ(GameSaveData::getInstance()->getNumOfGuitar(), 4);

    // A new scene is needed because the first stays chosen. The saved number is still 4 here, so
    // reading 2 below proves this tap wrote it.
    P005* fresh = runWithoutTalk<P005>(P005::createSceneNode(nullptr));
    ASSERT_NE(fresh, nullptr);
    auto* free = KXBase::convertToKXBase(fresh->getGuitars()[1]);
    free->getOnClick()(fresh->getGuitars()[1], nullptr);
    EXPECT_TRUE(fresh->isGuitarTapped());
    EXPECT_TRUE(fresh->isChosen());
    EXPECT_EQ(GameSaveData::getInstance()->getNumOfGuitar(), 2);
}

TEST_F(GuitarChoiceTest, PricedGuitarWithoutHeartsIsNotChosen) {
    GameSaveData::getInstance()->setGameHeartCnt(0, false);
    P005* scene = runWithoutTalk<P005>(P005::createSceneNode(nullptr));
    ASSERT_NE(scene, nullptr);
    // Index 3 is guitar number 4. With no hearts the tap is noted but nothing is chosen, and the
    // guitar stays enabled.
    engine::Node* priced = scene->getGuitars()[3];
    KXBase::convertToKXBase(priced)->getOnClick()(priced, nullptr);
    EXPECT_TRUE(scene->isGuitarTapped());
    EXPECT_FALSE(scene->isChosen());
    EXPECT_TRUE(enabled(priced));
}

} // namespace
} // namespace music_test
