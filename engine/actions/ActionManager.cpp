#include "engine/actions/ActionManager.h"

#include "engine/actions/Action.h"
#include "engine/scene/Node.h"

#include <algorithm>

namespace engine {

struct ActionManager::Entry {
    Node* target = nullptr;
    struct Slot {
        Action* action;
        unsigned long long addedInFrame;
    };
    std::vector<Slot> actions; // null actions are removed ones, compacted after the frame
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
        target->retain();
    }
    action->retain();
    entry->actions.push_back({action, m_updating ? m_frame : 0});
    action->startWithTarget(target);
}

void ActionManager::removeAt(Entry& entry, std::size_t index) {
    Action* action = entry.actions[index].action;
    if (!action) return;
    entry.actions[index].action = nullptr;
    action->release();
    if (!m_updating) purgeEntries();
}

void ActionManager::removeAction(Action* action) {
    if (!action) return;
    Entry* entry = entryFor(action->getOriginalTarget());
    if (!entry) return;
    for (std::size_t i = 0; i < entry->actions.size(); ++i) {
        if (entry->actions[i].action == action) {
            removeAt(*entry, i);
            return;
        }
    }
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    Entry* entry = entryFor(target);
    if (!entry) return;
    for (std::size_t i = 0; i < entry->actions.size(); ++i) {
        Action* a = entry->actions[i].action;
        if (a && a->getTag() == tag) {
            removeAt(*entry, i);
            return;
        }
    }
}

void ActionManager::removeAllActionsByTag(int tag, Node* target) {
    Entry* entry = entryFor(target);
    if (!entry) return;
    bool wasUpdating = m_updating;
    m_updating = true;
    for (std::size_t i = 0; i < entry->actions.size(); ++i) {
        Action* a = entry->actions[i].action;
        if (a && a->getTag() == tag) removeAt(*entry, i);
    }
    m_updating = wasUpdating;
    if (!m_updating) purgeEntries();
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    Entry* entry = entryFor(target);
    if (!entry) return;
    bool wasUpdating = m_updating;
    m_updating = true;
    for (std::size_t i = 0; i < entry->actions.size(); ++i) removeAt(*entry, i);
    m_updating = wasUpdating;
    if (!m_updating) purgeEntries();
}

void ActionManager::removeAllActions() {
    std::vector<Node*> targets;
    for (auto& e : m_entries)
        if (!e->removed) targets.push_back(e->target);
    for (Node* t : targets) removeAllActionsFromTarget(t);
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
    if (!entry) return 0;
    return static_cast<std::size_t>(
        std::count_if(entry->actions.begin(), entry->actions.end(), [](const auto& s) { return s.action; }));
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
    for (auto& e : m_entries) n += getNumberOfRunningActionsInTarget(e->target);
    return n;
}

void ActionManager::pauseTarget(Node* target) {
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
    ++m_frame;
    m_updating = true;
    for (std::size_t e = 0; e < m_entries.size(); ++e) {
        Entry* entry = m_entries[e].get();
        if (entry->paused) continue;
        // Keeps the target alive while its actions run, even if one of them removes it.
        Node* target = entry->target;
        target->retain();
        for (std::size_t i = 0; i < entry->actions.size(); ++i) {
            auto slot = entry->actions[i];
            if (!slot.action || slot.addedInFrame == m_frame) continue;
            Action* action = slot.action;
            action->retain();
            action->step(dt);
            if (entry->actions[i].action == action && action->isDone()) {
                action->stop();
                removeAt(*entry, i);
            }
            action->release();
            if (entry->paused) break;
        }
        target->release();
    }
    m_updating = false;
    purgeEntries();
}

void ActionManager::purgeEntries() {
    std::vector<Node*> released;
    for (auto& e : m_entries) {
        auto& a = e->actions;
        a.erase(std::remove_if(a.begin(), a.end(), [](const auto& s) { return !s.action; }), a.end());
        if (a.empty() && !e->removed) {
            e->removed = true;
            m_index.erase(e->target);
            released.push_back(e->target);
        }
    }
    m_entries.erase(std::remove_if(m_entries.begin(), m_entries.end(), [](const auto& e) { return e->removed; }),
                    m_entries.end());
    // Last, since releasing a target may destroy it and re-enter the manager.
    for (Node* target : released) target->release();
}

} // namespace engine
