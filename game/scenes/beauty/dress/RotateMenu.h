#pragma once

#include "MVFramework/layer/KXLayer.h"
#include "engine/base/RefPtr.h"
#include "engine/base/RefVector.h"
#include "engine/base/Size.h"
#include "engine/base/Vec2.h"

#include <functional>
#include <string>
#include <vector>

class KXTouchEvent;
class Model;

// The guest carousel: the guests stand on an ellipse seen slightly from above, the front one largest
// and lowest. A sideways drag turns the ring, which snaps to a whole step on release; a tap on a guest
// turns it to the front, plays its click animation and voice with a sparkle, stores its name under
// "selectModel" and goes to the guest dress-up scene. Touches are off until the opening spin has
// ended, and for good after a tap. Render thread only.
class RotateMenu : public KXLayer {
public:
    static constexpr const char* SELECT_MODEL_KEY = "selectModel";
    static constexpr const char* SPIN_KEY = "rotateAction";
    static constexpr const char* TURN_KEY = "rotate";
    static constexpr const char* SPARKLE = "particles/magic.plist";
    static constexpr const char* CLICK_ANIMATION = "aniClick";
    static constexpr const char* CHOSEN_SOUND = "P002:005";
    static constexpr int SPARKLE_Z_ORDER = 200;
    // Radians per second of the tap turn.
    static constexpr float TURN_SPEED = 2.0f;
    // Seconds of a snap after a drag.
    static constexpr float SNAP_DURATION = 0.3f;

    // Where item `index` stands: its position in the menu's space, z-order and scale.
    struct RingPlace {
        engine::Vec2 position;
        int zOrder = 0;
        float scale = 1.0f;
    };
    // The ring layout of a menu of that size; savedScale is the item's own.
    static RingPlace ringPlace(int index, float unitAngle, float angle, const engine::Size& size, float savedScale);
    // The angle snapped to a whole step: onward past a third of a step in the direction of the turn.
    static float rectifiedAngle(float angle, float unitAngle, bool forward);
    // Steps a tap turns by the rank of the guest's z-order among all (ascending, from 0).
    static int stepsForRank(int rank);
    // The voice a guest says when chosen.
    static const char* voiceKey(const std::string& name);

    // Takes the placeholder's place in its parent (null on failure).
    static RotateMenu* create(engine::Node* placeholder);
    virtual bool init(engine::Node* placeholder);
    using KXLayer::init;
    ~RotateMenu() override;

    // The item keeps its place on screen; returns the first item's z-order.
    float addMenuItem(engine::Node* item);
    float getAngle() const { return m_angle; }
    void setAngle(float angle) { m_angle = angle; }
    float getUnitAngle() const { return m_unitAngle; }
    void setUnitAngle(float unitAngle) { m_unitAngle = unitAngle; }
    void reset() { m_angle = 0.0f; }
    void updatePosition();
    // done runs once, after the last item's move and a pause as long as the move; may be empty.
    void updatePositionWithAnimation(float duration, std::function<void()> done);
    float disToAngle(float distance) const;
    void rectify(bool forward);
    // The opening spin; touches come on when it ends. Also lets the placeholder go.
    void playRotateAction();
    // The item facing the front; null without items.
    engine::Node* getCurrentItem() const;
    // The guest under the touch drawn in front; null for none.
    Model* getCurrentModel(KXTouchEvent* event) const;
    void onClickModelCallBack(Model* model, KXTouchEvent* event);
    void onClickModelSound(Model* model);

    // The placeholder the menu replaced, kept until the scene has added every guest (null after).
    engine::Node* getPlaceholder() const { return m_placeholder.get(); }
    void releasePlaceholder() { m_placeholder = nullptr; }
    const engine::RefVector<engine::Node*>& getItems() const { return m_items; }

protected:
    RotateMenu() = default;
    bool menuTouchBegan(engine::Node* node, KXTouchEvent* event);
    bool menuWillMoveTo(engine::Node* node, KXTouchEvent* event);
    void menuTouchEnded(engine::Node* node, KXTouchEvent* event);
    RingPlace placeOf(int index, engine::Node* item) const;
    void finishTurn(Model* model, bool forward);

    float m_angle = 0.0f;
    engine::RefVector<engine::Node*> m_items;
    float m_unitAngle = 0.0f;
    float m_turned = 0.0f;
    std::vector<int> m_zOrders;
    float m_firstItemZ = 0.0f;
    float m_spinTime = 0.0f;
    engine::RefPtr<engine::Node> m_placeholder;
};
