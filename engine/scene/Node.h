#pragma once

#include "engine/base/AffineTransform.h"
#include "engine/base/Color.h"
#include "engine/base/Mat4.h"
#include "engine/base/Ref.h"
#include "engine/base/RefVector.h"

#include <cstdint>
#include <functional>
#include <string>

namespace engine {

class Action;
class ActionManager;
class EventDispatcher;
class Renderer;
class Scene;
class Scheduler;

// A node of the scene graph: a transform, children in drawing order, lifecycle hooks, scheduled
// callbacks and actions.
//
// Drawing order: children sorted by local z-order, equal z-orders in order of arrival (adding a child or
// changing its z-order gives it a new, later arrival); children below 0 draw before the node itself.
// Positions are in the parent's space; the anchor point (0..1 of the content size) is the pivot of
// rotation and scale and the point that sits at the position, unless the anchor is ignored for position,
// when the bottom-left corner sits there.
class Node : public Ref {
public:
    static constexpr int INVALID_TAG = -1;
    // Flags passed down the visit.
    enum Flags_e : std::uint32_t { FLAGS_TRANSFORM_DIRTY = 1u, FLAGS_CONTENT_SIZE_DIRTY = 2u };

    static Node* create();
    virtual bool init();
    ~Node() override;

    // Hierarchy
    virtual void addChild(Node* child);
    virtual void addChild(Node* child, int localZOrder);
    virtual void addChild(Node* child, int localZOrder, int tag);
    virtual void addChild(Node* child, int localZOrder, const std::string& name);
    Node* getChildByTag(int tag) const;
    Node* getChildByName(const std::string& name) const;
    const RefVector<Node*>& getChildren() const { return m_children; }
    std::size_t getChildrenCount() const { return m_children.size(); }
    Node* getParent() const { return m_parent; }
    virtual void setParent(Node* parent) { m_parent = parent; }
    virtual void removeFromParent();
    virtual void removeFromParentAndCleanup(bool cleanup);
    virtual void removeChild(Node* child, bool cleanup = true);
    virtual void removeChildByTag(int tag, bool cleanup = true);
    virtual void removeChildByName(const std::string& name, bool cleanup = true);
    virtual void removeAllChildren();
    virtual void removeAllChildrenWithCleanup(bool cleanup);
    virtual void reorderChild(Node* child, int localZOrder);
    virtual void sortAllChildren();
    // The scene this node is in, or null.
    Scene* getScene() const;

    // Geometry
    virtual void setPosition(const Vec2& position);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    const Vec2& getPosition() const { return m_position; }
    void setPositionX(float x) { setPosition(Vec2(x, m_position.y)); }
    void setPositionY(float y) { setPosition(Vec2(m_position.x, y)); }
    float getPositionX() const { return m_position.x; }
    float getPositionY() const { return m_position.y; }
    virtual void setAnchorPoint(const Vec2& anchor);
    const Vec2& getAnchorPoint() const { return m_anchorPoint; }
    const Vec2& getAnchorPointInPoints() const { return m_anchorPointInPoints; }
    virtual void setContentSize(const Size& size);
    const Size& getContentSize() const { return m_contentSize; }
    virtual void setIgnoreAnchorPointForPosition(bool ignore);
    bool isIgnoreAnchorPointForPosition() const { return m_ignoreAnchorPointForPosition; }
    // The node's position point in world space: the parent's node-to-world transform applied to
    // getPosition() (so the anchor point, or the bottom-left corner when the anchor is ignored for
    // position); the position itself for a node without a parent. Not the world point of the origin of
    // the node's own space (convertToWorldSpace of (0, 0)) unless that corner is what sits at the position.
    Vec2 getWorldPosition() const;
    // Sets the position so that getWorldPosition() returns worldPoint: the parent's convertToNodeSpace
    // of the point, or the point itself for a node without a parent.
    void setWorldPosition(const Vec2& worldPoint);

