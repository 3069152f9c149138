// The loading screen's princess is the game's: she wears the outfit the player saved.

#include "game/common/flow/FlowState.h"
#include "game/common/flow/Loading.h"
#include "game/shell/ShellScenes.h"
#include "game/widgets/Model.h"
#include "tests/game/shell/ShellGLFixture.h"

#include "MVFramework/layout/KXLayerJson.h"
#include "engine/base/RefPtr.h"

#include <gtest/gtest.h>

namespace game_shell_test {
namespace {

// Depth-first search through the children of `node`: a child is tested before its own subtree is
// entered, so the first match in tree order wins. `node` itself is never tested and must not be
// null, and null comes back when no Model lies below it.
Model* findModel(engine::Node* node) {
    for (engine::Node* child : node->getChildren()) {
        if (auto* model = dynamic_cast<Model*>(child)) return model;
        if (Model* inner = findModel(child)) return inner;
    }
    return nullptr;
}

class LoadingPrincessTest : public ShellGLFixture {
protected:
    void TearDown() override {
        resetFlowState();
        ShellGLFixture::TearDown();
    }
};

TEST_F(LoadingPrincessTest, TheLoadingScreenWearsTheSavedOutfit) {
    ShellScenes::registerAll();
    {
        // The block drops this reference before the loading screen is built, so the indices 5 and
        // 3 have to reach the second princess through what was saved, not through this object.
        engine::RefPtr<Model> saved(Model::create(nullptr, "dorra", false, false));
        ASSERT_NE(saved.get(), nullptr);
        saved->changeDressUp("dorra_hair", 5, true);
        saved->changeDressUp("dorra_dress", 3, true);
    }
    engine::RefPtr<Loading> screen(Loading::create(GameNumber_Hub, nullptr, Loading::Phase_SlideIn));
    ASSERT_NE(screen.get(), nullptr);
    ASSERT_NE(screen->getLayout(), nullptr);
    Model* princess = findModel(screen->getLayout());
    ASSERT_NE(princess, nullptr) << "the layout's princess is not dressed";
    EXPECT_EQ(princess->getCategorySelectedIndex("dorra_hair"), 5);
    EXPECT_EQ(princess->getCategorySelectedIndex("dorra_dress"), 3);
    // The layout's own princess node stays in the tree but must be hidden, or it would be drawn
    // along with the dressed model.
    engine::Node* placeholder = screen->getLayout()->getSubNode(Loading::PRINCESS_NODE);
    ASSERT_NE(placeholder, nullptr);
    EXPECT_FALSE(placeholder->isVisible());
}

} // namespace
} // namespace game_shell_test
