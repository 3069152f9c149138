/*
 * Declares the absolute tint, which holds both ends of the blend.
 */
#pragma once

#include "engine/actions/ActionInterval.h"
#include "engine/base/Color.h"

namespace engine {

// Tints the target's colour to a colour.
class TintTo : public ActionInterval {
public:
    static TintTo* create(float duration, std::uint8_t red, std::uint8_t green, std::uint8_t blue);
    static TintTo* create(float duration, const Color3B& color);
    bool initWithDuration(float duration, const Color3B& color);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    TintTo* clone() const override;
    // Null, since the colour to return to is unknown until the action starts.
    TintTo* reverse() const override { return nullptr; }

protected:
    TintTo() = default;

    Color3B m_to;
    // Read from the target at each start, so a clone does not need it.
    Color3B m_from;
};

} // namespace engine
