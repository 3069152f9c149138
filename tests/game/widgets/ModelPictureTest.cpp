// What the dressed characters look like: pictures drawn on Mesa, written to build/screenshots/.

#include "MVFramework/skeleton/KXSkeletonData.h"
#include "engine/image/Image.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/skeleton/atlas/Atlas.h"
#include "engine/scene/Node.h"
#include "tests/game/widgets/ModelFixture.h"
#include "tests/support/ImageCompare.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace widgets_test {
namespace {

using testing_support::ImageCompare;

class ModelPictureTest : public ModelFixture {
protected:
    engine::Image* draw(engine::Node* root) {
        root->visit(m_renderer.get(), engine::Mat4::IDENTITY, engine::Node::FLAGS_TRANSFORM_DIRTY);
        beginFrame(engine::Color4F(0.86f, 0.92f, 1.0f, 1.0f));
        root->visit(m_renderer.get(), engine::Mat4::IDENTITY, engine::Node::FLAGS_TRANSFORM_DIRTY);
        return renderAndCapture();
    }
    static void save(engine::Image* picture, const std::string& name) {
        const std::string folder = std::string(TEST_BINARY_DIR) + "/../screenshots/";
        std::filesystem::create_directories(folder);
        EXPECT_TRUE(picture->saveToFile(folder + name, false)) << folder + name;
    }
    // Pixels that differ clearly between two pictures inside a box (rows from the top).
    static int changedIn(const engine::Image& a, const engine::Image& b, int x0, int y0, int x1, int y1) {
        int changed = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                const engine::Color4B p = ImageCompare::pixel(a, x, y), q = ImageCompare::pixel(b, x, y);
                changed += std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) > 60 ? 1 : 0;
            }
        return changed;
    }
};

// The princess in her default outfit beside a guest, then in other hair, another dress and a hat beside
// the guest in a crown. Her hair, dress and the space above her head change; her face does not.
TEST_F(ModelPictureTest, DressingThePrincessAndAGuestChangesWhatTheyWear) {
    setFrameSize(640, 400);
    engine::Node* root = engine::Node::create();
    root->setScale(0.5f);
    root->setPosition(0, 8);
    Model* dorra = Model::create(nullptr, "dorra", false, false);
    Model* guest = Model::create(nullptr, "fguest_a", false, false);
    ASSERT_NE(dorra, nullptr);
    ASSERT_NE(guest, nullptr);
    dorra->setPosition(380, 0);
    guest->setPosition(900, 0);
    root->addChild(dorra);
    root->addChild(guest);
    m_scene->addChild(root);
    dorra->m_skeleton->stopAllAnimation();
    guest->m_skeleton->stopAllAnimation();

    engine::Image* before = draw(root);
    save(before, "model_default.png");

    dorra->changeDressUp("dorra_hair", 6, false);
    dorra->changeDressUp("dorra_dress", 4, false);
    dorra->changeDressUp("dorra_hat", 2, false);
    guest->changeDressUp("fguest_hat", 3, false);
    guest->changeDressUp("fguest_dress", 7, false);
    engine::Image* after = draw(root);
    save(after, "model_dressed.png");

    // In picture rows (top down, scale 0.5, 8 from the bottom): her hat above 400 - 8 - 340 = 52, her
    // skirt about 400 - 8 - 150 = 242 down to 400 - 8 - 75, her hair beside the face.
    const int cx = 190;
    EXPECT_GT(changedIn(*before, *after, cx - 50, 0, cx + 50, 60), 300) << "a hat above her head";
    EXPECT_GT(changedIn(*before, *after, cx - 60, 250, cx + 60, 320), 1000) << "another dress";
    EXPECT_GT(changedIn(*before, *after, cx - 55, 60, cx + 55, 140), 500) << "other hair";
    EXPECT_LT(changedIn(*before, *after, cx - 12, 100, cx + 12, 130), 20) << "the same face";
    EXPECT_GT(changedIn(*before, *after, 450 - 50, 0, 450 + 50, 60), 300) << "the guest's crown";
}

// One princess everywhere: the skeleton as a layout shows it (the title, the loading screen) looks as the
// princess in her default outfit does.
TEST_F(ModelPictureTest, ThePlainSkeletonLooksLikeTheDefaultOutfit) {
    setFrameSize(320, 400);
    engine::Node* root = engine::Node::create();
    root->setScale(0.5f);
    root->setPosition(0, 8);
    m_scene->addChild(root);
    KXSkeletonAnimation* plain = KXSkeletonAnimation::createWithFile("game/skeleton/p001/dorra", 1.0f);
    ASSERT_NE(plain, nullptr);
    plain->setPosition(320, 0);
    root->addChild(plain);
    engine::Image* layoutLook = draw(root);
    save(layoutLook, "dorra_plain.png");
    plain->removeFromParent();

    Model* dorra = Model::create(nullptr, "dorra", false, false);
    ASSERT_NE(dorra, nullptr);
    dorra->m_skeleton->stopAllAnimation();
    dorra->setPosition(320, 0);
    root->addChild(dorra);
    engine::Image* gameLook = draw(root);
    save(gameLook, "dorra_default.png");
    // Edges may fall half a pixel apart; another hair or dress changes thousands of pixels.
    EXPECT_LT(changedIn(*layoutLook, *gameLook, 0, 0, 320, 400), 1500);
}

