#pragma once

#include "MVFramework/base/KXFollowBinding.h"
#include "engine/actions/Action.h"
#include "engine/base/Color.h"
#include "engine/base/Rect.h"
#include "engine/base/RefPtr.h"
#include "engine/base/Size.h"
#include "engine/base/Vec2.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace engine {
class Event;
class EventDispatcher;
class EventListenerCustom;
class EventListenerTouchAllAtOnce;
class EventListenerTouchOneByOne;
class GLProgramState;
class Node;
class Ref;
class Scheduler;
class Sprite;
class Touch;
} // namespace engine

class KXTouchEvent;

// The touch mix-in of the framework's nodes. A node class derives from an engine node first and from
// KXBase second, calls doOnEnter() at the start of its onEnter and doOnExit() in its onExit, and
// implements the picture, rectangle and clone operations.
//
// It gives the node clicks, double clicks, drags (free or along one axis, clamped, with a veto),
// two-finger zoom and rotation, a press look, free user data, saved property snapshots and the enabled
// and grey states. Setting a callback switches the matching ability on. Thresholds are in world design
// units, times in milliseconds of KXUtils::millisecond. Render thread only.
class KXBase {
public:
    using TouchPredicate = std::function<bool(engine::Node*, KXTouchEvent*)>;
    using TouchCallback = std::function<void(engine::Node*, KXTouchEvent*)>;
    using SelectedCallback = std::function<void(engine::Node*, bool)>;

    // What nodeKXInstanceType reports.
    enum KXInstanceType_e {
        KX_INSTANCE_NONE = 0,
        KX_INSTANCE_SPRITE = 1,
        KX_INSTANCE_LAYER = 2,
        KX_INSTANCE_SKELETON = 3,
        KX_INSTANCE_SPRITE3D = 4,
    };

    // Posted when a full-screen interruption starts: every node with a touch ends it on the next frame.
    static constexpr const char* FREE_STARTED_EVENT = "_mvGetFreeStartedKXBase";
    // A touch that wanders this far from its start (either axis) is no click.
    static constexpr float CLICK_MOVE_LIMIT = 15.0f;
    // Only a move of more than this between two events flips a drag direction.
    static constexpr float DIRECTION_FLIP_DELTA = 20.0f;
    // The file-name suffix that means "the extra text is a whole file name".
    static constexpr const char* WHOLE_FILE_SUFFIX = "|";

    // The touch owned by some node (-1 = none); nodes with touchOneNodeOnce refuse other fingers meanwhile.
    static int globalMovingTouchId;

    KXBase();
    KXBase(const KXBase&) = delete;
    KXBase& operator=(const KXBase&) = delete;

    // ---- hooks: each runs its callback when set (the predicates answer true when not set)
    virtual bool doEventTouchAble(engine::Node* node, KXTouchEvent* event);
    virtual void doEventClick(engine::Node* node, KXTouchEvent* event);
    virtual void doEventDblClick(engine::Node* node, KXTouchEvent* event);
    virtual bool doEventWillMoveTo(engine::Node* node, KXTouchEvent* event);
    virtual void doEventMoving(engine::Node* node, KXTouchEvent* event);
    virtual void doEventMoveEnded(engine::Node* node, KXTouchEvent* event);
    virtual void doEventSelected(engine::Node* node, bool selected);
    virtual void doEventTouchEnded(engine::Node* node, KXTouchEvent* event);
    virtual void doEventTouchCancelled(engine::Node* node, KXTouchEvent* event);
    // Registers the listeners the abilities need.
    virtual void doOnEnter();
    // With automatic registration: clears the touch state and removes the listeners.
    virtual void doOnExit();
    virtual ~KXBase();

