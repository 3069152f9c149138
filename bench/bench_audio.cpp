// Audio engine on the virtual backend: per-frame CPU time of 64 sounds a second that are
// started, faded by a volume change every frame and stopped.
#include "engine/audio/AudioEngine.h"
#include "engine/audio/Mp3Decoder.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

constexpr int kFramesPerSecond = 60;
constexpr int kSoundsPerSecond = 64;
constexpr float kFrame = 1.0f / kFramesPerSecond;

std::string tone() { return std::string(TEST_SOURCE_DIR) + "/engine/audio/data/tone_0_5s.mp3"; }

// All 64 start on the first frame of a second, fade out over it and stop on its last frame.
void BM_BurstSecond(benchmark::State& state) {
    engine::AudioEngine::destroyInstance();
    engine::AudioEngine* audio = engine::AudioEngine::getInstance();
    audio->preload(tone());
    audio->waitForPreloads();
    std::vector<int> ids;
    int frame = 0;
    for (auto _ : state) {
        if (frame == 0)
            for (int i = 0; i < kSoundsPerSecond; ++i) ids.push_back(audio->play(tone(), true, 1.0f));
        const float volume = 1.0f - static_cast<float>(frame) / kFramesPerSecond;
        for (int id : ids) audio->setVolume(id, volume);
        audio->update(kFrame);
        if (++frame == kFramesPerSecond) {
            for (int id : ids) audio->stop(id);
            ids.clear();
            frame = 0;
        }
    }
    engine::AudioEngine::destroyInstance();
}
BENCHMARK(BM_BurstSecond);

// Steady state: starts spread over the second, each sound fades for one second and is stopped,
// so about 64 sounds are alive in every frame.
void BM_StaggeredSounds(benchmark::State& state) {
    engine::AudioEngine::destroyInstance();
    engine::AudioEngine* audio = engine::AudioEngine::getInstance();
    audio->preload(tone());
    audio->waitForPreloads();
    struct Live { int id; int age; };
    std::vector<Live> live;
    long frame = 0;
    for (auto _ : state) {
        const long due = (frame + 1) * kSoundsPerSecond / kFramesPerSecond - frame * kSoundsPerSecond / kFramesPerSecond;
        for (long i = 0; i < due; ++i) live.push_back({audio->play(tone(), true, 1.0f), 0});
        for (std::size_t i = 0; i < live.size();) {
            Live& sound = live[i];
            if (++sound.age > kFramesPerSecond) {
                audio->stop(sound.id);
                sound = live.back();
                live.pop_back();
                continue;
            }
            audio->setVolume(sound.id, 1.0f - static_cast<float>(sound.age) / kFramesPerSecond);
            ++i;
        }
        audio->update(kFrame);
        ++frame;
    }
    state.counters["alive"] = static_cast<double>(live.size());
    engine::AudioEngine::destroyInstance();
}
BENCHMARK(BM_StaggeredSounds);

// What the first play of a file that was not preloaded costs.
void BM_DecodeShortTone(benchmark::State& state) {
    const std::string file = tone();
    for (auto _ : state) benchmark::DoNotOptimize(engine::Mp3Decoder::decode(file, true));
}
BENCHMARK(BM_DecodeShortTone);

} // namespace
