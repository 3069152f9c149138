#pragma once

#include "game/scenes/beauty/DressLayer.h"

#include <string>

// The guest dress-up, game 10 (its stars, last-game record and hub area count as game 2): the guest the
// carousel stored under "selectModel" with that guest's four categories. No NPC talk: the corner buttons,
// the star bar and the guest's entrance come at once; the first visit of a run shows a drag hint until a
// category icon is touched.
class P002 : public DressLayer {
public:
    static constexpr const char* LAYOUT_FILE = "game/json/p002_guest_dress.json";
    static constexpr const char* NODE_NAME = "P002";
    static constexpr const char* SELECT_MODEL_KEY = "selectModel";
    static constexpr const char* DEFAULT_GUEST = "bella";
    static constexpr float HINT_DELAY = 4.0f;
    static constexpr float HINT_PAUSE = 6.0f;
    static constexpr unsigned HINT_CYCLES = 429496729;

    // Null, after destroying it, when the scene cannot be built.
    static engine::Node* createSceneNode(void* param);
    static void asyncLoadSceneResource();
    // Enters game 10 into the scene registry.
    static bool registerScene();

    // The guest to dress: the stored name when it is one of the seven guests, else "bella".
    static std::string selectedGuest();
    static bool isGuestName(const std::string& name);
    // Male guests the male set, "bella" hers, every other guest the female set.
    static eDressMode modeOf(const std::string& name);

    ~P002() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;
    bool init() override;
    GameNumber getGameNumber() override { return GameNumber_GuestDress; }
    GameNumber getStarGameNumber() override { return GameNumber_GuestSelect; }
    void onSnapshotBefore() override;
    void onSnapshotClosed() override;
    void onNextButtonClick(engine::Node* node, KXTouchEvent* event) override;

    void initModeSelect();

protected:
    P002() = default;
};