    // ---- settings
    virtual std::int64_t getDoubleClickSpeed() const { return m_doubleClickSpeed; }
    virtual void setDoubleClickSpeed(std::int64_t ms) { m_doubleClickSpeed = ms; }
    virtual bool getClickEffect() const { return m_clickEffect; }
    virtual void setClickEffect(bool on) { m_clickEffect = on; }
    virtual bool getHorizontalMove() const { return m_horizontalMove; }
    virtual void setHorizontalMove(bool on) { m_horizontalMove = on; }
    virtual bool getVerticalMove() const { return m_verticalMove; }
    virtual void setVerticalMove(bool on) { m_verticalMove = on; }
    virtual bool getMoveEffect() const { return m_moveEffect; }
    virtual void setMoveEffect(bool on) { m_moveEffect = on; }
    // Positions a drag may reach (parent space); width and height both 0 = no limit.
    virtual const engine::Rect& getMoveAbleRect() const { return m_moveAbleRect; }
    virtual void setMoveAbleRect(const engine::Rect& rect) { m_moveAbleRect = rect; }
    virtual float getZoomMinScale() const { return m_zoomMinScale; }
    virtual void setZoomMinScale(float scale) { m_zoomMinScale = scale; }
    virtual float getZoomMaxScale() const { return m_zoomMaxScale; }
    virtual void setZoomMaxScale(float scale) { m_zoomMaxScale = scale; }
    virtual bool getEffectOpacityEnabled() const { return m_effectOpacityEnabled; }
    virtual void setEffectOpacityEnabled(bool on) { m_effectOpacityEnabled = on; }
    virtual std::uint8_t getEffectOpacity() const { return m_effectOpacity; }
    virtual void setEffectOpacity(std::uint8_t opacity) { m_effectOpacity = opacity; }
    virtual bool getEffectColorEnabled() const { return m_effectColorEnabled; }
    virtual void setEffectColorEnabled(bool on) { m_effectColorEnabled = on; }
    virtual const engine::Color3B& getEffectColor() const { return m_effectColor; }
    virtual void setEffectColor(const engine::Color3B& color) { m_effectColor = color; }
    virtual bool getTouchOneNodeOnce() const { return m_touchOneNodeOnce; }
    virtual void setTouchOneNodeOnce(bool on) { m_touchOneNodeOnce = on; }

    // ---- the touch machine
    // With automatic registration: the one-by-one listener for click or move, the all-at-once one for
    // zoom or rotate.
    virtual void autoAddTouchEventListener();
    // Adds the listeners not yet added; the one-by-one listener brings the interruption listener along.
    virtual void addTouchEventListener(bool single, bool multi);
    virtual void removeTouchEventListener();
    // The custom rectangle (minus its hole) when on, else getContentRectInNode; edges included.
    virtual bool containsTouchLocation(engine::Touch* touch);
    virtual bool touchBegan(engine::Touch* touch, engine::Event* event);
    virtual void touchMoved(engine::Touch* touch, engine::Event* event);
    virtual void touchEnded(engine::Touch* touch, engine::Event* event);
    virtual void touchCancelled(engine::Touch* touch, engine::Event* event);
    // The second finger of a pinch or turn.
    virtual void touchesBegan(const std::vector<engine::Touch*>& touches, engine::Event* event);
    virtual void touchesMoved(const std::vector<engine::Touch*>& touches, engine::Event* event);
    virtual void touchesEnded(const std::vector<engine::Touch*>& touches, engine::Event* event);
    virtual void touchesCancelled(const std::vector<engine::Touch*>& touches, engine::Event* event);

    // Timeline tag read from scene files.
    virtual int getAnimationActionTag() const { return m_animationActionTag; }
    virtual void setAnimationActionTag(int tag) { m_animationActionTag = tag; }

    // ---- what every node class implements
    // Loads or drops the node's pictures (a layer passes the call to its KXBase children).
    virtual void loadSpriteTexture(bool async) = 0;
    virtual void unloadSpriteTexture() = 0;
    // The visible size, scale included.
    virtual engine::Size getContentScaleSize() const = 0;
    // What the picture covers, in world space and in the node's own space (the default hit area).
    virtual engine::Rect getContentRectInWorld() const = 0;
    virtual engine::Rect getContentRectInNode() const = 0;

    // The node's opacity (colour); passed on to the children unless the node cascades opacity itself:
    // KXBase children by their own rule, plain children one level.
    virtual void setOpacityAndChildren(std::uint8_t opacity);
    virtual void setColorAndChildren(const engine::Color3B& color);

    // A new node of the same class with the same look and properties (all: callbacks and abilities too;
    // others: also the children that are not KXBase nodes).
    virtual KXBase* clone(bool all, bool others) = 0;

    // A disabled node refuses touches; with recursive, every KXBase child follows.
    virtual void setEnabled(bool enabled, bool recursive);
    virtual bool isEnabled() const { return m_enabled; }
    // The grey program on or off; with recursive, KXBase children and plain sprite children follow.
    // Turning grey off gives back the program the node had before.
    virtual void setGrayEnabled(bool gray, bool recursive);
    virtual bool isGrayEnabled() const { return m_grayEnabled; }

