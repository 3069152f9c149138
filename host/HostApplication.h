#pragma once

// What the host starts and tells about going to the background and back.
class HostApplication {
public:
    virtual ~HostApplication() = default;
    // Called once the view exists; builds and runs the first scene.
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;
};
