/*
 * Plays a script on the real clock by way of SDL's event queue. pushDue queues the commands whose
 * time has come: touches, the back and menu keys and window changes as ordinary SDL events, the
 * rest as events of a registered type that carry the command's index. handle picks out the latter
 * and run carries them out, so both sorts keep their order in the queue. create has to succeed
 * first, since it obtains that type. Failed taps, expects and screenshots add to m_failures.
 */
#include "host/WindowScript.h"

#include "engine/events/EventKeyboard.h"
#include "engine/events/TouchInput.h"
#include "engine/platform/Director.h"
#include "engine/render/GLView.h"
#include "engine/render/WindowGLContext.h"
#include "host/HostRunner.h"

#include <cstdio>
#include <optional>

using namespace engine;

namespace {

constexpr int kTapFinger = 1000;
// Script frames are turned into time at 60 a second, whatever rate the window draws at: frame 90
// is due at 1.5 seconds.
constexpr double kFrameSeconds = 1.0 / 60.0;

void pushKey(SDL_Keycode key) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.state = SDL_PRESSED;
    e.key.keysym.sym = key;
    SDL_PushEvent(&e);
    e.type = SDL_KEYUP;
    e.key.state = SDL_RELEASED;
    SDL_PushEvent(&e);
}

void pushWindowEvent(Uint8 event) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = event;
    e.window.windowID = SDL_GetWindowID(SDL_GL_GetCurrentWindow());
    SDL_PushEvent(&e);
}

} // namespace

bool WindowScript::create() {
    // SDL returns the largest Uint32 when it has no event types left.
    m_eventType = SDL_RegisterEvents(1);
    return m_eventType != static_cast<Uint32>(-1);
}

void WindowScript::pushDue(double seconds) {
    // The release of a tap waits for the next pass, so one frame runs with the finger down. It is
    // queued ahead of new commands, so a tap due now finds the finger lifted.
    if (m_tapPending) {
        pushFinger(SDL_FINGERUP, kTapFinger, m_tapX, m_tapY);
        m_tapPending = false;
    }
    const auto& commands = m_script.commands();
    // The commands are sorted by frame, so the walk can stop at the first one not yet due. After a
    // slow frame several go at once: at 0.06 seconds frames 0 to 3 are due, frame 4 is not.
    while (m_next < commands.size() && static_cast<double>(commands[m_next].frame) * kFrameSeconds <= seconds)
        push(m_next++);
}

void WindowScript::push(std::size_t index) {
    const InputScript::Command& c = m_script.commands()[index];
    switch (c.kind) {
    case InputScript::Kind_e::DOWN: pushFinger(SDL_FINGERDOWN, c.id, c.x, c.y); break;
    case InputScript::Kind_e::MOVE: pushFinger(SDL_FINGERMOTION, c.id, c.x, c.y); break;
    case InputScript::Kind_e::UP: pushFinger(SDL_FINGERUP, c.id, c.x, c.y); break;
    case InputScript::Kind_e::TAP: {
        std::optional<Vec2> at;
        // The node is looked up while queuing, before the events ahead of this one in the queue
        // are handled. A key that names no point leaves at empty: no touch, and no failure either.
        if (!m_runner.findTapPoint(c.text, at)) {
            std::fprintf(stderr, "host: script line %d: no node named '%s'\n", c.line, c.text.c_str());
            ++m_failures;
        } else if (at) {
            pushFinger(SDL_FINGERDOWN, kTapFinger, at->x, at->y);
            m_tapPending = true;
            m_tapX = at->x;
            m_tapY = at->y;
        }
        break;
    }
    case InputScript::Kind_e::KEY:
        // These two take the keyboard path of the window loop. Other codes have no SDL key there,
        // so they go by index.
        if (c.id == static_cast<int>(EventKeyboard::KeyCode_e::KEY_BACK)) pushKey(SDLK_ESCAPE);
        else if (c.id == static_cast<int>(EventKeyboard::KeyCode_e::KEY_MENU)) pushKey(SDLK_F1);
        else pushOwn(index);
        break;
    case InputScript::Kind_e::BACKGROUND: pushWindowEvent(SDL_WINDOWEVENT_MINIMIZED); break;
    case InputScript::Kind_e::FOREGROUND: pushWindowEvent(SDL_WINDOWEVENT_RESTORED); break;
    default: pushOwn(index); break;
    }
}

void WindowScript::pushFinger(Uint32 type, int id, float x, float y) {
    // Design points to the frame's pixels, given as fractions of the frame as SDL's fingers are.
    const Vec2 pixels = Director::getInstance()->getDesignResolution().designToFrame(Vec2(x, y));
    int width = 0, height = 0;
    SDL_GL_GetDrawableSize(SDL_GL_GetCurrentWindow(), &width, &height);
    SDL_Event e{};
    e.type = type;
    // The window loop accepts fingers of this device alone, so every scripted touch must carry its
    // id.
    e.tfinger.touchId = TOUCH_DEVICE;
    e.tfinger.fingerId = id;
    // The loop multiplies by the same drawable size again, which brings back the pixel: 320 of
    // 1280 travels as 0.25.
    e.tfinger.x = width > 0 ? pixels.x / static_cast<float>(width) : 0.0f;
    e.tfinger.y = height > 0 ? pixels.y / static_cast<float>(height) : 0.0f;
    e.tfinger.pressure = 1.0f;
    SDL_PushEvent(&e);
}

void WindowScript::pushOwn(std::size_t index) {
    SDL_Event e{};
    e.type = m_eventType;
    e.user.code = static_cast<Sint32>(index);
    SDL_PushEvent(&e);
}

bool WindowScript::handle(const SDL_Event& event) {
    // True means the event is used up, even when its index lies outside the list and nothing runs.
    if (event.type != m_eventType) return false;
    const auto& commands = m_script.commands();
    const auto index = static_cast<std::size_t>(event.user.code);
    if (index < commands.size()) run(commands[index]);
    return true;
}

void WindowScript::run(const InputScript::Command& c) {
    switch (c.kind) {
    case InputScript::Kind_e::CANCEL:
        // This touch skips the pixel conversion of pushFinger, so the call has to say that the
        // point is in design coordinates.
        TouchInput::getInstance()->touchCancelled(c.id, {c.x, c.y}, TouchInput::Space_e::DESIGN);
        break;
    case InputScript::Kind_e::KEY: m_runner.pressKey(static_cast<EventKeyboard::KeyCode_e>(c.id)); break;
    case InputScript::Kind_e::ANSWER: m_runner.answerFromJava(c.id, c.text, c.code); break;
    case InputScript::Kind_e::EXPECT:
        if (!m_runner.expect(c)) ++m_failures;
        break;
    case InputScript::Kind_e::SCREENSHOT: {
        // The frame drawn next, read before the swap leaves its back buffer undefined.
        auto* context = dynamic_cast<WindowGLContext*>(m_runner.view()->getContext());
        const std::string name = c.text;
        // The callback runs after this function has returned, so it holds its own copy of the
        // name, and the player must live until that swap. A failure is counted only then.
        if (context) context->callBeforeNextSwap([this, name] {
            if (!m_runner.screenshot(name, true)) ++m_failures;
        });
        else if (!m_runner.screenshot(name, true)) ++m_failures;
        break;
    }
    default: break;
    }
}