    // Shows the pressed or disabled look by the file name with the suffix added (suffix "|": the whole
    // file named by extra), and takes it away again.
    virtual void loadSpriteTextureAddSuffix(const char* suffix, const char* extra, bool async) = 0;
    virtual void loadSpriteTextureRemoveSuffix(const char* suffix, bool async) = 0;

    // The program state the grey switch replaces; by default that of an engine sprite node, null for
    // other nodes. Node classes that draw through something else override both.
    virtual engine::GLProgramState* getShaderProgramState() const;
    virtual void setShaderProgramState(engine::GLProgramState* state);

    // ---- identity
    // The engine node that carries this mix-in.
    engine::Node* nodeInstance() const;
    // The mix-in of a node; null for null or a node without one.
    static KXBase* convertToKXBase(engine::Node* node);
    // 1 sprite kinds, 2 layer kinds, 3 skeleton, 4 3-D sprite, 0 any other node or null.
    static int nodeKXInstanceType(engine::Node* node);
    int getKXInstanceType() const { return nodeKXInstanceType(nodeInstance()); }

    // ---- abilities and callbacks
    // Switching an ability on while the node is running registers the listeners; off removes nothing.
    void setClickAble(bool on);
    bool isClickAble() const { return m_clickAble; }
    void setMoveAble(bool on);
    bool isMoveAble() const { return m_moveAble; }
    // Also makes the node click-able; the pivot flag is shared by zoom and rotation.
    void setZoomAble(bool on, bool pinchAtFingers);
    bool isZoomAble() const { return m_zoomAble; }
    void setRotateAble(bool on, bool pinchAtFingers);
    bool isRotateAble() const { return m_rotateAble; }
    bool isPinchAtFingers() const { return m_pinchAtFingers; }

    // Click-able while a click or double-click callback is set, move-able while a moving, will-move-to
    // or move-end callback is set (an empty function counts as none).
    void setOnClick(TouchCallback callback);
    void setOnDoubleClick(TouchCallback callback);
    void setOnWillMoveTo(TouchPredicate callback);
    void setOnMoving(TouchCallback callback);
    void setOnMoveEnded(TouchCallback callback);
    void setOnTouchAble(TouchPredicate callback) { m_onTouchAble = std::move(callback); }
    void setOnTouchEnded(TouchCallback callback) { m_onTouchEnded = std::move(callback); }
    void setOnTouchCancelled(TouchCallback callback) { m_onTouchCancelled = std::move(callback); }
    void setOnSelected(SelectedCallback callback) { m_onSelected = std::move(callback); }
    const TouchCallback& getOnClick() const { return m_onClick; }
    const TouchCallback& getOnDoubleClick() const { return m_onDoubleClick; }
    const TouchPredicate& getOnWillMoveTo() const { return m_onWillMoveTo; }
    const TouchCallback& getOnMoving() const { return m_onMoving; }
    const TouchCallback& getOnMoveEnded() const { return m_onMoveEnded; }
    const TouchPredicate& getOnTouchAble() const { return m_onTouchAble; }
    const TouchCallback& getOnTouchEnded() const { return m_onTouchEnded; }
    const TouchCallback& getOnTouchCancelled() const { return m_onTouchCancelled; }
    const SelectedCallback& getOnSelected() const { return m_onSelected; }

    // true: follow the finger from event to event; false: start position plus the offset since the start.
    void setRelativeMove(bool relative) { m_relativeMove = relative; }
    bool isRelativeMove() const { return m_relativeMove; }
    void setInvisibleTouchAble(bool on) { m_invisibleTouchAble = on; }
    bool isInvisibleTouchAble() const { return m_invisibleTouchAble; }
    // 0 = the listeners follow scene-graph order, else their fixed priority (lower first). A change of a
    // registered node applies at once; between 0 and a fixed priority the listeners are registered
    // again, which drops a touch in progress.
    void setTouchPriority(int priority);
    int getTouchPriority() const { return m_touchPriority; }
    void setTouchSwallowsTouches(bool swallow);
    bool isTouchSwallowsTouches() const { return m_swallowsTouches; }
    void setAutoRegisterTouchEventListener(bool on, bool recursive);
    bool isAutoRegisterTouchEventListener() const { return m_autoRegisterTouchEventListener; }
    // Whether the running touch still counts as a click; a callback may change it.
    bool isClick() const { return m_isClick; }
    void setIsClick(bool click) { m_isClick = click; }
    bool isTouching() const { return m_touching; }
    bool isTwoFingers() const { return m_twoFingers; }
    int getTouchId() const { return m_touchId; }

