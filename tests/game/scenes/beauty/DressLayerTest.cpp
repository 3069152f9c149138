// The dress-up scene base through the princess scene: the star rule, the put-on effect's throttle and
// reminder voice, the picker and entrance, the drop on the character, and the end of the game.

#include "game/common/helpers/HelperState.h"
#include "game/common/helpers/TNUtils.h"
#include "game/common/save/GameSaveData.h"
#include "game/scenes/beauty/dress/P001.h"
#include "game/widgets/Model.h"
#include "game/widgets/NpcTalking.h"
#include "game/widgets/ScrollDoubleLayer.h"
#include "game/widgets/StarProgressBar.h"
#include "tests/game/scenes/beauty/BeautyFixture.h"

#include "MVFramework/base/KXTouchEvent.h"
#include "MVFramework/layout/KXLayerJson.h"
#include "MVFramework/sprite/KXSprite.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/storage/FileUtils.h"
#include "engine/base/RefPtr.h"
#include "engine/events/Touch.h"
#include "engine/events/TouchInput.h"

#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace beauty_test {
namespace {

// The princess's scene, exposed for its state.
class OpenP001 : public P001 {
public:
    // Built as the factory builds the scene.
    static OpenP001* create() {
        // The constructor cannot report failure, so init decides. On success the scene is
        // autoreleased and the caller must add it to a parent to keep it; on failure it is deleted
        // here and the caller gets null.
        auto* scene = new OpenP001();
        if (scene->init()) {
            scene->autorelease();
            return scene;
        }
        delete scene;
        return nullptr;
    }
    using DressLayer::m_firstShow;
    using PBase::m_idleInterval;
    using PBase::m_tipLayer;
};

// Each test starts as a first visit with fresh helper state. build() stops before the opening, for
// tests that watch it; start() plays it through. A test that wants a later visit changes the flag
// before calling start().
class DressLayerTest : public BeautyFixture {
protected:
    void SetUp() override {
        BeautyFixture::SetUp();
        if (HasFatalFailure()) return;
        GameSaveData::getInstance()->setIsFirstGameInP001(true);
        resetHelperState();
    }
    void TearDown() override {
        // Only forgets the raw pointer; the scene itself is held by its parent node.
        m_dress = nullptr;
        engine::TouchInput::destroyInstance();
        BeautyFixture::TearDown();
    }

    // The scene built by its factory, in the running scene, before its enter transition has ended.
    OpenP001* build() {
        m_dress = OpenP001::create();
        EXPECT_NE(m_dress, nullptr);
        if (!m_dress) return nullptr;
        m_scene->addChild(m_dress);
        return m_dress;
    }
    // Built and started: the enter transition over and the princess in.
    OpenP001* start() {
        if (!build()) return nullptr;
        // The end of the transition is reported by hand. skipTalk fails when no talk is in the
        // tree, so it comes after this call.
        m_dress->onEnterTransitionDidFinish();
        skipTalk();
        // The flag turns false once the princess has come in; the half second after it lets the
        // rest of the entrance settle.
        stepUntil([this] { return !m_dress->m_firstShow; }, 5.0f);
        stepSeconds(0.5f);
        return m_dress;
    }
    // Ends the NPC talk as its skip button does.
    void skipTalk() {
        // Searches depth first and stops at the first talk: once it is set, neither the cast nor
        // the descent runs again.
        NpcTalking* talk = nullptr;
        std::function<void(engine::Node*)> find = [&](engine::Node* node) {
            for (engine::Node* child : node->getChildren()) {
                if (!talk) talk = dynamic_cast<NpcTalking*>(child);
                if (!talk) find(child);
            }
        };
        find(m_dress);
        ASSERT_NE(talk, nullptr);
        talk->skipTalking(nullptr, nullptr);
    }
    Model* model() const { return m_dress->getModel(); }

