/*
 * Checks the layering rules in two directions: the real source tree is scanned and each include is
 * put to LayerRules::violation, while tables of made-up includes pin down what the rules
 * themselves answer. Two further tests guard the ground these stand on. One compares the paths in
 * the rules' tables with the folders on disk, and the other runs the scanner over a small tree
 * written to a temporary folder. An empty text from the rules means that an include is allowed.
 */
#include "tests/structure/IncludeScanner.h"
#include "tests/structure/LayerRules.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;
using structure::IncludeScanner;
using structure::LayerRules;

TEST(LayeringTest, TheRepositoryIncludesNothingUpward) {
    // parent_path() drops the last component, so TEST_SOURCE_DIR has to name a folder directly
    // under the root and carry no trailing slash, which would be dropped in place of the folder.
    fs::path root = fs::path(TEST_SOURCE_DIR).parent_path();
    auto includes = IncludeScanner::scan(root);
    // The scanner skips missing folders silently, so a wrong root would give an empty list and the
    // loop below would pass without checking anything.
    ASSERT_GT(includes.size(), 100u) << "no sources found under " << root;
    for (const auto& include : includes) {
        // Failures are expectations, not assertions, so one run lists every forbidden include with
        // its file and line.
        std::string reason = LayerRules::violation(include.file, include.target);
        EXPECT_TRUE(reason.empty()) << include.file << ":" << include.line << " includes " << include.target << ": "
                                    << reason;
    }
}

TEST(LayeringTest, EachFloorIncludesOnlyTheFloorsBelow) {
    struct Case {
        const char* from;
        const char* to;
        bool allowed;
    };
    // Mostly pairs from different floors, decided by level alone: game/AppDelegate.cpp is on no
    // named floor of the game and gets level 7, so it may include a scene at level 6, while the
    // reverse is upward. Files under tests/ have no level and may include any floor. Targets in
    // host/ are decided before levels are looked at, and for fuzz/ only the exact path
    // host/InputScript.h passes.
    const Case cases[] = {
        {"engine/render/Renderer.cpp", "engine/storage/FileUtils.h", true},
        {"engine/render/Renderer.cpp", "MVFramework/base/KXBase.h", false},
        {"engine/base/Ref.h", "game/config/XmlTable.h", false},
        {"MVFramework/base/KXBase.cpp", "engine/scene/Node.h", true},
        {"MVFramework/utils/KXUtils.cpp", "game/config/BuildSettings.h", false},
        {"game/config/XmlTable.cpp", "MVFramework/utils/KXUtils.h", true},
        {"game/config/XmlTable.cpp", "game/common/Common.h", false},
        {"game/common/Common.h", "game/config/XmlTable.h", true},
        {"game/common/Common.h", "game/widgets/Panel.h", false},
        {"game/widgets/Panel.cpp", "game/shell/Loading.h", false},
        {"game/shell/Loading.cpp", "game/widgets/Panel.h", true},
        {"game/shell/Loading.cpp", "game/scenes/beauty/Dress.h", false},
        {"game/scenes/beauty/Dress.cpp", "game/shell/Loading.h", true},
        {"game/scenes/music/Stage.cpp", "game/scenes/beauty/Dress.h", false},
        {"game/scenes/music/Stage.cpp", "game/AppDelegate.h", false},
        {"game/AppDelegate.cpp", "game/scenes/music/Stage.h", true},
        {"game/AppDelegate.cpp", "engine/platform/Application.h", true},
        {"host/main.cpp", "game/AppDelegate.h", true},
        {"host/main.cpp", "host/HostRunner.h", true},
        {"tests/host/HostTest.cpp", "host/HostRunner.h", true},
        {"bench/bench_core.cpp", "host/HostRunner.h", true},
        {"fuzz/image_fuzz.cpp", "host/HostRunner.h", false},
        {"fuzz/input_script_fuzz.cpp", "host/InputScript.h", true},
        {"engine/platform/Director.cpp", "host/InputScript.h", false},
        {"content/tool/Main.cpp", "host/HostPaths.h", false},
        {"game/AppDelegate.cpp", "host/HostRunner.h", false},
        {"engine/platform/Director.cpp", "host/HostRunner.h", false},
        {"tests/game/SceneTest.cpp", "game/scenes/music/Stage.h", true},
    };
    // Only whether a reason is given is compared; its wording is free to change.
    for (const Case& c : cases)
        EXPECT_EQ(LayerRules::violation(c.from, c.to).empty(), c.allowed) << c.from << " -> " << c.to;
}

