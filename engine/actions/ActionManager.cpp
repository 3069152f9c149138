/*
 * Keeps an entry of action slots for each target, found through m_index, and steps the slots on
 * every update. An action is retained from addAction until removeAt, which empties its slot. While
 * m_updating is set, slots and entries are only marked and not erased, so the indices of loops
 * further up the call stack stay valid. An emptied entry first leaves the index and is freed from
 * m_entries later, in a batch or at the end of update.
 */
#include "engine/actions/ActionManager.h"

#include "engine/actions/Action.h"
#include "engine/base/Log.h"
#include "engine/scene/Node.h"

#include <algorithm>

namespace engine {

// live counts the slots that are not null. removed marks an entry that has left m_index but still
// waits in m_entries to be freed, so searches over m_entries have to skip it.
struct ActionManager::Entry {
    Node* target = nullptr;
    struct Slot {
        Action* action;
        std::uint64_t addedInFrame;
    };
    std::vector<Slot> actions; // removed actions leave null slots, compacted after the frame
    std::size_t live = 0;
    bool paused = false;
    bool removed = false;
};

ActionManager::ActionManager() = default;

ActionManager::~ActionManager() { removeAllActions(); }

ActionManager::Entry* ActionManager::entryFor(const Node* target) const {
    auto it = m_index.find(target);
    return it == m_index.end() ? nullptr : it->second;
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target) return;
    Entry* entry = entryFor(target);
    if (!entry) {
        m_entries.push_back(std::make_unique<Entry>());
        entry = m_entries.back().get();
        entry->target = target;
        entry->paused = paused;
        m_index[target] = entry;
    } else {
        // An entry left by a node that went away may be met again at the same address.
        if (entry->live == 0) entry->paused = paused;
        for (const auto& slot : entry->actions) {
            if (slot.action == action) {
                Log::warn("ActionManager", "action already runs on this node");
                return;
            }
        }
    }
    action->retain();
    // 0 means added outside a frame: update raises m_frame before comparing, so the first frame is
    // 1 and 0 never matches.
    entry->actions.push_back({action, m_updating ? m_frame : 0});
    ++entry->live;
    // Comes last, so the entry is no longer needed if the start hook changes this manager.
    action->startWithTarget(target);
}

void ActionManager::removeAt(Entry& entry, std::size_t index, bool interrupted) {
    Action* action = entry.actions[index].action;
    if (!action) return;
    // Emptied before the hook runs, so a hook that removes the same action again finds nothing.
    // The reference is held until the hook has returned.
    entry.actions[index].action = nullptr;
    --entry.live;
    // An action that reports itself done is not told. This covers every ActionInstant that keeps
    // the default isDone, even one still waiting for its first step.
    if (interrupted && !action->isDone()) {
        // The hook may stop further actions of the entry: keep the slots stable meanwhile.
        bool wasUpdating = m_updating;
        m_updating = true;
        action->onInterrupted();
        m_updating = wasUpdating;
    }
    action->release();
    if (!m_updating) purgeEntry(entry);
}

void ActionManager::removeAction(Action* action) {
    if (!action) return;
    auto removeFrom = [&](Entry* entry) {
        for (std::size_t i = 0; i < entry->actions.size(); ++i) {
            if (entry->actions[i].action == action) {
                removeAt(*entry, i, true);
                return true;
            }
        }
        return false;
    };
    // The original target is the key because stop clears only the current one.
    if (Entry* entry = entryFor(action->getOriginalTarget()); entry && removeFrom(entry)) return;
    // An action whose start did not record its target.
    for (auto& e : m_entries)
        if (!e->removed && removeFrom(e.get())) return;
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    Entry* entry = entryFor(target);
    if (!entry) return;
    for (std::size_t i = 0; i < entry->actions.size(); ++i) {
        Action* a = entry->actions[i].action;
        if (a && a->getTag() == tag) {
            removeAt(*entry, i, true);
            // Only the first match goes. The loop must end here, as removeAt may have compacted
            // the slots or freed the entry.
            return;
        }
    }
}

void ActionManager::removeAllActionsByTag(int tag, Node* target) {
    Entry* entry = entryFor(target);
    if (!entry) return;
    bool wasUpdating = m_updating;
    // Holds back compaction during the loop. Otherwise removing slot 0 of two would move the
    // second into slot 0, and the loop would go on at 1 and miss it. The old value is restored
    // because this may be called from inside update.
    m_updating = true;
    for (std::size_t i = 0; i < entry->actions.size(); ++i) {
        Action* a = entry->actions[i].action;
        if (a && a->getTag() == tag) removeAt(*entry, i, true);
    }
    m_updating = wasUpdating;
    if (!m_updating) purgeEntry(*entry);
}

void ActionManager::removeAllFrom(Node* target, bool interrupted) {
    Entry* entry = entryFor(target);
    if (!entry) return;
    bool wasUpdating = m_updating;
    m_updating = true;
    for (std::size_t i = 0; i < entry->actions.size(); ++i) removeAt(*entry, i, interrupted);
    m_updating = wasUpdating;
    if (!m_updating) purgeEntry(*entry);
}

