#pragma once

#include "engine/actions/ActionInterval.h"

#include <vector>

namespace engine {

// Runs actions together; it lasts as long as the longest, the shorter ones being followed by a wait.
// More than two actions are built as nested pairs.
class Spawn : public ActionInterval {
public:
    // Null entries at the end are ignored; a null entry before a non-null one fails the create.
    static Spawn* create(const std::vector<FiniteTimeAction*>& actions);
    template <class... Rest>
    static Spawn* create(FiniteTimeAction* first, Rest... rest) {
        return create(std::vector<FiniteTimeAction*>{first, rest...});
    }
    static Spawn* createWithTwoActions(FiniteTimeAction* first, FiniteTimeAction* second);
    bool initWithTwoActions(FiniteTimeAction* first, FiniteTimeAction* second);
    ~Spawn() override;

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override { updateExact(t); }
    Spawn* clone() const override;
    Spawn* reverse() const override;

protected:
    Spawn() = default;

    void updateExact(double t) override;

    FiniteTimeAction* m_one = nullptr;
    FiniteTimeAction* m_two = nullptr;
};

} // namespace engine
