// The guest dress-up's switcher: changing the dressed guest in place, the icons that choose a guest, and
// the onlookers beside the guest.

#include "game/common/Common.h"
#include "game/scenes/beauty/dress/P002.h"
#include "game/widgets/Model.h"
#include "game/widgets/ScrollDoubleLayer.h"
#include "tests/game/scenes/beauty/BeautyFixture.h"
#include "tests/game/scenes/beauty/OpenP002.h"

#include "MVFramework/layout/KXLayerJson.h"
#include "MVFramework/sprite/KXSprite.h"
#include "engine/base/RefPtr.h"
#include "engine/storage/UserDefault.h"

#include <cmath>
#include <set>
#include <string>

namespace beauty_test {
namespace {

// Opens the dress-up screen with "fguest_a" as the stored guest, so each test begins with that one
// character built and visible. OpenP002 gives the tests access to the screen's members.
class GuestSwitcherTest : public BeautyFixture {
protected:
    void SetUp() override {
        BeautyFixture::SetUp();
        // A fatal assertion in the base SetUp returns only from that function, so it has to be
        // asked for here before m_scene is used.
        if (HasFatalFailure()) return;
        // Stored before the screen is created, because the screen takes its first guest from this
        // key.
        engine::UserDefault::getInstance()->setStringForKey(P002::SELECT_MODEL_KEY, "fguest_a");
        m_dress = OpenP002::create();
        ASSERT_NE(m_dress, nullptr);
        m_scene->addChild(m_dress);
        step(2);
    }

    static std::string stored() { return engine::UserDefault::getInstance()->getStringForKey(P002::SELECT_MODEL_KEY, ""); }
    engine::Node* node(const char* name) const { return m_dress->m_sceneJson->getChildByName(name); }
    // A node's position is given in its parent's space, so the parent does the conversion. This
    // lets nodes under different parents be compared, but the node must have a parent.
    engine::Vec2 worldOf(engine::Node* n) const { return n->getParent()->convertToWorldSpace(n->getPosition()); }
    KXSprite* icon(std::size_t i) const {
        // The index is the child order, which the tests match against iconGuests(). at() throws
        // when the index is past the end, and the cast gives null for a child that is no KXSprite.
        return dynamic_cast<KXSprite*>(node(P002::ICON_LAYER)->getChildren().at(i));
    }
    static bool marked(KXSprite* sprite) {
        const std::string& file = sprite->getSpriteFileName();
        // "guest3_s.png" counts as marked and "guest3.png" does not. The length test comes first
        // because size() - 6 would wrap around for a shorter name.
        return file.size() > 6 && file.compare(file.size() - 6, 6, "_s.png") == 0;
    }

