/*
 * Keeps the table of current sounds and passes the actual playing to an exchangeable backend.
 * play() loads a file through the cache, starts it on the backend and records it under an id,
 * which the other calls look up; unknown ids are ignored or answered with a default. Each sound
 * has its own volume and the heard one sent to the backend, which may be scaled by the shared
 * factor. update() must be called every frame, as it delivers preload results and removes sounds
 * that ended.
 */
#include "engine/audio/AudioEngine.h"

#include "engine/platform/LoaderLockstep.h"

#include "engine/audio/SdlAudioBackend.h"
#include "engine/audio/VirtualAudioBackend.h"
#include "engine/base/Log.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
constexpr const char* kTag = "AudioEngine";
} // namespace

AudioEngine* AudioEngine::s_instance = nullptr;

AudioEngine* AudioEngine::getInstance() {
    if (!s_instance) s_instance = new AudioEngine();
    return s_instance;
}

void AudioEngine::destroyInstance() {
    delete s_instance;
    s_instance = nullptr;
}

AudioEngine::AudioEngine() : m_worker(std::make_unique<PreloadWorker>(m_cache)) {
    setBackend(std::make_unique<VirtualAudioBackend>());
}

AudioEngine::~AudioEngine() {
    end();
    // Destroyed here in the body, while m_cache, which the worker was built on, still exists.
    m_worker.reset();
    m_backend.reset();
}

float AudioEngine::clampVolume(float v) {
    if (!(v > 0.0f)) return 0.0f; // also NaN
    return v < 1.0f ? v : 1.0f;
}

void AudioEngine::setBackend(std::unique_ptr<AudioBackend> backend) {
    // Sounds belong to the backend that started them, so they are stopped before it is replaced.
    // In the constructor there is no backend yet, hence the null checks here and in stopIf().
    stopAll();
    if (m_backend) m_backend->uncacheAll();
    m_cache.setKeepSamples(backend->needsSamples());
    // Set only while the virtual backend is active; isVirtual() depends on it. It must be read
    // before the move below empties the pointer.
    m_virtual = dynamic_cast<VirtualAudioBackend*>(backend.get());
    m_backend = std::move(backend);
}

bool AudioEngine::useSdlBackend() {
    if (dynamic_cast<SdlAudioBackend*>(m_backend.get())) return true;
    std::string error;
    // Opened before the current backend is touched, so a failure leaves playing sounds alone.
    // Success stops them all through setBackend().
    std::unique_ptr<SdlAudioBackend> sdl = SdlAudioBackend::open(error);
    if (!sdl) {
        Log::warn(kTag, "no audio device (%s), staying on the virtual backend", error.c_str());
        return false;
    }
    setBackend(std::move(sdl));
    return true;
}

void AudioEngine::useVirtualBackend() {
    if (!m_virtual) setBackend(std::make_unique<VirtualAudioBackend>());
}

bool AudioEngine::isVirtual() const { return m_virtual != nullptr; }

VirtualAudioBackend* AudioEngine::virtualBackend() const { return m_virtual; }

int AudioEngine::play(const std::string& file, bool loop, float volume, bool music) {
    Mp3Decoder::Result loaded = m_cache.load(file);
    if (!loaded.sound) {
        Log::error(kTag, "cannot play %s: %s", file.c_str(), loaded.error.c_str());
        return -1;
    }
    const int id = m_nextId;
    const float own = clampVolume(volume);
    // With an own volume of 0.5 and a factor of 0.4, an effect is heard at 0.2 and music at 0.5.
    const float heard = music ? own : own * m_factor;
    // Nothing is recorded until the backend accepts, so a refused id is used again by the next
    // play().
    if (!m_backend->start(id, file, loaded.sound, loop, heard)) {
        Log::error(kTag, "cannot play %s: the mixer refused it", file.c_str());
        return -1;
    }
    // Goes back to 1 after the largest int instead of overflowing.
    m_nextId = id < 0x7fffffff ? id + 1 : 1;
    Sound& sound = m_sounds[id];
    sound.file = file;
    sound.decoded = std::move(loaded.sound);
    sound.own = own;
    sound.heard = heard;
    sound.loop = loop;
    sound.state = State_e::PLAYING;
    return id;
}

void AudioEngine::stop(int id) {
    auto it = m_sounds.find(id);
    if (it == m_sounds.end()) return;
    m_backend->stop(id);
    m_sounds.erase(it);
}

void AudioEngine::pause(int id) {
    auto it = m_sounds.find(id);
    if (it == m_sounds.end() || it->second.state != State_e::PLAYING) return;
    m_backend->pause(id);
    it->second.state = State_e::PAUSED;
}

void AudioEngine::resume(int id) {
    auto it = m_sounds.find(id);
    if (it == m_sounds.end() || it->second.state != State_e::PAUSED) return;
    m_backend->resume(id);
    it->second.state = State_e::PLAYING;
}

// -1 is what play() returns on failure, so it excludes no sound.
void AudioEngine::pauseAll() { pauseAllExcept(-1); }

void AudioEngine::resumeAll() { resumeAllExcept(-1); }

void AudioEngine::pauseAllExcept(int exceptId) {
    for (auto& [id, sound] : m_sounds) {
        if (id == exceptId || sound.state != State_e::PLAYING) continue;
        m_backend->pause(id);
        sound.state = State_e::PAUSED;
    }
}

