/*
 * Switches visibility by the phase within each blink, and puts back the state saved at start when
 * progress reaches 1 or the action stops.
 */
#include "engine/actions/interval/Blink.h"

#include "engine/actions/ActionCreate.h"
#include "engine/scene/Node.h"

#include <cmath>

namespace engine {

Blink* Blink::create(float duration, unsigned times) {
    return createAutoreleased(new Blink(), [&](Blink* a) { return a->initWithDuration(duration, times); });
}

bool Blink::initWithDuration(float duration, unsigned times) {
    if (!ActionInterval::initWithDuration(duration)) return false;
    m_times = times;
    return true;
}

void Blink::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_originalVisible = target->isVisible();
}

void Blink::update(float t) {
    if (!m_target || m_times == 0) return;
    // Without this case the phase would wrap to 0 at the end and hide the target.
    if (t >= 1.0f) {
        m_target->setVisible(m_originalVisible);
        return;
    }
    // With 3 blinks, t = 0.4 gives phase 0.2, hidden; t = 0.5 gives 0.5, shown.
    double phase = std::fmod(static_cast<double>(t) * m_times, 1.0);
    m_target->setVisible(phase >= 0.5);
}

void Blink::stop() {
    // Restored before the base stop, so it does not depend on m_target outlasting that call.
    if (m_target) m_target->setVisible(m_originalVisible);
    ActionInterval::stop();
}

Blink* Blink::clone() const { return Blink::create(getDuration(), m_times); }

Blink* Blink::reverse() const { return clone(); }

} // namespace engine
