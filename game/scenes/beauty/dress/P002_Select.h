#pragma once

#include "game/shell/PBase.h"

class RotateMenu;

// The guest choice, game 2: the seven guests in their saved outfits on a carousel. After the NPC talk
// the carousel turns once; a tapped guest is stored under "selectModel" and the guest dress-up follows.
class P002_Select : public PBase {
public:
    static constexpr const char* LAYOUT_FILE = "game/json/p002_menu.json";
    static constexpr const char* NODE_NAME = "P002_Select";
    static constexpr const char* MENU_LAYER = "mode_layer";

    // Null, after destroying it, when the scene cannot be built.
    static engine::Node* createSceneNode(void* param);
    static void asyncLoadSceneResource();
    // Enters game 2 into the scene registry.

    ~P002_Select() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;
    bool init() override;
    GameNumber getGameNumber() override { return GameNumber_GuestSelect; }
    void onSnapshotBefore() override;
    void onSnapshotClosed() override;

    // The carousel with the seven guests; the last addMenuItem's result.
    float initRotationMenu();
    RotateMenu* getRotateMenu() const { return m_rotateMenu; }

protected:
    P002_Select() = default;

    RotateMenu* m_rotateMenu = nullptr;
};
