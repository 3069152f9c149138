/*
 * Plays decoded sounds on SDL2_mixer channels. start converts a file's samples to the device
 * format on first use, takes a channel from the free list and records a voice under the id; the
 * other calls find the channel through that voice. A channel belongs either to a voice or to
 * m_freeChannels, and goes back when the sound is stopped, uncached or found ended by update.
 * Chunks stay until uncached and are shared by the voices playing the same file, so those voices
 * must be halted before a chunk is freed.
 */
#include "engine/audio/SdlAudioBackend.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
constexpr int kInitialChannels = 32;
constexpr int kChunkBytes = 1024;
} // namespace

// A chunk made by Mix_QuickLoad_RAW does not own its samples, so this frees the mixer's structure
// and pcm then frees the buffer.
SdlAudioBackend::Chunk::~Chunk() {
    if (chunk) Mix_FreeChunk(chunk);
}

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::open(std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, AUDIO_S16SYS, 2, kChunkBytes) != 0) {
        error = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    // The device may have been opened with other values than those requested, so the conversion in
    // chunkFor uses the ones reported here.
    Mix_QuerySpec(&frequency, &format, &channels);
    return std::unique_ptr<SdlAudioBackend>(new SdlAudioBackend(frequency, format, channels));
}

SdlAudioBackend::SdlAudioBackend(int frequency, std::uint16_t format, int channels)
    : m_frequency(frequency), m_format(format), m_outputChannels(channels) {
    m_channelCount = Mix_AllocateChannels(kInitialChannels);
    // Pushed in descending order so that takeChannel, which pops from the back, hands out channel
    // 0 first.
    for (int c = m_channelCount - 1; c >= 0; --c) m_freeChannels.push_back(c);
}

