#pragma once

namespace engine {

// What a host runs: the game's application object is told when the view is ready and when the program
// goes to the background and comes back.
class Application {
public:
    virtual ~Application() = default;
    // Called once the view exists; builds and runs the first scene.
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;
};

} // namespace engine