    // Looks at direct children only, and node must not be null. A particle system that is present
    // but hidden does not count.
    static int visibleParticles(engine::Node* node) {
        int n = 0;
        for (engine::Node* child : node->getChildren())
            if (auto* particles = dynamic_cast<engine::ParticleSystem*>(child); particles && particles->isVisible()) ++n;
        return n;
    }

    OpenP001* m_dress = nullptr;
};

TEST(DressLayerStars, CountsWornCategoriesAgainstThePicker) {
    using Worn = std::map<std::string, int>;
    // The second star comes at three worn categories and the third only with the full set. Of
    // five, 2 worn give one star, 3 or 4 give two and 5 give three; of four, 3 give two and 4 give
    // three. An empty outfit still has one.
    const struct {
        Worn worn;
        int categories;
        int stars;
    } cases[] = {
        {{}, 5, 1},
        {{{"dorra_hat", 1}, {"dorra_dress", 1}}, 5, 1},
        {{{"dorra_hat", 1}, {"dorra_dress", 1}, {"dorra_shoes", 1}}, 5, 2},
        {{{"dorra_hat", 1}, {"dorra_dress", 1}, {"dorra_shoes", 1}, {"dorra_mask", 1}}, 5, 2},
        {{{"dorra_hat", 1}, {"dorra_dress", 1}, {"dorra_shoes", 1}, {"dorra_mask", 1}, {"dorra_hair", 1}}, 5, 3},
        {{{"fguest_hat", 1}, {"fguest_dress", 1}, {"fguest_shoes", 1}}, 4, 2},
        {{{"fguest_hat", 1}, {"fguest_dress", 1}, {"fguest_shoes", 1}, {"fguest_mask", 1}}, 4, 3},
        // A restore entry and an entry not set do not count.
        {{{"fguest_hat", 1}, {"fguest_dress", 1}, {"fguest_shoes", 1}, {"fguest_cancel", 1}}, 4, 2},
        {{{"fguest_hat", 1}, {"fguest_dress", 1}, {"fguest_shoes", 0}}, 4, 1},
    };
    // The message prints the size of the map, which can exceed what counts: with "fguest_cancel"
    // it says 4 of 4, though three categories count and give two stars.
    for (const auto& c : cases)
        EXPECT_EQ(DressLayer::starsFor(c.worn, c.categories), c.stars) << c.worn.size() << " of " << c.categories;
}

TEST(DressLayerStars, ModesAndVoices) {
    EXPECT_EQ(DressLayer::categoriesOf(eDressMode_Princess),
              (std::vector<std::string>{"dorra_hair", "dorra_hat", "dorra_mask", "dorra_dress", "dorra_shoes"}));
    EXPECT_EQ(DressLayer::categoriesOf(eDressMode_Bella), DressLayer::categoriesOf(eDressMode_FemaleGuest));
    // A mode value made by a cast, here 7, gets the male guest's categories.
    EXPECT_EQ(DressLayer::categoriesOf(static_cast<eDressMode>(7)), DressLayer::categoriesOf(eDressMode_MaleGuest));
    const std::pair<const char*, const char*> voices[] = {{"dorra", "P001:005"}, {"nina", "P002:013"},
                                                          {"bella", "P002:012"}, {"mguest_b", "P002:011"},
                                                          {"fguest_c", "P002:010"}};
    // Compares the characters; a plain equality on C strings would compare addresses.
    for (const auto& [name, key] : voices) EXPECT_STREQ(DressLayer::voiceOf(name), key) << name;
}

TEST_F(DressLayerTest, TakingAnItemOffKeepsTheStarsAndRepeatsOnlyAfterAnotherCategory) {
    ASSERT_NE(start(), nullptr);
    m_dress->changeDressup("dorra_hat", 2);
    m_dress->changeDressup("dorra_dress", 3);
    m_dress->changeDressup("dorra_shoes", 1);
    EXPECT_EQ(m_dress->currentStars(), 2);
    StarProgressBar* bar = m_dress->getStarProgressBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->getStarCount(), 2) << "the bar follows the stars";
    // Index 0 takes the hat off. With only the dress and shoes counted the star rule would give
    // one star, yet the two already reached stay, and the wear count remains 3 because taking off
    // plays no effect.
    m_dress->changeDressup("dorra_hat", 0);
    EXPECT_EQ(model()->getCategorySelectedIndex("dorra_hat"), 0);
    EXPECT_EQ(m_dress->currentStars(), 2);
    EXPECT_EQ(bar->getStarCount(), 2);
    EXPECT_EQ(m_dress->getWearCount(), 3);

