/*
 * Checks at which moment the canned actions play their sounds: a bounce when its sound flag is
 * set, a slide in once its delay is over, a throw at once. The fixture keeps a scene running so
 * that stepped frames advance the actions.
 */
#include "MVFramework/layer/KXLayer.h"
#include "engine/scene/Scene.h"
#include "game/common/motion/TNActionHelper.h"
#include "tests/game/common/SoundControllerFixture.h"

#include <string>

namespace game_common_test {
namespace {

// The canned sequences play their sounds through the sound controller, by key.
class CannedActionSounds : public SoundControllerFixture {
protected:
    void SetUp() override {
        SoundControllerFixture::SetUp();
        m_scene = engine::Scene::create();
        director()->runWithScene(m_scene);
        // A frame of zero length lets the director take up the scene before a test adds layers to
        // it.
        step(1, 0);
    }

    KXLayer* addLayer() {
        KXLayer* layer = KXLayer::create();
        m_scene->addChild(layer);
        layer->saveCurrentProperties();
        return layer;
    }

    static bool played(const std::string& key) { return Common::sound.getConParams().count(key) > 0; }

    engine::Scene* m_scene = nullptr;
};

TEST_F(CannedActionSounds, BounceMoveAndThrowPlayTheirKeys) {
    // The silent bounce has to come first, because played() can't tell which call brought the key
    // in.
    TNActionHelper::playBounceAction(addLayer(), 1, false);
    stepSeconds(0.5f);
    EXPECT_FALSE(played("Common:005"));
    TNActionHelper::playBounceAction(addLayer(), 1, true);
    step(2);
    EXPECT_TRUE(played("Common:005"));

    // The slide sound comes with the move, after the delay.
    TNActionHelper::playEaseMoveInScreenAction(addLayer(), DIRECTION_LEFT, {100, 100}, 0.5f, {}, true);
    // 0.3 s lies inside the 0.5 s delay; the next 0.3 s makes 0.6 s and passes it.
    stepSeconds(0.3f);
    EXPECT_FALSE(played("Common:007"));
    stepSeconds(0.3f);
    EXPECT_TRUE(played("Common:007"));

    TNActionHelper::playThrowAction(addLayer(), {300, 600}, 1);
    EXPECT_TRUE(played("Common:015"));
}

} // namespace
} // namespace game_common_test
