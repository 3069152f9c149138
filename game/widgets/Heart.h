#pragma once

#include "MVFramework/button/KXButton.h"
#include "engine/base/RefPtr.h"
#include "engine/base/Vec2.h"

#include <functional>
#include <vector>

namespace engine {
class EventListenerCustom;
class FiniteTimeAction;
class Label;
class Node;
} // namespace engine

class KXLayer;

// The heart counter: a button without a picture that carries the panel "star_bar_layer" of the picker
// layout, whose label "star_lbl" shows the heart balance ("%02d"). The balance is kept in the save data,
// clamped to 0 ... 9999. Hearts added with addHeart are saved at once and fly into the counter one
// after another, each counting the label up by one as it arrives. While on screen the counter follows
// balances that other parts of the game save with the change event. Render thread only.
class Heart : public KXButton {
public:
    using Callback = std::function<void()>;

    static constexpr const char* LAYOUT_FILE = "game/json/sroll_double.json";
    static constexpr const char* PANEL_NAME = "star_bar_layer";
    static constexpr const char* LABEL_NAME = "star_lbl";
    static constexpr const char* HEART_FILE = "game/02_main/heart.png";
    static constexpr const char* ARRIVAL_PARTICLE = "particles/starEnd001.plist";
    static constexpr const char* ARRIVAL_SOUND = "Common:008";
    static constexpr int MAX_HEARTS = 9999;
    static constexpr int FLYING_Z_ORDER = 100;
    static constexpr int PARTICLE_Z_ORDER = 999999;
    static constexpr float FLYING_SCALE = 0.6f;
    // One heart leaves every HEART_INTERVAL seconds.
    static constexpr float HEART_INTERVAL = 0.1f;
    static constexpr float HOP_DURATION = 0.3f;
    static constexpr float FLIGHT_DURATION = 0.35f;
    static constexpr float FADE_OUT_DURATION = 0.2f;
    // The node form waits this long after the last heart before its callback.
    static constexpr float NODE_CALLBACK_DELAY = 0.3f;

    // Null when the button cannot be made.
    static Heart* create();
    ~Heart() override;

    bool init() override;
    // Starts following the change event.
    void onEnterTransitionDidFinish() override;
    // Stops following it.
    void onExit() override;

    int getHeartCnt() const { return m_heartCnt; }
    // The number the label shows (or would show without a label).
    int getShownHeartCnt() const { return m_shownHeartCnt; }
    engine::Label* getCountLabel() const { return m_countLabel; }
    KXLayer* getStarBarLayer() const { return m_starBarLayer; }

    // Saved balance + delta, clamped to 0 ... 9999, saved without the change event.
    void updateHeartCount(int delta);
    // updateHeartCount; with updateLabel the label shows the new balance.
    void addHeartCnt(int delta, bool updateLabel);
    // n hearts fly from the node's position (in its parent) plus the offset; the callback runs once, a
    // little after the last heart has gone. Nothing for n of 0 or less. A null node flies from the
    // counter itself.
    void addHeart(engine::Node* node, const engine::Vec2& offset, int n, Callback callback);
    // n hearts fly from the world point plus the offset; the callback runs as the last heart goes.
    void addHeart(const engine::Vec2& worldPoint, const engine::Vec2& offset, int n, Callback callback);
    // The nodes themselves fly in, one heart each, moved under the counter where they are on screen; the
    // callback runs as the last one goes. Nothing for an empty list; null entries are skipped.
    void addHeart(const std::vector<engine::Node*>& nodes, Callback callback);
    // n hearts already in the balance fly from the node as addHeart does, adding nothing: the label
    // starts n below the balance (or lower, while hearts are held back) and counts up as they land.
    // Nothing for n of 0 or less.
    void showCreditedHearts(engine::Node* node, const engine::Vec2& offset, int n, Callback callback);
    // The label shows the balance less n, hearts credited already that a later flight shows coming in.
    void holdBackHearts(int n);

    // "%02d" of the count.
    static std::string formatCount(int count);

protected:
    Heart() = default;

    // The label shows the count, which becomes the shown count.
    void showCount(int count);
    // The balance grows by n at once; the shown count starts from the balance before.
    void startAddition(int n);
    // The hearts fly from start (in the counter's space); extraWait comes before the callback step.
    void flyHearts(const engine::Vec2& start, int n, float extraWait, const Callback& callback);
    // A heart reaching the counter: sound, particle and one more on the label.
    void heartArrived(engine::Node* heart);
    // The end of a heart's flight: the fade, the callback when it is the last one, the removal.
    engine::FiniteTimeAction* landing(bool last, float extraWait, const Callback& callback);
    engine::Vec2 targetPosition() const;
    // The node's position (in its parent) plus the offset, in the counter's space; the counter itself
    // for a null node.
    engine::Vec2 startOf(engine::Node* node, const engine::Vec2& offset) const;
    void onBalanceChanged();

    int m_heartCnt = 0;
    int m_shownHeartCnt = 0;
    KXLayer* m_starBarLayer = nullptr;
    engine::Label* m_countLabel = nullptr;
    engine::RefPtr<engine::EventListenerCustom> m_changeListener;
};
