/*
 * Registers listeners and delivers touch, keyboard and custom events to them. Listeners sit in
 * buckets, one per kind and for custom events one per name, each with a fixed-priority and a
 * scene-graph list. A dispatch sorts the bucket, then calls fixed priorities below 0, scene-graph
 * listeners from front to back, and fixed priorities above 0. Callbacks may add and remove
 * listeners: additions wait in m_pending and removals leave a null slot until the bucket's
 * outermost dispatch ends. Registration holds one reference to the listener, which removal gives
 * back.
 */
#include "engine/events/EventDispatcher.h"

#include "engine/base/Log.h"
#include "engine/events/EventCustom.h"
#include "engine/events/EventKeyboard.h"
#include "engine/events/EventListenerCustom.h"
#include "engine/events/EventListenerKeyboard.h"
#include "engine/events/EventListenerTouchAllAtOnce.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/events/EventTouch.h"
#include "engine/events/Touch.h"
#include "engine/platform/Director.h"
#include "engine/scene/Scene.h"

#include <algorithm>

namespace engine {

namespace {

// One invisible ancestor is enough to hide the node.
bool visibleInTree(const Node* node) {
    for (const Node* n = node; n; n = n->getParent())
        if (!n->isVisible()) return false;
    return true;
}

// Concerns the start of a touch only; a claimed touch goes on being delivered after its node is
// hidden. Fixed-priority listeners have no node and are not filtered.
bool hiddenFromNewTouches(const EventListener* l) {
    return l->getAssociatedNode() && !l->hearsHiddenNode() && !visibleInTree(l->getAssociatedNode());
}

void forgetClaim(std::vector<int>& claimed, int id) {
    claimed.erase(std::remove(claimed.begin(), claimed.end(), id), claimed.end());
}

} // namespace

EventDispatcher::EventDispatcher() = default;

// Gathers the listeners from every list, including removed ones still awaiting release, and
// empties the lists before the first release. A release can destroy objects that call back into
// the dispatcher, and a lookup by node then finds nothing.
EventDispatcher::~EventDispatcher() {
    std::vector<EventListener*> all = m_pending;
    auto take = [&](Bucket& b) {
        for (auto* list : {&b.fixed, &b.sceneGraph, &b.dead})
            for (EventListener* l : *list)
                if (l) all.push_back(l);
        b.fixed.clear();
        b.sceneGraph.clear();
        b.dead.clear();
    };
    take(m_touchOneByOne);
    take(m_touchAllAtOnce);
    take(m_keyboard);
    for (auto& [name, bucket] : m_custom) take(bucket);
    m_pending.clear();
    m_nodeListeners.clear();
    for (EventListener* l : all) {
        l->m_registered = false;
        l->m_node = nullptr;
        l->release();
    }
}

// ---- registration

EventDispatcher::Bucket* EventDispatcher::findBucket(const EventListener* listener) {
    switch (listener->getType()) {
    case EventListener::Type_e::TOUCH_ONE_BY_ONE: return &m_touchOneByOne;
    case EventListener::Type_e::TOUCH_ALL_AT_ONCE: return &m_touchAllAtOnce;
    case EventListener::Type_e::KEYBOARD: return &m_keyboard;
    case EventListener::Type_e::CUSTOM: {
        // Null for a name that has had no listener; the lookup does not create a bucket.
        auto it = m_custom.find(listener->getListenerId());
        return it == m_custom.end() ? nullptr : &it->second;
    }
    }
    return nullptr;
}

// Creates the bucket of a custom name on first use. The other types have permanent buckets, so
// findBucket does not return null for them.
EventDispatcher::Bucket& EventDispatcher::bucketFor(const EventListener* listener) {
    if (listener->getType() == EventListener::Type_e::CUSTOM) return m_custom[listener->getListenerId()];
    return *findBucket(listener);
}

bool EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node) {
    if (!node) {
        Log::warn("EventDispatcher", "scene-graph listener without a node");
        return false;
    }
    return addListener(listener, node, 0);
}