    // ---- hit area
    void setCustomizeTouchRect(const engine::Rect& rect, bool inNodeSpace);
    void setCustomizeHollowTouchRect(const engine::Rect& rect);
    const engine::Rect& getCustomizeTouchRect() const { return m_customizeTouchRect; }
    const engine::Rect& getCustomizeHollowTouchRect() const { return m_hollowTouchRect; }
    bool isCustomizeTouchRectEnabled() const { return m_customizeTouchRectEnabled; }
    bool isCustomizeTouchRectInNode() const { return m_customizeTouchRectInNode; }
    void cancelCustomizeTouchRect() { m_customizeTouchRectEnabled = false; }
    void cancelCustomizeHollowTouchRect() { m_hollowTouchRectEnabled = false; }

    // ---- press look
    void noClickMoveEffect();
    void defaultClickMoveEffect();
    // The suffix is copied (null: none); a null extra keeps the stored one.
    void setSelectedSpriteSuffix(const char* suffix, const char* extra, bool async);
    void setDisabledSpriteSuffix(const char* suffix, const char* extra);
    // Null when none.
    const char* getSelectedSuffix() const { return m_selectedSuffix ? m_selectedSuffix->c_str() : nullptr; }
    const std::string& getSelectedExtra() const { return m_selectedExtra; }
    bool isSelectedAsync() const { return m_selectedAsync; }
    const char* getDisabledSuffix() const { return m_disabledSuffix ? m_disabledSuffix->c_str() : nullptr; }
    const std::string& getDisabledExtra() const { return m_disabledExtra; }
    void setNormalFileName(const std::string& file) { m_normalFileName = file; }
    const std::string& getNormalFileName() const { return m_normalFileName; }
    void setSelectedFileName(const std::string& file);
    void setDisabledFileName(const std::string& file);
    // Keeps the press look on while selected, then tells doEventSelected.
    void setIsSelected(bool selected);
    bool isSelected() const { return m_isSelected; }
    // Applies or removes the press look.
    void setEffect(bool on);

    // ---- user data
    void setUserTag(float tag) { m_userTag = tag; }
    float getUserTag() const { return m_userTag; }
    void setUserString(const std::string& text) { m_userString = text; }
    const std::string& getUserString() const { return m_userString; }
    // Retained while set.
    void setUserRef(engine::Ref* object);
    engine::Ref* getUserRef() const { return m_userRef; }

    // ---- saved properties: save reads the node, restore applies the snapshot (by an action when the
    // duration is above 0), the accessors touch only the snapshot
    void saveCurrentProperties();
    void saveCurrentPosition();
    void restoreSavedPosition(float duration);
    const engine::Vec2& getSavedPosition() const { return m_savedPosition; }
    void setSavedPosition(const engine::Vec2& position) { m_savedPosition = position; }
    void saveCurrentScale();
    void restoreSavedScale(float duration);
    float getSavedScale() const { return m_savedScaleX; }
    float getSavedScaleX() const { return m_savedScaleX; }
    float getSavedScaleY() const { return m_savedScaleY; }
    void setSavedScaleX(float scale) { m_savedScaleX = scale; }
    void setSavedScaleY(float scale) { m_savedScaleY = scale; }
    void saveCurrentRotation();
    void restoreSavedRotation(float duration);
    float getSavedRotation() const { return m_savedRotation; }
    void setSavedRotation(float rotation) { m_savedRotation = rotation; }
    void saveCurrentZOrder();
    void restoreSavedZOrder();
    int getSavedZOrder() const { return m_savedZOrder; }
    void setSavedZOrder(int z) { m_savedZOrder = z; }
    // Stored as a whole number (truncated toward zero).
    void saveCurrentGlobalZOrder();
    void restoreSavedGlobalZOrder();
    int getSavedGlobalZOrder() const { return m_savedGlobalZOrder; }
    void setSavedGlobalZOrder(int z) { m_savedGlobalZOrder = z; }
    void saveCurrentVisible();
    void restoreSavedVisible();
    bool getSavedVisible() const { return m_savedVisible; }
    void setSavedVisible(bool visible) { m_savedVisible = visible; }
    void saveCurrentOpacity();
    void restoreSavedOpacity(float duration);
    std::uint8_t getSavedOpacity() const { return m_savedOpacity; }
    void setSavedOpacity(std::uint8_t opacity) { m_savedOpacity = opacity; }
    void saveCurrentEnabled(bool recursive);
    void restoreSavedEnabled(bool recursive);
    bool getSavedEnabled() const { return m_savedEnabled; }
    // With toChildren, also the snapshot of the direct KXBase children (not deeper).
    void setSavedEnabled(bool enabled, bool toChildren);

