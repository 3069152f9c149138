#pragma once

#include "engine/render/GLSurfaceAttributes.h"

#include <string>

namespace engine {

// What a host runs: the game's application object chooses its drawing surface, is told when the view is
// ready, when the program goes to the background and comes back, and when it is about to end.
class Application {
public:
    virtual ~Application() = default;
    // Asked before the host makes the window's surface.
    virtual GLSurfaceAttributes surfaceAttributes() const { return {}; }
    // Called once the view exists; builds and runs the first scene.
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;
    // Called once at the end, while the director and its scenes still exist.
    virtual void applicationWillTerminate() {}
    // The host's settings, given before launch: whether the developer's menu is offered, and whether the
    // screen may have a notch (a desktop window has none, whatever its shape).
    virtual void setDeveloperMenuEnabled(bool enabled) { (void)enabled; }
    virtual void setNotchInsetEnabled(bool enabled) { (void)enabled; }
    // A value of the running program that headless scripts check by key; empty when the key is unknown.
    virtual std::string scriptValue(const std::string& key) const {
        (void)key;
        return {};
    }
};

} // namespace engine
