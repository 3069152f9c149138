#pragma once

#include "engine/actions/ActionInstant.h"

namespace engine {

// Mirrors the target vertically (or undoes it) when the target is Flippable; other nodes are left alone.
class FlipY : public ActionInstant {
public:
    static FlipY* create(bool flipped);

    void update(float t) override;
    FlipY* clone() const override { return create(m_flipped); }
    FlipY* reverse() const override { return create(!m_flipped); }

protected:
    FlipY() = default;

    bool m_flipped = false;
};

} // namespace engine
