/*
 * Checks that turning grey on for sprites shares one shader program, and that turning it off puts
 * the engine's standard program back. The fixture adds the built resource folder to the search
 * paths of the shared FileUtils, because the grey program is built from the shader files there.
 * The test then compares program pointers on two sprites with the entries of the program cache.
 */
#include "engine/storage/FileUtils.h"
#include "engine/render/GLProgram.h"
#include "engine/render/GLProgramCache.h"
#include "engine/scene/Sprite.h"
#include "game/common/helpers/TNUtils.h"
#include "tests/support/GLFixture.h"

#include <filesystem>
#include <string>
#include <vector>

namespace services_test {
namespace {

// The game's shader files from the built resource folder.
class GrayEffect : public testing_support::GLFixture {
protected:
    void SetUp() override {
        GLFixture::SetUp();
        ASSERT_TRUE(std::filesystem::exists(std::string(RESOURCE_DIR) + "/shader/gray.vsh"))
            << "the resource folder is built with the default target";
        // FileUtils is a singleton that outlives the test, so the paths are saved before the
        // folder is added and put back in TearDown.
        m_paths = engine::FileUtils::getInstance()->getSearchPaths();
        engine::FileUtils::getInstance()->addSearchPath(RESOURCE_DIR, true);
    }
    void TearDown() override {
        engine::FileUtils::getInstance()->setSearchPaths(m_paths);
        GLFixture::TearDown();
    }

    std::vector<std::string> m_paths;
};

TEST_F(GrayEffect, TheGreyProgramIsBuiltOnceAndOffGivesTheStandardOne) {
    engine::Sprite* a = engine::Sprite::create();
    engine::Sprite* b = engine::Sprite::create();
    TNUtils::setNodeGrayEffect(a, true);
    engine::GLProgram* grey = a->getGLProgram();
    ASSERT_NE(grey, nullptr);
    EXPECT_EQ(engine::GLProgramCache::getInstance()->getGLProgram(TNUtils::GRAY_PROGRAM_NAME), grey);
    TNUtils::setNodeGrayEffect(b, true);
    // Sprite a is grey already; a repeated call must leave it on the cached program rather than
    // build another.
    TNUtils::setNodeGrayEffect(a, true);
    EXPECT_EQ(b->getGLProgram(), grey);
    EXPECT_EQ(a->getGLProgram(), grey);
    TNUtils::setNodeGrayEffect(a, false);
    EXPECT_EQ(a->getGLProgram(), engine::GLProgramCache::getInstance()->getGLProgram(
                                     engine::GLProgram::SHADER_POSITION_TEXTURE_COLOR_NO_MVP));
}

} // namespace
} // namespace services_test
