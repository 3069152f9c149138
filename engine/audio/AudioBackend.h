#pragma once

#include "engine/audio/DecodedSound.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

// What plays the sounds of AudioEngine. The engine keeps ids, states and the volume model;
// a backend only starts, stops and mixes. All calls come from the render thread.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    // Whether decoded sounds must keep their samples (false: the length is enough).
    virtual bool needsSamples() const = 0;
    // Starts a sound under an id the engine chose; false when it cannot be played.
    virtual bool start(int id, const std::string& file, const std::shared_ptr<const DecodedSound>& sound, bool loop,
                       float heardVolume) = 0;
    virtual void stop(int id) = 0;
    virtual void pause(int id) = 0;
    virtual void resume(int id) = 0;
    virtual void setVolume(int id, float heardVolume) = 0;
    // Playing position in seconds.
    virtual double currentTime(int id) const = 0;
    // Advances one frame and appends the ids whose sounds reached their end; those ids are forgotten.
    virtual void update(float dt, std::vector<int>& finished) = 0;
    // Drops whatever the backend made from a file; its sounds were stopped before.
    virtual void uncache(const std::string& file) = 0;
    virtual void uncacheAll() = 0;
};

} // namespace engine
