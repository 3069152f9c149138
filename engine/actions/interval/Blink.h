#pragma once

#include "engine/actions/ActionInterval.h"

namespace engine {

// Blinks the target a number of times: each blink is hidden for its first half and shown for its
// second. The visibility the target had is restored when the action stops.
class Blink : public ActionInterval {
public:
    static Blink* create(float duration, unsigned times);
    bool initWithDuration(float duration, unsigned times);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;
    Blink* clone() const override;
    Blink* reverse() const override;

protected:
    Blink() = default;

    unsigned m_times = 0;
    bool m_originalVisible = true;
};

} // namespace engine