SdlAudioBackend::~SdlAudioBackend() {
    // Playback stops before the chunks are freed, and the chunks go before the mixer is closed.
    Mix_HaltChannel(-1);
    m_voices.clear();
    m_chunks.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// Returns the converted chunk for a file, building it on first use. An existing chunk is returned
// without looking at sound. Null means that the samples were not kept or the conversion failed;
// failures are not stored, so a later start tries again.
SdlAudioBackend::Chunk* SdlAudioBackend::chunkFor(const std::string& file, const DecodedSound& sound) {
    auto it = m_chunks.find(file);
    if (it != m_chunks.end()) return it->second.get();
    if (sound.samples.empty()) return nullptr;

    SDL_AudioStream* stream = SDL_NewAudioStream(AUDIO_S16SYS, static_cast<Uint8>(sound.channels), sound.rate,
                                                 m_format, static_cast<Uint8>(m_outputChannels), m_frequency);
    if (!stream) return nullptr;
    auto chunk = std::make_unique<Chunk>();
    const int inBytes = static_cast<int>(sound.samples.size() * sizeof(std::int16_t));
    // The flush makes the converter give up the tail it holds back for resampling; without it the
    // end of the sound could be missing.
    if (SDL_AudioStreamPut(stream, sound.samples.data(), inBytes) == 0 && SDL_AudioStreamFlush(stream) == 0) {
        chunk->pcm.resize(static_cast<std::size_t>(SDL_AudioStreamAvailable(stream)));
        const int got = SDL_AudioStreamGet(stream, chunk->pcm.data(), static_cast<int>(chunk->pcm.size()));
        chunk->pcm.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
    }
    SDL_FreeAudioStream(stream);
    if (chunk->pcm.empty()) return nullptr;
    // The mixer reads straight from pcm, so the vector must not be resized after this point.
    chunk->chunk = Mix_QuickLoad_RAW(chunk->pcm.data(), static_cast<Uint32>(chunk->pcm.size()));
    if (!chunk->chunk) return nullptr;
    return m_chunks.emplace(file, std::move(chunk)).first->second.get();
}

// Doubles the pool when it is empty: going from 32 to 64 channels pushes 63 down to 32, and 32 is
// handed out next. Returns -1 if the mixer adds none.
int SdlAudioBackend::takeChannel() {
    if (m_freeChannels.empty()) {
        const int grown = Mix_AllocateChannels(m_channelCount * 2);
        for (int c = grown - 1; c >= m_channelCount; --c) m_freeChannels.push_back(c);
        m_channelCount = grown;
        if (m_freeChannels.empty()) return -1;
    }
    const int channel = m_freeChannels.back();
    m_freeChannels.pop_back();
    return channel;
}

bool SdlAudioBackend::start(int id, const std::string& file, const std::shared_ptr<const DecodedSound>& sound,
                            bool loop, float heardVolume) {
    if (!sound) return false;
    Chunk* chunk = chunkFor(file, *sound);
    if (!chunk) return false;
    const int channel = takeChannel();
    if (channel < 0) return false;
    // The channel keeps the volume of its previous sound, so the new one is set before playback
    // starts. A heard volume of 0.5 becomes 64 of 128.
    Mix_Volume(channel, static_cast<int>(std::lround(heardVolume * MIX_MAX_VOLUME)));
    if (Mix_PlayChannel(channel, chunk->chunk, loop ? -1 : 0) < 0) {
        m_freeChannels.push_back(channel);
        return false;
    }
    Voice& voice = m_voices[id];
    voice.channel = channel;
    voice.file = file;
    voice.duration = sound->duration();
    voice.elapsed = 0.0;
    voice.loop = loop;
    voice.paused = false;
    return true;
}

void SdlAudioBackend::releaseVoice(int id) {
    auto it = m_voices.find(id);
    if (it == m_voices.end()) return;
    m_freeChannels.push_back(it->second.channel);
    m_voices.erase(it);
}

void SdlAudioBackend::stop(int id) {
    auto it = m_voices.find(id);
    if (it == m_voices.end()) return;
    // Halted before its release, so the free list does not offer a channel that is still sounding.
    Mix_HaltChannel(it->second.channel);
    releaseVoice(id);
}

void SdlAudioBackend::pause(int id) {
    auto it = m_voices.find(id);
    if (it == m_voices.end()) return;
    Mix_Pause(it->second.channel);
    it->second.paused = true;
}

void SdlAudioBackend::resume(int id) {
    auto it = m_voices.find(id);
    if (it == m_voices.end()) return;
    Mix_Resume(it->second.channel);
    it->second.paused = false;
}

void SdlAudioBackend::setVolume(int id, float heardVolume) {
    auto it = m_voices.find(id);
    if (it != m_voices.end()) Mix_Volume(it->second.channel, static_cast<int>(std::lround(heardVolume * MIX_MAX_VOLUME)));
}

double SdlAudioBackend::currentTime(int id) const {
    auto it = m_voices.find(id);
    if (it == m_voices.end()) return 0.0;
    const Voice& voice = it->second;
    if (voice.duration <= 0.0) return 0.0;
    // A loop reports its place in the current pass: 7 seconds into a 3 second sound gives 1. A
    // single play is capped instead, as the frame clock can run ahead of the mixer.
    if (voice.loop) return std::fmod(voice.elapsed, voice.duration);
    return std::min(voice.elapsed, voice.duration);
}

void SdlAudioBackend::update(float dt, std::vector<int>& finished) {
    std::vector<int> ended;
    for (auto& [id, voice] : m_voices) {
        if (!voice.paused && dt > 0.0f) voice.elapsed += dt;
        // The mixer decides when a sound has ended, not elapsed. A paused channel still counts as
        // playing, so pausing does not finish a sound.
        if (Mix_Playing(voice.channel) == 0) ended.push_back(id);
    }
    // Released after the loop because releaseVoice erases from the map being iterated.
    for (int id : ended) releaseVoice(id);
    finished.insert(finished.end(), ended.begin(), ended.end());
}

void SdlAudioBackend::uncache(const std::string& file) {
    std::vector<int> users;
    for (const auto& [id, voice] : m_voices)
        if (voice.file == file) users.push_back(id);
    // Ids are collected first since stop erases voices, and the chunk is freed once no channel
    // plays it. Sounds stopped here are not reported as finished.
    for (int id : users) stop(id);
    m_chunks.erase(file);
}

void SdlAudioBackend::uncacheAll() {
    Mix_HaltChannel(-1);
    for (auto& entry : m_voices) m_freeChannels.push_back(entry.second.channel);
    m_voices.clear();
    m_chunks.clear();
}

} // namespace engine
