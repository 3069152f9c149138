#pragma once

#include "engine/events/Event.h"

namespace engine {

// A key pressed or released.
class EventKeyboard : public Event {
public:
    // Key numbers. BACK (6) and MENU (18) are the numbers the game knows; the host maps its keys to them
    // (Escape and Backspace to BACK). The others are the host's own.
    enum class KeyCode_e : int {
        KEY_NONE = 0,
        KEY_BACK = 6,
        KEY_MENU = 18,
        KEY_ENTER = 100,
        KEY_SPACE = 101,
        KEY_TAB = 102,
        KEY_LEFT_ARROW = 110,
        KEY_RIGHT_ARROW = 111,
        KEY_UP_ARROW = 112,
        KEY_DOWN_ARROW = 113,
        KEY_SHIFT = 120,
        KEY_CTRL = 121,
        KEY_ALT = 122,
        KEY_0 = 130, // KEY_0 + n for the digit n
        KEY_A = 140, // KEY_A + n for the n-th letter
        KEY_F1 = 170, // KEY_F1 + n - 1 for F1 to F12
    };

    EventKeyboard(KeyCode_e keyCode, bool pressed) : Event(Type_e::KEYBOARD), m_keyCode(keyCode), m_pressed(pressed) {}

    KeyCode_e getKeyCode() const { return m_keyCode; }
    bool isPressed() const { return m_pressed; }

private:
    KeyCode_e m_keyCode;
    bool m_pressed;
};

} // namespace engine
