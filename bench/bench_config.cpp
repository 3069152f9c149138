// Table costs: a lookup with its up-to-date check, a group listing, and a full rebuild of the sound table.
#include "game/config/ConfigLanguageSetting.h"
#include "game/config/ConfigPlatformQueries.h"
#include "game/config/SoundTemplate.h"
#include "engine/storage/FileUtils.h"
#include "tests/support/EngineFixture.h"

#include <benchmark/benchmark.h>

namespace {

using Sounds = ConfigDataTemplate<SoundTemplate>;

void setUp() {
    static const std::string folder = testing_support::makeTempFolder("bench-config-");
    engine::FileUtils::getInstance()->setWritablePath(folder);
    ConfigPlatformQueries::setDeviceLanguageQuery([] { return 0; });
    ConfigLanguageSetting::instance()->setCurLanguage(0);
}

void BM_SoundLookup(benchmark::State& state) {
    setUp();
    const char* keys[] = {"Common:010", "P004:017", "BGM:002", "Effect:magic", "P006:025", "Missing:001"};
    size_t i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(Sounds::row(keys[i++ % 6]));
}
BENCHMARK(BM_SoundLookup);

void BM_ListCommonSounds(benchmark::State& state) {
    setUp();
    for (auto _ : state) benchmark::DoNotOptimize(Sounds::Lis("Common")->size());
}
BENCHMARK(BM_ListCommonSounds);

// The 156 rows built anew, as after a language change (without the store's flush).
void BM_RebuildSounds(benchmark::State& state) {
    setUp();
    for (auto _ : state) {
        Sounds::Release();
        SoundTemplate::InitData();
    }
}
BENCHMARK(BM_RebuildSounds);

} // namespace