    virtual void setScale(float scale);
    virtual void setScale(float scaleX, float scaleY);
    virtual void setScaleX(float scaleX);
    virtual void setScaleY(float scaleY);
    float getScale() const { return m_scaleX; }
    float getScaleX() const { return m_scaleX; }
    float getScaleY() const { return m_scaleY; }
    // Degrees, clockwise. Setting the rotation sets both rotation skews.
    virtual void setRotation(float degrees);
    float getRotation() const { return m_rotationSkewX; }
    virtual void setRotationSkewX(float degrees);
    virtual void setRotationSkewY(float degrees);
    float getRotationSkewX() const { return m_rotationSkewX; }
    float getRotationSkewY() const { return m_rotationSkewY; }
    virtual void setSkewX(float degrees);
    virtual void setSkewY(float degrees);
    float getSkewX() const { return m_skewX; }
    float getSkewY() const { return m_skewY; }

    virtual void setVisible(bool visible) { m_visible = visible; }
    bool isVisible() const { return m_visible; }

    virtual void setLocalZOrder(int z);
    int getLocalZOrder() const { return m_localZOrder; }
    virtual void setGlobalZOrder(float z) { m_globalZOrder = z; }
    float getGlobalZOrder() const { return m_globalZOrder; }
    std::uint64_t getOrderOfArrival() const { return m_orderOfArrival; }

    void setTag(int tag) { m_tag = tag; }
    int getTag() const { return m_tag; }
    void setName(const std::string& name) { m_name = name; }
    const std::string& getName() const { return m_name; }
    void setUserData(void* data) { m_userData = data; }
    void* getUserData() const { return m_userData; }
    void setUserObject(Ref* object) { assignRetained(m_userObject, object); }
    Ref* getUserObject() const { return m_userObject; }

    // Lifecycle, in the engine's order: onEnter (children first), onEnterTransitionDidFinish,
    // onExitTransitionDidStart, onExit, cleanup.
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExitTransitionDidStart();
    virtual void onExit();
    // Stops the node's actions and scheduled callbacks, and those of its children.
    virtual void cleanup();
    bool isRunning() const { return m_running; }

