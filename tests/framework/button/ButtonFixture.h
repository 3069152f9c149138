#pragma once

#include "MVFramework/button/KXButton.h"
#include "MVFramework/utils/KXUtils.h"
#include "MVFramework/utils/KXUtilsState.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/VirtualAudioBackend.h"
#include "tests/framework/sprite/SpriteFixture.h"

#include <filesystem>
#include <string>
#include <vector>

namespace kxbutton_test {

// The sprite fixture with a fresh virtual audio engine, sound unmuted, and the effect "click"
// (sound/click.mp3, 0.5 s) registered. Buttons show btn.png (10 × 6) and are placed by their middle.
class ButtonFixture : public kxsprite_test::SpriteFixture {
protected:
    void SetUp() override {
        SpriteFixture::SetUp();
        if (HasFatalFailure()) return;
        engine::AudioEngine::destroyInstance();
        resetSound();
        engine::FileUtils::createDirectory(m_resources + "sound");
        std::filesystem::copy_file(std::string(TEST_SOURCE_DIR) + "/engine/audio/data/tone_0_5s.mp3",
                                   m_resources + "sound/click.mp3");
        files()->purgeCachedEntries();
        KXUtils::addEffect("sound/click.mp3");
    }

    void TearDown() override {
        resetSound();
        engine::AudioEngine::destroyInstance();
        SpriteFixture::TearDown();
    }

    static void resetSound() {
        kxUtilsState().m_effectKeyVector.clear();
        kxUtilsState().m_effectVector.clear();
        kxUtilsState().m_effectMute = 0;
        kxUtilsState().m_bgMusicMute = 0;
    }

    // A running button at (x, y) with the given scale (saved when it enters).
    KXButton* addButton(float x = 100, float y = 100, float scale = 2.0f) {
        KXButton* button = KXButton::create("btn.png");
        button->setPosition(x, y);
        button->setScale(scale);
        m_scene->addChild(button);
        return button;
    }

    // Sounds the virtual backend is playing.
    static std::size_t voices() { return engine::AudioEngine::getInstance()->virtualBackend()->voiceCount(); }

    // A frame for an action just started (its first step counts no time), then `seconds` more.
    void stepAfterStart(float seconds) {
        step(1);
        stepSeconds(seconds);
    }

    // Both scales of a node, within a small tolerance.
    static ::testing::AssertionResult scaleIs(const engine::Node* node, float x, float y, float tolerance = 2e-3f) {
        if (std::fabs(node->getScaleX() - x) < tolerance && std::fabs(node->getScaleY() - y) < tolerance)
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "scale " << node->getScaleX() << " x " << node->getScaleY() << ", expected "
                                             << x << " x " << y;
    }
};

} // namespace kxbutton_test
