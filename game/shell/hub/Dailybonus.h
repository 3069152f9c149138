#pragma once

#include "MVFramework/layer/KXLayer.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {
class Label;
class Node;
} // namespace engine

class Heart;
class KXLayerJson;
class KXSprite;
class KXTouchEvent;
class MVModalDialogEx;

// The daily gift: seven closed boxes, one of which the player opens for hearts or a princess
// garment. Opening it stores today's date, the login day, the garment or the hearts, and writes the
// store at once; the reward's flight afterwards only animates. The owner decides whether to show it.
class Dailybonus : public KXLayer {
public:
    static constexpr const char* LAYOUT_FILE = "game/json/dailybonus.json";
    static constexpr int BOX_COUNT = 7;
    static constexpr int DAY_LABEL_COUNT = 8;
    static constexpr float DAY_STEP = 66.0f;

    // Null when the layout or the dialog cannot be built.
    static Dailybonus* create();
    ~Dailybonus() override;

    // The seven gifts: the garments not yet owned, then heart gifts, shuffled.
    static std::vector<std::string> makeGiftList();
    // The hearts of a heart gift's key; 0 for any other key.
    static int heartsOf(const std::string& key);

    void showDialog();
    void closeDialog();
    void setMainHeart(Heart* heart) { m_mainHeart = heart; }
    void setMainScene(KXLayerJson* scene) { m_mainScene = scene; }
    // Runs once, when the gift has reached its place.
    void setCloseCallBackDone(std::function<void()> callback) { m_closeCallBackDone = std::move(callback); }
    // Runs while a garment flies to the wardrobe's area, before it lands (the hub brings the area into view).
    void setShowDressArea(std::function<void()> callback) { m_showDressArea = std::move(callback); }

    bool onBoxTouchAble(engine::Node* lid, KXTouchEvent* event);
    bool onBoxWillMoveTo(engine::Node* lid, KXTouchEvent* event);
    void onBoxTouchEnded(engine::Node* lid, KXTouchEvent* event);

    KXLayerJson* getLayout() const { return m_layout; }
    MVModalDialogEx* getDialog() const { return m_dialog; }
    const std::vector<KXSprite*>& getBoxes() const { return m_boxes; }
    const std::vector<engine::Label*>& getDayLabels() const { return m_dayLabels; }

protected:
    Dailybonus() = default;
    bool init() override;

private:
    // After the reward has popped in: the timeline, the day row one day on, then the gift's flight.
    void slideDays(float wait, std::function<void()> then);
    void flyHearts();
    void flyItem();
    void runCloseCallBackDone();

    KXLayerJson* m_layout = nullptr;
    MVModalDialogEx* m_dialog = nullptr;
    std::vector<KXSprite*> m_boxes;
    int m_openedCount = 0;
    std::function<void()> m_closeCallBackDone;
    std::function<void()> m_showDressArea;
    KXLayer* m_reward = nullptr;
    std::vector<engine::Label*> m_dayLabels;
    Heart* m_mainHeart = nullptr;
    KXLayerJson* m_mainScene = nullptr;
    int m_hearts = 0;
};