bool EventDispatcher::addEventListenerWithFixedPriority(EventListener* listener, int fixedPriority) {
    if (fixedPriority == 0) {
        Log::warn("EventDispatcher", "fixed priority 0 is kept for scene-graph listeners");
        return false;
    }
    return addListener(listener, nullptr, fixedPriority);
}

// Priority 1 puts the listener after the scene-graph listeners of the same event name. The result
// is null when registration is refused.
EventListenerCustom* EventDispatcher::addCustomEventListener(const std::string& eventName,
                                                             std::function<void(EventCustom*)> callback) {
    EventListenerCustom* listener = EventListenerCustom::create(eventName, std::move(callback));
    return addEventListenerWithFixedPriority(listener, 1) ? listener : nullptr;
}

// Common path of both kinds of registration. The checks come before any change, so a refused
// listener keeps its state and gains no reference.
bool EventDispatcher::addListener(EventListener* listener, Node* node, int fixedPriority) {
    if (!listener) return false;
    if (listener->m_registered) {
        Log::warn("EventDispatcher", "listener '%s' is already added", listener->getListenerId().c_str());
        return false;
    }
    if (!listener->checkAvailable()) {
        Log::warn("EventDispatcher", "listener '%s' lacks its callbacks", listener->getListenerId().c_str());
        return false;
    }
    listener->retain();
    listener->m_registered = true;
    listener->m_node = node;
    listener->m_fixedPriority = node ? 0 : fixedPriority;
    // A listener on a node that is not running starts paused and hears nothing until
    // resumeEventListenersForTarget reaches that node.
    listener->m_paused = node && !node->isRunning();
    listener->m_arrival = ++m_arrivals;
    // Claims from an earlier registration must not let it hear touches it did not accept in this
    // one.
    if (listener->getType() == EventListener::Type_e::TOUCH_ONE_BY_ONE)
        static_cast<EventListenerTouchOneByOne*>(listener)->m_claimed.clear();
    // Filled even when the listener goes to m_pending, so pausing or removing by node reaches
    // waiting listeners too.
    if (node) m_nodeListeners[node].push_back(listener);
    Bucket& bucket = bucketFor(listener);
    // Growing a list that is being walked could move its storage and change the order under the
    // loop, so the listener waits for endDispatch.
    if (bucket.dispatching > 0) {
        m_pending.push_back(listener);
    } else {
        insert(bucket, listener);
    }
    return true;
}

// Only the fixed list needs a dirty flag; the scene-graph list is sorted anew for each outermost
// dispatch, as draw order may change at any time.
void EventDispatcher::insert(Bucket& bucket, EventListener* listener) {
    if (listener->m_node) {
        bucket.sceneGraph.push_back(listener);
    } else {
        bucket.fixed.push_back(listener);
        bucket.fixedDirty = true;
    }
}

void EventDispatcher::removeEventListener(EventListener* listener) {
    if (!listener || !listener->m_registered) return;
    // Cleared first: canHear refuses the listener from here on, and a second removal returns at
    // once.
    listener->m_registered = false;
    if (listener->getType() == EventListener::Type_e::TOUCH_ONE_BY_ONE)
        static_cast<EventListenerTouchOneByOne*>(listener)->m_claimed.clear();
    if (Node* node = listener->m_node) {
        auto it = m_nodeListeners.find(node);
        if (it != m_nodeListeners.end()) {
            auto& list = it->second;
            list.erase(std::remove(list.begin(), list.end(), listener), list.end());
            if (list.empty()) m_nodeListeners.erase(it);
        }
    }
    // The node may go before the listener does.
    listener->m_node = nullptr;

    // A waiting listener is in no bucket list yet, so no loop can be standing on it and its
    // reference is given back immediately.
    auto pending = std::find(m_pending.begin(), m_pending.end(), listener);
    if (pending != m_pending.end()) {
        m_pending.erase(pending);
        listener->release();
        return;
    }
    Bucket* bucket = findBucket(listener);
    if (!bucket) return;
    for (auto* list : {&bucket->fixed, &bucket->sceneGraph}) {
        auto it = std::find(list->begin(), list->end(), listener);
        if (it == list->end()) continue;
        if (bucket->dispatching > 0) {
            // The running loop skips the empty slot; the listener is released once the dispatch is over.
            *it = nullptr;
            bucket->dead.push_back(listener);
            return;
        }
        list->erase(it);
        break;
    }
    listener->release();
}

