#pragma once

#include "engine/actions/ActionInstant.h"

namespace engine {

// Mirrors the target horizontally (or undoes it) when the target is Flippable; other nodes are left alone.
class FlipX : public ActionInstant {
public:
    static FlipX* create(bool flipped);

    void update(float t) override;
    FlipX* clone() const override { return create(m_flipped); }
    FlipX* reverse() const override { return create(!m_flipped); }

protected:
    FlipX() = default;

    bool m_flipped = false;
};

} // namespace engine
