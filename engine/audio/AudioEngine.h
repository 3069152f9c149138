#pragma once

#include "engine/audio/AudioBackend.h"
#include "engine/audio/PreloadWorker.h"
#include "engine/audio/SoundCache.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class VirtualAudioBackend;

// Plays sound files by id. Every call, and every callback, happens on the render thread; update()
// is called there once per frame.
//
// Volumes: each id has its own volume (0..1) and the volume it is heard at. One factor applies to
// all sounds (1 at start): playing or setting a volume makes heard = own when the music flag is set,
// else own x factor, computed at that moment. setAllVolumes rescales what plays; setFactor only
// affects later plays and sets.
class AudioEngine {
public:
    enum class State_e : int { UNKNOWN = -1, INITIALISING = 0, PLAYING = 1, PAUSED = 2 };
    using FinishCallback = std::function<void(int id, const std::string& file)>;
    using PreloadCallback = std::function<void(bool ok)>;

    // The engine starts on the virtual backend.
    static AudioEngine* getInstance();
    static void destroyInstance();

    // Switches to SDL2_mixer; without an audio device stays virtual, logs once and returns false.
    // Sounds playing at the switch are stopped.
    bool useSdlBackend();
    void useVirtualBackend();
    bool isVirtual() const;
    // The virtual backend, null while another one plays.
    VirtualAudioBackend* virtualBackend() const;

    // Returns a new id (from 1), or -1 when the file cannot be played.
    int play(const std::string& file, bool loop = false, float volume = 1.0f, bool music = false);
    void stop(int id);
    void pause(int id);
    void resume(int id);
    void pauseAll();
    void resumeAll();
    void pauseAllExcept(int exceptId);
    void resumeAllExcept(int exceptId);
    void stopAll();
    // exceptId -1 stops everything.
    void stopAllExcept(int exceptId);
    // An empty list stops everything.
    void stopAllExceptList(const std::vector<int>& keep);

    void setVolume(int id, float volume, bool music = false);
    // The id's own volume; 0 for an unknown id.
    float getVolume(int id) const;
    // The volume the id is heard at; 0 for an unknown id.
    float getHeardVolume(int id) const;
    // Makes the factor f (clamped) and rescales every sound but exceptId (-1: none).
    void setAllVolumes(float f, int exceptId = -1);
    // Changes the factor for later plays and sets only.
    void setFactor(float f);
    float getFactor() const { return m_factor; }

    State_e getState(int id) const;
    // Seconds; -1 for an unknown id.
    double getDuration(int id) const;
    double getCurrentTime(int id) const;
    void setFinishCallback(int id, FinishCallback callback);

    // Decodes a file in the background; the callback (may be empty) comes from a later update().
    void preload(const std::string& file, PreloadCallback callback = {});
    // Blocks until queued preloads are decoded (their callbacks still wait for update()).
    void waitForPreloads();
    bool isCached(const std::string& file) const;
    // Forgets a decoded file and stops its sounds.
    void uncache(const std::string& file);
    void uncacheAll();

    // Advances sounds by one frame and delivers finished and preload callbacks.
    void update(float dt);
    // Stops everything, drops pending preloads and caches.
    void end();

private:
    struct Sound {
        std::string file;
        std::shared_ptr<const DecodedSound> decoded;
        float own = 1.0f;
        float heard = 1.0f;
        bool loop = false;
        State_e state = State_e::PLAYING;
        FinishCallback onFinish;
    };

    AudioEngine();
    ~AudioEngine();
    AudioEngine(const AudioEngine&) = delete;
    AudioEngine& operator=(const AudioEngine&) = delete;

    void setBackend(std::unique_ptr<AudioBackend> backend);
    void applyHeard(int id, Sound& sound, float heard);
    void stopIf(const std::function<bool(int, const Sound&)>& which);
    static float clampVolume(float v);

    static AudioEngine* s_instance;

    SoundCache m_cache;
    std::unique_ptr<PreloadWorker> m_worker;
    std::unique_ptr<AudioBackend> m_backend;
    VirtualAudioBackend* m_virtual = nullptr;
    std::map<int, Sound> m_sounds;
    float m_factor = 1.0f;
    int m_nextId = 1;
};

} // namespace engine