    OpenP002* m_dress = nullptr;
};

TEST_F(GuestSwitcherTest, ANewGuestTakesThePlaceThePickerAndTheStoredChoice) {
    Model* first = m_dress->getModel();
    ASSERT_NE(first, nullptr);
    // Held, so that a new picker cannot take its place in memory.
    engine::RefPtr<ScrollDoubleLayer> firstPicker(m_dress->getPicker());
    // A worn item of the old guest, planted to show that the switch empties the list.
    m_dress->m_wornCategories["fguest_hat"] = 1;
    // Still blank although "fguest_a" is on show: the name is filled by a switch, not by opening
    // the screen.
    EXPECT_EQ(m_dress->getCurrentModelName(), "");

    m_dress->setSelectedModel("mguest_b");
    Model* guest = m_dress->getModel();
    ASSERT_NE(guest, nullptr);
    EXPECT_NE(guest, first);
    EXPECT_EQ(guest->m_name, "mguest_b");
    // The old character is hidden and kept, which is what allows the same object to come back
    // below. The picker is treated differently: a new one is made and the old one leaves its
    // parent.
    EXPECT_FALSE(first->isVisible());
    EXPECT_TRUE(guest->isVisible());
    EXPECT_EQ(m_dress->m_dressMode, eDressMode_MaleGuest);
    EXPECT_NE(m_dress->getPicker(), firstPicker.get());
    EXPECT_EQ(firstPicker->getParent(), nullptr);
    EXPECT_TRUE(m_dress->m_wornCategories.empty());
    EXPECT_EQ(m_dress->getCurrentModelName(), "mguest_b");
    EXPECT_EQ(stored(), "mguest_b");
    EXPECT_TRUE(Common::sound.isPlaying(P002::SWITCH_SOUND));
    const engine::Vec2 spot = worldOf(node("model"));
    EXPECT_NEAR(worldOf(guest).x, spot.x, 0.5f);
    EXPECT_NEAR(worldOf(guest).y, spot.y, 0.5f);

    // Back to the first guest: the character already built returns, with the female set.
    stepSeconds(1);
    m_dress->setSelectedModel("fguest_a");
    EXPECT_EQ(m_dress->getModel(), first);
    EXPECT_TRUE(first->isVisible());
    EXPECT_FALSE(guest->isVisible());
    EXPECT_EQ(m_dress->m_dressMode, eDressMode_FemaleGuest);
    EXPECT_EQ(stored(), "fguest_a");
}

TEST_F(GuestSwitcherTest, TheGuestAlreadyShownOnlyPlaysTheSound) {
    Model* guest = m_dress->getModel();
    ScrollDoubleLayer* picker = m_dress->getPicker();
    m_dress->m_wornCategories["fguest_hat"] = 1;
    // Silenced first, so the sound found afterwards must come from this call.
    Common::sound.stopAndClearAll();
    m_dress->setSelectedModel("fguest_a");
    EXPECT_TRUE(Common::sound.isPlaying(P002::SWITCH_SOUND));
    EXPECT_EQ(m_dress->getModel(), guest);
    EXPECT_EQ(m_dress->getPicker(), picker);
    // The worn item stays and the current name remains blank, so choosing the shown guest skips
    // the whole switch apart from the sound.
    EXPECT_EQ(m_dress->m_wornCategories.size(), 1u);
    EXPECT_EQ(m_dress->getCurrentModelName(), "");
}

TEST_F(GuestSwitcherTest, ANameThatIsNoGuestChangesNothing) {
    Model* guest = m_dress->getModel();
    // The cast gives the list one element type, const char*, which a bare nullptr beside string
    // literals would not.
    for (const char* name : {static_cast<const char*>(nullptr), "", "dorra", "../fguest_a", "ghost"}) {
        m_dress->setSelectedModel(name);
        EXPECT_EQ(m_dress->getModel(), guest) << (name ? name : "(null)");
        EXPECT_EQ(stored(), "fguest_a") << (name ? name : "(null)");
    }
    // The count shows that a refused name does not leave a character built and hidden in the map
    // either.
    EXPECT_EQ(m_dress->m_models.size(), 1u);
}

TEST_F(GuestSwitcherTest, TheIconsChooseTheirGuestAndOnlyTheChosenOneIsMarked) {
    engine::Node* layer = node(P002::ICON_LAYER);
    ASSERT_NE(layer, nullptr);
    ASSERT_EQ(layer->getChildrenCount(), 7u);
    EXPECT_FALSE(layer->isVisible());

    m_dress->initIconSelect();
    // The mark follows the stored name: the icon whose guest is "fguest_a" gets the "_s" picture.
    for (std::size_t i = 0; i < 7; ++i) EXPECT_EQ(marked(icon(i)), P002::iconGuests()[i] == std::string("fguest_a")) << i;

    m_dress->showModelChangeUI();
    EXPECT_TRUE(layer->isVisible());
    for (std::size_t i = 0; i < 7; ++i) {
        EXPECT_EQ(icon(i)->getUserString(), P002::iconGuests()[i]);
        EXPECT_TRUE(icon(i)->isClickAble());
    }
    // The third icon is "mguest_b".
    ASSERT_TRUE(icon(2)->getOnClick());
    // The handler is called directly with no second argument, so it has to manage with the sprite
    // alone.
    icon(2)->getOnClick()(icon(2), nullptr);
    EXPECT_EQ(m_dress->getModel()->m_name, "mguest_b");
    // The old mark must go as the new one comes, hence the check of all seven icons.
    for (std::size_t i = 0; i < 7; ++i) EXPECT_EQ(marked(icon(i)), i == 2) << i;
    // The pictures stay the icon's own: "guest3.png" and "guest3_s.png".
    EXPECT_NE(icon(2)->getSpriteFileName().find("guest3_s.png"), std::string::npos);
    // Picture numbers start at 1 while indexes start at 0, so index 5 shows "guest6.png",
    // unmarked.
    EXPECT_NE(icon(5)->getSpriteFileName().find("guest6.png"), std::string::npos);
}

TEST_F(GuestSwitcherTest, AStoredNameOutsideTheIconsMarksNone) {
    // Written straight to the store, since setSelectedModel refuses this name. No icon is marked
    // even though "fguest_a" is still the guest on screen.
    engine::UserDefault::getInstance()->setStringForKey(P002::SELECT_MODEL_KEY, "dorra");
    m_dress->initIconSelect();
    for (std::size_t i = 0; i < 7; ++i) EXPECT_FALSE(marked(icon(i))) << i;
}

TEST_F(GuestSwitcherTest, TwoOtherCharactersWaitHiddenBesideTheGuest) {
    m_dress->initNPCModel();
    std::set<std::string> onlookers;
    for (const auto& [name, model] : m_dress->m_models) {
        if (model == m_dress->getModel()) continue;
        onlookers.insert(name);
        EXPECT_EQ(model->m_name, name);
        EXPECT_FALSE(model->isVisible()) << name;
    }
    ASSERT_EQ(onlookers.size(), 2u);
    EXPECT_EQ(onlookers.count("fguest_a"), 0u);
    EXPECT_TRUE(m_dress->getModel()->isVisible());

    // One stands on each side.
    std::set<float> places;
    // The positions are rounded so that tiny float differences do not make separate set entries.
    // Two onlookers on the same spot would leave one entry and fail the comparison.
    for (const auto& [name, model] : m_dress->m_models)
        if (model != m_dress->getModel()) places.insert(std::round(worldOf(model).x));
    EXPECT_EQ(places, (std::set<float>{std::round(worldOf(node(P002::LEFT_ONLOOKER_NODE)).x),
                                       std::round(worldOf(node(P002::RIGHT_ONLOOKER_NODE)).x)}));

    // An onlooker chosen with the switcher steps onto the guest's place.
    const std::string name = P002::isGuestName(*onlookers.begin()) ? *onlookers.begin() : *onlookers.rbegin();
    Model* onlooker = m_dress->m_models.at(name);
    m_dress->setSelectedModel(name.c_str());
    EXPECT_EQ(m_dress->getModel(), onlooker);
    EXPECT_TRUE(onlooker->isVisible());
    EXPECT_NEAR(worldOf(onlooker).x, worldOf(node("model")).x, 0.5f);
    // The place gives its scale as well as its position, so an onlooker does not keep the size it
    // had at the side.
    EXPECT_NEAR(onlooker->getScaleX(), node("model")->getScaleX(), 1e-4f);
}

} // namespace
} // namespace beauty_test
