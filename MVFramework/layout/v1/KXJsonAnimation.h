#pragma once

#include "engine/base/Ref.h"
#include "engine/base/RefVector.h"

#include <vector>

namespace engine {
class Action;
class Node;
} // namespace engine

// A named key-frame animation of a format-1 layout: one prebuilt action per animated node, each
// carrying its node's action tag. Every play runs a fresh copy of the prebuilt action.
class KXJsonAnimation : public engine::Ref {
public:
    static KXJsonAnimation* create();
    ~KXJsonAnimation() override;

    // Adds node with its action (retained; the action's tag is the node's action tag).
    void addNodeAction(engine::Node* node, engine::Action* action);

    // Stops, on each node, all its actions (stopAllFirst) or the one with its tag, then runs a copy.
    void playAnimation(bool stopAllFirst);
    void stopAnimation();
    bool isAnimationPlaying() const;

    float getDuration() const { return m_duration; }
    void setDuration(float seconds) { m_duration = seconds; }
    bool isLoop() const { return m_loop; }
    void setLoop(bool loop) { m_loop = loop; }
    const engine::RefVector<engine::Node*>& getNodes() const { return m_nodes; }
    const engine::RefVector<engine::Action*>& getActions() const { return m_actions; }

private:
    KXJsonAnimation() = default;

    engine::RefVector<engine::Node*> m_nodes;
    engine::RefVector<engine::Action*> m_actions;
    float m_duration = 0.0f;
    bool m_loop = false;
};