    // The item worn, after another category changed: put on again with its effect; then, as the
    // category changed last, nothing.
    stepSeconds(1.1f);
    // The 1.1 s before this call clears the one-second throttle left by the earlier shoes, so the
    // effect counts and the total goes from 3 to 4.
    m_dress->changeDressup("dorra_shoes", 1);
    EXPECT_EQ(m_dress->getWearCount(), 4);
    m_dress->changeDressup("dorra_shoes", 1);
    EXPECT_EQ(m_dress->getWearCount(), 4);
}

TEST_F(DressLayerTest, AnEffectOfTheSameCategoryWithinASecondIsSkippedButTheItemGoesOn) {
    ASSERT_NE(start(), nullptr);
    m_dress->changeDressup("dorra_hat", 1);
    // No time has passed since the first hat, so only the effect is dropped: index 2 is worn while
    // the count stays 1. The hat after the wait makes it 2, and the two hair changes add one each,
    // giving 4.
    m_dress->changeDressup("dorra_hat", 2);
    EXPECT_EQ(model()->getCategorySelectedIndex("dorra_hat"), 2);
    EXPECT_EQ(m_dress->getWearCount(), 1);
    stepSeconds(1.1f);
    m_dress->changeDressup("dorra_hat", 3);
    EXPECT_EQ(m_dress->getWearCount(), 2);

    // The hair is never skipped.
    m_dress->changeDressup("dorra_hair", 2);
    m_dress->changeDressup("dorra_hair", 3);
    EXPECT_EQ(m_dress->getWearCount(), 4);
}

TEST_F(DressLayerTest, EveryFifthEffectPlaysThePrincesssVoice) {
    ASSERT_NE(start(), nullptr);
    const char* categories[] = {"dorra_hat", "dorra_dress", "dorra_mask", "dorra_shoes"};
    // Four different categories keep the throttle out of play, so each change counts.
    for (const char* category : categories) m_dress->changeDressup(category, 2);
    EXPECT_EQ(m_dress->getWearCount(), 4);
    EXPECT_EQ(helperState().m_lastVoice, "");
    // The fifth effect plays the voice and sets the count back to 0, so counting starts over from
    // here.
    m_dress->changeDressup("dorra_hair", 2);
    EXPECT_EQ(m_dress->getWearCount(), 0);
    EXPECT_EQ(helperState().m_lastVoice, "P001:005");
}

