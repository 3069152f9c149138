#pragma once

// What the game keeps about the screen, in one place: the visible size over the design size, per axis
// (the application sets both once at launch), and whether the screen may have a notch (on by default; a
// desktop window has none).
struct ScreenScale {
    float m_toScaleWidth = 1.0f;
    float m_toScaleHeight = 1.0f;
    bool m_notchInsetEnabled = true;
};

// The one instance, destroyed at exit.
ScreenScale& screenScale();
// Everything back to its start.
void resetScreenScale();
