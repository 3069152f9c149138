/*
 * Declares an instant move to one stored position.
 */
#pragma once

#include "engine/actions/ActionInstant.h"
#include "engine/base/Vec2.h"

namespace engine {

// Puts the target at a position.
class Place : public ActionInstant {
public:
    static Place* create(const Vec2& position);

    void update(float t) override;
    Place* clone() const override { return create(m_position); }
    // The position before the move is not recorded, so the reverse places the target at the same
    // point.
    Place* reverse() const override { return create(m_position); }

protected:
    Place() = default;

    Vec2 m_position;
};

} // namespace engine