TEST_F(DressLayerTest, BeforeTheTalkThePrincessIsHiddenAndTheFirstVisitShowsTheHintOnce) {
    ASSERT_NE(build(), nullptr);
    stepSeconds(0.5f);
    EXPECT_EQ(model()->getOpacity(), 0);
    EXPECT_TRUE(m_dress->m_firstShow);
    // The finishing particles have to be hidden at first, as the end of the game is what makes
    // them visible.
    EXPECT_EQ(visibleParticles(m_dress->getSceneJson()->getChildByName(DressLayer::FINISH_PARTICLE_NODE)), 0);

    // The star bar waits beside the screen until the talk has ended, then slides in after a second.
    StarProgressBar* bar = m_dress->getStarProgressBar();
    ASSERT_NE(bar, nullptr);
    // The bounding box is in the parent's coordinates, so its left edge is converted through the
    // parent and not through the bar itself.
    const auto barOnScreen = [bar] {
        return bar->getParent()->convertToWorldSpace(bar->getBoundingBox().origin).x >= 0;
    };
    m_dress->onEnterTransitionDidFinish();
    stepSeconds(2.0f);
    EXPECT_EQ(model()->getOpacity(), 0) << "the princess waits for the end of the talk";
    EXPECT_FALSE(barOnScreen());
    skipTalk();
    // Stops just short of the second the bar waits; a bar that came in as soon as the talk ended
    // would be caught here.
    stepSeconds(0.9f);
    EXPECT_FALSE(barOnScreen());
    EXPECT_TRUE(stepUntil([&] { return barOnScreen(); }, 3.0f));
    EXPECT_TRUE(stepUntil([this] { return model()->getOpacity() == 255; }, 5.0f));
    EXPECT_FALSE(m_dress->m_firstShow);
    EXPECT_FLOAT_EQ(m_dress->m_idleInterval, DressLayer::PRINCESS_IDLE_SECONDS);
    // The princess's picker marks nothing.
    for (const char* category : {"dorra_hat", "dorra_dress"}) EXPECT_TRUE(m_dress->getPicker()->getSelections(category).empty());

    const size_t before = m_dress->m_tipLayer->getChildrenCount();
    EXPECT_GT(before, 0u) << "the finger hint waits on the tip layer";
    ASSERT_TRUE(m_dress->getPicker()->m_onCategoryTouch);
    // Calls the handler directly, with null for both arguments. Touching a category ends the first
    // visit, and the scene built next relies on the cleared flag.
    m_dress->getPicker()->m_onCategoryTouch(nullptr, nullptr);
    EXPECT_FALSE(GameSaveData::getInstance()->getIsFirstGameInP001());

    // A later visit of the run shows no hint.
    m_dress->removeFromParent();
    ASSERT_NE(start(), nullptr);
    // Gives a hint time to appear, so that the empty tip layer means none is coming.
    stepSeconds(5.0f);
    EXPECT_EQ(m_dress->m_tipLayer->getChildrenCount(), 0u);
}

TEST_F(DressLayerTest, ADropOnThePrincessPutsTheItemOnAndAMissSendsTheCopyBack) {
    ASSERT_NE(start(), nullptr);
    // The first point lies high on the left, away from her; the second is 300 above the model's
    // origin. The miss goes first, while no shoes are worn, so index 0 shows that it put nothing
    // on, and the hit then gives 4.
    const struct {
        engine::Vec2 at;
        int worn;
    } drops[] = {{engine::Vec2(50, 700), 0}, {model()->convertToWorldSpace(engine::Vec2::ZERO) + engine::Vec2(0, 300), 4}};
    for (const auto& d : drops) {
        // The icon names the category in its user string and the item in its user tag, and carries
        // the drag copy as its user object.
        auto* icon = KXSprite::create();
        icon->setUserString("dorra_shoes");
        icon->setUserTag(4);
        m_scene->addChild(icon);
        // The reference keeps the copy alive after it is taken out of the scene, so its parent can
        // still be asked for below.
        engine::RefPtr<KXSprite> copy(KXSprite::create());
        copy->setPosition(1500, 400);
        m_scene->addChild(copy.get());
        // Saved while the copy stands at (1500, 400); after the move it would record the drop
        // point instead of the place to return to.
        copy->saveCurrentProperties();
        copy->setPosition(d.at);
        icon->setUserObject(copy.get());

        engine::Touch touch(1, d.at, d.at);
        KXTouchEvent event;
        event.touch = &touch;
        m_dress->dressItemDragEnd(icon, &event);
        stepSeconds(0.5f);
        EXPECT_EQ(model()->getCategorySelectedIndex("dorra_shoes"), d.worn) << d.at.x;
        EXPECT_EQ(copy->getParent(), nullptr) << "the picker took the copy back " << d.at.x;
        EXPECT_EQ(icon->getUserObject(), nullptr);
    }
}

