/*
 * Plays background music and short effects through one audio engine and keeps the bookkeeping
 * around it. Music is a single track whose id, name and volume are in kxUtilsState(); its id is
 * handed to the bulk effect calls so that they can leave it out. Effects are registered first with
 * addEffect(), which stores a key and a file name, and are then played by key or index. The two
 * mute switches are cached in the state and stored in UserDefault. An id of -1 stands for no sound
 * throughout.
 */
#include "MVFramework/utils/KXUtils.h"
#include "MVFramework/utils/KXUtilsState.h"

#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/UserDefault.h"

#include <algorithm>


namespace {

constexpr const char* kTag = "KXUtils";
// These names are the stored form of the switches; renaming one makes players lose their saved
// setting.
constexpr const char* kMusicMuteKey = "isBGMusicMute";
constexpr const char* kEffectMuteKey = "isEffectMute";

engine::AudioEngine* audio() { return engine::AudioEngine::getInstance(); }

// Building a std::string from a null pointer is undefined, so null becomes the empty string here.
std::string textOf(const char* text) { return text ? text : ""; }

// The full path through the search paths; "" (with a log line) when there is no such file.
std::string resolveSound(const std::string& file, const char* operation) {
    std::string full = engine::FileUtils::getInstance()->fullPathForFilename(file);
    if (full.empty()) engine::Log::warn(kTag, "%s: no sound file %s", operation, file.c_str());
    return full;
}

void uncacheSound(const std::string& file) {
    std::string full = engine::FileUtils::getInstance()->fullPathForFilename(file);
    // Sounds are preloaded and played by full path, so the cache is addressed the same way. The
    // plain name is used only when the file can no longer be found.
    audio()->uncache(full.empty() ? file : full);
}

// A cache of -1 means not read yet. Any stored value other than 1 reads as 0, that is, not muted.
int readSwitch(int& cache, const char* key) {
    if (cache == -1) cache = engine::UserDefault::getInstance()->getIntegerForKey(key, 0) == 1 ? 1 : 0;
    return cache;
}

// False when the switch already has the value; otherwise caches, stores and flushes it.
bool writeSwitch(int& cache, const char* key, bool mute) {
    const int value = mute ? 1 : 0;
    // Compares with the cache, not the store: while the cache is still -1, the first call writes
    // and returns true whatever is stored.
    if (cache == value) return false;
    cache = value;
    engine::UserDefault* store = engine::UserDefault::getInstance();
    store->setIntegerForKey(key, value);
    store->flush();
    return true;
}

bool validId(int id) { return id >= 0; }

} // namespace

// ---- background music

int KXUtils::playBackgroundMusic(const char* file, float volume) {
    const std::string name = textOf(file);
    // The same track, still known to the engine, is not restarted. That includes a paused track,
    // which stays paused, and the volume passed in is not applied.
    if (name == kxUtilsState().m_currentBGMusic && validId(kxUtilsState().m_bgMusicEffectId) &&
        audio()->getState(kxUtilsState().m_bgMusicEffectId) != engine::AudioEngine::State_e::UNKNOWN)
        return kxUtilsState().m_bgMusicEffectId;
    // Recorded before the file is looked up. If the lookup fails the id becomes -1, so a later
    // call with the same name gets past the check above and tries again.
    kxUtilsState().m_currentBGMusic = name;
    kxUtilsState().m_bgMusicIsPlaying = true;
    kxUtilsState().m_bgMusicVolume = volume;
    // The old track is stopped while its id is still known; the id is overwritten below.
    if (validId(kxUtilsState().m_bgMusicEffectId)) audio()->stop(kxUtilsState().m_bgMusicEffectId);
    const std::string full = resolveSound(name, "playBackgroundMusic");
    // Muted music is started at volume 0 rather than skipped, so that unmuting only has to raise
    // the volume.
    kxUtilsState().m_bgMusicEffectId = full.empty() ? -1 : audio()->play(full, true, getIsBGMusicMute() ? 0.0f : volume, true);
    return kxUtilsState().m_bgMusicEffectId;
}

void KXUtils::stopBackgroundMusic() {
    if (validId(kxUtilsState().m_bgMusicEffectId)) audio()->stop(kxUtilsState().m_bgMusicEffectId);
    kxUtilsState().m_bgMusicEffectId = -1;
    kxUtilsState().m_bgMusicIsPlaying = false;
    // With the name and id cleared, the same track can be started again from the beginning.
    kxUtilsState().m_currentBGMusic.clear();
}

