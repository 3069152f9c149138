#pragma once

#include "game/scenes/beauty/dress/DressLayer.h"

// The princess dress-up, game 1: the princess "dorra" with the five princess categories. The NPC talk
// comes first, then the star bar and her entrance; the first visit of a run shows a drag hint until a
// category icon is touched.
class P001 : public DressLayer {
public:
    static constexpr const char* LAYOUT_FILE = "game/json/p001_dorradress.json";
    static constexpr const char* NODE_NAME = "P001";

    // Null, after destroying it, when the scene cannot be built.
    static engine::Node* createSceneNode(void* param);
    static void asyncLoadSceneResource();
    // Enters game 1 into the scene registry.

    ~P001() override;
    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;
    bool init() override;
    GameNumber getGameNumber() override { return GameNumber_PrincessDress; }
    void initSceneJson(const char* file) override;

    // After the NPC talk: the greeting, the star bar, the princess's entrance and the first-visit hint.
    void startAfterTalk();

    static constexpr float HINT_DELAY = 4.0f;
    static constexpr float HINT_PAUSE = 6.0f;
    static constexpr unsigned HINT_CYCLES = 429496729;

protected:
    P001() = default;
};