// Collects first and removes afterwards, because removeEventListener edits the very lists being
// read. Null slots left by a running dispatch are skipped.
void EventDispatcher::removeEventListenersForType(EventListener::Type_e type) {
    std::vector<EventListener*> doomed;
    auto collect = [&](Bucket& b) {
        for (auto* list : {&b.fixed, &b.sceneGraph})
            for (EventListener* l : *list)
                if (l) doomed.push_back(l);
    };
    switch (type) {
    case EventListener::Type_e::TOUCH_ONE_BY_ONE: collect(m_touchOneByOne); break;
    case EventListener::Type_e::TOUCH_ALL_AT_ONCE: collect(m_touchAllAtOnce); break;
    case EventListener::Type_e::KEYBOARD: collect(m_keyboard); break;
    case EventListener::Type_e::CUSTOM:
        for (auto& [name, bucket] : m_custom) collect(bucket);
        break;
    }
    // Waiting listeners are not in the buckets and have to be gathered separately.
    for (EventListener* l : m_pending)
        if (l->getType() == type) doomed.push_back(l);
    for (EventListener* l : doomed) removeEventListener(l);
}

// Same two steps as removal by type, limited to one name. The bucket itself stays in m_custom, so
// a dispatch running on it keeps a valid reference.
void EventDispatcher::removeCustomEventListeners(const std::string& eventName) {
    std::vector<EventListener*> doomed;
    auto it = m_custom.find(eventName);
    if (it != m_custom.end()) {
        for (auto* list : {&it->second.fixed, &it->second.sceneGraph})
            for (EventListener* l : *list)
                if (l) doomed.push_back(l);
    }
    for (EventListener* l : m_pending)
        if (l->getType() == EventListener::Type_e::CUSTOM && l->getListenerId() == eventName) doomed.push_back(l);
    for (EventListener* l : doomed) removeEventListener(l);
}

void EventDispatcher::removeAllEventListeners() {
    removeEventListenersForType(EventListener::Type_e::TOUCH_ONE_BY_ONE);
    removeEventListenersForType(EventListener::Type_e::TOUCH_ALL_AT_ONCE);
    removeEventListenersForType(EventListener::Type_e::KEYBOARD);
    removeEventListenersForType(EventListener::Type_e::CUSTOM);
}

// Only marks the list for sorting. A change from 5 to -1 made inside a callback leaves the
// listener in its place for the current dispatch and counts from the next outermost one.
void EventDispatcher::setPriority(EventListener* listener, int fixedPriority) {
    if (!listener || !listener->m_registered) return;
    if (listener->m_node) {
        Log::warn("EventDispatcher", "a scene-graph listener has no fixed priority");
        return;
    }
    if (fixedPriority == 0) {
        Log::warn("EventDispatcher", "fixed priority 0 is kept for scene-graph listeners");
        return;
    }
    if (listener->m_fixedPriority == fixedPriority) return;
    listener->m_fixedPriority = fixedPriority;
    if (Bucket* bucket = findBucket(listener)) bucket->fixedDirty = true;
}