// Through the picker's own drag-out: a drop beside the princess sends the copy back and leaves the marks
// on what she wears, so a tap on the same item then puts it on.
TEST_F(DressLayerTest, AMissedDropThenATapOnTheSameItemPutsItOn) {
    // Not the first visit: no drag hint over the picker.
    GameSaveData::getInstance()->setIsFirstGameInP001(false);
    ASSERT_NE(start(), nullptr);
    // Every talk away, as its skip button does: the touches reach the picker.
    std::vector<NpcTalking*> talks;
    // Gathers the talks first and ends them afterwards, since ending one during the walk could
    // change the child lists being walked.
    std::function<void(engine::Node*)> find = [&](engine::Node* node) {
        for (engine::Node* child : node->getChildren()) {
            if (auto* talk = dynamic_cast<NpcTalking*>(child)) talks.push_back(talk);
            else find(child);
        }
    };
    find(m_dress);
    for (NpcTalking* talk : talks) talk->skipTalking(nullptr, nullptr);
    ScrollDoubleLayer* picker = m_dress->getPicker();
    ASSERT_NE(picker, nullptr);
    KXSprite* shoesTab = nullptr;
    for (KXSprite* tab : picker->getCategoryIcons())
        if (tab->getUserString() == "dorra_shoes") shoesTab = tab;
    ASSERT_NE(shoesTab, nullptr);
    auto* input = engine::TouchInput::getInstance();
    auto tap = [&](const engine::Vec2& at) {
        // Clears the recorded click times so that an earlier tap has no bearing on this one; the
        // 1.5 s at the end lets the picker settle.
        helperState().m_clickTimes.clear();
        input->touchBegan(1, at, engine::TouchInput::Space_e::DESIGN);
        step();
        input->touchEnded(1, at, engine::TouchInput::Space_e::DESIGN);
        stepSeconds(1.5f);
    };
    // Works out the middle at the moment of the call, through the node's parents, so it must be
    // asked for again once a cell may have moved.
    auto centre = [](engine::Node* node) { return node->convertToWorldSpace(engine::Vec2(node->getContentSize()) * 0.5f); };
    // A tab's centre taken while the bar still slides would be out of date when the tap lands.
    ASSERT_TRUE(stepUntil([&] { return picker->getBarLayer()->getNumberOfRunningActions() == 0; }, 3));
    tap(centre(shoesTab));
    ASSERT_EQ(picker->getCategory(), "dorra_shoes");
    // Past the list's first scroll-through.
    stepSeconds(6);
    const int worn = model()->getCategorySelectedIndex("dorra_shoes");
    KXSprite* item = nullptr;
    // Looks through the first four cells for an item she does not wear yet. Cells may be null, and
    // tags of 0 are passed over because index 0 takes an item off.
    for (int i = 0; i < 4 && !item; ++i) {
        KXSprite* cell = picker->getCellSprite(i);
        auto* icon = cell ? dynamic_cast<KXSprite*>(cell->getChildByName("item_icon")) : nullptr;
        if (icon && icon->getUserTag() > 0 && static_cast<int>(icon->getUserTag()) != worn) item = icon;
    }
    ASSERT_NE(item, nullptr);
    const int index = static_cast<int>(item->getUserTag());

    // Dragged out to the left and let go on the floor beside her.
    engine::Vec2 at = centre(item);
    input->touchBegan(1, at, engine::TouchInput::Space_e::DESIGN);
    step();
    // Ten level steps of 12 pull the item out of the list before the finger heads for the floor.
    for (int i = 1; i <= 10; ++i) {
        input->touchMoved(1, at - engine::Vec2(12.0f * i, 0), engine::TouchInput::Space_e::DESIGN);
        step();
    }
    // Follows the finger, which ended 120 to the left, so the second path starts without a jump;
    // at step 10 of 20 it is halfway to the floor point.
    at -= engine::Vec2(120, 0);
    const engine::Vec2 beside(120, 120);
    for (int i = 1; i <= 20; ++i) {
        input->touchMoved(1, at + (beside - at) * (i / 20.0f), engine::TouchInput::Space_e::DESIGN);
        step();
    }
    // Checked before the finger lifts: a drag that never began would also leave her shoes
    // unchanged and pass the check after the drop.
    EXPECT_NE(ScrollBaseLayer::dragNodeOf(item), nullptr) << "no drag copy came out";
    input->touchEnded(1, beside, engine::TouchInput::Space_e::DESIGN);
    stepSeconds(1.0f);
    EXPECT_EQ(model()->getCategorySelectedIndex("dorra_shoes"), worn);

    // Had the missed drop marked this item as chosen, the tap could pass for a repeat and leave
    // the old shoes on.
    tap(centre(item));
    EXPECT_EQ(model()->getCategorySelectedIndex("dorra_shoes"), index);
}

