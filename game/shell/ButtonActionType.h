#pragma once

// How showCommonButton brings a corner button in.
enum _eButtonActionType : int {
    // At once: opaque, at its place, at its saved rotation.
    BUTTON_ACTION_AT_ONCE = 0,
    // Drops in from above the visible area, turning one full turn, in 0.5 s.
    BUTTON_ACTION_DROP_TURNING = 1,
    // Fades in at its place in 0.5 s.
    BUTTON_ACTION_FADE_IN = 2,
};
