#pragma once

#include "engine/actions/ActionInterval.h"

namespace engine {

// Runs an action backwards in time: progress t drives it at 1 - t.
class ReverseTime : public ActionInterval {
public:
    static ReverseTime* create(FiniteTimeAction* action);
    bool initWithAction(FiniteTimeAction* action);
    ~ReverseTime() override;

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override { updateExact(t); }
    ReverseTime* clone() const override;
    ReverseTime* reverse() const override;

protected:
    ReverseTime() = default;

    void updateExact(double t) override;

    FiniteTimeAction* m_inner = nullptr;
};

} // namespace engine
