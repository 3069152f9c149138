#pragma once

namespace engine {

// Headless runs on the virtual clock: the loader threads (textures, sounds, scene files) are waited for
// where the render thread takes their results, and results come back in the order they were asked for,
// so that a frame sees the same loads done however fast the machine is.
class LoaderLockstep {
public:
    static void setEnabled(bool enabled);
    static bool isEnabled();
};

} // namespace engine
