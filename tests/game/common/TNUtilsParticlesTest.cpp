#include "game/common/helpers/TNUtils.h"

#include "engine/particles/ParticleSystemQuad.h"
#include "engine/storage/FileUtils.h"
#include "engine/scene/Node.h"
#include "engine/image/Image.h"
#include "engine/scene/RenderTexture.h"
#include "game/common/helpers/HelperState.h"
#include "tests/support/GLFixture.h"
#include "tests/support/RecordingJavaSide.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace game_common_test {
namespace {

class TNUtilsParticles : public testing_support::GLFixture {
protected:
    void SetUp() override {
        GLFixture::SetUp();
        // The resource root belongs to a shared object, so the old value is kept and put back for
        // the tests that follow.
        m_savedRoot = engine::FileUtils::getInstance()->getResourceRoot();
        engine::FileUtils::getInstance()->setResourceRoot(RESOURCE_DIR);
        resetHelperState();
    }
    void TearDown() override {
        resetHelperState();
        engine::FileUtils::getInstance()->setResourceRoot(m_savedRoot);
        GLFixture::TearDown();
    }
    std::string m_savedRoot;
};

TEST_F(TNUtilsParticles, ShortNamesGetTheFolderAndTheExtensionOnce) {
    engine::Node* parent = engine::Node::create();
    parent->setContentSize(engine::Size(200, 100));
    // The rows cover the name with and without its folder and extension, so neither part may be
    // added twice.
    const struct {
        const char* name;
        const char* file;
    } rows[] = {{"unlock.plist", "particles/unlock.plist"},
                {"hint", "particles/hint.plist"},
                {"particles/hint.plist", "particles/hint.plist"},
                {"particles/magic", "particles/magic.plist"}};
    for (const auto& row : rows) {
        engine::ParticleSystemQuad* system = TNUtils::playParticle(row.name, parent, 4);
        ASSERT_NE(system, nullptr) << row.name;
        EXPECT_EQ(system->getName(), row.file);
        EXPECT_EQ(system->getParent(), parent);
        EXPECT_EQ(system->getLocalZOrder(), 4);
        // The system is placed in the middle of the parent: half of 200 by 100.
        EXPECT_EQ(system->getPosition(), engine::Vec2(100, 50));
        EXPECT_TRUE(system->isAutoRemoveOnFinish());
    }
    // Failed calls must leave no half-made child behind, so the count is compared as well as the
    // returned null.
    const std::size_t before = parent->getChildrenCount();
    EXPECT_EQ(TNUtils::playParticle("none", parent, 0), nullptr);
    EXPECT_EQ(TNUtils::playParticle(nullptr, parent, 0), nullptr);
    EXPECT_EQ(TNUtils::playParticle("hint", nullptr, 0), nullptr);
    EXPECT_EQ(parent->getChildrenCount(), before);
}

TEST_F(TNUtilsParticles, RotationsPlayTheNamesInTurnPerJoinedKey) {
    engine::Node* parent = engine::Node::create();
    std::vector<std::string> played;
    // Three names and four calls, so the last call shows the rotation coming back to the first
    // name.
    for (int i = 0; i < 4; ++i) {
        engine::ParticleSystemQuad* system = TNUtils::orderPlayParticle(parent, 3, "hint", "magic", "unlock");
        ASSERT_NE(system, nullptr);
        EXPECT_EQ(system->getLocalZOrder(), 200);
        played.push_back(system->getName());
    }
    EXPECT_EQ(played, (std::vector<std::string>{"particles/hint.plist", "particles/magic.plist",
                                                "particles/unlock.plist", "particles/hint.plist"}));
    // "hi" + "ntmagicunlock" joins to the same key: it plays its second name (a missing file) and moves the
    // shared rotation on.
    EXPECT_EQ(TNUtils::orderPlayParticle(parent, 2, "hi", "ntmagicunlock"), nullptr);
    // The stored number is the next index, and it is not wrapped when stored: four calls left 1,
    // and this one used index 1 and stored 2 although it had only two names. The following call
    // with three names can therefore play index 2.
    EXPECT_EQ(helperState().m_particleOrder["hintmagicunlock"], 2);
    EXPECT_EQ(TNUtils::orderPlayParticle(parent, 3, "hint", "magic", "unlock")->getName(), "particles/unlock.plist");
    EXPECT_EQ(TNUtils::orderPlayParticle(parent, 0), nullptr);
    // A call without names must not leave an entry under an empty key.
    EXPECT_EQ(helperState().m_particleOrder.size(), 1u);
}

TEST_F(TNUtilsParticles, HidingAndShowingTouchesOnlyTheParticleChildren) {
    engine::Node* parent = engine::Node::create();
    engine::ParticleSystemQuad* first = TNUtils::playParticle("hint", parent, 0);
    engine::ParticleSystemQuad* second = TNUtils::playParticle("magic", parent, 0);
    engine::Node* plain = engine::Node::create();
    parent->addChild(plain);
    TNUtils::setIsParticlesInNodeVisible(parent, false);
    for (auto* system : {first, second}) {
        EXPECT_FALSE(system->isVisible());
        // Hiding also stops the system and turns off its automatic removal. Otherwise a stopped
        // system could finish and leave the parent before it is shown again.
        EXPECT_FALSE(system->isActive());
        EXPECT_FALSE(system->isAutoRemoveOnFinish());
    }
    EXPECT_TRUE(plain->isVisible());
    TNUtils::setIsParticlesInNodeVisible(parent, true);
    for (auto* system : {first, second}) {
        EXPECT_TRUE(system->isVisible());
        EXPECT_TRUE(system->isActive());
    }
}

} // namespace
} // namespace game_common_test

namespace game_common_test {
namespace {

class TNUtilsPhoto : public testing_support::GLFixture {
protected:
    // Records the requests sent to the Java side and answers them with the values given to
    // setReturn.
    testing_support::RecordingJavaSide m_java;
};

TEST_F(TNUtilsPhoto, TheRenderedPictureGoesToTheTemporaryFolderAndTheAlbum) {
    engine::RenderTexture* target = engine::RenderTexture::create(32, 16);
    ASSERT_NE(target, nullptr);
    target->beginWithClear(1, 0, 0, 1);
    target->end();
    const std::string folder = tempPath("tmp");
    std::filesystem::create_directories(folder);
    m_java.setReturn(40, folder); // no trailing "/"
    TNUtils::saveRenderPhotoToAlbum(target);
    const std::string path = folder + "/temp_photo.png";
    ASSERT_TRUE(std::filesystem::exists(path));
    engine::Image* image = engine::Image::create();
    ASSERT_TRUE(image->initWithImageFile(path));
    EXPECT_EQ(image->getWidth(), 32);
    EXPECT_EQ(image->getHeight(), 16);
    std::vector<std::pair<int, std::string>> requests;
    for (const auto& r : m_java.requests()) requests.emplace_back(r.code, r.text);
    // The order matters: request 40 obtains the folder first, since the path sent with 17 is built
    // from it.
    EXPECT_EQ(requests, (std::vector<std::pair<int, std::string>>{{40, ""}, {17, path}, {34, ""}}));

    // No folder from the Java side: nothing is written or asked for.
    m_java.clearRequests();
    m_java.setReturn(40, "");
    TNUtils::saveRenderPhotoToAlbum(target);
    // The one request left is the question for the folder itself; the earlier ones were cleared
    // above.
    EXPECT_EQ(m_java.requests().size(), 1u);
}

} // namespace
} // namespace game_common_test
