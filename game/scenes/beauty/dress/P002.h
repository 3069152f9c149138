#pragma once

#include "game/scenes/beauty/dress/DressLayer.h"

#include <array>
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
    void onNextButtonClick(engine::Node* node, KXTouchEvent* event) override;

    void initModeSelect();

    // ---- guest switcher: icons that change the dressed guest in place and onlookers beside the guest.
    // The scene's own flow starts none of it (the guest is chosen in the guest choice); the product
    // builds it only with GAME_GUEST_SWITCHER.
    static constexpr const char* ICON_LAYER = "iconlayer";
    static constexpr const char* SWITCH_SOUND = "P002:006";
    static constexpr const char* LEFT_ONLOOKER_NODE = "model_l";
    static constexpr const char* RIGHT_ONLOOKER_NODE = "model_r";
    // The guest of each icon of "iconlayer", in child order.
    static const std::array<const char*, 7>& iconGuests();

    // Names the first seven icons after the guests and makes them switch to their guest when tapped.
    void showModelChangeUI() override;
    // Dresses the named guest in place of the current one and stores the choice; an unknown name is ignored.
    void setSelectedModel(const char* name);
    // Marks the icon of the stored guest.
    void initIconSelect();
    // Builds two other characters, hidden, on "model_l" and "model_r".
    void initNPCModel();
    // The guest chosen with the switcher; empty before the first switch.
    const std::string& getCurrentModelName() const { return m_currentModelName; }

protected:
    P002() = default;

private:
    // Gives the character the place, scale, turn and z-order the placeholder has in the layout.
    static void placeOn(Model* model, engine::Node* placeholder);
    // The plain picture on every icon, the marked one on the named guest's.
    void markIcon(const std::string& guest);

    std::string m_currentModelName;
};
