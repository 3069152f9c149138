// Plays every road of tests/e2e/*.script from launch in the host program, each launch a process of its
// own on a fresh data folder, and plays it again on another fresh folder: every screenshot of the two
// plays must be byte-identical and their logs the same line for line. A road's lines "# host: <options>"
// add host options ("{resources}" starts a path in the built resources); "# after: <name> ..." first
// plays those scripts (tests/e2e/ or tests/e2e/steps/) on the same data folder, each as a launch of its
// own, with their screenshots in a folder of their name.
// The first play's screenshots and logs ("run.log") stay in build/e2e/<road>/. E2E_RUNS=1 plays a road
// once, without the replay. E2E_REPLAY_DRAWN=1 (make e2e) draws every frame of the replay
// (--draw-every-frame): the pictures must not depend on whether the frames nobody reads were drawn.
#include "host/ScriptHeader.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/ProgramRun.h"

#include <gtest/gtest.h>


#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const std::string kRoads = TEST_SOURCE_DIR "/e2e";
// Every launch sees this day unless its script names another.
const char* const kDay = "2026-12-28";

std::vector<std::string> roadNames() {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(kRoads))
        if (entry.path().extension() == ".script") names.push_back(entry.path().stem().string());
    std::sort(names.begin(), names.end());
    return names;
}

std::string scriptPath(const std::string& name) {
    const std::string road = kRoads + "/" + name + ".script";
    return fs::exists(road) ? road : kRoads + "/steps/" + name + ".script";
}

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void replaceAll(std::string& text, const std::string& from, const std::string& to) {
    if (from.empty()) return;
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

// Plays a script and the scripts it comes after on one data folder; its screenshots and its log go to
// shotDir. Failures name the script and the log.
void playChain(const std::string& name, const std::string& dataDir, const std::string& shotDir,
               std::vector<std::string>& chain, bool drawEveryFrame) {
    const std::string path = scriptPath(name);
    ASSERT_TRUE(fs::exists(path)) << name << ": no such script";
    ASSERT_TRUE(std::find(chain.begin(), chain.end(), name) == chain.end()) << name << ": its \"# after:\" lines come back to it";
    chain.push_back(name);
    for (const std::string& earlier : scriptHeaderWords(path, "# after:")) {
        playChain(earlier, dataDir, shotDir + "/" + earlier, chain, drawEveryFrame);
        if (::testing::Test::HasFatalFailure() || ::testing::Test::HasFailure()) return;
    }
    chain.pop_back();

    fs::create_directories(shotDir);
    std::vector<std::string> args{HOST_PROGRAM, "--headless", "--script", path, "--data-dir", dataDir,
                                  "--resources", RESOURCE_DIR, "--screenshot-dir", shotDir, "--date", kDay};
    for (const std::string& word : scriptHostOptions(path, RESOURCE_DIR)) args.push_back(word);
    if (drawEveryFrame) args.push_back("--draw-every-frame");
    const std::string log = shotDir + "/run.log";
    const int status = testing_support::runProgram(HOST_PROGRAM, args, log);
    // The log names the folders of this play; the replay's are others.
    std::string text = readFile(log);
    replaceAll(text, shotDir, "<shots>");
    replaceAll(text, dataDir, "<data>");
    std::ofstream(log, std::ios::binary | std::ios::trunc) << text;
    EXPECT_EQ(status, 0) << name << ": the run failed; its log is " << log << ":\n" << text;
}

std::set<fs::path> filesBelow(const fs::path& root) {
    std::set<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(root))
        if (entry.is_regular_file()) files.insert(fs::relative(entry.path(), root));
    return files;
}

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

// Every file of the two plays alike: logs line for line, pictures byte for byte. Names the first difference.
void expectAlike(const fs::path& first, const fs::path& second) {
    const std::set<fs::path> a = filesBelow(first), b = filesBelow(second);
    for (const fs::path& file : a)
        EXPECT_TRUE(b.count(file)) << file << " was written by the first play only";
    for (const fs::path& file : b)
        EXPECT_TRUE(a.count(file)) << file << " was written by the replay only";
    for (const fs::path& file : a) {
        if (!b.count(file)) continue;
        const std::string x = readFile(first / file), y = readFile(second / file);
        if (x == y) continue;
        if (file.extension() == ".log") {
            const std::vector<std::string> lx = lines(x), ly = lines(y);
            std::size_t at = 0;
            while (at < lx.size() && at < ly.size() && lx[at] == ly[at]) ++at;
            ADD_FAILURE() << file << " differs first at line " << at + 1 << ":\n  first:  "
                          << (at < lx.size() ? lx[at] : "(ends)") << "\n  replay: " << (at < ly.size() ? ly[at] : "(ends)");
        } else {
            std::size_t at = 0;
            while (at < x.size() && at < y.size() && x[at] == y[at]) ++at;
            ADD_FAILURE() << file << " differs from byte " << at << " (" << x.size() << " and " << y.size()
                          << " bytes); the replay is in " << (second / file);
        }
        return;
    }
}

bool envIsOne(const char* name) {
    const char* value = std::getenv(name);
    return value && std::atoi(value) == 1;
}

class Road : public ::testing::TestWithParam<std::string> {};

TEST_P(Road, PlaysAndReplaysAlike) {
    const std::string road = GetParam();
    const fs::path output = fs::path(E2E_OUTPUT_DIR) / road;
    fs::remove_all(output);
    const std::string work = testing_support::makeTempFolder("e2e-" + road + "-");
    std::vector<std::string> chain;
    playChain(road, work + "data", output.string(), chain, false);
    if (HasFailure() || envIsOne("E2E_RUNS")) {
        testing_support::removeFolder(work);
        return;
    }
    const fs::path replay = fs::path(work) / "replay";
    playChain(road, work + "data-replay", replay.string(), chain, envIsOne("E2E_REPLAY_DRAWN"));
    if (!HasFailure()) expectAlike(output, replay);
    // A differing replay stays for a look.
    if (!HasFailure()) testing_support::removeFolder(work);
}

INSTANTIATE_TEST_SUITE_P(E2e, Road, ::testing::ValuesIn(roadNames()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                             std::string name = info.param;
                             std::replace_if(name.begin(), name.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
                             return name;
                         });

} // namespace
