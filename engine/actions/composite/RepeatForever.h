#pragma once

#include "engine/actions/ActionInterval.h"

namespace engine {

// Runs an action again and again; never done. The time a step runs past the end of an iteration is
// carried into the next one.
class RepeatForever : public ActionInterval {
public:
    static RepeatForever* create(ActionInterval* action);
    bool initWithAction(ActionInterval* action);
    ~RepeatForever() override;

    ActionInterval* getInnerAction() const { return m_inner; }

    bool isDone() const override { return false; }
    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    RepeatForever* clone() const override;
    RepeatForever* reverse() const override;

protected:
    RepeatForever() = default;

    ActionInterval* m_inner = nullptr;
};

} // namespace engine
