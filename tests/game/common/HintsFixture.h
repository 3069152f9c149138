#pragma once

#include "game/config/SoundTemplate.h"

#include "MVFramework/sprite/KXSprite.h"
#include "engine/scene/Scene.h"
#include "tests/support/GameSoundFixture.h"
#include "tests/support/SteppedGLFixture.h"

#include <string>

namespace game_common_test {

// Stepped GL with the game's sound world, the built resource folder, the real sound table and a running
// scene that tests step frame by frame.
class HintsFixture : public testing_support::GameSoundFixture<testing_support::SteppedGLFixture> {
protected:
    void SetUp() override {
        GameSoundFixture::SetUp();
        if (HasFatalFailure()) return;
        m_root = files()->getResourceRoot();
        files()->setResourceRoot(RESOURCE_DIR);
        files()->purgeCachedEntries();
        SoundTemplate::InitData();
        m_scene = engine::Scene::create();
        director()->runWithScene(m_scene);
        step();
    }

    void TearDown() override {
        files()->setResourceRoot(m_root);
        GameSoundFixture::TearDown();
    }

    // A sprite in the scene at the position, scale and rotation, with those saved in its KXBase.
    KXSprite* addSprite(float scale = 1.0f, float rotation = 0.0f, const char* file = "game/01_common/ui/cancel.png") {
        KXSprite* sprite = KXSprite::create(file, true);
        EXPECT_NE(sprite, nullptr) << file;
        if (!sprite) return nullptr;
        sprite->setPosition(engine::Vec2(100, 80));
        sprite->setScale(scale);
        sprite->setRotation(rotation);
        sprite->saveCurrentProperties();
        m_scene->addChild(sprite);
        return sprite;
    }

private:
    std::string m_root;
};

} // namespace game_common_test
