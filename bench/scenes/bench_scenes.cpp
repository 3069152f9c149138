// Plays the headless scripts (tests/scripts and the roads of tests/e2e by default) and reports, per scene of the game, what its
// frames cost: the CPU time of the game and engine (input, scheduler, actions, visit and command
// queueing) as median and 99th percentile, the time of drawing on Mesa (the renderer's execution and the
// swap, which waits for the GPU), draw calls per frame, the preload time of the switch that brought the
// scene in (the loading screen's fixed 2000 ms not included; the largest of the runs, as wall time and
// without the drawing of the loading screen's frames in between; -1 for a scene shown without a switch)
// and the peak resident memory of the runs in which the scene was shown. Each script runs in its own process, so each peak is its own.
// Beside them, the CPU time of the switch that brought the scene in (from the frame the last scene left to the
// first frame of this one, the script's screenshots and checks taken out; the render thread alone, and with
// the loader threads; the largest of the runs), and
// for every script that comes back to the hub more than twice, the hub's resident memory after each arrival.
//
//   bench_scenes [--scripts DIR] [--only NAME] [--markdown]
#include "engine/base/Clock.h"
#include "engine/render/HeadlessGLContext.h"
#include "game/GameApp.h"
#include "game/common/flow/FlowState.h"
#include "game/common/flow/Loading.h"
#include "host/HostOptions.h"
#include "host/HostRunner.h"
#include "host/ProcessFigures.h"
#include "host/InputScript.h"
#include "host/ScriptHeader.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct SceneSamples {
    std::vector<double> cpuUs;
    std::vector<double> drawUs;
    std::vector<double> drawCalls;
    std::vector<double> preloadMs;
    std::vector<double> preloadWorkMs;
    std::vector<double> switchRenderMs;
    std::vector<double> switchAllMs;
    long peakKb = 0;
    std::vector<std::string> scripts;
};

// When the hub has settled after an arrival: its enter transition and the purge after it are over.
constexpr long HUB_SETTLE_FRAMES = 150;

const char* sceneName(int number) {
    switch (number) {
    case 1: return "princess dress-up (1)";
    case 2: return "guest choice (2)";
    case 3: return "make-up (3)";
    case 4: return "nail salon (4)";
    case 5: return "guitar choice and decorating (5, 11)";
    case 6: return "music stage (6)";
    case 7: return "title (7)";
    case 9: return "hub (9)";
    case 10: return "guest dress-up (10)";
    case 11: return "guitar decorating (11)";
    default: return "scene";
    }
}