TEST(LayeringTest, TheRoomsOfAFloorIncludeOnlyThemselvesAndTheRoomsBelow) {
    struct Case {
        const char* from;
        const char* to;
        bool allowed;
    };
    // Both ends of these pairs share a floor, except in the last one, so the finer tables decide.
    // MVFramework/layout/v2/ has no row of its own and takes level 4 from MVFramework/layout/,
    // which lets it include scroll at level 3. A new folder is refused even when it includes
    // something low: game/common/newroom/ matches no room, because the game/common/ row is shallow
    // and covers only files directly in it. A file at a group's root may not include that group's
    // mini-games, though they may include it.
    const Case cases[] = {
        // the engine's leaves
        {"engine/image/Image.cpp", "engine/storage/FileUtils.h", true},
        {"engine/storage/FileUtils.cpp", "engine/base/Log.h", true},
        {"engine/storage/FileUtils.cpp", "engine/platform/Director.h", false},
        {"engine/image/Image.cpp", "engine/scene/Node.h", false},
        {"engine/render/GLView.cpp", "engine/platform/Director.h", true},
        {"engine/render/Renderer.cpp", "engine/platform/Director.h", false},
        {"engine/scene/Node.cpp", "engine/platform/Director.h", true},
        // the framework's floors
        {"MVFramework/layer/KXLayer.cpp", "MVFramework/base/KXBase.h", true},
        {"MVFramework/base/KXBase.cpp", "MVFramework/utils/KXUtils.h", true},
        {"MVFramework/base/KXBase.cpp", "MVFramework/layer/KXLayer.h", false},
        {"MVFramework/layout/v2/KXLayerJson2x.cpp", "MVFramework/scroll/KXScrollLayer.h", true},
        {"MVFramework/scroll/KXScrollLayer.cpp", "MVFramework/layout/KXLayerJson.h", false},
        {"MVFramework/bridge/KXSettings.cpp", "MVFramework/utils/KXUtils.h", false},
        {"MVFramework/newfloor/A.cpp", "MVFramework/base/KXBase.h", false},
        // game/common's rooms
        {"game/common/sound/CommonSound.cpp", "game/common/GameNumber.h", true},
        {"game/common/helpers/GameUtils.cpp", "game/common/nodes/SkeletonSlotHit.h", true},
        {"game/common/nodes/SkeletonSlotHit.cpp", "game/common/helpers/GameUtils.h", false},
        {"game/common/hints/MaskTeach.cpp", "game/common/motion/Interaction.h", true},
        {"game/common/motion/Interaction.cpp", "game/common/hints/TNTipHelper.h", false},
        {"game/common/flow/Loading.cpp", "game/common/save/GameSaveData.h", true},
        {"game/common/save/GameSaveData.cpp", "game/common/flow/Loading.h", false},
        {"game/common/flow/Loading.cpp", "game/common/Common.h", false},
        {"game/common/GameNumber.h", "game/common/sound/CommonSound.h", false},
        {"game/common/CommonServices.cpp", "game/common/flow/Loading.h", true},
        {"game/common/newroom/A.cpp", "game/common/GameNumber.h", false},
        // the mini-games and their groups' roots
        {"game/scenes/beauty/dress/P001.cpp", "game/scenes/beauty/dress/DressLayer.h", true},
        {"game/scenes/beauty/nails/NailLayer.cpp", "game/scenes/beauty/DecorSprite.h", true},
        {"game/scenes/beauty/dress/P001.cpp", "game/scenes/beauty/nails/HandLayer.h", false},
        {"game/scenes/beauty/makeup/P003.cpp", "game/scenes/music/stage/P006.h", false},
        {"game/scenes/beauty/DecorSprite.cpp", "game/scenes/beauty/makeup/P003.h", false},
        {"game/scenes/music/guitar/P005.cpp", "game/scenes/beauty/DecorSprite.h", false},
        {"game/GameScenes.cpp", "game/scenes/music/guitar/P005.h", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LayerRules::violation(c.from, c.to).empty(), c.allowed) << c.from << " -> " << c.to;
}

// Keeps the tables and the tree in step both ways: a row whose path was renamed or deleted fails
// in the first loop, and a folder added without a row fails in the second.
TEST(LayeringTest, TheTablesNameWhatExistsAndEveryFolderOfTheirFloors) {
    const fs::path root = fs::path(TEST_SOURCE_DIR).parent_path();
    const std::vector<std::string> named = LayerRules::namedPaths();
    for (const std::string& path : named) {
        const bool folder = path.back() == '/';
        // The named paths include both files of each engine exception, so an exception has to go
        // from the table when either file is removed.
        EXPECT_TRUE(folder ? fs::is_directory(root / path) : fs::is_regular_file(root / path)) << path << " does not exist";
    }
    for (const std::string& parent : LayerRules::coveredParents())
        for (const auto& entry : fs::directory_iterator(root / parent)) {
            // Only direct subfolders need a row; deeper ones such as MVFramework/layout/v2/ are
            // covered by their parent's, and loose files are passed over.
            if (!entry.is_directory()) continue;
            // The tables write folders with a closing slash, so it is added here for the exact
            // comparison to match.
            const std::string folder = parent + entry.path().filename().string() + "/";
            EXPECT_NE(std::find(named.begin(), named.end(), folder), named.end()) << folder << " is in no row of the tables";
        }
}

TEST(LayeringTest, IncludesResolveAsTheCompilerFindsThem) {
    fs::path root = testing_support::makeTempFolder("layering-");
    // The stream is a temporary that closes at the end of its statement, so the text is on disk
    // before the scan reads it.
    auto write = [&](const std::string& path, const std::string& text) {
        fs::create_directories((root / path).parent_path());
        std::ofstream(root / path) << text;
    };
    write("engine/a/A.h", "#pragma once\n");
    // The line numbers expected below count all six lines, including those that yield nothing. For
    // <vector> the path becomes root/vector, whose top folder is not a source folder, so it is
    // dropped.
    write("engine/a/A.cpp",
          "#include \"A.h\"\n"                   // beside the file
          "  #  include <MVFramework/b/B.h>\n"   // from the root, spaced
          "// #include \"game/config/C.h\"\n"    // a comment
          "#include <vector>\n"                  // the system's
          "#include \"../../game/common/D.h\"\n" // up and out of engine/
          "#include \"../../../outside.h\"\n");  // out of the repository
    // This file has to exist: otherwise the quoted ../../game/common/D.h would not be found beside
    // A.cpp, would be resolved from the root instead and would be dropped for leaving it.
    write("game/common/D.h", "#pragma once\n");
    // C.h is never written, so the lookup beside C.cpp fails and the name is taken from the root.
    // The include is still reported, since a target need not exist.
    write("game/config/C.cpp", "#include \"game/config/C.h\"\n");
    write("notes/N.cpp", "#include \"host/HostRunner.h\"\n"); // not a source folder

    auto includes = IncludeScanner::scan(root);
    std::vector<std::string> seen;
    for (const auto& include : includes)
        seen.push_back(include.file + ":" + std::to_string(include.line) + " " + include.target);
    // The comparison includes order: engine/a/A.cpp sorts before game/config/C.cpp, and within a
    // file the lines ascend. As an expectation it lets the clean-up below run after a mismatch.
    EXPECT_EQ(seen, (std::vector<std::string>{"engine/a/A.cpp:1 engine/a/A.h", "engine/a/A.cpp:2 MVFramework/b/B.h",
                                              "engine/a/A.cpp:5 game/common/D.h",
                                              "game/config/C.cpp:1 game/config/C.h"}));
    testing_support::removeFolder(root.string());
}
