#include "tests/structure/IncludeScanner.h"
#include "tests/structure/LayerRules.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;
using structure::IncludeScanner;
using structure::LayerRules;

TEST(LayeringTest, TheRepositoryIncludesNothingUpward) {
    fs::path root = fs::path(TEST_SOURCE_DIR).parent_path();
    auto includes = IncludeScanner::scan(root);
    ASSERT_GT(includes.size(), 100u) << "no sources found under " << root;
    for (const auto& include : includes) {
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
        {"game/scenes/beauty/Dress.cpp", "game/scenes/beauty/parts/Hair.h", true},
        {"game/scenes/beauty/Dress.cpp", "game/scenes/music/Stage.h", false},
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
    for (const Case& c : cases)
        EXPECT_EQ(LayerRules::violation(c.from, c.to).empty(), c.allowed) << c.from << " -> " << c.to;
}

TEST(LayeringTest, IncludesResolveAsTheCompilerFindsThem) {
    fs::path root = testing_support::makeTempFolder("layering-");
    auto write = [&](const std::string& path, const std::string& text) {
        fs::create_directories((root / path).parent_path());
        std::ofstream(root / path) << text;
    };
    write("engine/a/A.h", "#pragma once\n");
    write("engine/a/A.cpp",
          "#include \"A.h\"\n"                   // beside the file
          "  #  include <MVFramework/b/B.h>\n"   // from the root, spaced
          "// #include \"game/config/C.h\"\n"    // a comment
          "#include <vector>\n"                  // the system's
          "#include \"../../game/common/D.h\"\n" // up and out of engine/
          "#include \"../../../outside.h\"\n");  // out of the repository
    write("game/common/D.h", "#pragma once\n");
    write("game/config/C.cpp", "#include \"game/config/C.h\"\n");
    write("notes/N.cpp", "#include \"host/HostRunner.h\"\n"); // not a source folder

    auto includes = IncludeScanner::scan(root);
    std::vector<std::string> seen;
    for (const auto& include : includes)
        seen.push_back(include.file + ":" + std::to_string(include.line) + " " + include.target);
    EXPECT_EQ(seen, (std::vector<std::string>{"engine/a/A.cpp:1 engine/a/A.h", "engine/a/A.cpp:2 MVFramework/b/B.h",
                                              "engine/a/A.cpp:5 game/common/D.h",
                                              "game/config/C.cpp:1 game/config/C.h"}));
    testing_support::removeFolder(root.string());
}
