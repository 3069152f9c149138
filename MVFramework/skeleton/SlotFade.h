#pragma once

namespace engine::skeleton {
class Slot;
}

// A running fade of a slot's alpha towards a target.
struct SlotFade {
    engine::skeleton::Slot* slot;
    // Alpha per second, signed.
    float speed;
    // 0 to 1.
    float targetAlpha;
};
