#pragma once

#include "engine/audio/AudioBackend.h"

#include <unordered_map>

namespace engine {

// A backend without a device: sounds advance on the frame clock (update's dt) and end after the
// decoded file's duration. For tests and headless runs.
class VirtualAudioBackend : public AudioBackend {
public:
    bool needsSamples() const override { return false; }
    bool start(int id, const std::string& file, const std::shared_ptr<const DecodedSound>& sound, bool loop,
               float heardVolume) override;
    void stop(int id) override;
    void pause(int id) override;
    void resume(int id) override;
    void setVolume(int id, float heardVolume) override;
    double currentTime(int id) const override;
    void update(float dt, std::vector<int>& finished) override;
    void uncache(const std::string&) override {}
    void uncacheAll() override {}

    // The volume the backend was last given for an id (-1 when it holds no such id).
    float heardVolume(int id) const;
    std::size_t voiceCount() const { return m_voices.size(); }

private:
    struct Voice {
        double duration = 0.0;
        double position = 0.0;
        float volume = 1.0f;
        bool loop = false;
        bool paused = false;
    };
    std::unordered_map<int, Voice> m_voices;
};

} // namespace engine