// The child: plays one script and writes its samples, one line each, to `out`.
int playScript(const std::string& path, const std::string& work, const std::string& out) {
    std::vector<std::string> words{"bench_scenes"};
    for (const std::string& word : scriptHostOptions(path, BENCH_RESOURCE_DIR)) words.push_back(word);
    std::vector<const char*> argv;
    for (const auto& w : words) argv.push_back(w.c_str());
    std::string error;
    auto options = HostOptions::parse(static_cast<int>(argv.size()), argv.data(), error);
    if (!options) {
        std::fprintf(stderr, "bench_scenes: %s: %s\n", path.c_str(), error.c_str());
        return 2;
    }
    options->mode = HostOptions::Mode_e::HEADLESS;
    // A frame costs its drawing too.
    options->drawEveryFrame = true;
    options->dataDir = work + "/data";
    options->resourceDir = BENCH_RESOURCE_DIR;
    options->screenshotDir = work + "/shots";
    InputScript script;
    if (!script.load(path, error)) {
        std::fprintf(stderr, "bench_scenes: %s\n", error.c_str());
        return 2;
    }
    std::FILE* samples = std::fopen(out.c_str(), "w");
    if (!samples) return 2;

    engine::Clock::useVirtual(true);
    GameApp app;
    HostRunner runner(*options, app);
    std::string shownScene;
    // The CPU clocks when the last numbered scene left (negative while one is shown or before the first).
    std::int64_t leftRenderNs = -1, leftAllNs = -1, harnessNs = 0;
    long framesOnHub = -1;
    // The end time and drawing time of recent frames, to take the loading screen's drawing out of a preload.
    std::vector<std::pair<std::int64_t, std::int64_t>> recentFrames;
    runner.setFrameObserver([&](const HostRunner::FrameReport& r) {
        const auto& t = r.times;
        const std::int64_t now = engine::Clock::steadyMicroseconds();
        recentFrames.emplace_back(now, t.renderUs + t.swapUs);
        if (recentFrames.size() > 4096) recentFrames.erase(recentFrames.begin(), recentFrames.begin() + 2048);
        const std::string scene = app.scriptValue("scene");
        harnessNs += r.harnessCpuNs;
        framesOnHub = scene == "9" ? framesOnHub + 1 : -1;
        if (framesOnHub == HUB_SETTLE_FRAMES) std::fprintf(samples, "H %lld\n", static_cast<long long>(ProcessFigures::residentBytes() / 1024));
        if (scene.empty() || scene == "loading") {
            if (!shownScene.empty()) {
                leftRenderNs = ProcessFigures::renderThreadCpuNs();
                leftAllNs = ProcessFigures::renderAndLoaderCpuNs();
                harnessNs = 0;
            }
            shownScene.clear();
            return;
        }
        if (scene != shownScene) {
            shownScene = scene;
            if (leftRenderNs >= 0) {
                // The script's screenshots and checks in between are the harness's, not the switch's.
                std::fprintf(samples, "S %s %.3f %.3f\n", scene.c_str(),
                             static_cast<double>(ProcessFigures::renderThreadCpuNs() - leftRenderNs - harnessNs) / 1e6,
                             static_cast<double>(ProcessFigures::renderAndLoaderCpuNs() - leftAllNs - harnessNs) / 1e6);
                leftRenderNs = leftAllNs = -1;
            }
            // The frame the scene first shows: the switch that brought it in (if any) is over.
            const Loading::PreloadTiming timing = flowState().m_lastPreload;
            if (timing.startUs >= 0 && timing.builtUs >= timing.startUs) {
                std::int64_t drawing = 0;
                for (const auto& [end, drawUs] : recentFrames)
                    if (end > timing.startUs && end - drawUs < timing.builtUs) drawing += drawUs;
                const std::int64_t wall = timing.builtUs - timing.startUs;
                std::fprintf(samples, "P %s %.3f %.3f\n", scene.c_str(), static_cast<double>(wall) / 1000.0,
                             static_cast<double>(std::max<std::int64_t>(0, wall - drawing)) / 1000.0);
            }
            flowState().m_lastPreload = {};
            return;
        }
        std::fprintf(samples, "F %s %lld %lld %zu\n", scene.c_str(), static_cast<long long>(r.inputUs + t.updateUs + t.visitUs),
                     static_cast<long long>(t.renderUs + t.swapUs), r.drawCalls);
    });
    auto context = engine::HeadlessGLContext::create(options->frameWidth, options->frameHeight);
    if (!context || !runner.start(std::move(context))) {
        std::fprintf(stderr, "bench_scenes: %s: the headless host did not start\n", path.c_str());
        std::fclose(samples);
        return 2;
    }
    const int result = runner.runHeadless(script);
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::fprintf(samples, "M %ld\n", usage.ru_maxrss);
    std::fclose(samples);
    // Skips the teardown of the game's singletons: the process ends here.
    std::fflush(stdout);
    std::_Exit(result);
}

bool runScript(const std::string& path, std::map<int, SceneSamples>& scenes, std::map<std::string, std::vector<long>>& hubCurves) {
    const std::string name = fs::path(path).stem().string();
    const std::string work = (fs::temp_directory_path() / ("bench_scenes-" + std::to_string(getpid()) + "-" + name)).string();
    fs::create_directories(work);
    const std::string out = work + "/samples.txt";
    const pid_t child = fork();
    if (child < 0) return false;
    if (child == 0) std::_Exit(playScript(path, work, out));
    int status = 0;
    waitpid(child, &status, 0);
    const bool passed = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    if (!passed) std::fprintf(stderr, "bench_scenes: %s did not play through (status %d)\n", name.c_str(), status);

    std::ifstream in(out);
    long peakKb = 0;
    std::vector<int> seen;
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        std::string kind;
        words >> kind;
        if (kind == "M") {
            words >> peakKb;
            continue;
        }
        if (kind == "H") {
            long kb = 0;
            words >> kb;
            hubCurves[name].push_back(kb);
            continue;
        }
        std::string scene;
        words >> scene;
        int number = std::atoi(scene.c_str());
        if (number <= 0) continue;
        SceneSamples& s = scenes[number];
        if (std::find(seen.begin(), seen.end(), number) == seen.end()) seen.push_back(number);
        if (kind == "P") {
            double wall = 0, work = 0;
            words >> wall >> work;
            s.preloadMs.push_back(wall);
            s.preloadWorkMs.push_back(work);
        } else if (kind == "S") {
            double render = 0, all = 0;
            words >> render >> all;
            s.switchRenderMs.push_back(render);
            s.switchAllMs.push_back(all);
        } else if (kind == "F") {
            double cpu = 0, draw = 0, calls = 0;
            words >> cpu >> draw >> calls;
            s.cpuUs.push_back(cpu);
            s.drawUs.push_back(draw);
            s.drawCalls.push_back(calls);
        }
    }
    for (int number : seen) {
        SceneSamples& s = scenes[number];
        s.peakKb = std::max(s.peakKb, peakKb);
        s.scripts.push_back(name);
    }
    fs::remove_all(work);
    return passed;
}

