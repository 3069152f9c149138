#pragma once

#include "engine/base/Ref.h"
#include "engine/events/DrawOrder.h"
#include "engine/events/EventListener.h"

#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class Event;
class EventCustom;
class EventKeyboard;
class EventListenerCustom;
class EventTouch;
class Node;

// Delivers touch, keyboard and custom events to listeners, on the calling thread, at once.
//
// Order for every kind: fixed priorities below 0 (lowest first), then scene-graph listeners front-most
// first (the order the running scene is drawn in, global z-order included), then fixed priorities above
// 0; equal places keep the order of adding. A scene-graph listener is skipped while its node is paused or
// not running; a new touch also skips nodes that are invisible or have an invisible ancestor (unless the
// listener hears hidden nodes), but a touch already claimed still reaches its listener when the node is
// hidden. Keyboard and custom events reach
// invisible nodes. A listener that stops the event ends its dispatch.
//
// Listeners added during a dispatch are not called by that dispatch; removed ones are not called again.
// The dispatcher retains its listeners and releases them once no dispatch of their kind runs.
class EventDispatcher : public Ref {
public:
    EventDispatcher();
    ~EventDispatcher() override;

    // False (with a log line) when the listener is null, already added, lacks its callbacks, has no node,
    // or is given the fixed priority 0.
    bool addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
    bool addEventListenerWithFixedPriority(EventListener* listener, int fixedPriority);
    // A custom listener with fixed priority 1.
    EventListenerCustom* addCustomEventListener(const std::string& eventName,
                                                std::function<void(EventCustom*)> callback);

    void removeEventListener(EventListener* listener);
    void removeEventListenersForType(EventListener::Type_e type);
    void removeCustomEventListeners(const std::string& eventName);
    void removeAllEventListeners();
    // Changes the priority of a fixed-priority listener (not to 0); it applies from the next dispatch.
    void setPriority(EventListener* listener, int fixedPriority);

    // The scene-graph listeners of a node (and of its descendants when recursive).
    void pauseEventListenersForTarget(Node* target, bool recursive = false);
    void resumeEventListenersForTarget(Node* target, bool recursive = false);
    void removeEventListenersForTarget(Node* target, bool recursive = false);

    void dispatchEvent(Event* event);
    void dispatchCustomEvent(const std::string& eventName, void* userData = nullptr);

    // Whether a listener of that id (a kind's id, or a custom event name) is registered.
    bool hasEventListener(const std::string& listenerId) const;
    // How many listeners of a kind are registered (custom ones of every event name together), those
    // waiting to join after a running dispatch included.
    std::size_t getListenerCount(EventListener::Type_e type) const;

    // While disabled, nothing is dispatched (scene transitions use this).
    void setEnabled(bool enabled) { m_enabled = enabled; }
    bool isEnabled() const { return m_enabled; }

private:
    struct Bucket {
        std::vector<EventListener*> fixed;      // by priority, then order of adding
        std::vector<EventListener*> sceneGraph; // front-most first
        std::size_t firstPositive = 0;          // index in fixed of the first priority above 0
        bool fixedDirty = false;
        int dispatching = 0;
        // Removed during a dispatch: their slots are emptied, and they are released after it.
        std::vector<EventListener*> dead;
    };

    bool addListener(EventListener* listener, Node* node, int fixedPriority);
    Bucket* findBucket(const EventListener* listener);
    Bucket& bucketFor(const EventListener* listener);
    void insert(Bucket& bucket, EventListener* listener);
    void sort(Bucket& bucket);
    void beginDispatch(Bucket& bucket);
    void endDispatch(Bucket& bucket);
    void compact(Bucket& bucket);
    bool canHear(const EventListener* listener) const;
    template <class F>
    void forEachInOrder(Bucket& bucket, F&& visit);

    void dispatchTouchEvent(EventTouch* event);
    void dispatchKeyboardEvent(EventKeyboard* event);
    void dispatchCustom(EventCustom* event);

    Bucket m_touchOneByOne;
    Bucket m_touchAllAtOnce;
    Bucket m_keyboard;
    std::unordered_map<std::string, Bucket> m_custom;
    // Added while their kind was being dispatched; they join when that dispatch ends.
    std::vector<EventListener*> m_pending;
    std::unordered_map<const Node*, std::vector<EventListener*>> m_nodeListeners;
    DrawOrder m_drawOrder;
    std::uint64_t m_arrivals = 0;
    bool m_enabled = true;
};

} // namespace engine
