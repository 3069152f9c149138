#pragma once

#include "engine/actions/ActionInterval.h"

#include <vector>

namespace engine {

// Runs actions one after the other. A sequence of more than two actions is built as nested pairs; each
// pair gives its first part the time share of its duration. When a step crosses the seam, the first part
// gets its end (t = 1) and stops, and the second starts and gets its progress in the same step, so an
// instant action at a seam runs exactly once, in the step that reaches it; parts that a long step skips
// over still run, in order. Running backwards (under ReverseTime) rewinds the second part and restarts
// the first when the seam is crossed back, so relative actions start again from where the target is.
class Sequence : public ActionInterval {
public:
    // Null entries at the end are ignored; a null entry before a non-null one fails the create.
    static Sequence* create(const std::vector<FiniteTimeAction*>& actions);
    template <class... Rest>
    static Sequence* create(FiniteTimeAction* first, Rest... rest) {
        return create(std::vector<FiniteTimeAction*>{first, rest...});
    }
    static Sequence* createWithTwoActions(FiniteTimeAction* first, FiniteTimeAction* second);
    bool initWithTwoActions(FiniteTimeAction* first, FiniteTimeAction* second);
    ~Sequence() override;

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override { updateExact(t); }
    Sequence* clone() const override;
    Sequence* reverse() const override;

protected:
    Sequence() = default;

    void updateExact(double t) override;

    FiniteTimeAction* m_actions[2] = {nullptr, nullptr};
    double m_split = 0.0;
    int m_last = -1;
};

} // namespace engine