double percentile(std::vector<double> values, double p) {
    if (values.empty()) return 0.0;
    std::sort(values.begin(), values.end());
    const std::size_t at = std::min(values.size() - 1, static_cast<std::size_t>(p * static_cast<double>(values.size() - 1) + 0.5));
    return values[at];
}

} // namespace

int main(int argc, char** argv) {
    std::vector<std::string> scriptDirs{BENCH_SCRIPT_DIR, BENCH_ROAD_DIR, BENCH_MEMORY_DIR};
    std::string only;
    bool markdown = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--scripts" && i + 1 < argc) scriptDirs = {argv[++i]};
        else if (a == "--only" && i + 1 < argc) only = argv[++i];
        else if (a == "--markdown") markdown = true;
        else {
            std::fprintf(stderr, "usage: bench_scenes [--scripts DIR] [--only NAME] [--markdown]\n");
            return 2;
        }
    }
    std::vector<std::string> paths;
    for (const std::string& scriptDir : scriptDirs) {
        for (const auto& entry : fs::directory_iterator(scriptDir)) {
            if (entry.path().extension() != ".script" || (!only.empty() && entry.path().stem() != only)) continue;
            // Scripts that need the test program's set-up (an earlier run, resources left out) are not played here.
            if (!scriptHeaderWords(entry.path().string(), "# after:").empty() || !scriptHeaderWords(entry.path().string(), "# without:").empty()) continue;
            paths.push_back(entry.path().string());
        }
    }
    std::sort(paths.begin(), paths.end());
    if (paths.empty()) {
        std::fprintf(stderr, "bench_scenes: no scripts in %s\n", scriptDirs.front().c_str());
        return 2;
    }

    std::map<int, SceneSamples> scenes;
    std::map<std::string, std::vector<long>> hubCurves;
    int failed = 0;
    for (const auto& path : paths) {
        std::fprintf(stderr, "bench_scenes: %s\n", fs::path(path).stem().c_str());
        if (!runScript(path, scenes, hubCurves)) ++failed;
    }

    if (markdown)
        std::printf("| scene | frames | CPU median / p99 (ms) | Mesa draw median (ms) | draw calls | preload: wall / without drawing (ms) | switch CPU: render / with loaders (ms) | peak RSS (MB) |\n"
                    "|---|---|---|---|---|---|---|---|\n");
    else
        std::printf("%-26s %7s %9s %9s %9s %6s %9s %9s %9s %9s %8s\n", "scene", "frames", "cpu med", "cpu p99", "draw med", "calls", "preload", "work",
                    "sw render", "sw all", "peak MB");
    int heaviest = 0;
    double heaviestCpu = -1;
    auto largest = [](const std::vector<double>& v) { return v.empty() ? -1.0 : *std::max_element(v.begin(), v.end()); };
    for (const auto& [number, s] : scenes) {
        const double cpuMed = percentile(s.cpuUs, 0.5) / 1000.0, cpuP99 = percentile(s.cpuUs, 0.99) / 1000.0;
        const double drawMed = percentile(s.drawUs, 0.5) / 1000.0, calls = percentile(s.drawCalls, 0.5);
        const double preload = largest(s.preloadMs), work = largest(s.preloadWorkMs);
        const double switchRender = largest(s.switchRenderMs), switchAll = largest(s.switchAllMs);
        const double peakMb = static_cast<double>(s.peakKb) / 1024.0;
        if (cpuMed > heaviestCpu) {
            heaviestCpu = cpuMed;
            heaviest = number;
        }
        if (markdown)
            std::printf("| %s | %zu | %.2f / %.2f | %.1f | %.0f | %.0f / %.0f | %.0f / %.0f | %.0f |\n", sceneName(number), s.cpuUs.size(), cpuMed,
                        cpuP99, drawMed, calls, preload, work, switchRender, switchAll, peakMb);
        else
            std::printf("%-26s %7zu %9.2f %9.2f %9.1f %6.0f %9.0f %9.0f %9.0f %9.0f %8.0f\n", sceneName(number), s.cpuUs.size(), cpuMed, cpuP99,
                        drawMed, calls, preload, work, switchRender, switchAll, peakMb);
    }
    std::printf("heaviest scene by CPU median: %s\n", sceneName(heaviest));
    for (const auto& [name, curve] : hubCurves) {
        if (curve.size() < 3) continue;
        std::printf("hub RSS after each arrival (MiB), %s:", name.c_str());
        for (long kb : curve) std::printf(" %.0f", static_cast<double>(kb) / 1024.0);
        std::printf("\n");
    }
    if (failed) std::fprintf(stderr, "bench_scenes: %d script(s) did not play through\n", failed);
    return failed ? 1 : 0;
}
