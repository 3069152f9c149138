/*
 * Runs a session in the window that owns the current GL context. Each pass of the loop queues the
 * script commands that are due, empties SDL's event queue and then lets the director run one
 * frame, so scripted and live input take the same path. Touches go to TouchInput in frame pixels,
 * while keys, background changes and resizes go through the runner. The loop ends on a quit event,
 * the director's end hook or the time limit, and the exit code depends on the script's failures.
 */
#include "host/WindowHost.h"

#include "MVFramework/bridge/KXResultCode.h"
#include "engine/base/Clock.h"
#include "engine/events/EventKeyboard.h"
#include "engine/events/TouchInput.h"
#include "engine/platform/Director.h"
#include "engine/render/GLView.h"
#include "host/HostRunner.h"
#include "host/WindowScript.h"

#include <SDL.h>

using namespace engine;

namespace {

// Fixed ids, so that the moves and the end of a drag reach the touches its press began.
constexpr int kMouseFinger = 0;
constexpr int kMirrorFinger = 1;

// Window points to frame pixels (they differ on high-density screens).
Vec2 toPixels(SDL_Window* window, int x, int y) {
    int w = 0, h = 0, pw = 0, ph = 0;
    SDL_GetWindowSize(window, &w, &h);
    SDL_GL_GetDrawableSize(window, &pw, &ph);
    // A window 800 points wide with 1600 pixels gives a factor of 2, so x = 100 becomes 200. A
    // size of zero falls back to 1 instead of dividing by it.
    float sx = w > 0 ? static_cast<float>(pw) / w : 1.0f;
    float sy = h > 0 ? static_cast<float>(ph) / h : 1.0f;
    return {x * sx, y * sy};
}

} // namespace

int WindowHost::run(const InputScript& script, double seconds) {
    SDL_Window* window = SDL_GL_GetCurrentWindow();
    WindowScript player(m_runner, script);
    // The player needs its own event type before the first pushDue, so a failure here ends the run
    // at once.
    if (!player.create()) return 1;
    TouchInput* input = TouchInput::getInstance();
    Director* director = Director::getInstance();
    bool running = true;
    bool mirror = false;
    Vec2 pressPoint;
    bool ended = false;
    // The hook just sets a flag: the rest of the current pass still runs before the loop tests it.
    director->setEndHook([&ended] { ended = true; });
    const std::int64_t startUs = Clock::steadyMicroseconds();

    while (running && !ended) {
        const double elapsed = static_cast<double>(Clock::steadyMicroseconds() - startUs) / 1e6;
        if (seconds > 0 && elapsed >= seconds) break;
        // Queued before the poll below, so that commands due now take effect before this pass's
        // frame.
        player.pushDue(elapsed);
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            // The player takes the events of its own type first; its finger, key and window events
            // fall through to the cases below like live ones.
            if (player.handle(e)) continue;
            switch (e.type) {
            case SDL_QUIT: running = false; break;
            case SDL_MOUSEBUTTONDOWN:
                if (e.button.button == SDL_BUTTON_LEFT) {
                    pressPoint = toPixels(window, e.button.x, e.button.y);
                    // The modifier is read at the press and kept for the whole drag. Letting go of
                    // Shift midway must not leave the second finger without its end.
                    mirror = (SDL_GetModState() & (KMOD_SHIFT | KMOD_CTRL)) != 0;
                    if (mirror) {
                        input->touchesBegan({{kMouseFinger, pressPoint}, {kMirrorFinger, pressPoint}});
                    } else {
                        input->touchBegan(kMouseFinger, pressPoint);
                    }
                }
                break;
            case SDL_MOUSEMOTION:
                // Motion without the left button held is no touch, since a finger has no hover.
                if (e.motion.state & SDL_BUTTON_LMASK) {
                    Vec2 at = toPixels(window, e.motion.x, e.motion.y);
                    if (mirror) {
                        // The second finger is the pointer reflected through the press point:
                        // pressed at (100, 100) and moved to (130, 90), it lies at (70, 110). Both
                        // go in one call, as parts of a single gesture.
                        input->touchesMoved({{kMouseFinger, at}, {kMirrorFinger, pressPoint * 2.0f - at}});
                    } else {
                        input->touchMoved(kMouseFinger, at);
                    }
                }
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.button == SDL_BUTTON_LEFT) {
                    Vec2 at = toPixels(window, e.button.x, e.button.y);
                    if (mirror) {
                        input->touchesEnded({{kMouseFinger, at}, {kMirrorFinger, pressPoint * 2.0f - at}});
                    } else {
                        input->touchEnded(kMouseFinger, at);
                    }
                    mirror = false;
                }
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                // Only the script's fingers: a touch screen's also come as mouse events.
                if (e.tfinger.touchId != WindowScript::TOUCH_DEVICE) break;
                int pw = 0, ph = 0;
                SDL_GL_GetDrawableSize(window, &pw, &ph);
                const int id = static_cast<int>(e.tfinger.fingerId);
                // SDL gives finger positions as fractions of the window: 0.25 of 1280 pixels is
                // 320.
                const Vec2 at(e.tfinger.x * static_cast<float>(pw), e.tfinger.y * static_cast<float>(ph));
                if (e.type == SDL_FINGERDOWN) input->touchBegan(id, at);
                else if (e.type == SDL_FINGERMOTION) input->touchMoved(id, at);
                else input->touchEnded(id, at);
                break;
            }
            case SDL_KEYDOWN:
                // A held key sends repeated down events; only the first counts as a press.
                if (e.key.repeat) break;
                if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK ||
                    e.key.keysym.sym == SDLK_BACKSPACE) {
                    m_runner.pressKey(EventKeyboard::KeyCode_e::KEY_BACK);
                } else if (e.key.keysym.sym == SDLK_F1 || e.key.keysym.sym == SDLK_MENU) {
                    m_runner.pressKey(EventKeyboard::KeyCode_e::KEY_MENU);
                } else if (e.key.keysym.sym == SDLK_F5) {
                    // Debug: an interstitial advertisement starts (the game stops) and closes again.
                    m_runner.answerFromJava(0, "", KXResult::INTERSTITIAL_STARTED);
                } else if (e.key.keysym.sym == SDLK_F6) {
                    m_runner.answerFromJava(0, "", KXResult::INTERSTITIAL_CLOSED);
                }
                break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) {
                    m_runner.enterBackground();
                } else if (e.window.event == SDL_WINDOWEVENT_RESTORED) {
                    m_runner.enterForeground();
                } else if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                    // The new size is asked for in pixels, because the event itself carries window
                    // points.
                    int pw = 0, ph = 0;
                    SDL_GL_GetDrawableSize(window, &pw, &ph);
                    m_runner.resize(pw, ph);
                }
                break;
            default: break;
            }
        }
        director->mainLoop();
        // The frame interval, unless the swap already waited for the screen.
        SDL_Delay(static_cast<Uint32>(director->getAnimationInterval() * 1000.0 * 0.5));
    }
    return player.failures() == 0 ? 0 : 1;
}
