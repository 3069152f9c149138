// Runs every tests/scripts/*.script in the headless host, from launch, on a fresh data folder. A script's
// lines "# host: <options>" add host options (--seconds, --store, ...; "{resources}" starts a path in the
// built resources); its lines "# without: <path>"
// run it over the built resources less those files; its screenshots go to build/screenshots/<script>/. A
// line "# after: <script>" first plays that script (and what it comes
// after) on the same data folder, each as a launch of its own, so that a script can check what an earlier
// run saved; their screenshots go to build/screenshots/<script>/<earlier script>/. A script passes when
// every tap finds its node, every expect line holds and every screenshot is written, its earlier runs
// included. With E2E_REPLAY_DRAWN=1 (make e2e) it also plays twice in the host program on fresh folders,
// once as the suite does and once drawing every frame (--draw-every-frame), each launch a process of its
// own; the screenshots of the two must be byte-identical.
#include "engine/base/Clock.h"
#include "engine/render/HeadlessGLContext.h"
#include "game/GameApp.h"
#include "host/HostRunner.h"
#include "host/InputScript.h"
#include "host/ScriptHeader.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/GameReset.h"
#include "tests/support/ProgramRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::vector<std::string> scriptNames() {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(TEST_SOURCE_DIR "/scripts"))
        if (entry.path().extension() == ".script") names.push_back(entry.path().stem().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Mirrors the folder source in target with links, leaving out the removed paths: only the folders on the
// way to a removed path are made anew, everything else links to the original.
void linkResourcesWithout(const std::filesystem::path& source, const std::filesystem::path& target,
                          const std::filesystem::path& relative, const std::vector<std::filesystem::path>& removed) {
    std::filesystem::create_directories(target);
    for (const auto& entry : std::filesystem::directory_iterator(source)) {
        const std::filesystem::path inner = relative / entry.path().filename();
        bool dropped = false;
        bool onTheWay = false;
        for (const auto& path : removed) {
            if (path == inner) dropped = true;
            auto [end, unused] = std::mismatch(inner.begin(), inner.end(), path.begin(), path.end());
            if (end == inner.end() && path != inner) onTheWay = true;
        }
        if (dropped) continue;
        if (onTheWay && entry.is_directory()) linkResourcesWithout(entry.path(), target / entry.path().filename(), inner, removed);
        else std::filesystem::create_symlink(std::filesystem::absolute(entry.path()), target / entry.path().filename());
    }
}

std::string scriptPath(const std::string& name) { return std::string(TEST_SOURCE_DIR) + "/scripts/" + name + ".script"; }

class Script : public ::testing::TestWithParam<std::string> {
protected:
    void SetUp() override {
        m_folder = testing_support::makeTempFolder("script-");
        engine::Clock::useVirtual(true);
        testing_support::resetGameState();
    }
    void TearDown() override {
        testing_support::resetGameState();
        engine::Clock::useVirtual(false);
        testing_support::removeFolder(m_folder);
    }
    std::string m_folder;
};

enum class Play_e { IN_PROCESS, HOST, HOST_DRAWN };

// Plays one script from launch on the data folder; its failures are reported under its name.
void playScript(const std::string& name, const std::string& dataDir, const std::string& screenshotDir,
                std::vector<std::string>& chain, Play_e play = Play_e::IN_PROCESS) {
    const std::string path = scriptPath(name);
    if (std::find(chain.begin(), chain.end(), name) != chain.end()) {
        ADD_FAILURE() << name << ": its \"# after:\" lines come back to it";
        return;
    }
    chain.push_back(name);
    for (const std::string& earlier : scriptHeaderWords(path, "# after:")) {
        playScript(earlier, dataDir, screenshotDir + "/" + earlier, chain, play);
        if (::testing::Test::HasFailure()) return;
        // The next run starts the program again.
        testing_support::resetGameState();
    }
    chain.pop_back();

    std::vector<std::string> words{"host"};
    for (const std::string& word : scriptHostOptions(path, RESOURCE_DIR)) words.push_back(word);
    std::vector<const char*> argv;
    for (const auto& w : words) argv.push_back(w.c_str());
    std::string error;
    auto options = HostOptions::parse(static_cast<int>(argv.size()), argv.data(), error);
    ASSERT_TRUE(options) << name << ": " << error;
    options->mode = HostOptions::Mode_e::HEADLESS;
    options->dataDir = dataDir;
    options->resourceDir = RESOURCE_DIR;
    std::vector<std::filesystem::path> removed;
    for (const std::string& word : scriptHeaderWords(path, "# without:")) removed.push_back(std::filesystem::path(word).lexically_normal());
    if (!removed.empty()) {
        const std::filesystem::path overlay = std::filesystem::path(dataDir).parent_path() / ("resources-" + name);
        linkResourcesWithout(RESOURCE_DIR, overlay, {}, removed);
        options->resourceDir = overlay.string();
    }
    options->screenshotDir = screenshotDir;
    if (play != Play_e::IN_PROCESS) {
        std::vector<std::string> args{HOST_PROGRAM, "--headless", "--script", path, "--data-dir", dataDir,
                                      "--resources", options->resourceDir, "--screenshot-dir", screenshotDir};
        args.insert(args.end(), words.begin() + 1, words.end());
        if (play == Play_e::HOST_DRAWN) args.push_back("--draw-every-frame");
        std::filesystem::create_directories(screenshotDir);
        const std::string log = (std::filesystem::path(dataDir).parent_path() / (name + ".log")).string();
        EXPECT_EQ(testing_support::runProgram(HOST_PROGRAM, args, log), 0) << name << ": the play failed; its log is " << log;
        return;
    }
    InputScript script;
    ASSERT_TRUE(script.load(path, error)) << name << ": " << error;

    GameApp app;
    HostRunner runner(*options, app);
    auto context = engine::HeadlessGLContext::create(options->frameWidth, options->frameHeight);
    ASSERT_NE(context, nullptr);
    ASSERT_TRUE(runner.start(std::move(context)));
    EXPECT_EQ(runner.runHeadless(script), 0) << name << ": the script's failed lines are in the log above";
}

std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Every picture below first has a byte-identical twin below second, and second has no others.
void expectSamePictures(const std::filesystem::path& first, const std::filesystem::path& second) {
    EXPECT_EQ(std::filesystem::exists(first), std::filesystem::exists(second)) << "only one play wrote pictures";
    if (!std::filesystem::exists(first) || !std::filesystem::exists(second)) return;
    std::size_t count = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(second))
        if (entry.is_regular_file()) ++count;
    std::size_t compared = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(first)) {
        if (!entry.is_regular_file()) continue;
        ++compared;
        const std::filesystem::path twin = second / std::filesystem::relative(entry.path(), first);
        EXPECT_TRUE(readFile(entry.path()) == readFile(twin)) << twin << " differs from " << entry.path();
    }
    EXPECT_EQ(compared, count) << second << " holds pictures the first play did not write";
}

bool replayDrawn() {
    const char* value = std::getenv("E2E_REPLAY_DRAWN");
    return value && std::atoi(value) == 1;
}

TEST_P(Script, PlaysThrough) {
    std::vector<std::string> chain;
    const std::filesystem::path shots = std::string(TEST_BINARY_DIR) + "/../screenshots/" + GetParam();
    std::filesystem::remove_all(shots);
    playScript(GetParam(), m_folder + "data", shots.string(), chain);
    if (HasFailure() || !replayDrawn()) return;
    const std::filesystem::path plain = m_folder + "plain/shots/" + GetParam();
    const std::filesystem::path drawn = m_folder + "drawn/shots/" + GetParam();
    playScript(GetParam(), m_folder + "plain/data", plain.string(), chain, Play_e::HOST);
    playScript(GetParam(), m_folder + "drawn/data", drawn.string(), chain, Play_e::HOST_DRAWN);
    if (!HasFailure()) expectSamePictures(plain, drawn);
}

INSTANTIATE_TEST_SUITE_P(All, Script, ::testing::ValuesIn(scriptNames()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                             std::string name = info.param;
                             std::replace_if(name.begin(), name.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
                             return name;
                         });

} // namespace
