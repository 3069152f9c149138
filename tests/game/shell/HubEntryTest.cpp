#include "tests/game/shell/HubFixture.h"

#include "game/common/Common.h"
#include "game/common/flow/FlowState.h"
#include "game/common/save/GameSaveData.h"
#include "game/config/items/ScrollItemsConfig.h"
#include "game/shell/MiniGameStandIn.h"
#include "game/shell/hub/Dailybonus.h"
#include "game/shell/hub/PetGift.h"
#include "game/widgets/Heart.h"
#include "game/widgets/MVModalDialogEx.h"

#include "MVFramework/layout/KXLayerJson.h"
#include "MVFramework/skeleton/KXSkeletonAnimation.h"
#include "MVFramework/sprite/KXSprite.h"
#include "engine/base/RandomSeed.h"
#include "engine/platform/Director.h"
#include "engine/storage/UserDefault.h"

#include "engine/events/EventDispatcher.h"
#include "engine/events/EventKeyboard.h"

#include <fstream>
#include <functional>
#include <sstream>

namespace game_shell_test {
namespace {

// The hub's entry after a mini-game: the hearts the star reward has credited, the daily gift and the
// pet gift chooser, in their order, before the map takes touches.
class HubEntryTest : public HubFixture {
protected:
    void TearDown() override {
        engine::RandomSeed::release();
        HubFixture::TearDown();
    }
    static GameSaveData* save() { return GameSaveData::getInstance(); }

    // What the star reward of a finished mini-game leaves: the stars already in the balance, and the
    // game as the last one, left through its own scene.
    void finishGame(GameNumber game, int stars) {
        MiniGameStandIn* finished = MiniGameStandIn::create(game);
        ASSERT_NE(finished, nullptr);
        save()->setGameHeartCnt(save()->getGameHeartCnt() + stars, false);
        save()->setMiniGameHeartCount(stars);
        save()->setClickMiniGameNumber(finished->getStarGameNumber());
        save()->setIsShowGuitarDialog(false);
        engine::Scene* scene = engine::Scene::create();
        scene->addChild(finished);
        if (director()->getRunningScene()) director()->replaceScene(scene);
        else director()->runWithScene(scene);
        step(2);
    }

    static Dailybonus* dailyGiftOf(P009* hub) {
        for (engine::Node* child : hub->getChildren())
            if (auto* bonus = dynamic_cast<Dailybonus*>(child)) return bonus;
        return nullptr;
    }

    // Steps until the hub's chooser boxes take touches, at most 3 s.
    void waitForGiftBoxes(P009* hub) {
        for (int i = 0; i < 180; ++i) {
            if (!hub->getGiftBoxes().empty() && hub->getGiftBoxes()[0]->isEnabled()) return;
            step(1);
        }
        ADD_FAILURE() << "the gift boxes never took touches";
    }

