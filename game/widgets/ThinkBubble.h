#pragma once

#include "game/widgets/BubbleType.h"

#include "MVFramework/layer/KXLayer.h"
#include "engine/base/Vec2.h"

#include <string>

namespace engine {
class Node;
} // namespace engine

class KXSkeletonAnimation;
class KXSprite;

// A tappable thought bubble: the bubble skeleton with a picture riding on its bone "air" and an optional
// lock badge on the picture. It opens with "aniStart" (touchable, with the picture shown, once that has
// ended; then it idles), closes with "aniEnd", presses down under the finger and hands a tap inside it to
// the callback. A finger that slides 20 points or leaves the bubble cancels the tap. The bubble never
// swallows touches. Render thread only.
class ThinkBubble : public KXLayer {
public:
    static constexpr const char* SKELETON_FILE = "game/skeleton/common/air/air";
    static constexpr const char* LOCK_FILE = "lock.png";
    static constexpr const char* CLICK_SOUND = "Common:000";
    // The press and release scales of the bubble run under this tag.
    static constexpr int PRESS_ACTION_TAG = 6111114;
    static constexpr float PRESS_SCALE = 1.05f;
    static constexpr float PRESS_DURATION = 0.2f;
    // A finger this far from where it began no longer taps.
    static constexpr float TAP_SLIDE_LIMIT = 20.0f;

    // Closed and not touchable; null when the skeleton or the picture cannot be loaded.
    static ThinkBubble* create(const std::string& iconFile, bool locked);

    void showBubble(float delay);
    // Nothing when closed already.
    void hideBubble(float delay);
    // Another picture in the bubble, loaded at once.
    void changeBubble(const std::string& file);
    // Hides the lock badge.
    void updateBubbleLock();
    void setOnThinkBubbleClickCallBack(TouchCallback callback) { m_onThinkBubbleClickCallBack = std::move(callback); }
    // The tap's feedback: the bubble stops taking touches, plays the click sound, hides the picture and
    // scales back.
    void doThinkBubbleClickAction();

    void setCanClick(bool canClick) { m_canClick = canClick; }
    bool getCanClick() const { return m_canClick; }
    KXSprite* getIcon() const { return m_icon; }
    KXSkeletonAnimation* getBubble() const { return m_bubble; }
    int getType() const { return m_type; }
    // Closed or closing.
    bool isBubbleHidden() const { return m_isHidden; }

    // Properties kept for the owner.
    virtual bool getCanBubbleCall() const { return m_canBubbleCall; }
    virtual void setCanBubbleCall(bool canCall) { m_canBubbleCall = canCall; }
    virtual BubbleType getRoleBubbleType() const { return m_roleBubbleType; }
    virtual void setRoleBubbleType(BubbleType type) { m_roleBubbleType = type; }
    virtual engine::Node* getModelNode() const { return m_modelNode; }
    virtual void setModelNode(engine::Node* node) { m_modelNode = node; }

protected:
    ThinkBubble() = default;

    using KXLayer::init;
    virtual bool init(const std::string& iconFile, bool locked);

    bool onThinkBubbleBegin(engine::Node* node, KXTouchEvent* event);
    bool onThinkBubbleMove(engine::Node* node, KXTouchEvent* event);
    void onThinkBubbleEnd(engine::Node* node, KXTouchEvent* event);
    // At each completion of an animation of the bubble.
    void onBubbleAnimationComplete(int track);
    // The bubble scales to scale under the press tag.
    void runPressScale(float scale);
    bool isInsideBubble(const engine::Vec2& world) const;

    bool m_canBubbleCall = false;
    BubbleType m_roleBubbleType = BUBBLE_TYPE_NONE;
    engine::Node* m_modelNode = nullptr;
    KXSkeletonAnimation* m_bubble = nullptr;
    TouchCallback m_onThinkBubbleClickCallBack;
    KXSprite* m_icon = nullptr;
    KXSprite* m_lock = nullptr;
    int m_type = 0;
    bool m_canClick = false;
    engine::Vec2 m_touchBeganPos;
    bool m_isTouchMoved = false;
    bool m_isHidden = true;
};