    // ---- touch record and ending from code
    // The record of the current state for a hook; the caller deletes it.
    KXTouchEvent* newTouchEvent(engine::Touch* touch);
    // Ends the running touch from code: its moves and end are ignored from now on, and the normal end
    // handling runs on the next frame at the point of this node's own finger (the given touch when it is
    // that finger, else where the finger is or was last seen). Leaving the scene graph first drops it.
    void endThisTouch(engine::Touch* touch);
    // Drops the running touch without any callback.
    void cancelThisTouch(engine::Touch* touch);
    // Clears the touch state (and the global owner when it is this node's touch).
    void resetVariable();

protected:
    // What nodeKXInstanceType reports for this class; the node classes override it.
    virtual int kxInstanceKind() const { return KX_INSTANCE_NONE; }

    // Whether the press look follows the touch: (click-able and (click effect or a selected suffix)) or
    // (move-able and (move effect or a selected suffix)).
    bool pressLookApplies() const;
    // The grey switch of the node itself, and of a plain sprite child; each remembers the program it
    // replaced.
    void applyGrayProgram(bool gray);
    void setGrayOnPlainSprite(engine::Sprite* sprite, bool gray);
    // The interruption event.
    void onFreeStarted();
    // The scheduled end of endThisTouch.
    void finishEndedTouch(const engine::Touch& touch);
    // Unschedules the ends endThisTouch scheduled; true when there was one.
    bool cancelPendingEnds();

