#pragma once

#include "engine/audio/AudioBackend.h"

#include <cstdint>
#include <unordered_map>

struct Mix_Chunk;

namespace engine {

// Plays through SDL2_mixer: one mixing channel per playing id (the channel pool grows when full),
// one chunk per file converted once to the device's format.
class SdlAudioBackend : public AudioBackend {
public:
    // Opens the audio device; null, with the reason in error, when there is none.
    static std::unique_ptr<SdlAudioBackend> open(std::string& error);
    ~SdlAudioBackend() override;
    SdlAudioBackend(const SdlAudioBackend&) = delete;
    SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

    bool needsSamples() const override { return true; }
    bool start(int id, const std::string& file, const std::shared_ptr<const DecodedSound>& sound, bool loop,
               float heardVolume) override;
    void stop(int id) override;
    void pause(int id) override;
    void resume(int id) override;
    void setVolume(int id, float heardVolume) override;
    double currentTime(int id) const override;
    void update(float dt, std::vector<int>& finished) override;
    void uncache(const std::string& file) override;
    void uncacheAll() override;

    int channelCount() const { return m_channelCount; }

private:
    struct Chunk {
        std::vector<std::uint8_t> pcm; // the chunk points into it
        Mix_Chunk* chunk = nullptr;
        ~Chunk();
    };
    struct Voice {
        int channel = -1;
        std::string file;
        double duration = 0.0;
        double elapsed = 0.0;
        bool loop = false;
        bool paused = false;
    };

    SdlAudioBackend(int frequency, std::uint16_t format, int channels);
    Chunk* chunkFor(const std::string& file, const DecodedSound& sound);
    int takeChannel();
    void releaseVoice(int id);

    int m_frequency;
    std::uint16_t m_format;
    int m_outputChannels;
    int m_channelCount = 0;
    std::vector<int> m_freeChannels;
    std::unordered_map<std::string, std::unique_ptr<Chunk>> m_chunks;
    std::unordered_map<int, Voice> m_voices;
};

} // namespace engine
