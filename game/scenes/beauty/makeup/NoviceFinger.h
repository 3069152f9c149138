#pragma once

#include "MVFramework/layer/KXLayer.h"
#include "engine/base/Vec2.h"

class KXSprite;

// The make-up scene's tutorial hint: one finger picture that glides from a world point to another at a
// fixed speed, fades and repeats a number of times or forever. While the layer is in the scene it
// listens to "hideScroll", "showScroll", "gameStartPhoto" and "gameEndPhoto". Render thread only.
class NoviceFinger : public KXLayer {
public:
    static constexpr const char* FINGER_FILE = "game/03_minigame/p003/finger_001.png";
    static constexpr float WIDTH = 1363.0f;
    static constexpr float HEIGHT = 768.0f;
    // Points per second.
    static constexpr float SPEED = 300.0f;
    static constexpr float FADE_OUT = 0.1f;
    static constexpr int MOVE_ACTION_TAG = 9988;
    // The finger's user tag.
    static constexpr int TAG_MOVING = 4996;
    static constexpr int TAG_HIDDEN = 4997;

    // Null when the finger picture cannot be loaded.
    static NoviceFinger* create();
    bool init() override;
    ~NoviceFinger() override;

    void onEnter() override;
    void onExit() override;

    // World points. times > 0 passes, 0 forever, < 0 none (a running move still stops).
    void startMoveFingerTips(const engine::Vec2& from, const engine::Vec2& to, int times, float pause);
    void startMoveFingerTipsForever(const engine::Vec2& from, const engine::Vec2& to, float pause);
    void delayStartMoveFingerTips(const engine::Vec2& from, const engine::Vec2& to, int times, float pause,
                                  float delay);
    // After the delay, two passes, again and again with the delay between each pair.
    void delayStartMoveFingerTipsForever(const engine::Vec2& from, const engine::Vec2& to, float pause, float delay);
    void firstDelayMoveFingerForever(const engine::Vec2& from, const engine::Vec2& to, int times, float pause,
                                     float delay);
    // Stops every move and delayed start and hides the finger.
    void stopMoveFingerTips();

    KXSprite* getFingerSprite() const { return m_fingerSprite; }

protected:
    NoviceFinger() = default;
    void addObservers();
    void removeObservers();

    KXSprite* m_fingerSprite = nullptr;
};
