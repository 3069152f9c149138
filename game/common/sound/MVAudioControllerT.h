#pragma once

#include "game/common/ConParam.h"
#include "game/config/ConfigDataTemplate.h"

#include "MVFramework/utils/KXUtils.h"
#include "engine/base/Ref.h"
#include "engine/platform/Director.h"
#include "engine/scheduler/Scheduler.h"

#include <cstdarg>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

// Plays the sounds of a keyed sound table by key. Each key has one play record that the 0.1 s tick advances:
// a delayed start, a timed stop. T is the row type: key, files (paths joined by ":"), choiceMode ("Order",
// "NoRepetitionRandom", else plain random), duration, delay, loop, exclusions (keys joined by ",") and volume.
template <typename T>
class MVAudioControllerT : public engine::Ref {
public:
    using Table = ConfigDataTemplate<T>;

    MVAudioControllerT() = default;
    // Never touches the scheduler: shutdown() unschedules the tick while the director still lives, and an
    // owner of another instance calls it before releasing it.
    ~MVAudioControllerT() override = default;

    // True when the table holds the key (the table is built first when needed).
    static bool hasKey(const std::string& key) { return Table::row(key) != nullptr; }

    // Plays the key with its row's duration, delay, loop and volume; the audio id, or -1.
    int play(const std::string& key) {
        T* row = Table::row(key);
        if (!row) return -1;
        return play(key, row->duration, row->delay, row->loop, row, row->volume);
    }

    // A null row is looked up by key. With a delay the record's previous id is returned.
    int play(const std::string& key, float duration, float delay, bool loop, T* row, float volume) {
        scheduleTick();
        if (!row) {
            row = Table::row(key);
            if (!row) return -1;
        }
        if (!row->exclusions.empty()) {
            std::vector<std::string> excluded;
            KXUtils::split(row->exclusions, ",", excluded, KXUtils::SPLIT_KEEP_EMPTY);
            for (const auto& other : excluded) {
                auto it = m_conParams.find(other);
                if (it == m_conParams.end()) continue;
                const ConParam& blocking = *it->second;
                if (blocking.state == ConParam::State_Timed || KXUtils::isEffectPlayingOrPaused(blocking.effectId))
                    return -1;
            }
        }
        preload(key, row);
        const std::string path = getSoundFilePath(key, row);

        ConParam& record = *getFreeConParam(key);
        // A looped sound must not be left running untracked when its record is rewritten.
        if (record.loop && record.effectId != -1 && KXUtils::isEffectPlayingOrPaused(record.effectId))
            KXUtils::stopEffect(record.effectId);
        record.state = delay > 0.0f ? ConParam::State_Waiting
                                    : (duration > 0.0f ? ConParam::State_Timed : ConParam::State_New);
        record.fileName = effectName(path);
        record.paused = false;
        record.loop = loop;
        record.duration = duration;
        record.delay = delay;
        record.volume = volume;

        if (record.state == ConParam::State_Waiting) return record.effectId;
        record.effectId = KXUtils::playEffect(record.fileName.c_str(), record.loop, record.volume);
        if (record.state == ConParam::State_New) record.state = ConParam::State_Done;
        return record.effectId;
    }

    // A timed record counts as playing for its whole duration; otherwise the audio engine is asked.
    bool isPlaying(const std::string& key) const {
        auto it = m_conParams.find(key);
        if (it == m_conParams.end()) return false;
        const ConParam& record = *it->second;
        if (record.state == ConParam::State_Timed) return !record.paused;
        return KXUtils::isEffectPlaying(record.effectId);
    }

    // Volume -1 is the row's own. No play record is made.
    void playBackgroundMusic(const std::string& key, float volume) {
        T* row = Table::row(key);
        if (!row) return;
        if (volume == -1.0f) volume = row->volume;
        const std::string path = getSoundFilePath(key, row);
        KXUtils::playBackgroundMusic(path.c_str(), volume);
    }

    void setVolumeFadeTo(const std::string& key, float duration, float targetVolume, float delay, bool stopAtEnd,
                         const std::function<void()>& callback = {}) {
        auto it = m_conParams.find(key);
        const int id = it == m_conParams.end() ? -1 : it->second->effectId;
        KXUtils::setEffectVolumeFadeTo(id, duration, targetVolume, delay, stopAtEnd, [this, key, stopAtEnd, callback] {
            if (stopAtEnd) {
                auto found = m_conParams.find(key);
                if (found != m_conParams.end()) {
                    ConParam& record = *found->second;
                    record.paused = false;
                    record.state = ConParam::State_Done;
                    KXUtils::stopEffect(record.effectId);
                }
            }
            if (callback) callback();
        });
    }

    // Registers the key's files once; nothing when the key has a record already or is not in the table.
    void preloadOne(const std::string& key) {
        T* row = Table::row(key);
        if (row) preload(key, row);
    }

    // Forgets every record but those of the listed keys, unloads every file the listed keys do not use, and
    // starts registration and file choice afresh.
    void clearAllExcept(const std::vector<std::string>& keys) {
        std::vector<std::string> keptFiles;
        for (const auto& key : keys) {
            if (T* row = Table::row(key)) KXUtils::split(row->files, ":", keptFiles, KXUtils::SPLIT_KEEP_EMPTY);
        }
        for (auto it = m_conParams.begin(); it != m_conParams.end();) {
            bool listed = false;
            for (const auto& key : keys) listed = listed || key == it->first;
            it = listed ? std::next(it) : m_conParams.erase(it);
        }
        KXUtils::clearAllEffectExcept(keptFiles);
        m_registeredFiles.clear();
        m_choiceIndex.clear();
    }

