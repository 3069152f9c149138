#pragma once

#include "engine/base/Ref.h"

namespace engine {

class Node;

// Base of every action. The action manager calls startWithTarget when the action is run, step once per
// frame, and stop once isDone is true. An action removed from the manager (stopAction, a tag, the node's
// clean-up) is released without stop.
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