// The playing flag stays true during a pause, so a change of the mute switch still reaches the
// paused track.
void KXUtils::pauseBackgroundMusic() {
    if (validId(kxUtilsState().m_bgMusicEffectId)) audio()->pause(kxUtilsState().m_bgMusicEffectId);
}

void KXUtils::resumeBackgroundMusic() {
    if (validId(kxUtilsState().m_bgMusicEffectId)) audio()->resume(kxUtilsState().m_bgMusicEffectId);
}

void KXUtils::setBackgroundMusicVolume(float volume) {
    kxUtilsState().m_bgMusicVolume = volume;
    // While muted only the stored volume changes; setIsBGMusicMute(false) applies it later.
    if (!getIsBGMusicMute() && validId(kxUtilsState().m_bgMusicEffectId)) audio()->setVolume(kxUtilsState().m_bgMusicEffectId, volume, true);
}

float KXUtils::getBackgroundMusicVolume() { return kxUtilsState().m_bgMusicVolume; }

int KXUtils::getBackgroundMusicId() { return kxUtilsState().m_bgMusicEffectId; }

// ---- mute switches and silencing

bool KXUtils::getIsBGMusicMute() { return readSwitch(kxUtilsState().m_bgMusicMute, kMusicMuteKey) == 1; }

bool KXUtils::getIsEffectMute() { return readSwitch(kxUtilsState().m_effectMute, kEffectMuteKey) == 1; }

void KXUtils::setIsBGMusicMute(bool mute) {
    if (!writeSwitch(kxUtilsState().m_bgMusicMute, kMusicMuteKey, mute)) return;
    if (kxUtilsState().m_bgMusicIsPlaying && validId(kxUtilsState().m_bgMusicEffectId))
        audio()->setVolume(kxUtilsState().m_bgMusicEffectId, mute ? 0.0f : kxUtilsState().m_bgMusicVolume, true);
}

void KXUtils::setIsEffectMute(bool mute) {
    if (!writeSwitch(kxUtilsState().m_effectMute, kEffectMuteKey, mute)) return;
    // Acts on sounds already started. Unmuting uses the one level 1.0, because the volume an
    // effect was started with is not recorded here.
    audio()->setAllVolumes(mute ? 0.0f : 1.0f, kxUtilsState().m_bgMusicEffectId);
}

void KXUtils::setVolume0ToMute(bool flag) { kxUtilsState().m_volume0Mute = flag; }

// Covers the music as well, unlike pauseAllEffect().
void KXUtils::pauseSound3x() { audio()->pauseAll(); }

void KXUtils::resumeSound() { audio()->resumeAll(); }

// ---- effect registry

std::string KXUtils::getEffectKeyByFileName(const std::string& path) {
    // File name without folder and extension: in "sfx/click.mp3" the slash is at 3 and the dot at
    // 9, so five characters from 4 on give "click".
    const std::size_t slash = path.rfind('/');
    const std::size_t start = slash == std::string::npos ? 0 : slash + 1;
    const std::size_t dot = path.rfind('.');
    // A dot before the start belongs to a folder name: "sfx.v2/click" gives "click", not a cut-off
    // piece.
    const std::size_t end = dot == std::string::npos || dot < start ? path.size() : dot;
    return path.substr(start, end - start);
}

void KXUtils::addEffect(const char* key, const char* file) {
    const std::string name = textOf(file);
    if (name.empty() || !engine::FileUtils::getInstance()->isFileExist(name)) {
        engine::Log::warn(kTag, "addEffect: no sound file %s", name.c_str());
        return;
    }
    // Key and file are added together because the lookups take an index found in the key list and
    // use it in the file list. A duplicate key is accepted, but a search by key finds the first
    // entry.
    kxUtilsState().m_effectKeyVector.push_back(textOf(key));
    kxUtilsState().m_effectVector.push_back(name);
    // Loaded by full path, the same name that playback will ask for.
    audio()->preload(engine::FileUtils::getInstance()->fullPathForFilename(name));
}

void KXUtils::addEffect(const char* file) {
    const std::string name = textOf(file);
    addEffect(getEffectKeyByFileName(name).c_str(), name.c_str());
}

void KXUtils::addEffectOnce(const char* file) {
    const std::string name = textOf(file);
    const std::string key = getEffectKeyByFileName(name);
    // Only the key is compared, so after "a/click.mp3" a call with "b/click.wav" adds nothing.
    if (getEffectIndexByKey(key.c_str()) < 0) addEffect(key.c_str(), name.c_str());
}

int KXUtils::getEffectIndexByKey(const char* key) {
    const std::string wanted = textOf(key);
    auto it = std::find(kxUtilsState().m_effectKeyVector.begin(), kxUtilsState().m_effectKeyVector.end(), wanted);
    return it == kxUtilsState().m_effectKeyVector.end() ? -1 : static_cast<int>(it - kxUtilsState().m_effectKeyVector.begin());
}