    std::int64_t m_lastClickTime = 0;
    // Whether m_lastClickTime holds a click (the clock's zero means nothing).
    bool m_hasClicked = false;
    double m_lastFingerDistance = 0;
    double m_lastFingerAngle = 0;
    // Whether the two values above hold a measurement of the running pinch (0 is a valid angle).
    bool m_fingerDistanceMeasured = false;
    bool m_fingerAngleMeasured = false;
    bool m_clickAble = false;
    bool m_moveAble = false;
    bool m_zoomAble = false;
    bool m_rotateAble = false;
    bool m_pinchAtFingers = false;
    bool m_swallowsTouches = true;
    int m_touchPriority = 0;
    bool m_touchForceEnded = false;
    engine::Vec2 m_nodeStartPosition;
    engine::Vec2 m_touchStartInParent;
    engine::Vec2 m_touchStartInWorld;
    engine::Vec2 m_lastTouchInParent;
    engine::Vec2 m_lastTouchInWorld;
    engine::Vec2 m_directionStartInWorld;
    engine::Vec2 m_maxWorldOffset;
    bool m_relativeMove = true;
    std::int64_t m_touchStartTime = 0;
    bool m_movingRight = false;
    bool m_movingUp = false;
    bool m_firstMove = true;
    int m_touchId = -1;
    int m_firstFingerId = -1;
    int m_secondFingerId = -1;
    bool m_touching = false;
    bool m_twoFingers = false;
    bool m_multiTouched = false;
    bool m_isClick = false;
    bool m_isSelected = false;
    bool m_customizeTouchRectEnabled = false;
    bool m_customizeTouchRectInNode = true;
    engine::Rect m_customizeTouchRect;
    bool m_hollowTouchRectEnabled = false;
    engine::Rect m_hollowTouchRect;
    bool m_enabled = true;
    bool m_invisibleTouchAble = false;
    bool m_grayEnabled = false;
    std::optional<std::string> m_selectedSuffix;
    std::string m_selectedExtra;
    bool m_selectedAsync = false;
    std::string m_normalFileName;
    std::optional<std::string> m_disabledSuffix;
    std::string m_disabledExtra;
    float m_userTag = -1.0f;
    std::string m_userString;
    engine::RefPtr<engine::Ref> m_userRef;
    engine::Vec2 m_savedPosition;
    float m_savedScaleX = 1.0f;
    float m_savedScaleY = 1.0f;
    int m_savedZOrder = 0;
    int m_savedGlobalZOrder = 0;
    float m_savedRotation = 0.0f;
    bool m_savedEnabled = true;
    bool m_savedVisible = true;
    std::uint8_t m_savedOpacity = 255;
    engine::Node* m_followingNode = nullptr;
    engine::Vec2 m_followOffset;
    bool m_followScale = false;
    bool m_followRotation = false;
    engine::RefPtr<engine::EventListenerTouchOneByOne> m_singleTouchListener;
    engine::RefPtr<engine::EventListenerTouchAllAtOnce> m_multiTouchListener;
    engine::RefPtr<engine::EventListenerCustom> m_freeStartedListener;
    // The dispatcher the listeners were added to.
    engine::RefPtr<engine::EventDispatcher> m_listenerDispatcher;
    bool m_autoRegisterTouchEventListener = true;
    TouchCallback m_onClick;
    TouchCallback m_onDoubleClick;
    TouchCallback m_onMoveEnded;
    TouchCallback m_onMoving;
    TouchPredicate m_onTouchAble;
    SelectedCallback m_onSelected;
    TouchCallback m_onTouchEnded;
    TouchPredicate m_onWillMoveTo;
    TouchCallback m_onTouchCancelled;
    std::int64_t m_doubleClickSpeed = 250;
    bool m_clickEffect = true;
    bool m_horizontalMove = true;
    bool m_verticalMove = true;
    bool m_moveEffect = true;
    engine::Rect m_moveAbleRect;
    float m_zoomMinScale = 0.5f;
    float m_zoomMaxScale = 2.0f;
    bool m_effectOpacityEnabled = true;
    std::uint8_t m_effectOpacity = 200;
    bool m_effectColorEnabled = true;
    engine::Color3B m_effectColor = engine::Color3B::GRAY;
    bool m_touchOneNodeOnce = true;
    int m_animationActionTag = 0;

    // The program states the grey switch replaced: the node's own, and those of plain sprite children
    // (each child held with it).
    engine::RefPtr<engine::GLProgramState> m_programBeforeGray;
    std::vector<std::pair<engine::RefPtr<engine::Sprite>, engine::RefPtr<engine::GLProgramState>>> m_childProgramsBeforeGray;

    // The scheduler and keys of the ends endThisTouch scheduled and that have not run yet.
    engine::RefPtr<engine::Scheduler> m_endTouchScheduler;
    std::vector<std::string> m_pendingEndKeys;

private:
    mutable engine::Node* m_node = nullptr;
    static int s_endTouchCounter;

    // ---- actions, effects, cloning and placement
public:
    // What the action helpers call when their time comes.
    using ActionCallback = std::function<void()>;
    // Targets of runActionFadeTo besides 0..255: each node's opacity before the fade, the saved opacity.
    static constexpr int FADE_TO_CURRENT_OPACITY = -1;
    static constexpr int FADE_TO_SAVED_OPACITY = -2;
    // The z-order of cloneToNode that keeps the node's own.
    static constexpr int CLONE_OWN_Z_ORDER = -99999;

