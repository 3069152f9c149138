#pragma once

#include "tests/game/scenes/music/SceneFixture.h"

#include "game/common/Common.h"
#include "game/scenes/music/stage/P006.h"

#include "MVFramework/sprite/KXSprite.h"
#include "engine/audio/AudioEngine.h"
#include "engine/events/TouchInput.h"

#include <memory>
#include <string>
#include <vector>

namespace music_test {

// The music stage, with the virtual audio engine, whose ids rise with every sound started.
class MusicFixture : public SceneFixture {
protected:
    MusicFixture() : SceneFixture(11) {}

    void TearDown() override {
        m_scene = nullptr;
        SceneFixture::TearDown();
    }

    // The scene running, entered; the talk and the phases are left to the test.
    P006* show() {
        m_scene = run<P006>(P006::createSceneNode(nullptr));
        return m_scene;
    }

    // A plain note, or a bubble with its note inside, added to the scene by hand.
    KXSprite* addNote(bool bubble = false) {
        KXSprite* note = KXSprite::create(bubble ? "game/03_minigame/p006/pop.png" : "game/03_minigame/p006/001.png", true);
        if (bubble) {
            KXSprite* inner = KXSprite::create("game/03_minigame/p006/002.png", true);
            inner->setName("yinfu");
            note->addChild(inner);
        }
        note->setPosition(engine::Vec2(600, 400));
        m_scene->addChild(note, P006::NOTE_Z);
        return note;
    }

    // The engine id of the key's last sound (-1: none yet); later sounds have higher ids.
    static int lastId(const std::string& key) {
        const auto& all = Common::sound.getConParams();
        auto it = all.find(key);
        return it == all.end() ? -1 : it->second->effectId;
    }

    static int countNodes(engine::Node* node) {
        int n = 1;
        for (engine::Node* child : node->getChildren()) n += countNodes(child);
        return n;
    }

    void touch(float x, float y) {
        engine::TouchInput::getInstance()->touchBegan(1, {x, y}, engine::TouchInput::Space_e::DESIGN);
        step(1);
        engine::TouchInput::getInstance()->touchEnded(1, {x, y}, engine::TouchInput::Space_e::DESIGN);
        step(1);
    }

    P006* m_scene = nullptr;
};

} // namespace music_test
