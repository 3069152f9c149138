#pragma once

#include "engine/actions/ActionInterval.h"

namespace engine {

// Runs an action on another node than the one it is run on (retained while the action lives).
class TargetedAction : public ActionInterval {
public:
    static TargetedAction* create(Node* target, FiniteTimeAction* action);
    bool initWithTarget(Node* target, FiniteTimeAction* action);
    ~TargetedAction() override;

    Node* getForcedTarget() const { return m_forcedTarget; }

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override { updateExact(t); }
    TargetedAction* clone() const override;
    TargetedAction* reverse() const override;

protected:
    TargetedAction() = default;

    void updateExact(double t) override;

    Node* m_forcedTarget = nullptr;
    FiniteTimeAction* m_inner = nullptr;
};

} // namespace engine