    // Fades that also reach the children of a node that does not cascade opacity: KXBase children by
    // their own rule, plain children one level. A KXLayer that does not cascade opacity is not faded
    // itself. depth is how many levels below such a node also get the show (hide) step. Each returns
    // the action run on the node itself, or null when there is none.
    // From 0 to 255.
    virtual engine::Action* runActionFadeIn(float duration, float delay = 0, bool show = true, int depth = 0,
                                            bool stopActions = false);
    // From 0 to each node's opacity before the call.
    virtual engine::Action* runActionFadeInCurrentOpacity(float duration, float delay = 0, bool show = true,
                                                          int depth = 0, bool stopActions = false);
    // From 0 to the saved opacity (255 for plain children).
    virtual engine::Action* runActionFadeInSavedOpacity(float duration, float delay = 0, bool show = true,
                                                        int depth = 0, bool stopActions = false);
    // opacity: 0..255, a sentinel above, or another negative value for its low byte (from 0).
    virtual engine::Action* runActionFadeTo(float duration, int opacity, float delay = 0, bool show = false,
                                            int depth = 0, bool stopActions = false);
    // Plain children that are invisible are left alone.
    virtual engine::Action* runActionFadeOut(float duration, float delay = 0, bool hide = true, int depth = 0,
                                             bool stopActions = false);
    virtual engine::Action* runActionMoveTo(float duration, const engine::Vec2& point, float delay = 0);
    // Jumps to the position plus offset, hidden; after the delay shows and slides back.
    virtual engine::Action* runActionMoveIn(float duration, const engine::Vec2& offset, float delay = 0);
    // After the delay slides to the position plus offset, hides and is put back at its place.
    virtual engine::Action* runActionMoveOut(float duration, const engine::Vec2& offset, float delay = 0);
    // Removes the node from its parent, with clean-up.
    virtual engine::Action* runActionDelayRemoveSelf(float delay);
    virtual engine::Action* runActionDelay(float delay, ActionCallback callback);
    // The callback after each interval, times times.
    virtual engine::Action* runActionRepeat(float interval, unsigned times, ActionCallback callback);
    virtual engine::Action* runActionRepeatForever(float interval, ActionCallback callback);
    // One sequence: enabled state enabledDuring, the delay, a move of duration to the saved position,
    // enabled state enabledAfter, then the callback (when set).
    engine::Action* restoreSavedPosition(float duration, bool enabledDuring, bool enabledAfter, bool recursive,
                                         float delay = 0, ActionCallback callback = nullptr);

    // Copies the node placement and the KXBase settings that clones share (all: callbacks, abilities
    // and touch settings too).
    static void copyProperties(KXBase* from, KXBase* to, bool all);
    // Adds copies of from's children to to, with their z-order and tag: KXBase children by their clone,
    // with others also plain sprites, gradient and colour layers and nine-slice sprites (one level).
    static void cloneSubNodes(engine::Node* from, engine::Node* to, bool all, bool others);
    // Clones this node into target so that it looks the same on screen; null when the clone fails.
    KXBase* cloneToNode(engine::Node* target, int z = CLONE_OWN_Z_ORDER, bool all = true, bool others = true);

    // World and other-node placement. World scale and rotation are the plain products and sums of the
    // ancestors' scales and rotations.
    // The position in world space; the plain position without a parent.
    engine::Vec2 getPositionWorld() const;
    // Without a parent nothing happens.
    void setPositionWorld(const engine::Vec2& point);
    engine::Vec2 getPositionInNode(engine::Node* other) const;
    // Puts this node where other is on screen (nothing when other has no parent).
    void setPositionFromNode(engine::Node* other);
    // Where other is, in this node's parent space.
    engine::Vec2 getPositionFromNode(engine::Node* other) const;
    // The scale this node needs in its parent to look as large as other, per axis.
    engine::Vec2 getScaleFromNode(engine::Node* other) const;
    // This node's scale in other's space, per axis.
    engine::Vec2 getScaleInNode(engine::Node* other) const;
    float getRotationFromNode(engine::Node* other) const;
    engine::Vec2 getRotationFromNodeXY(engine::Node* other) const;
    float getRotationInNode(engine::Node* other) const;
    engine::Vec2 getRotationInNodeXY(engine::Node* other) const;
    // Every frame while both run, puts this node where other is plus offset (and copies its scale and
    // rotation when asked); null unbinds. other is held only as long as something else holds it too:
    // when the binding is its last holder the binding ends.
    void followNode(engine::Node* other, const engine::Vec2& offset = engine::Vec2::ZERO, bool followScale = false,
                    bool followRotation = false);
    engine::Node* getFollowingNode() const { return m_followingNode; }
    const engine::Vec2& getFollowOffset() const { return m_followOffset; }
    bool isFollowScale() const { return m_followScale; }
    bool isFollowRotation() const { return m_followRotation; }
    bool isFollowRegistered() const { return m_followBinding.isRegistered(); }

protected:
    // The per-frame step of the follow binding.
    void updateFollowing();
    // A KXLayer that does not cascade opacity: the fades pass over it to its children.
    bool isFadedThroughLayer() const;

private:
    KXFollowBinding m_followBinding;
};
