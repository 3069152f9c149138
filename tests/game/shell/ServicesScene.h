#pragma once

#include "game/shell/PBase.h"
#include "game/widgets/Heart.h"

#include "MVFramework/button/KXButton.h"
#include "MVFramework/layout/KXLayerJson.h"

#include <string>

namespace game_shell_test {

// A mini-game scene of the base with a layout, a home button and the photo's buttons, as the scenes
// that use the base's idle callback, effects and star reward have them.
class ServicesScene : public PBase {
public:
    static ServicesScene* create(GameNumber number, GameNumber starNumber, const char* layout) {
        auto* scene = new ServicesScene(number, starNumber);
        if (scene->init()) {
            if (layout) scene->initSceneJson(layout);
            scene->autorelease();
            return scene;
        }
        delete scene;
        return nullptr;
    }
    GameNumber getGameNumber() override { return m_number; }
    GameNumber getStarGameNumber() override { return m_starNumber; }

    // Corner buttons of the top layer; the base's own buttons come with their own service.
    void addButtons() {
        m_homeButton = addButton(engine::Vec2(80, 690));
        m_photoHomeButton = addButton(engine::Vec2(80, 80));
        m_photoNextButton = addButton(engine::Vec2(1580, 80));
    }
    KXButton* homeButton() const { return m_homeButton; }
    Heart* heart() const { return m_heart; }
    KXButton* photoHomeButton() const { return m_photoHomeButton; }
    KXButton* photoNextButton() const { return m_photoNextButton; }

    // The star layout among the scene's children, or null.
    KXLayerJson* starLayout() const {
        for (engine::Node* child : getChildren())
            if (auto* layout = dynamic_cast<KXLayerJson*>(child))
                if (layout->getJsonFileName() == STARS_FILE) return layout;
        return nullptr;
    }

private:
    ServicesScene(GameNumber number, GameNumber starNumber) : m_number(number), m_starNumber(starNumber) {}
    KXButton* addButton(const engine::Vec2& at) {
        KXButton* button = KXButton::create("game/01_common/dialog/btn_close.png");
        if (!button) return nullptr;
        button->setPosition(at);
        m_topLayer->addChild(button);
        return button;
    }

    GameNumber m_number;
    GameNumber m_starNumber;
};

} // namespace game_shell_test