void AudioEngine::resumeAllExcept(int exceptId) {
    // Paused sounds are not told apart: one paused on its own by pause() is resumed here too.
    for (auto& [id, sound] : m_sounds) {
        if (id == exceptId || sound.state != State_e::PAUSED) continue;
        m_backend->resume(id);
        sound.state = State_e::PLAYING;
    }
}

void AudioEngine::stopIf(const std::function<bool(int, const Sound&)>& which) {
    for (auto it = m_sounds.begin(); it != m_sounds.end();) {
        if (which(it->first, it->second)) {
            if (m_backend) m_backend->stop(it->first);
            // erase() returns the next entry, which keeps the loop valid. The finish callback goes
            // with the entry and is not called for stopped sounds.
            it = m_sounds.erase(it);
        } else {
            ++it;
        }
    }
}

void AudioEngine::stopAll() {
    stopIf([](int, const Sound&) { return true; });
}

void AudioEngine::stopAllExcept(int exceptId) {
    stopIf([exceptId](int id, const Sound&) { return id != exceptId; });
}

void AudioEngine::stopAllExceptList(const std::vector<int>& keep) {
    stopIf([&keep](int id, const Sound&) {
        for (int k : keep)
            if (k == id) return false;
        return true;
    });
}

void AudioEngine::applyHeard(int id, Sound& sound, float heard) {
    sound.heard = heard;
    m_backend->setVolume(id, heard);
}

void AudioEngine::setVolume(int id, float volume, bool music) {
    auto it = m_sounds.find(id);
    if (it == m_sounds.end()) return;
    it->second.own = clampVolume(volume);
    applyHeard(id, it->second, music ? it->second.own : it->second.own * m_factor);
}

float AudioEngine::getVolume(int id) const {
    auto it = m_sounds.find(id);
    return it == m_sounds.end() ? 0.0f : it->second.own;
}

float AudioEngine::getHeardVolume(int id) const {
    auto it = m_sounds.find(id);
    return it == m_sounds.end() ? 0.0f : it->second.heard;
}

void AudioEngine::setAllVolumes(float f, int exceptId) {
    m_factor = clampVolume(f);
    // Scales every sound except exceptId, including those started as music, because that flag is
    // not stored. Own volumes stay as they were, so a later factor of 1 restores them.
    for (auto& [id, sound] : m_sounds)
        if (id != exceptId) applyHeard(id, sound, sound.own * m_factor);
}

// Playing sounds keep their heard volume; the new factor counts from the next play() or
// setVolume() without the music flag.
void AudioEngine::setFactor(float f) { m_factor = clampVolume(f); }

AudioEngine::State_e AudioEngine::getState(int id) const {
    auto it = m_sounds.find(id);
    return it == m_sounds.end() ? State_e::UNKNOWN : it->second.state;
}

double AudioEngine::getDuration(int id) const {
    auto it = m_sounds.find(id);
    return it == m_sounds.end() ? -1.0 : it->second.decoded->duration();
}

double AudioEngine::getCurrentTime(int id) const {
    return m_sounds.count(id) ? m_backend->currentTime(id) : -1.0;
}

void AudioEngine::setFinishCallback(int id, FinishCallback callback) {
    auto it = m_sounds.find(id);
    if (it != m_sounds.end()) it->second.onFinish = std::move(callback);
}

void AudioEngine::preload(const std::string& file, PreloadCallback callback) {
    // A cached file is queued as already done, so its callback is also delivered by update()
    // rather than from inside this call.
    if (m_cache.contains(file))
        m_worker->addDone({file, std::move(callback), true, {}});
    else
        m_worker->add(file, std::move(callback));
}

void AudioEngine::waitForPreloads() { m_worker->waitIdle(); }

bool AudioEngine::isCached(const std::string& file) const { return m_cache.contains(file); }

void AudioEngine::uncache(const std::string& file) {
    // The backend expects the sounds of a file to be stopped before it drops what it made from
    // that file.
    stopIf([&file](int, const Sound& sound) { return sound.file == file; });
    m_cache.remove(file);
    m_backend->uncache(file);
}

void AudioEngine::uncacheAll() {
    stopAll();
    m_cache.clear();
    m_backend->uncacheAll();
}

void AudioEngine::update(float dt) {
    // In lockstep mode, waiting here lets pending preloads report in this same frame, whatever the
    // worker's speed.
    if (LoaderLockstep::isEnabled()) m_worker->waitIdle();
    for (PreloadWorker::Done& done : m_worker->takeDone()) {
        if (!done.ok) Log::error(kTag, "cannot preload %s: %s", done.file.c_str(), done.error.c_str());
        if (done.callback) done.callback(done.ok);
    }

    std::vector<int> finished;
    m_backend->update(dt, finished);
    if (finished.empty()) return;
    // Makes the callbacks run in ascending id order, independent of the order the backend reports.
    std::sort(finished.begin(), finished.end());
    std::vector<std::pair<int, Sound>> ended;
    for (int id : finished) {
        auto it = m_sounds.find(id);
        if (it == m_sounds.end()) continue;
        // Entries leave the table before any callback runs, as a callback may call play() or
        // stop() and change m_sounds during the loop. Inside its callback the ended id is
        // therefore already UNKNOWN.
        ended.emplace_back(id, std::move(it->second));
        m_sounds.erase(it);
    }
    for (auto& [id, sound] : ended)
        if (sound.onFinish) sound.onFinish(id, sound.file);
}

void AudioEngine::end() {
    // The worker is shut down before the cache it was given is cleared.
    if (m_worker) m_worker->shutdown();
    stopAll();
    m_cache.clear();
    if (m_backend) m_backend->uncacheAll();
}

} // namespace engine
