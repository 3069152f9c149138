#pragma once

#include "engine/actions/Action.h"

namespace engine {

class ActionInterval;

// Runs an action faster or slower: each step passes dt × speed on. The speed may change while it runs.
class Speed : public Action {
public:
    static Speed* create(ActionInterval* action, float speed);
    bool initWithAction(ActionInterval* action, float speed);
    ~Speed() override;

    float getSpeed() const { return m_speed; }
    void setSpeed(float speed) { m_speed = speed; }
    ActionInterval* getInnerAction() const { return m_inner; }

    bool isDone() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    Speed* clone() const override;
    Speed* reverse() const override;

protected:
    Speed() = default;

    ActionInterval* m_inner = nullptr;
    float m_speed = 1.0f;
};

} // namespace engine
