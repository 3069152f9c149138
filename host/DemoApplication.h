#pragma once

#include "engine/platform/Application.h"

// The engine's own small scene, shown until the game's application object exists: a coloured
// background and a marker that jumps to every touch.
class DemoApplication : public engine::Application {
public:
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}
};
