#pragma once

#include "engine/actions/ActionInterval.h"

namespace engine {

// Runs an inner action with its progress bent by a curve. The curve may leave 0..1 (back, elastic); the
// end (t = 1) always reaches the inner action as exactly 1.
class ActionEase : public ActionInterval {
public:
    bool initWithAction(ActionInterval* action);
    ~ActionEase() override;

    ActionInterval* getInnerAction() const { return m_inner; }

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override { updateExact(t); }

protected:
    ActionEase() = default;

    // The curve; t in 0..1.
    virtual float ease(float t) const = 0;
    void updateExact(double t) override;

    ActionInterval* m_inner = nullptr;
};

} // namespace engine
