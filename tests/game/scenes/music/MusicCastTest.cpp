/*
 * Hands the stage scene items of the kind its dressing picker gives and checks who ends up on
 * stage, where they stand and how they answer taps. A test gets its scene from stage(), feeds
 * changeTool with sprites from item(), and looks the outcome up by name through onStage(). The
 * same item works as a switch: the first call brings its character on, the next takes it off.
 * Placement, the size limit and the crowd dialog depend on how many characters are present, so the
 * order of the changeTool calls matters. Sounds are checked through lastId(), where a higher id
 * means a later start.
 */
#include "tests/game/scenes/music/MusicFixture.h"

#include "game/common/hints/TNTipHelper.h"
#include "game/widgets/Model.h"
#include "game/widgets/ScrollDoubleLayer.h"

#include "MVFramework/dialog/MVModalDialog.h"
#include "MVFramework/skeleton/KXSkeletonAnimation.h"
#include "MVFramework/sprite/KXSprite.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/data/SkeletonData.h"
#include "engine/skeleton/data/Skin.h"

#include <array>

namespace music_test {
namespace {

// The characters on stage and the dressing picker's items, driven as the picker hands them over.
class MusicCastTest : public MusicFixture {
protected:
    // Gives a scene past its opening talk with Dorra as the one character on stage, or nullptr if
    // the scene could not be shown. The pinch hint state is cleared before the scene is built, so
    // the hint test does not depend on which tests ran earlier.
    P006* stage() {
        TNTipHelper::clearFingerPinchTipsState();
        P006* scene = show();
        if (!scene) return nullptr;
        removeTalk(scene);
        scene->beginGame();
        return scene;
    }

    // An item of the dressing picker as it hands it to the scene: its category and index.
    KXSprite* item(const char* category, int index) {
        // The sprite carries all that changeTool is given: the category as the user string, the
        // index as the user tag.
        KXSprite* icon = KXSprite::create();
        icon->setUserString(category);
        icon->setUserTag(static_cast<float>(index));
        // The reference held here keeps the icon alive while a test steps frames and uses the
        // scene after the call.
        m_items.emplace_back(icon);
        return icon;
    }

    // Needs stage() to have run, since it reads m_scene. The pointer is borrowed from the scene's
    // list, so look the name up again after a character was taken off and put back.
    Model* onStage(const std::string& name) const {
        for (const auto& model : m_scene->getModels())
            if (model->m_name == name) return model.get();
        return nullptr;
    }