TEST_F(DressLayerTest, NextSavesTheOutfitBeforeTheShowAndHandsOutTheStarsOnce) {
    ASSERT_NE(start(), nullptr);
    std::vector<int> rewards;
    // Collects each reward, so both the amount and the number of calls can be checked.
    m_dress->m_onShowStars = [&](int stars) { rewards.push_back(stars); };
    m_dress->changeDressup("dorra_hat", 2);
    m_dress->changeDressup("dorra_dress", 3);
    m_dress->changeDressup("dorra_shoes", 1);
    const std::string file = model()->getDressFilePath();
    engine::Node* finish = m_dress->getSceneJson()->getChildByName(DressLayer::FINISH_PARTICLE_NODE);

    m_dress->onNextButtonClick(nullptr, nullptr);
    EXPECT_TRUE(m_dress->isFinished());
    // No frame has been stepped since the click, so the outfit must be written within the click
    // itself.
    ASSERT_TRUE(engine::FileUtils::getInstance()->isFileExist(file));
    const engine::ValueMap saved = engine::FileUtils::getInstance()->getValueMapFromFile(file);
    EXPECT_EQ(saved.at("dorra_dress").asInt(), 3);
    EXPECT_GT(visibleParticles(finish), 0);

    // A second Next does nothing: no second save, no second reward.
    engine::FileUtils::getInstance()->removeFile(file);
    stepSeconds(0.5f);
    m_dress->onNextButtonClick(nullptr, nullptr);
    EXPECT_FALSE(engine::FileUtils::getInstance()->isFileExist(file));
    // The effect layout, 1.5 s, then the reward.
    EXPECT_TRUE(stepUntil([&] { return !rewards.empty(); }, 12.0f));
    // Runs on for a second after the first reward, so a late one from the second click would join
    // the list. Three categories of five give two stars, hence a single entry of 2.
    stepSeconds(1.0f);
    EXPECT_EQ(rewards, std::vector<int>{2});

    // Once finished the idle voice stays silent.
    helperState().m_lastVoice.clear();
    // Called by hand instead of waiting out the idle interval; the last voice was emptied just
    // before, so a voice played here would show.
    m_dress->noOperationCallback();
    EXPECT_EQ(helperState().m_lastVoice, "");
}

TEST_F(DressLayerTest, ASceneWhoseLayoutCannotBeBuiltIsNotReturned) {
    // The test's own folder is searched before the built resources, so this broken file takes the
    // place of the real layout.
    std::ofstream(m_resources + "game/json/p001_dorradress.json") << "{ not a layout";
    // A path found earlier may be cached; without the purge the lookup could still lead to the
    // built layout.
    engine::FileUtils::getInstance()->purgeCachedEntries();
    EXPECT_EQ(P001::createSceneNode(nullptr), nullptr);
}

} // namespace
} // namespace beauty_test