// Reaches only listeners tied to the node; fixed-priority ones are unaffected. With recursive set,
// the whole subtree follows, including nodes that have no listeners themselves.
void EventDispatcher::pauseEventListenersForTarget(Node* target, bool recursive) {
    if (!target) return;
    auto it = m_nodeListeners.find(target);
    if (it != m_nodeListeners.end())
        for (EventListener* l : it->second) l->m_paused = true;
    if (recursive)
        for (Node* child : target->getChildren()) pauseEventListenersForTarget(child, true);
}

// Clearing the flag is not enough to be called: canHear also wants the listener enabled and its
// node running.
void EventDispatcher::resumeEventListenersForTarget(Node* target, bool recursive) {
    if (!target) return;
    auto it = m_nodeListeners.find(target);
    if (it != m_nodeListeners.end())
        for (EventListener* l : it->second) l->m_paused = false;
    if (recursive)
        for (Node* child : target->getChildren()) resumeEventListenersForTarget(child, true);
}

void EventDispatcher::removeEventListenersForTarget(Node* target, bool recursive) {
    if (!target) return;
    auto it = m_nodeListeners.find(target);
    if (it != m_nodeListeners.end()) {
        // A copy, since each removal erases from this same list and the last one erases the map
        // entry.
        std::vector<EventListener*> doomed = it->second;
        for (EventListener* l : doomed) removeEventListener(l);
    }
    if (recursive)
        for (Node* child : target->getChildren()) removeEventListenersForTarget(child, true);
}

// An id other than the three built-in ones is taken as a custom event name.
bool EventDispatcher::hasEventListener(const std::string& listenerId) const {
    auto registered = [](const Bucket& b) {
        auto live = [](const EventListener* l) { return l && l->m_registered; };
        return std::any_of(b.fixed.begin(), b.fixed.end(), live) ||
               std::any_of(b.sceneGraph.begin(), b.sceneGraph.end(), live);
    };
    // Waiting listeners count as registered, although they hear nothing yet.
    for (const EventListener* l : m_pending)
        if (l->getListenerId() == listenerId) return true;
    if (listenerId == EventListenerTouchOneByOne::LISTENER_ID) return registered(m_touchOneByOne);
    if (listenerId == EventListenerTouchAllAtOnce::LISTENER_ID) return registered(m_touchAllAtOnce);
    if (listenerId == EventListenerKeyboard::LISTENER_ID) return registered(m_keyboard);
    auto it = m_custom.find(listenerId);
    return it != m_custom.end() && registered(it->second);
}

// Adds waiting listeners to the live ones in both lists: one waiting, two fixed and three on nodes
// give 6. Null slots do not count.
std::size_t EventDispatcher::getListenerCount(EventListener::Type_e type) const {
    auto live = [](const Bucket& b) {
        auto registered = [](const EventListener* l) { return l && l->m_registered; };
        return static_cast<std::size_t>(std::count_if(b.fixed.begin(), b.fixed.end(), registered) +
                                        std::count_if(b.sceneGraph.begin(), b.sceneGraph.end(), registered));
    };
    std::size_t count = static_cast<std::size_t>(
        std::count_if(m_pending.begin(), m_pending.end(), [type](const EventListener* l) { return l->getType() == type; }));
    switch (type) {
    case EventListener::Type_e::TOUCH_ONE_BY_ONE: return count + live(m_touchOneByOne);
    case EventListener::Type_e::TOUCH_ALL_AT_ONCE: return count + live(m_touchAllAtOnce);
    case EventListener::Type_e::KEYBOARD: return count + live(m_keyboard);
    case EventListener::Type_e::CUSTOM:
        for (const auto& [name, bucket] : m_custom) count += live(bucket);
        return count;
    }
    return count;
}

// ---- dispatch