    std::vector<engine::RefPtr<KXSprite>> m_items;
};

// Placement is by count: n characters already on stage give column placementColumn(n). Column 5 is
// the centre; an odd n goes (n + 1) / 2 columns left and an even n goes n / 2 right. So n = 3
// gives 5 - 2 = 3, n = 4 gives 5 + 2 = 7, and the last two, 13 and 14, give -2 and 12.
TEST_F(MusicCastTest, TappedCharactersStandInColumnsOutFromTheCentre) {
    const std::array<int, 15> columns = {5, 4, 6, 3, 7, 2, 8, 1, 9, 0, 10, -1, 11, -2, 12};
    for (int n = 0; n < 15; ++n) EXPECT_EQ(P006::placementColumn(n), columns[static_cast<std::size_t>(n)]) << n;

    P006* scene = stage();
    ASSERT_NE(scene, nullptr);
    ASSERT_EQ(scene->getModels().size(), 1u);
    // Fifteen columns over the visible width less 200, the centre one in the middle of the stage.
    const float centre = scene->placementPosition(0).x;
    // Positions 0 and 1 are columns 5 and 4, so their difference is exactly one column width, and
    // positive.
    const float step = centre - scene->placementPosition(1).x;
    EXPECT_GT(step, 50.0f);
    for (int n = 0; n < 15; ++n) {
        // The offset is counted from column 5: n = 14 is column 12, seven steps right of the
        // centre, and n = 13 is column -2, seven steps left.
        EXPECT_NEAR(scene->placementPosition(n).x, centre + (columns[static_cast<std::size_t>(n)] - 5) * step, 0.01f) << n;
        EXPECT_FLOAT_EQ(scene->placementPosition(n).y, 200);
    }

    scene->changeTool(item("p006_npc", 2)); // tovi, the second on stage: column 4
    Model* tovi = onStage("tovi");
    ASSERT_NE(tovi, nullptr);
    // World space makes the two readings comparable whatever parent the character has when it is
    // put back.
    const engine::Vec2 first = tovi->convertToWorldSpace(engine::Vec2::ZERO);
    scene->changeTool(item("p006_monster", 1)); // a pet, the third: column 6
    ASSERT_NE(onStage("purple"), nullptr);

    // Taken off by its item, then back at the column of the count then on stage: 6.
    scene->changeTool(item("p006_npc", 2));
    EXPECT_EQ(onStage("tovi"), nullptr);
    // Dorra and the pet remain, so the next placement uses n = 2. Column 4, just freed, is not
    // filled again; the returning character shares column 6 with the pet.
    EXPECT_EQ(scene->getModels().size(), 2u);
    scene->changeTool(item("p006_npc", 2));
    tovi = onStage("tovi");
    ASSERT_NE(tovi, nullptr);
    const engine::Vec2 second = tovi->convertToWorldSpace(engine::Vec2::ZERO);
    // Two columns further right (the character's outline moves a little with its pose).
    EXPECT_GT(second.x - first.x, 1.5f * step);
}

// moveTouchArea clamps a dragged point to limits that depend on the character's height and on
// whether it is an animal. Both kinds are run, since their margins differ in size and in sign.
TEST_F(MusicCastTest, DragKeepsACharacterOnStage) {
    P006* scene = stage();
    ASSERT_NE(scene, nullptr);
    scene->changeTool(item("p006_npc", 2));
    scene->changeTool(item("p006_monster", 1));
    for (const char* name : {"tovi", "purple"}) {
        SCOPED_TRACE(name);
        Model* model = onStage(name);
        ASSERT_NE(model, nullptr);
        engine::Node* layout = model->getParent();
        const float h = model->getBoundingBox().size.height;
        const bool pet = model->isAnimal();
        // Shares of the height h. For a person with h = 400 the lowest point is 10 - 0.15 * 400 =
        // -50 and the highest is 0.25 * 400 = 100 above the window's top. For a pet with h = 200
        // they are 10 + 20 = 30 and 20 below the top.
        const float a = pet ? -0.1f : 0.15f, b = pet ? -0.1f : 0.25f;
        const float low = layout->convertToNodeSpace(engine::Vec2(0, 10 - a * h)).y;
        // The window height is added after the conversion, so this expects the layout to have the
        // same scale as the world. The right edge below is built the same way.
        const float high = layout->convertToNodeSpace(engine::Vec2(0, b * h)).y + director()->getWinSize().height;
        const float left = layout->convertToNodeSpace(engine::Vec2::ZERO).x;
        const float right = left + director()->getWinSize().width;
        // The first row lies inside and must come back unchanged. The others leave on one axis or
        // on both, which shows that x and y are clamped separately.
        const struct {
            engine::Vec2 in, out;
        } cases[] = {
            {{700, 300}, {700, 300}},
            {{700, -900}, {700, low}},
            {{700, 9000}, {700, high}},
            {{-900, 300}, {left, 300}},
            {{9000, 9000}, {right, high}},
            {{-900, -900}, {left, low}},
        };
        for (const auto& c : cases) {
            // A copy is needed because moveTouchArea writes the clamped value back into its
            // argument as well as returning it.
            engine::Vec2 point = c.in;
            const engine::Vec2 result = scene->moveTouchArea(point, model);
            EXPECT_NEAR(result.x, c.out.x, 0.01f) << c.in.x << "," << c.in.y;
            EXPECT_NEAR(result.y, c.out.y, 0.01f) << c.in.x << "," << c.in.y;
            EXPECT_EQ(point, result);
        }
    }
}

// Dorra counts towards the limit: with her, fourteen pets make fifteen, which is MAX_MODELS.
TEST_F(MusicCastTest, AFullStageRefusesTheSixteenth) {
    P006* scene = stage();
    ASSERT_NE(scene, nullptr);
    for (int pet = 1; pet <= 14; ++pet) scene->changeTool(item("p006_monster", pet));
    ASSERT_EQ(scene->getModels().size(), P006::MAX_MODELS);
    ASSERT_NE(scene->getCrowdDialog(), nullptr);
    EXPECT_FALSE(scene->getCrowdDialog()->isVisible());
    // Taken before the refused call, so that a higher id afterwards can only come from a sound
    // that call started.
    const int before = lastId("P006:012");
    scene->changeTool(item("p006_npc", 2));
    EXPECT_EQ(scene->getModels().size(), P006::MAX_MODELS);
    EXPECT_EQ(onStage("tovi"), nullptr);
    EXPECT_GT(lastId("P006:012"), before);
    EXPECT_TRUE(scene->getCrowdDialog()->isVisible());
    // One off, and the next comes on.
    scene->changeTool(item("p006_monster", 3));
    // The pet's second call took it off and left fourteen, so this one fits and fills the stage
    // again.
    scene->changeTool(item("p006_npc", 2));
    EXPECT_NE(onStage("tovi"), nullptr);
    EXPECT_EQ(scene->getModels().size(), P006::MAX_MODELS);
}

// Guests put on stage stand on Dorra's floor, not above it.
TEST_F(MusicCastTest, GuestsStandOnDorrasFloor) {
    P006* scene = stage();
    ASSERT_NE(scene, nullptr);
    scene->changeTool(item("p006_npc", 2));
    scene->changeTool(item("p006_npc", 6));
    stepSeconds(1);
    // The bounding box is read in the parent's space, so its lower edge is converted through the
    // parent before heights are compared.
    auto feet = [](Model* model) {
        const engine::Rect box = model->getBoundingBox();
        return model->getParent()->convertToWorldSpace(box.origin).y;
    };
    Model* dorra = scene->getDorra();
    ASSERT_NE(dorra, nullptr);
    for (const char* name : {"tovi", "nina"}) {
        Model* guest = onStage(name);
        ASSERT_NE(guest, nullptr) << name;
        // The outlines of different characters do not end at exactly the same height, hence the
        // tolerance of 25.
        EXPECT_NEAR(feet(guest), feet(dorra), 25) << name;
    }
}

// Taking Dorra off clears getDorra(), and bringing her back must set it again along with her tap
// voice and the guitar chosen before.
TEST_F(MusicCastTest, DorraTakenOffAndBackKeepsHerGuitar) {
    P006* scene = stage();
    ASSERT_NE(scene, nullptr);
    scene->chooseGuitar(3);
    ASSERT_NE(scene->getDorra(), nullptr);
    scene->changeTool(item("p006_npc", 1));
    EXPECT_EQ(scene->getDorra(), nullptr);
    EXPECT_EQ(onStage("dorra"), nullptr);
    step(10);
    scene->changeTool(item("p006_npc", 1));
    Model* dorra = scene->getDorra();
    ASSERT_NE(dorra, nullptr);
    EXPECT_EQ(dorra, onStage("dorra"));
    EXPECT_EQ(dorra->m_tapVoice, "Common:035");
    engine::skeleton::Slot* jita = dorra->getSkeleton()->findSlot("jita");
    ASSERT_NE(jita, nullptr);
    // Time for her animation to run: it keys the guitar slot, and could put the stock guitar back
    // if the choice were not kept in the skeleton.
    stepSeconds(3);
    ASSERT_NE(jita->getAttachment(), nullptr);
    // The slot must show what the skeleton itself finds for this name, and that must differ from
    // the default skin's entry, which is the stock guitar.
    EXPECT_EQ(jita->getAttachment(), dorra->getSkeleton()->getSkeleton()->getAttachment(jita->getData().getIndex(), "jita"));
    EXPECT_NE(jita->getAttachment(), dorra->getSkeleton()->getSkeleton()->getData()->getDefaultSkin()->getAttachment(
                                         jita->getData().getIndex(), "jita"));
}

TEST_F(MusicCastTest, TapsStrumInTurnAndThePinchHintComesWithTheFirstGuest) {
    P006* scene = stage();
    ASSERT_NE(scene, nullptr);
    scene->changeTool(item("p006_monster", 1));
    // A pet alone does not bring the hint; it is there once the guests have come on.
    EXPECT_EQ(scene->getPinchTip(), nullptr);
    scene->changeTool(item("p006_npc", 2));
    scene->changeTool(item("p006_npc", 6));
    EXPECT_NE(scene->getPinchTip(), nullptr);
    Model* tovi = onStage("tovi");
    Model* nina = onStage("nina");
    Model* pet = onStage("purple");
    ASSERT_TRUE(tovi && nina && pet);

    const int petSound = lastId("P006:020");
    // The handler is called directly with no touch, so neither position nor overlap with other
    // characters matters here.
    pet->getOnClick()(pet, nullptr);
    EXPECT_GT(lastId("P006:020"), petSound);

    // The two strums alternate across the guests, not per character: tovi gets 001 and nina 002.
    // The pet's tap came first and did not use up a turn, or tovi would have started with 002.
    tovi->getOnClick()(tovi, nullptr);
    EXPECT_EQ(tovi->getSkeleton()->getAnimationName(0), "aniGuitarclick001");
    nina->getOnClick()(nina, nullptr);
    EXPECT_EQ(nina->getSkeleton()->getAnimationName(0), "aniGuitarclick002");
    // Still strumming: nothing.
    const int strum = lastId("P006:022");
    tovi->getOnClick()(tovi, nullptr);
    EXPECT_EQ(lastId("P006:022"), strum);
    stepSeconds(2);
    EXPECT_EQ(tovi->getSkeleton()->getAnimationName(0), "aniGuitaridle");
    // The tap refused while he was strumming did not take a turn either: after 001 and 002 the
    // next is 001 again.
    tovi->getOnClick()(tovi, nullptr);
    EXPECT_EQ(tovi->getSkeleton()->getAnimationName(0), "aniGuitarclick001");
    EXPECT_GT(lastId("P006:022"), strum);
}

} // namespace
} // namespace music_test