    static std::string storedFile() {
        std::ifstream in(engine::UserDefault::getInstance()->getFilePath());
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
};

TEST_F(HubEntryTest, ThreeStarsOnANewDayGiftThenHeartsThenPetThenPrincess) {
    save()->setGameHeartCnt(10, false);
    finishGame(GameNumber_Makeup, 3);
    save()->setDailybonusDate("20000101");
    P009* hub = showHub();
    Heart* heart = hub->getHeart();
    ASSERT_NE(heart, nullptr);
    // The counter the hearts fly to stands on screen, in the top left corner, from the start.
    const engine::Vec2 counter = heart->getParent()->convertToWorldSpace(heart->getPosition());
    EXPECT_TRUE(heart->isVisible());
    const engine::Rect visible(engine::Director::getInstance()->getVisibleOrigin(),
                               engine::Director::getInstance()->getVisibleSize());
    EXPECT_TRUE(visible.containsPoint(counter)) << counter.x << ", " << counter.y;
    EXPECT_LT(counter.x, visible.getMidX());
    EXPECT_GT(counter.y, visible.getMidY());

    // The daily gift comes first; nothing else has started.
    Dailybonus* bonus = dailyGiftOf(hub);
    ASSERT_NE(bonus, nullptr);
    stepSeconds(1);
    EXPECT_EQ(hub->getGiftDialog(), nullptr);
    int box = -1;
    for (int i = 0; i < Dailybonus::BOX_COUNT && box < 0; ++i) {
        engine::Node* lid = bonus->getBoxes()[i]->getChildByName(
            std::string("day00") + std::to_string(i + 1) + "_gift");
        auto* gift = dynamic_cast<KXSprite*>(KXBase::convertToKXBase(lid)->getUserRef());
        if (gift->getUserString().rfind("star", 0) == 0) {
            box = i;
            const int giftHearts = Dailybonus::heartsOf(gift->getUserString());
            bonus->onBoxTouchAble(lid, nullptr);
            EXPECT_EQ(save()->getGameHeartCnt(), 13 + giftHearts);
        }
    }
    ASSERT_GE(box, 0);
    const int total = save()->getGameHeartCnt();

    // The label held the game's three back; the gift's hearts and then those three come in, counting
    // it up from 10 without a step back, and none is added again.
    int shown = heart->getShownHeartCnt();
    EXPECT_EQ(shown, 10);
    for (int i = 0; i < 60 * 8 && !hub->getGiftDialog(); ++i) {
        step(1);
        EXPECT_GE(heart->getShownHeartCnt(), shown);
        shown = heart->getShownHeartCnt();
        EXPECT_EQ(save()->getGameHeartCnt(), total);
        EXPECT_FALSE(hub->areAreasEnabled());
    }
    EXPECT_EQ(heart->getShownHeartCnt(), total);
    EXPECT_EQ(save()->getMiniGameHeartCount(), 0);

    // The pet chooser opens after the hearts; the princess comes 2 s later under it.
    ASSERT_NE(hub->getGiftDialog(), nullptr);
    EXPECT_TRUE(hub->isGiftChooserShown());
    stepSeconds(P009::PRINCESS_DELAY + 0.1f);
    EXPECT_TRUE(hub->areAreasEnabled());
    // With the chooser shown there is neither the notification request nor the rating prompt.
    EXPECT_FALSE(engine::UserDefault::getInstance()->getBoolForKey(P009::SURVEY_KEY, false));
}

TEST_F(HubEntryTest, AGarmentFromTheDailyGiftLandsInTheWardrobeScrolledIntoView) {
    save()->setDailybonusDate("");
    P009* hub = showHub();
    Dailybonus* bonus = dailyGiftOf(hub);
    ASSERT_NE(bonus, nullptr);
    stepSeconds(1);
    KXSprite* shown = nullptr;
    for (int i = 0; i < Dailybonus::BOX_COUNT && !shown; ++i) {
        engine::Node* lid = bonus->getBoxes()[i]->getChildByName(
            std::string("day00") + std::to_string(i + 1) + "_gift");
        auto* gift = dynamic_cast<KXSprite*>(KXBase::convertToKXBase(lid)->getUserRef());
        if (gift->getUserString().rfind("dorra", 0) != 0) continue;
        bonus->onBoxTouchAble(lid, nullptr);
        shown = dynamic_cast<KXSprite*>(bonus->getLayout()->getSubNode("reward_s"));
    }
    ASSERT_NE(shown, nullptr);
    KXLayer* wardrobe = hub->getArea(GameNumber_PrincessDress);
    const auto leftEdge = [&] { return wardrobe->convertToWorldSpace(engine::Vec2::ZERO).x; };
    EXPECT_LT(leftEdge(), Common::getVisibleOrigin().x);
    for (int i = 0; i < 60 * 9 && !hub->areAreasEnabled(); ++i) step(1);
    EXPECT_EQ(shown->getParent(), wardrobe);
    EXPECT_GT(leftEdge(), Common::getVisibleOrigin().x);
    EXPECT_TRUE(hub->areAreasEnabled());
}

TEST_F(HubEntryTest, FromTheGuitarWorkshopWithTwoStarsTheGuitarThenTheHeartsFromItsArea) {
    save()->setGameHeartCnt(5, false);
    // The decorating scene (11) reports its stars as the guitar workshop's (5).
    finishGame(GameNumber_GuitarChoice, 2);
    P009* hub = showHub();
    ASSERT_NE(hub->getGuitarDialog(), nullptr);
    EXPECT_EQ(dailyGiftOf(hub), nullptr);
    stepSeconds(1 + P009::GUITAR_WAIT + 0.9f);
    EXPECT_FALSE(hub->getGuitarSprite()->isVisible());
    // The hearts come in once the guitar has landed: the label counts up from 5 to 7.
    EXPECT_EQ(save()->getMiniGameHeartCount(), 0);
    int lowest = hub->getHeart()->getShownHeartCnt();
    for (int i = 0; i < 90; ++i) {
        step(1);
        lowest = std::min(lowest, hub->getHeart()->getShownHeartCnt());
    }
    EXPECT_EQ(lowest, 5);
    EXPECT_EQ(hub->getHeart()->getShownHeartCnt(), 7);
    EXPECT_EQ(save()->getGameHeartCnt(), 7);
    stepSeconds(P009::PRINCESS_DELAY + 0.5f);
    EXPECT_TRUE(hub->areAreasEnabled());
}

// The back key while an entry dialog shows does nothing: the hub stays, the dialog stays open.
TEST_F(HubEntryTest, TheBackKeyUnderEachEntryDialogLeavesTheChildInTheHub) {
    struct Case {
        const char* what;
        std::function<void()> arrange;
        std::function<MVModalDialog*(P009*)> dialog;
    };
    const Case cases[] = {
        {"new guitar", [this] { finishGame(GameNumber_GuitarChoice, 2); },
         [](P009* hub) -> MVModalDialog* { return hub->getGuitarDialog(); }},
        {"daily gift", [] { save()->setDailybonusDate("20000101"); },
         [](P009* hub) -> MVModalDialog* {
             Dailybonus* bonus = dailyGiftOf(hub);
             return bonus ? bonus->getDialog() : nullptr;
         }},
        {"pet chooser", [this] { finishGame(GameNumber_Nail, 1); },
         [](P009* hub) -> MVModalDialog* { return hub->getGiftDialog(); }},
    };
    // A title to leave for, so that a switch would begin.
    PLoader::registerLoader(GameNumber_Title, [](void*) -> engine::Node* { return KXLayer::create(); }, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        save()->setDailybonusDate(KXUtils::getSystemYMD());
        c.arrange();
        P009* hub = showHub();
        MVModalDialog* dialog = nullptr;
        for (int i = 0; i < 60 * 5 && !(dialog && dialog->isShown()); ++i) {
            step(1);
            dialog = c.dialog(hub);
        }
        ASSERT_TRUE(dialog && dialog->isShown());
        MVToolbar::s_keyBackClickedTime = MVToolbar::NEVER;
        engine::EventKeyboard back(engine::EventKeyboard::KeyCode_e::KEY_BACK, false);
        director()->getEventDispatcher()->dispatchEvent(&back);
        step(3);
        EXPECT_FALSE(flowState().m_isLoading);
        EXPECT_EQ(runningLoading(), nullptr);
        EXPECT_TRUE(dialog->isShown());
        stepSeconds(10);
        flowState().m_isLoading = false;
    }
    PLoader::unregisterLoader(GameNumber_Title);
}

TEST_F(HubEntryTest, ThePetChooserGivesThePickedPetAndFliesItIntoTheMusicStage) {
    finishGame(GameNumber_Nail, 1);
    save()->setCurSelectedPetIndex(7);
    P009* hub = showHub();
    for (int i = 0; i < 60 * 4 && !hub->getGiftDialog(); ++i) step(1);
    ASSERT_NE(hub->getGiftDialog(), nullptr);
    EXPECT_EQ(save()->getCurSelectedPetIndex(), -1);
    ASSERT_NE(hub->getGiftPet(), nullptr);
    EXPECT_EQ(hub->getGiftPet()->getTag(), 7);
    const std::string key = PetGift::row(7)->ownershipKey();
    EXPECT_FALSE(save()->isItemGetted(key));

    // A box touched before they have come in opens nothing.
    ASSERT_EQ(hub->getGiftBoxes().size(), 3u);
    EXPECT_FALSE(hub->getGiftBoxes()[2]->isEnabled());
    waitForGiftBoxes(hub);

    // Whichever box is opened, the pet is the picked one and is the player's at once, on disk.
    EXPECT_TRUE(hub->onGiftTouchBegin(hub->getGiftBoxes()[2], nullptr));
    EXPECT_TRUE(save()->isItemGetted(key));
    EXPECT_NE(storedFile().find(key), std::string::npos);
    EXPECT_TRUE(hub->getGiftPet()->isVisible());
    EXPECT_FALSE(hub->onGiftTouchMoving(hub->getGiftBoxes()[0], nullptr));

    // The reward comes to the middle; a tap on the catcher sends it at once, the later timer does nothing.
    for (int i = 0; i < 60 * 4 && !hub->getGiftTapCatcher()->isEnabled(); ++i) step(1);
    ASSERT_TRUE(hub->getGiftTapCatcher()->isEnabled());
    tap(1, 100, 100);
    step(1);
    engine::Node* reward = hub->getGiftRewardNode();
    EXPECT_EQ(reward->getParent(), hub->getArea(GameNumber_MusicStage));
    EXPECT_EQ(hub->getGiftPet()->getParent(), reward);
    EXPECT_TRUE(hub->isGiftChoosing());
    stepSeconds(0.5f + 0.3f + 1.0f + 0.2f);
    EXPECT_FALSE(reward->isVisible());
    EXPECT_FALSE(hub->isGiftChoosing());
    stepSeconds(P009::GIFT_WAIT);
    EXPECT_EQ(reward->getParent(), hub->getArea(GameNumber_MusicStage));
}

TEST_F(HubEntryTest, NoChooserWithoutAPetToWinOrAfterTheStageTitleOrHub) {
    struct Case {
        const char* what;
        GameNumber last;
        bool allOwned;
        bool brokenPets;
    } cases[] = {{"after the music stage", GameNumber_MusicStage, false, false},
                 {"after the title", GameNumber_Title, false, false},
                 {"no pet skeleton", GameNumber_Makeup, false, true},
                 {"every pet owned", GameNumber_Makeup, true, false}};
    std::vector<std::string> paths;
    for (int i = 0; i < PetGift::PET_COUNT; ++i) paths.push_back(PetGift::row(i)->skeletonPath);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (int i = 0; i < PetGift::PET_COUNT; ++i) {
            if (c.allOwned) save()->setItemGetted(PetGift::row(i)->ownershipKey());
            const_cast<ScrollItemsConfig*>(PetGift::row(i))->skeletonPath = c.brokenPets ? "no/such/pet" : paths[i];
        }
        finishGame(c.last, 2);
        P009* hub = showHub();
        stepSeconds(3 + P009::PRINCESS_DELAY);
        EXPECT_EQ(hub->getGiftDialog(), nullptr);
        EXPECT_FALSE(hub->isGiftChooserShown());
        EXPECT_TRUE(hub->areAreasEnabled());
    }
    for (int i = 0; i < PetGift::PET_COUNT; ++i) const_cast<ScrollItemsConfig*>(PetGift::row(i))->skeletonPath = paths[i];
}

} // namespace
} // namespace game_shell_test
