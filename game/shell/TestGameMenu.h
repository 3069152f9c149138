#pragma once

#include "game/common/GameNumber.h"

#include "MVFramework/layer/KXLayer.h"

#include <string>

namespace engine {
class Node;
} // namespace engine

class MVModalDialog;

// The developer's jump list: every scene by name, each jumping straight to its scene, in a modal dialog.
// It opens in place of the more-games and for-parents pages only when BuildSettings::isDebugApp() is on.
class TestGameMenu : public KXLayer {
public:
    static constexpr const char* TITLE = "Test Menu";
    static constexpr const char* ITEM_FILE = "game/shell/menu_item.png";
    // A bundled font: a system-font label on screen leaves the skeletons drawn black.
    static constexpr const char* FONT_FILE = "fonts/default.ttf";
    static constexpr const char* BACK_NAME = "TestGameMenu_back";
    static constexpr int FIRST_NUMBER = 1;
    static constexpr int LAST_NUMBER = 9;
    static constexpr int PER_ROW = 4;

    // The menu in a modal dialog on the running scene; null when there is none.
    static MVModalDialog* show();
    static TestGameMenu* create();
    // The name of the item of a number.
    static std::string itemName(int number);

    bool init() override;

    // Goes to the number's scene when the registry has it.
    void onMenuItemClick(engine::Node* sender, GameNumber number);
    // Closes the dialog that holds the menu.
    void onMenuItemBackClick(engine::Node* sender);

private:
    TestGameMenu() = default;
};
