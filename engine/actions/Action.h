#pragma once

#include "engine/base/Ref.h"

namespace engine {

class Node;

// Base of every action. The action manager calls startWithTarget when the action is run, step once per
// frame, and stop once isDone is true. An action removed from the manager before it is done (stopAction,
// a tag, stopAllActions, the node's clean-up) is told so through onInterrupted and released without stop;
// one dropped because its target is destroyed, or because the manager goes, is released without a word.
class Action : public Ref {
public:
    static constexpr int INVALID_TAG = -1;

    // An autoreleased copy, or null when the action has none (the default).
    virtual Action* clone() const { return nullptr; }
    // An autoreleased action that undoes this one, or null when the action has none (the default).
    virtual Action* reverse() const { return nullptr; }

    virtual bool isDone() const { return true; }
    virtual void startWithTarget(Node* target);
    virtual void stop();
    virtual void step(float dt);
    // t runs from 0 to 1 over the action's time; eases may take it outside that range.
    virtual void update(float t);
    // The action was taken off its target, which lives on, before it was done. It may touch the target;
    // it must not run actions on it.
    virtual void onInterrupted() {}

    Node* getTarget() const { return m_target; }
    void setTarget(Node* target) { m_target = target; }
    Node* getOriginalTarget() const { return m_originalTarget; }
    void setOriginalTarget(Node* target) { m_originalTarget = target; }

    int getTag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }
    unsigned getFlags() const { return m_flags; }
    void setFlags(unsigned flags) { m_flags = flags; }

protected:
    Action() = default;

    Node* m_target = nullptr;
    Node* m_originalTarget = nullptr;
    int m_tag = INVALID_TAG;
    unsigned m_flags = 0;
};

} // namespace engine
