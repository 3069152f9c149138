/*
 * Declares a relative tint that keeps its amounts apart from the starting colour they are added
 * to.
 */
#pragma once

#include "engine/actions/ActionInterval.h"
#include "engine/base/Color.h"

namespace engine {

// Adds signed amounts to the target's colour channels (clamped to 0..255).
class TintBy : public ActionInterval {
public:
    static TintBy* create(float duration, short deltaRed, short deltaGreen, short deltaBlue);
    bool initWithDuration(float duration, short deltaRed, short deltaGreen, short deltaBlue);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    TintBy* clone() const override;
    TintBy* reverse() const override;

protected:
    TintBy() = default;

    // Signed and wider than a channel, so a full change of -255 or 255 fits.
    short m_deltaR = 0;
    short m_deltaG = 0;
    short m_deltaB = 0;
    Color3B m_from;
};

} // namespace engine