std::string KXUtils::getEffectFileNameByKey(const char* key) {
    const int index = getEffectIndexByKey(key);
    return index < 0 ? std::string() : kxUtilsState().m_effectVector[static_cast<std::size_t>(index)];
}

void KXUtils::clearAllEffectExcept(const std::vector<std::string>& files) {
    std::size_t i = 0;
    while (i < kxUtilsState().m_effectVector.size()) {
        const std::string file = kxUtilsState().m_effectVector[i];
        // The names to keep must be spelled as they were given to addEffect(); keys and full paths
        // do not match.
        if (std::find(files.begin(), files.end(), file) != files.end()) {
            ++i;
            continue;
        }
        uncacheSound(file);
        auto key = std::find(kxUtilsState().m_effectKeyVector.begin(), kxUtilsState().m_effectKeyVector.end(), getEffectKeyByFileName(file));
        if (key != kxUtilsState().m_effectKeyVector.end()) kxUtilsState().m_effectKeyVector.erase(key);
        // The next entry moves into position i, so i is not advanced after an erase.
        kxUtilsState().m_effectVector.erase(kxUtilsState().m_effectVector.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

void KXUtils::clearEffect() { clearAllEffectExcept({}); }

void KXUtils::clearAllEffect() { clearAllEffectExcept({}); }

// Frees the cached sound only. The registration stays, so the effect can still be played by its
// key.
void KXUtils::releaseEffect(const char* file) { uncacheSound(textOf(file)); }

void KXUtils::releaseEffectByKey(const char* key) {
    const int index = getEffectIndexByKey(key);
    if (index >= 0) uncacheSound(kxUtilsState().m_effectVector[static_cast<std::size_t>(index)]);
}

// ---- effect playback and state

int KXUtils::playEffect(const char* key, bool loop, float volume) {
    // An unknown key becomes index -1, which the range check in playEffectForceByIndex() turns
    // into the result -1.
    return playEffectByIndex(getEffectIndexByKey(key), loop, volume);
}

int KXUtils::playEffectForce(const char* key, bool loop, float volume) {
    return playEffectForceByIndex(getEffectIndexByKey(key), loop, volume);
}

int KXUtils::playEffectByIndex(int index, bool loop, float volume) {
    // The mute switch does not skip the effect: it is still started and the caller gets an id that
    // can be stopped or paused.
    if (getIsEffectMute()) audio()->setFactor(0.0f);
    return playEffectForceByIndex(index, loop, volume);
}

int KXUtils::playEffectForceByIndex(int index, bool loop, float volume) {
    if (index < 0 || index >= static_cast<int>(kxUtilsState().m_effectVector.size())) return -1;
    const std::string full = resolveSound(kxUtilsState().m_effectVector[static_cast<std::size_t>(index)], "playEffect");
    return full.empty() ? -1 : audio()->play(full, loop, volume, false);
}

void KXUtils::stopEffect(int id) { audio()->stop(id); }

void KXUtils::pauseEffect(int id) { audio()->pause(id); }

void KXUtils::resumeEffect(int id) { audio()->resume(id); }

void KXUtils::stopAllEffect() { audio()->stopAllExcept(kxUtilsState().m_bgMusicEffectId); }

void KXUtils::pauseAllEffect() { audio()->pauseAllExcept(kxUtilsState().m_bgMusicEffectId); }

void KXUtils::resumeAllEffect() { audio()->resumeAllExcept(kxUtilsState().m_bgMusicEffectId); }

void KXUtils::stopAllEffectExcept(const std::vector<int>& keep) {
    // A copy, because the music id is added to the list without changing the caller's.
    std::vector<int> ids = keep;
    if (validId(kxUtilsState().m_bgMusicEffectId)) ids.push_back(kxUtilsState().m_bgMusicEffectId);
    audio()->stopAllExceptList(ids);
}

bool KXUtils::isEffectPlaying(int id) {
    const auto state = audio()->getState(id);
    // A sound that is still being prepared counts as playing, so the answer does not depend on how
    // quickly it loads.
    return state == engine::AudioEngine::State_e::INITIALISING || state == engine::AudioEngine::State_e::PLAYING;
}

bool KXUtils::isEffectPaused(int id) { return audio()->getState(id) == engine::AudioEngine::State_e::PAUSED; }

bool KXUtils::isEffectPlayingOrPaused(int id) {
    return audio()->getState(id) != engine::AudioEngine::State_e::UNKNOWN;
}