void EventDispatcher::sort(Bucket& bucket) {
    // A nested dispatch must not reorder lists that an outer loop is walking by index. Past this
    // point the lists hold no null slots, since compact ran when the last dispatch ended, so the
    // comparisons can dereference freely.
    if (bucket.dispatching > 0) return;
    // The stable sort leaves listeners of equal priority in the order they already had.
    if (bucket.fixedDirty) {
        std::stable_sort(bucket.fixed.begin(), bucket.fixed.end(), [](const EventListener* a, const EventListener* b) {
            return a->m_fixedPriority < b->m_fixedPriority;
        });
        bucket.fixedDirty = false;
    }
    // Index of the first priority above 0, as 0 itself is refused: priorities -2, -1, 3 give 2.
    // forEachInOrder fits the scene-graph listeners in at this point.
    bucket.firstPositive = static_cast<std::size_t>(
        std::partition_point(bucket.fixed.begin(), bucket.fixed.end(),
                             [](const EventListener* l) { return l->m_fixedPriority < 0; }) -
        bucket.fixed.begin());
    if (bucket.sceneGraph.empty()) return;
    // Ranks are looked up once per listener before sorting, from the order the caller has just
    // rebuilt. The highest rank, drawn nearest the front, hears first; rank -1 comes last, and
    // listeners of equal rank go by arrival.
    for (EventListener* l : bucket.sceneGraph) l->m_drawRank = m_drawOrder.rankOf(l->m_node);
    std::sort(bucket.sceneGraph.begin(), bucket.sceneGraph.end(), [](const EventListener* a, const EventListener* b) {
        if (a->m_drawRank != b->m_drawRank) return a->m_drawRank > b->m_drawRank;
        return a->m_arrival < b->m_arrival;
    });
}

// A depth count rather than a flag, because a callback may dispatch to the same bucket again.
void EventDispatcher::beginDispatch(Bucket& bucket) { ++bucket.dispatching; }

// Only the outermost call tidies up; an inner one would shift slots under the loop outside it.
void EventDispatcher::endDispatch(Bucket& bucket) {
    if (--bucket.dispatching > 0) return;
    compact(bucket);
    // Listeners added meanwhile join now.
    std::vector<EventListener*> joining;
    // Takes only this bucket's listeners. If a keyboard dispatch runs inside a touch dispatch, a
    // waiting touch listener stays here until the touch dispatch ends.
    for (auto it = m_pending.begin(); it != m_pending.end();) {
        if (findBucket(*it) == &bucket) {
            joining.push_back(*it);
            it = m_pending.erase(it);
        } else {
            ++it;
        }
    }
    for (EventListener* l : joining) insert(bucket, l);
}

// Null slots go before any release, and the dead list is swapped out, so that calls coming back
// from a release meet a consistent bucket.
void EventDispatcher::compact(Bucket& bucket) {
    if (bucket.dead.empty()) return;
    for (auto* list : {&bucket.fixed, &bucket.sceneGraph}) list->erase(std::remove(list->begin(), list->end(), nullptr), list->end());
    std::vector<EventListener*> dead;
    dead.swap(bucket.dead);
    // Last: releasing may destroy a listener, its captures, and nodes that come back here.
    for (EventListener* l : dead) l->release();
}

// Asked right before each call, not once per dispatch, because an earlier callback may have
// removed, disabled or paused the listener. Null slots are refused here as well.
bool EventDispatcher::canHear(const EventListener* l) const {
    return l && l->m_registered && l->m_enabled && !l->m_paused && (!l->m_node || l->m_node->isRunning());
}

// Calls visit until it returns true. The index i carries over between the two fixed loops: with
// priorities -1 and 4, firstPositive is 1, so -1 is visited, then the scene-graph list, then 4.
// Visitors must accept null slots.
template <class F>
void EventDispatcher::forEachInOrder(Bucket& bucket, F&& visit) {
    // The lists keep their size during a dispatch: additions wait, removals are only marked.
    const std::size_t fixedCount = bucket.fixed.size();
    std::size_t i = 0;
    for (; i < bucket.firstPositive && i < fixedCount; ++i)
        if (visit(bucket.fixed[i])) return;
    for (std::size_t k = 0; k < bucket.sceneGraph.size(); ++k)
        if (visit(bucket.sceneGraph[k])) return;
    for (; i < fixedCount; ++i)
        if (visit(bucket.fixed[i])) return;
}