    // Transforms
    virtual const AffineTransform& getNodeToParentAffineTransform() const;
    AffineTransform getParentToNodeAffineTransform() const;
    AffineTransform getNodeToWorldAffineTransform() const;
    AffineTransform getWorldToNodeAffineTransform() const;
    Mat4 getNodeToParentTransform() const { return Mat4::fromAffine(getNodeToParentAffineTransform()); }
    Mat4 getNodeToWorldTransform() const { return Mat4::fromAffine(getNodeToWorldAffineTransform()); }
    Mat4 getWorldToNodeTransform() const { return Mat4::fromAffine(getWorldToNodeAffineTransform()); }
    Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
    // The same, measured from the anchor point.
    Vec2 convertToNodeSpaceAR(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpaceAR(const Vec2& nodePoint) const;
    // The content rectangle in the parent's space.
    virtual Rect getBoundingBox() const;

    // Drawing: visit places the node and visits its children; draw emits the node's own commands.
    virtual void visit(Renderer* renderer, const Mat4& parentTransform, std::uint32_t parentFlags);
    virtual void draw(Renderer* renderer, const Mat4& transform, std::uint32_t flags);
    // Visits with the director's renderer and the top of its model-view stack as the parent transform
    // (drawing into a begun render texture). Transforms are worked out afresh, here and on the next visit.
    void visit();
    // The model-view transform of the last visit.
    const Mat4& getModelViewTransform() const { return m_modelViewTransform; }

    // Colour and opacity, cascaded to children when enabled.
    virtual void setOpacity(std::uint8_t opacity);
    std::uint8_t getOpacity() const { return m_realOpacity; }
    std::uint8_t getDisplayedOpacity() const { return m_displayedOpacity; }
    virtual void setColor(const Color3B& color);
    const Color3B& getColor() const { return m_realColor; }
    const Color3B& getDisplayedColor() const { return m_displayedColor; }
    virtual void updateDisplayedOpacity(std::uint8_t parentOpacity);
    virtual void updateDisplayedColor(const Color3B& parentColor);
    bool isCascadeOpacityEnabled() const { return m_cascadeOpacityEnabled; }
    virtual void setCascadeOpacityEnabled(bool enabled);
    bool isCascadeColorEnabled() const { return m_cascadeColorEnabled; }
    virtual void setCascadeColorEnabled(bool enabled);
    virtual void setOpacityModifyRGB(bool) {}
    virtual bool isOpacityModifyRGB() const { return false; }

    // Scheduling; callbacks of a node that is not running wait.
    void scheduleUpdate();
    void scheduleUpdateWithPriority(int priority);
    void unscheduleUpdate();
    virtual void update(float dt);
    void schedule(std::function<void(float)> callback, const std::string& key);
    void schedule(std::function<void(float)> callback, float interval, const std::string& key);
    void schedule(std::function<void(float)> callback, float interval, unsigned repeat, float delay,
                  const std::string& key);
    void scheduleOnce(std::function<void(float)> callback, float delay, const std::string& key);
    void unschedule(const std::string& key);
    void unscheduleAllCallbacks();
    bool isScheduled(const std::string& key) const;
    // Pauses or resumes the node's callbacks, actions and event listeners.
    virtual void pause();
    virtual void resume();

    // Actions
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    void stopAllActionsByTag(int tag);
    Action* getActionByTag(int tag) const;
    std::size_t getNumberOfRunningActions() const;
    std::size_t getNumberOfRunningActionsByTag(int tag) const;

    Scheduler* getScheduler() const { return m_scheduler; }
    ActionManager* getActionManager() const { return m_actionManager; }
    EventDispatcher* getEventDispatcher() const { return m_eventDispatcher; }

protected:
    Node();

    // Called when a child joins or leaves; lets subclasses keep indexes.
    void insertChild(Node* child, int localZOrder);
    void detachChild(Node* child, std::size_t index, bool cleanup);
    void markTransformDirty();
    std::uint32_t processParentFlags(const Mat4& parentTransform, std::uint32_t parentFlags);
    virtual void updateCascadeOpacity();
    virtual void disableCascadeOpacity();
    virtual void updateCascadeColor();
    virtual void disableCascadeColor();

    // What every visit reads comes first, together.
    bool m_visible = true;
    bool m_reorderChildDirty = false;
    mutable bool m_transformDirty = true;
    // Set by every change of the transform and cleared by the visit that carries it into the model-view
    // transform; reading the transform in between (a space conversion) does not clear it.
    bool m_transformChangedSinceVisit = true;
    bool m_contentSizeDirty = true;
    std::uint8_t m_realOpacity = 255;
    std::uint8_t m_displayedOpacity = 255;
    int m_localZOrder = 0;
    float m_globalZOrder = 0.0f;
    // Bumped whenever m_modelViewTransform is computed again.
    std::uint32_t m_modelViewVersion = 0;
    Color3B m_realColor = Color3B::WHITE;
    Color3B m_displayedColor = Color3B::WHITE;
    RefVector<Node*> m_children;
    Mat4 m_modelViewTransform;

    Vec2 m_position;
    Vec2 m_anchorPoint;
    Vec2 m_anchorPointInPoints;
    Size m_contentSize;
    bool m_ignoreAnchorPointForPosition = false;
    float m_scaleX = 1.0f;
    float m_scaleY = 1.0f;
    float m_rotationSkewX = 0.0f;
    float m_rotationSkewY = 0.0f;
    float m_skewX = 0.0f;
    float m_skewY = 0.0f;
    std::uint64_t m_orderOfArrival = 0;
    int m_tag = INVALID_TAG;
    std::string m_name;
    void* m_userData = nullptr;
    Ref* m_userObject = nullptr;

    Node* m_parent = nullptr;
    bool m_running = false;
    bool m_transitionFinished = false;

    mutable AffineTransform m_transform;
    // The rotation, scale, skew or pivot changed since m_transform was worked out (a move alone does not).
    mutable bool m_linearDirty = true;
    // Where the linear part of m_transform takes the pivot.
    mutable Vec2 m_pivotOffset;
    // The sines and cosines of the rotation skews they were taken of: a move alone needs none again.
    mutable float m_trigSkewX = 0.0f, m_trigSkewY = 0.0f;
    mutable float m_sinX = 0.0f, m_cosX = 1.0f, m_sinY = 0.0f, m_cosY = 1.0f;
    bool m_cascadeOpacityEnabled = false;
    bool m_cascadeColorEnabled = false;

    Scheduler* m_scheduler = nullptr;
    ActionManager* m_actionManager = nullptr;
    EventDispatcher* m_eventDispatcher = nullptr;

private:
    static std::uint64_t s_globalOrderOfArrival;
};

} // namespace engine