void ActionManager::removeAllActionsFromTarget(Node* target) { removeAllFrom(target, true); }

void ActionManager::dropAllActionsFromTarget(Node* target) { removeAllFrom(target, false); }

void ActionManager::removeAllActions() {
    // The targets are copied first: removeAllFrom can erase from m_entries, which would break a
    // loop running over it.
    std::vector<Node*> targets;
    for (auto& e : m_entries)
        if (!e->removed) targets.push_back(e->target);
    for (Node* t : targets) removeAllFrom(t, false);
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    Entry* entry = entryFor(target);
    if (!entry) return nullptr;
    for (auto& slot : entry->actions)
        if (slot.action && slot.action->getTag() == tag) return slot.action;
    return nullptr;
}

std::size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    Entry* entry = entryFor(target);
    return entry ? entry->live : 0;
}

std::size_t ActionManager::getNumberOfRunningActionsInTargetByTag(const Node* target, int tag) const {
    Entry* entry = entryFor(target);
    if (!entry) return 0;
    return static_cast<std::size_t>(std::count_if(entry->actions.begin(), entry->actions.end(), [tag](const auto& s) {
        return s.action && s.action->getTag() == tag;
    }));
}

std::size_t ActionManager::getNumberOfRunningActions() const {
    std::size_t n = 0;
    for (auto& e : m_entries) n += e->live;
    return n;
}

void ActionManager::pauseTarget(Node* target) {
    // A target without actions has no entry, so nothing is remembered for it; addAction takes the
    // paused state for that case.
    if (Entry* entry = entryFor(target)) entry->paused = true;
}

void ActionManager::resumeTarget(Node* target) {
    if (Entry* entry = entryFor(target)) entry->paused = false;
}

bool ActionManager::isTargetPaused(const Node* target) const {
    Entry* entry = entryFor(target);
    return entry && entry->paused;
}

void ActionManager::update(float dt) {
    // Raised before any step, so actions added during this frame carry its number and are skipped
    // until the next.
    ++m_frame;
    bool wasUpdating = m_updating;
    m_updating = true;
    // Entries added during the loop are visited too; their actions wait for the next frame.
    for (std::size_t e = 0; e < m_entries.size(); ++e) {
        // The pointer stays good when a step adds an entry and m_entries reallocates, since each
        // entry is allocated on its own.
        Entry* entry = m_entries[e].get();
        if (entry->paused || entry->live == 0) continue;
        // Keeps the target alive while its actions run, even if one of them removes it.
        Node* target = entry->target;
        target->retain();
        for (std::size_t i = 0; i < entry->actions.size(); ++i) {
            // A copy, because a step may add actions to this target and reallocate the slots.
            auto slot = entry->actions[i];
            if (!slot.action || slot.addedInFrame == m_frame) continue;
            Action* action = slot.action;
            // Keeps the action alive through its own step, even if the step removes it and the
            // manager's reference goes.
            action->retain();
            action->step(dt);
            // The step may have removed the action, or left it done.
            if (i < entry->actions.size() && entry->actions[i].action == action && action->isDone()) {
                action->stop();
                // stop may have removed the action itself, hence the second check. It is finished,
                // so it is not told of an interruption.
                if (i < entry->actions.size() && entry->actions[i].action == action) removeAt(*entry, i, false);
            }
            action->release();
            // A pause made by a step takes effect at once: if the first of three actions pauses
            // the target, the other two wait.
            if (entry->paused) break;
        }
        target->release();
    }
    m_updating = wasUpdating;
    // A nested update leaves the clean-up to the outermost one.
    if (!m_updating) purgeEntries();
}

bool ActionManager::compactEntry(Entry& entry) {
    auto& a = entry.actions;
    // remove_if keeps the order of the remaining slots, and with it the order in which actions
    // step.
    a.erase(std::remove_if(a.begin(), a.end(), [](const auto& s) { return !s.action; }), a.end());
    // An entry already marked must not be counted as dead twice, nor erase the index entry of a
    // successor with the same target.
    if (!a.empty() || entry.removed) return false;
    entry.removed = true;
    m_index.erase(entry.target);
    ++m_deadEntries;
    return true;
}

void ActionManager::dropDeadEntries() {
    if (m_updating || m_deadEntries == 0) return;
    m_entries.erase(std::remove_if(m_entries.begin(), m_entries.end(), [](const auto& e) { return e->removed; }),
                    m_entries.end());
    m_deadEntries = 0;
}

// The entry may be freed in here, so callers must not use it afterwards.
void ActionManager::purgeEntry(Entry& entry) {
    // The batch is dropped when more than 32 entries are dead and they are over half of the total:
    // 33 of 65 are dropped, 33 of 66 wait.
    if (!compactEntry(entry)) return;
    // Dead entries are dropped in batches, so that stopping many targets stays linear.
    if (m_deadEntries > 32 && m_deadEntries * 2 > m_entries.size()) dropDeadEntries();
}

void ActionManager::purgeEntries() {
    for (auto& e : m_entries) compactEntry(*e);
    dropDeadEntries();
}

} // namespace engine