// A disabled dispatcher drops the event; nothing is queued. The casts rely on each event's type
// value matching its class.
void EventDispatcher::dispatchEvent(Event* event) {
    if (!m_enabled || !event) return;
    switch (event->getType()) {
    case Event::Type_e::TOUCH: dispatchTouchEvent(static_cast<EventTouch*>(event)); break;
    case Event::Type_e::KEYBOARD: dispatchKeyboardEvent(static_cast<EventKeyboard*>(event)); break;
    case Event::Type_e::CUSTOM: dispatchCustom(static_cast<EventCustom*>(event)); break;
    }
}

// The event lives on the stack and is gone when this returns, so listeners must not keep the
// pointer.
void EventDispatcher::dispatchCustomEvent(const std::string& eventName, void* userData) {
    EventCustom event(eventName, userData);
    dispatchEvent(&event);
}

namespace {
// A nested dispatch does not sort, so it has no use for new ranks. Without scene-graph listeners
// the walk over the tree is saved too.
bool needsDrawOrder(int dispatching, bool hasSceneGraph) { return dispatching == 0 && hasSceneGraph; }
Node* runningScene() { return Director::getInstance()->getRunningScene(); }
} // namespace

// Delivers in two passes: each touch singly to the one-by-one listeners, then the touches nobody
// swallowed, together, to the all-at-once listeners. Both buckets are marked as dispatching before
// the first pass, so a listener added during it does not join the second.
void EventDispatcher::dispatchTouchEvent(EventTouch* event) {
    Bucket& one = m_touchOneByOne;
    Bucket& all = m_touchAllAtOnce;
    if (needsDrawOrder(one.dispatching, !one.sceneGraph.empty()) ||
        needsDrawOrder(all.dispatching, !all.sceneGraph.empty()))
        m_drawOrder.rebuild(runningScene());
    sort(one);
    sort(all);
    beginDispatch(one);
    beginDispatch(all);

    using Code = EventTouch::EventCode_e;
    const Code code = event->getEventCode();
    // Shrinks as touches are swallowed: of touches 0, 1 and 2 with 1 swallowed, the second pass
    // gets 0 and 2.
    std::vector<Touch*> remaining = event->getTouches();

    if (!one.fixed.empty() || !one.sceneGraph.empty()) {
        // The loop needs its own copy, since remaining loses elements while it runs.
        const std::vector<Touch*> touches = remaining;
        for (Touch* touch : touches) {
            if (!touch || event->isStopped()) continue;
            const int id = touch->getId();
            if (code == Code::BEGAN) {
                // Claims left over from an earlier touch with the same id.
                for (auto* list : {&one.fixed, &one.sceneGraph})
                    for (EventListener* base : *list) {
                        auto* l = static_cast<EventListenerTouchOneByOne*>(base);
                        if (l && !l->m_claimed.empty()) forgetClaim(l->m_claimed, id);
                    }
            }
            bool swallowed = false;
            forEachInOrder(one, [&](EventListener* base) {
                auto* l = static_cast<EventListenerTouchOneByOne*>(base);
                if (code == Code::BEGAN) {
                    if (!canHear(l) || hiddenFromNewTouches(l)) return false;
                    event->m_currentTarget = l->m_node;
                    bool claimed = l->onTouchBegan && l->onTouchBegan(touch, event);
                    // The callback may have removed its own listener; then there is nothing to
                    // claim for, and the touch is not swallowed.
                    if (claimed && l->m_registered) {
                        l->m_claimed.push_back(id);
                        swallowed = l->m_swallow;
                    }
                } else {
                    // After the beginning, a touch goes only to listeners that claimed it.
                    if (!l || !l->hasClaimed(id)) return false;
                    // Comes before canHear so that an ended or cancelled touch drops its claim
                    // even when the listener is paused and not called.
                    if (code != Code::MOVED) forgetClaim(l->m_claimed, id);
                    if (!canHear(l)) return false;
                    event->m_currentTarget = l->m_node;
                    // Referring to the listener's own callback works even if it removes itself
                    // during the call: the release waits for endDispatch.
                    const auto& callback = code == Code::MOVED   ? l->onTouchMoved
                                           : code == Code::ENDED ? l->onTouchEnded
                                                                 : l->onTouchCancelled;
                    if (callback) callback(touch, event);
                    // Swallowing applies to every phase, so later moves and the end of a swallowed
                    // touch are kept from the listeners behind as well.
                    swallowed = l->m_registered && l->m_swallow;
                }
                return swallowed || event->isStopped();
            });
            if (swallowed) {
                auto it = std::find(remaining.begin(), remaining.end(), touch);
                if (it != remaining.end()) remaining.erase(it);
            }
        }
    }

    if (!remaining.empty() && !event->isStopped()) {
        forEachInOrder(all, [&](EventListener* base) {
            auto* l = static_cast<EventListenerTouchAllAtOnce*>(base);
            if (!canHear(l)) return false;
            // No claims are kept in this pass, so only the beginning is withheld from hidden
            // nodes; a listener can hear a move or end whose beginning it missed.
            if (code == Code::BEGAN && hiddenFromNewTouches(l)) return false;
            event->m_currentTarget = l->m_node;
            const auto& callback = code == Code::BEGAN   ? l->onTouchesBegan
                                   : code == Code::MOVED ? l->onTouchesMoved
                                   : code == Code::ENDED ? l->onTouchesEnded
                                                         : l->onTouchesCancelled;
            if (callback) callback(remaining, event);
            return event->isStopped();
        });
    }
    // Reset before endDispatch, whose releases may destroy the node last pointed to.
    event->m_currentTarget = nullptr;
    endDispatch(all);
    endDispatch(one);
}