// Guests of one skeleton file paint their outfits into pages of their own: dressing one leaves the other
// and the cached page picture as they were, and a guest made later starts from the clean picture.
TEST_F(ModelPictureTest, GuestsOfOneSkeletonEachWearTheirOwnOutfit) {
    setFrameSize(640, 400);
    engine::Node* root = engine::Node::create();
    root->setScale(0.5f);
    root->setPosition(0, 8);
    m_scene->addChild(root);
    auto addGuest = [&](const char* name, float x) {
        Model* guest = Model::create(nullptr, name, false, false);
        EXPECT_NE(guest, nullptr) << name;
        if (!guest) return guest;
        guest->setPosition(x, 0);
        root->addChild(guest);
        guest->m_skeleton->stopAllAnimation();
        return guest;
    };
    Model* first = addGuest("fguest_a", 380);
    ASSERT_NE(first, nullptr);
    Model* second = addGuest("fguest_b", 900);
    ASSERT_NE(second, nullptr);

    engine::TextureCache* textures = engine::TextureCache::getInstance();
    std::vector<std::pair<engine::Texture2D*, std::uint32_t>> cached;
    for (Model* guest : {first, second}) {
        const auto& pages = guest->m_skeleton->getCachedSkeletonData()->getAtlas()->getPages();
        ASSERT_FALSE(pages.empty());
        for (const auto& page : pages) {
            engine::Texture2D* picture = textures->getTextureForKey(page->getPath());
            ASSERT_NE(picture, nullptr) << page->getPath();
            EXPECT_NE(page->getTexture(), picture) << page->getPath();
            cached.emplace_back(picture, picture->getGeneration());
        }
    }
    EXPECT_NE(first->m_skeleton->getCachedSkeletonData(), second->m_skeleton->getCachedSkeletonData());

    draw(root);
    engine::Image* both = draw(root);
    second->changeDressUp("fguest_hat", 3, false);
    second->changeDressUp("fguest_dress", 7, false);
    engine::Image* dressed = draw(root);
    // The first guest stands at x 190 in the picture, the second at 450.
    EXPECT_LT(changedIn(*both, *dressed, 190 - 60, 0, 190 + 60, 392), 20) << "the first guest as she was";
    EXPECT_GT(changedIn(*both, *dressed, 450 - 50, 0, 450 + 50, 60), 300) << "the second guest's crown";
    for (const auto& [picture, generation] : cached) EXPECT_EQ(picture->getGeneration(), generation);

    // A third guest of the same file, in the first one's outfit, looks like her.
    root->removeChild(first, true);
    Model* third = addGuest("fguest_a", 380);
    ASSERT_NE(third, nullptr);
    engine::Image* later = draw(root);
    EXPECT_LT(changedIn(*both, *later, 190 - 60, 0, 190 + 60, 392), 20) << "a clean page for the third";
}

// The other people and the pets of the character table, each in its default outfit, in a row.
TEST_F(ModelPictureTest, EveryOtherCharacterStandsInItsColumn) {
    const char* names[] = {"nina", "bella", "fguest_b", "fguest_c", "mguest_a", "mguest_b", "tovi",
                           "purple", "yellow", "white", "pig", "rabbit", "monster003"};
    const int count = static_cast<int>(sizeof(names) / sizeof(names[0]));
    const int column = 110;
    setFrameSize(column * count, 300);
    engine::Node* root = engine::Node::create();
    root->setScale(0.36f);
    root->setPosition(0, 6);
    m_scene->addChild(root);
    for (int i = 0; i < count; ++i) {
        Model* model = Model::create(nullptr, names[i], false, false);
        ASSERT_NE(model, nullptr) << names[i];
        model->setPosition((column * i + column / 2) / 0.36f, 0);
        if (model->isAnimal()) model->setScale(1.4f);
        model->m_skeleton->stopAllAnimation();
        root->addChild(model);
    }
    engine::Image* picture = draw(root);
    save(picture, "model_lineup.png");
    const engine::Color4B background = ImageCompare::pixel(*picture, 0, 0);
    for (int i = 0; i < count; ++i) {
        int drawn = 0;
        for (int y = 0; y < 300; ++y)
            for (int x = column * i + 5; x < column * (i + 1) - 5; ++x) {
                const engine::Color4B p = ImageCompare::pixel(*picture, x, y);
                drawn += std::abs(p.r - background.r) + std::abs(p.g - background.g) + std::abs(p.b - background.b) > 60;
            }
        EXPECT_GT(drawn, 2500) << names[i];
    }
}

} // namespace
} // namespace widgets_test