    // The keys up to the first null; clearAllExcept(nullptr) keeps nothing.
    void clearAllExcept(const char* key, ...) {
        std::vector<std::string> keys;
        va_list args;
        va_start(args, key);
        for (const char* k = key; k; k = va_arg(args, const char*)) keys.emplace_back(k);
        va_end(args);
        clearAllExcept(keys);
    }

    // Chooses the file to play now by the row's choice mode; empty for a key the table lacks.
    std::string getSoundFilePath(const std::string& key, T* row) {
        if (!row) row = Table::row(key);
        if (!row) return std::string();
        std::vector<std::string> files;
        KXUtils::split(row->files, ":", files, KXUtils::SPLIT_KEEP_EMPTY);
        const int n = static_cast<int>(files.size());
        const int r = KXUtils::randomInt(n);
        if (row->choiceMode == "Order") {
            auto it = m_choiceIndex.find(key);
            if (it == m_choiceIndex.end()) {
                m_choiceIndex[key] = 0;
                return files[0];
            }
            if (++it->second >= n) it->second = 0;
            return files[it->second];
        }
        if (row->choiceMode == "NoRepetitionRandom") {
            auto it = m_choiceIndex.find(key);
            if (it == m_choiceIndex.end()) {
                m_choiceIndex[key] = r;
                return files[r];
            }
            if (n < 2) return files[r];
            int pick = KXUtils::randomInt(n - 1);
            if (pick >= it->second) ++pick;
            it->second = pick;
            return files[pick];
        }
        return files[r];
    }

    // The key's record (owned by the controller), made with the initial values on first use.
    ConParam* getFreeConParam(const std::string& key) {
        auto& slot = m_conParams[key];
        if (!slot) slot = std::make_unique<ConParam>();
        return slot.get();
    }

    // Advances the records: delayed starts and timed stops.
    void tick(float dt) {
        for (auto& entry : m_conParams) {
            ConParam& record = *entry.second;
            if (record.paused) continue;
            if (record.state == ConParam::State_Waiting) {
                record.delay -= dt;
                if (record.delay <= 0.0f) {
                    record.effectId = KXUtils::playEffect(record.fileName.c_str(), record.loop, record.volume);
                    record.state = record.duration <= 0.0f ? ConParam::State_Done : ConParam::State_Timed;
                }
            } else if (record.state == ConParam::State_Timed) {
                record.duration -= dt;
                if (record.duration < 0.0f) {
                    KXUtils::stopEffect(record.effectId);
                    record.state = ConParam::State_Done;
                }
            }
        }
    }

    // Unschedules the tick; called while the director still lives (engine shutdown, or before a new one).
    void shutdown() {
        if (m_isTickScheduled && m_scheduler) m_scheduler->unschedule(s_tickKey, this);
        m_isTickScheduled = false;
        m_scheduler = nullptr;
    }

    // Set every record to done and forget them all, with the registered files (the scene switch).
    void stopAndClearAll() {
        for (auto& entry : m_conParams) {
            entry.second->paused = false;
            entry.second->state = ConParam::State_Done;
        }
        clearAllExcept(nullptr);
    }

    bool isTickScheduled() const { return m_isTickScheduled; }
    const std::map<std::string, std::unique_ptr<ConParam>>& getConParams() const { return m_conParams; }
    const std::set<std::string>& getRegisteredFiles() const { return m_registeredFiles; }

private:
    static constexpr const char* s_tickKey = "MVAudioControllerT::tick";

    // The effect key of a path: after the last "/", before the last ".".
    static std::string effectName(const std::string& path) {
        const std::size_t slash = path.rfind('/');
        std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
        const std::size_t dot = name.rfind('.');
        if (dot != std::string::npos) name.erase(dot);
        return name;
    }

    void preload(const std::string& key, T* row) {
        if (m_conParams.count(key)) return;
        getFreeConParam(key);
        std::vector<std::string> files;
        KXUtils::split(row->files, ":", files, KXUtils::SPLIT_KEEP_EMPTY);
        for (const auto& file : files) {
            if (!file.empty() && m_registeredFiles.insert(file).second) KXUtils::addEffect(file.c_str());
        }
    }

    void scheduleTick() {
        engine::Scheduler* scheduler = engine::Director::getInstance()->getScheduler();
        // A new director (tests, a restart of the engine) has a scheduler without the tick.
        if (m_isTickScheduled && scheduler == m_scheduler && scheduler->isScheduled(s_tickKey, this)) return;
        KXUtils::randomize();
        scheduler->schedule([this](float dt) { tick(dt); }, this, 0.1f, engine::Scheduler::REPEAT_FOREVER, 0.0f,
                            false, s_tickKey);
        m_scheduler = scheduler;
        m_isTickScheduled = true;
    }

    std::map<std::string, std::unique_ptr<ConParam>> m_conParams;
    std::set<std::string> m_registeredFiles;
    std::map<std::string, int> m_choiceIndex;
    bool m_isTickScheduled = false;
    engine::Scheduler* m_scheduler = nullptr;
};