// One pass over a single bucket, with no visibility test: a hidden node still hears keys as long
// as it is running. The pressed state picks the callback.
void EventDispatcher::dispatchKeyboardEvent(EventKeyboard* event) {
    Bucket& bucket = m_keyboard;
    if (needsDrawOrder(bucket.dispatching, !bucket.sceneGraph.empty())) m_drawOrder.rebuild(runningScene());
    sort(bucket);
    beginDispatch(bucket);
    forEachInOrder(bucket, [&](EventListener* base) {
        auto* l = static_cast<EventListenerKeyboard*>(base);
        if (!canHear(l)) return false;
        event->m_currentTarget = l->m_node;
        const auto& callback = event->isPressed() ? l->onKeyPressed : l->onKeyReleased;
        if (callback) callback(event->getKeyCode(), event);
        return event->isStopped();
    });
    event->m_currentTarget = nullptr;
    endDispatch(bucket);
}

void EventDispatcher::dispatchCustom(EventCustom* event) {
    auto it = m_custom.find(event->getEventName());
    // A name that never had a listener costs one lookup, and no bucket is created for it.
    if (it == m_custom.end()) return;
    // Elements of the map stay in place when other names are added meanwhile.
    Bucket& bucket = it->second;
    if (needsDrawOrder(bucket.dispatching, !bucket.sceneGraph.empty())) m_drawOrder.rebuild(runningScene());
    sort(bucket);
    beginDispatch(bucket);
    // Same walk as for keys, with the single callback receiving the event and, through it, the
    // sender's payload.
    forEachInOrder(bucket, [&](EventListener* base) {
        auto* l = static_cast<EventListenerCustom*>(base);
        if (!canHear(l)) return false;
        event->m_currentTarget = l->m_node;
        if (l->m_callback) l->m_callback(event);
        return event->isStopped();
    });
    event->m_currentTarget = nullptr;
    endDispatch(bucket);
}

} // namespace engine
