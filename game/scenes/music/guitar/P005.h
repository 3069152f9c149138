#pragma once

#include "game/shell/PBase.h"

#include <vector>

namespace engine {
class Node;
} // namespace engine

class KXScrollLayer;

// The guitar choice (game 5): eight guitar shapes in a horizontal list. After the talk the list shows
// its far end once; then a pulse hints at a guitar whenever the list has been still for a while, and a
// tap (after the heart-price check) picks the shape and leads to the decorating scene.
class P005 : public PBase {
public:
    static constexpr const char* LAYOUT_FILE = "game/json/p005_menu.json";
    static constexpr const char* NODE_NAME = "P005";
    static constexpr const char* LIST_NAME = "selectList";
    static constexpr const char* WATCH_KEY = "selectMove";
    static constexpr int HINT_TAG = 542142;
    static constexpr int GUITAR_COUNT = 8;
    static constexpr float HINT_DELAY = 6.0f;
    static constexpr float FIRST_HINT_DELAY = 2.0f;
    static constexpr float DEMO_SECONDS = 2.2f;
    static constexpr float CHOSEN_DELAY = 1.5f;
    static constexpr int PARTICLE_Z = 200;

    // The scene, or null when it cannot be built.
    static engine::Node* createSceneNode(void* parameter);
    static void asyncLoadSceneResource();
    // Enters the scene in the registry under game 5.

    GameNumber getGameNumber() override { return GameNumber_GuitarChoice; }
    bool init() override;
    void initSceneJson(const char* file) override;
    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;
    void onSnapshotBefore() override;
    void onSnapshotClosed() override;
    void enableItemClicked(UnlockType type, const std::string& itemName, int index) override;

    void setEnabled4guitar(bool enabled);
    // The list's far end and back, then the choosing starts.
    void showAllGuitar();
    // Pulses the guitar after the first one whose anchor lies right of the list parent's x = 0.
    void hint();
    void listen2select();
    void sureGuitar(engine::Node* node);

    // ---- read by tests
    KXScrollLayer* getGuitarList() const { return m_guitarList; }
    const std::vector<engine::Node*>& getGuitars() const { return m_guitars; }
    engine::Node* getHintGuitar() const { return m_hintGuitar; }
    bool isGuitarTapped() const { return m_guitarTapped; }
    bool isChosen() const { return m_chosen; }

protected:
    P005() = default;

private:
    void initdata();
    void initpos() {}
    void initvisible() {}
    void initSelect();
    void addEvent2Select();
    void onGuitarClicked(engine::Node* node);
    void scheduleHint(float delay);
    void stopHint();
    void watchList(float dt);
    engine::Node* guitarByNumber(int number) const;

    KXScrollLayer* m_guitarList = nullptr;
    int m_guitarCount = GUITAR_COUNT;
    float m_lastListX = 0;
    std::vector<engine::Node*> m_guitars;
    engine::Node* m_hintGuitar = nullptr;
    bool m_guitarTapped = false;
    // The shape is chosen and the switch is on its way: nothing else is taken.
    bool m_chosen = false;
};
