#pragma once

#include "engine/base/Ref.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace engine {

class Action;
class Node;

// Runs actions on nodes; the director's scheduler calls update every frame, before any other callback.
//
// Rules: actions of one target step in the order they were added; actions of a paused target (a node that
// is not running) wait; an action added during a frame first steps on the next frame, so nothing runs
// inside runAction; a finished action is stopped and removed after its step. Removing actions, or the
// target itself, from inside an action's own step is safe: the manager holds the action and its target
// until the frame's step is over. Targets are not retained otherwise: a node stops its actions when it goes.
class ActionManager : public Ref {
public:
    ActionManager();
    ~ActionManager() override;

    // Starts action on target; paused is the target's state when it has no actions yet.
    void addAction(Action* action, Node* target, bool paused);
    void removeAction(Action* action);
    void removeActionByTag(int tag, Node* target);
    void removeAllActionsByTag(int tag, Node* target);
    void removeAllActionsFromTarget(Node* target);
    // The same for a target that is being destroyed: the actions are not told (onInterrupted).
    void dropAllActionsFromTarget(Node* target);
    // Drops every action without telling them.
    void removeAllActions();

    Action* getActionByTag(int tag, const Node* target) const;
    std::size_t getNumberOfRunningActionsInTarget(const Node* target) const;
    std::size_t getNumberOfRunningActionsInTargetByTag(const Node* target, int tag) const;
    std::size_t getNumberOfRunningActions() const;

    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    bool isTargetPaused(const Node* target) const;

    void update(float dt);

private:
    struct Entry;

    Entry* entryFor(const Node* target) const;
    // interrupted: tell the action it was taken off before it was done.
    void removeAt(Entry& entry, std::size_t index, bool interrupted);
    void removeAllFrom(Node* target, bool interrupted);
    // Compacts an entry; true when it became empty and left the index.
    bool compactEntry(Entry& entry);
    void dropDeadEntries();
    void purgeEntry(Entry& entry);
    void purgeEntries();

    std::vector<std::unique_ptr<Entry>> m_entries;
    std::unordered_map<const Node*, Entry*> m_index;
    std::size_t m_deadEntries = 0;
    bool m_updating = false;
    std::uint64_t m_frame = 0;
};

} // namespace engine
