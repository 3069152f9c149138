// Damaged files: every kind of resource, and every file the game writes, given empty, cut in half and
// filled with random bytes, in a copy of the resource or data folder. The game is played from launch
// through the title, the hub and the wardrobe and back: it logs the damage, goes on and ends on a scene.
#include "tests/badfiles/HeadlessGame.h"
#include "MVFramework/utils/KXUtils.h"
#include "engine/actions/FiniteTimeAction.h"
#include "MVFramework/sprite/KXSprite.h"
#include "engine/base/Value.h"
#include "engine/image/Image.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/UserDefault.h"
#include "game/common/GameNumber.h"
#include "game/common/flow/Loading.h"
#include "game/common/save/GameSaveData.h"
#include "game/config/ConfigDataTemplateXml.h"
#include "game/config/MessageTemplate.h"
#include "game/scenes/music/guitar/GuitarSlots.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

enum class Damage_e { EMPTY, HALF, RANDOM };

const char* damageName(Damage_e damage) {
    switch (damage) {
    case Damage_e::EMPTY: return "empty";
    case Damage_e::HALF: return "half";
    case Damage_e::RANDOM: return "random";
    }
    return "";
}

std::string readAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Replaces the file (or the link to it) by its damaged form.
void damageFile(const fs::path& path, Damage_e damage, std::mt19937& random) {
    std::string bytes = readAll(path);
    fs::remove(path);
    switch (damage) {
    case Damage_e::EMPTY: bytes.clear(); break;
    case Damage_e::HALF: bytes.resize(bytes.size() / 2); break;
    case Damage_e::RANDOM:
        for (char& c : bytes) c = static_cast<char>(random() & 0xff);
        break;
    }
    std::ofstream(path, std::ios::binary) << bytes;
}

// The play: the title skipped, the hub's gift, a drag over the map to the wardrobe, its talk skipped, a
// while in the dressing room, the back key to the hub.
const char* const PLAY = R"(
at 380 tap P007_skip
at 640 tap play
at 1050 tap day001_gift
at 1500 down 1 1116 392
at 1504 move 1 1266 392
at 1508 move 1 1416 392
at 1512 up 1 1466 392
at 1600 tap p001
at 2010 down 1 1588 694
at 2012 up 1 1588 694
at 2300 key back
at 2310 key back
)";
constexpr long PLAY_FRAMES = 2800;

using Match = std::function<bool(const fs::path& relative)>;

struct Kind {
    const char* name;
    Match match;
    // What reads the kind where the play itself may not (run at the end of the play, given the damaged
    // files by resource name).
    std::function<void(const std::vector<std::string>&)> read = [](const std::vector<std::string>&) {};
};

bool hasExtension(const fs::path& p, const char* ext) { return p.extension() == ext; }
bool under(const fs::path& p, const char* folder) { return p.generic_string().rfind(folder, 0) == 0; }

// A skeleton is the JSON file beside an atlas of the same name.
bool isSkeleton(const fs::path& p, const fs::path& root) {
    return hasExtension(p, ".json") && fs::exists(root / fs::path(p).replace_extension(".atlas"));
}

const std::vector<Kind>& resourceKinds() {
    static const fs::path root = RESOURCE_DIR;
    static const std::vector<Kind> kinds = {
        {"layout", [](const fs::path& p) { return hasExtension(p, ".json") && !isSkeleton(p, root); }},
        {"skeleton", [](const fs::path& p) { return isSkeleton(p, root); }},
        {"atlas", [](const fs::path& p) { return hasExtension(p, ".atlas"); }},
        {"particle", [](const fs::path& p) { return hasExtension(p, ".plist") && under(p, "particles/"); }},
        // A path is read when the wardrobe's pieces fly along it, as here.
        {"bezier", [](const fs::path& p) { return hasExtension(p, ".plist") && !under(p, "particles/"); },
         [](const std::vector<std::string>& files) {
             for (const std::string& file : files) {
                 KXUtils::readBezierPonitsFromPlist(file.c_str(), 10, 8);
                 KXUtils::readBezierActionPlist(file.c_str(), 0.15f, false);
             }
         }},
        {"picture", [](const fs::path& p) { return hasExtension(p, ".png") || hasExtension(p, ".jpg"); }},
        {"sound", [](const fs::path& p) { return hasExtension(p, ".mp3") || hasExtension(p, ".wav"); }},
        // The message table is read when the first text of it is asked for (the wardrobe's tip does).
        {"messages", [](const fs::path& p) { return hasExtension(p, ".xml") && under(p, "configXml/"); },
         [](const std::vector<std::string>&) {
             MessageTemplate::InitData();
             ConfigDataTemplateXml<MessageTemplate>::row("common:perfect");
         }},
        {"font", [](const fs::path& p) { return hasExtension(p, ".ttf") || hasExtension(p, ".fnt"); }},
    };
    return kinds;
}

// A copy of the folder made of links to its files, so that a test can replace any of them.
void linkCopy(const fs::path& from, const fs::path& to) {
    fs::create_directories(to);
    for (const auto& entry : fs::recursive_directory_iterator(from)) {
        const fs::path target = to / fs::relative(entry.path(), from);
        if (entry.is_directory()) fs::create_directories(target);
        else fs::create_symlink(fs::absolute(entry.path()), target);
    }
}

// A copy of the folder with real files.
void fileCopy(const fs::path& from, const fs::path& to) {
    fs::create_directories(to);
    fs::copy(from, to, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
}

struct Outcome {
    bool started = false;
    std::string scene;
    std::vector<std::string> warnings;
};

using Reader = std::function<void(const std::vector<std::string>&)>;

// After the play, the music stage, which lists the saved guitars by their icons; then the guitars' pictures
// read as the stage reads a chosen one, the newest as the hub's new-guitar dialog does.
void visitTheSavedGuitars(game_run::HeadlessGame& game) {
    Loading::gotoScene(GameNumber_MusicStage, nullptr);
    game.play("");
    const std::string folder = engine::FileUtils::getInstance()->getWritablePath();
    std::vector<std::string> pictures{GameSaveData::getInstance()->getGuitarPath()};
    for (int slot = 1; slot <= 2; ++slot) pictures.push_back(folder + GuitarSlots::pictureName(slot));
    for (const std::string& file : pictures) {
        engine::RefPtr<KXSprite> picture(KXSprite::create());
        if (picture && engine::FileUtils::getInstance()->isFileExist(file)) picture->loadSpriteTexture(file, false, true);
    }
}

Outcome playGame(const std::string& data, const std::string& resources, const Reader& read = nullptr,
                 const std::vector<std::string>& names = {}, bool guitars = false) {
    game_run::CollectedLog log;
    Outcome outcome;
    game_run::HeadlessGame game(data, resources, PLAY_FRAMES);
    outcome.started = game.start();
    if (outcome.started) {
        game.play(PLAY);
        if (read) read(names);
        if (guitars) visitTheSavedGuitars(game);
        outcome.scene = game.value("scene");
    }
    outcome.warnings = log.warnings();
    return outcome;
}

bool isSceneNumber(const std::string& value) {
    return !value.empty() && std::all_of(value.begin(), value.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The first warning that names one of the files, else "".
std::string namingLine(const std::vector<std::string>& warnings, const std::vector<fs::path>& files) {
    for (const std::string& line : warnings)
        for (const fs::path& file : files)
            if (line.find(file.filename().string()) != std::string::npos) return line;
    return {};
}

bool namesOne(const std::vector<std::string>& warnings, const std::vector<fs::path>& files) {
    return !namingLine(warnings, files).empty();
}

// One line a case for the record: what was damaged, how the play ended and what the log said.
void report(const std::string& what, const Outcome& outcome, const std::vector<fs::path>& files) {
    std::printf("bad file: %s: %zu files, the play ends on scene '%s'; %s\n", what.c_str(), files.size(),
                outcome.scene.c_str(), namingLine(outcome.warnings, files).c_str());
}

std::string describe(const std::vector<std::string>& warnings) {
    std::string text;
    for (std::size_t i = 0; i < warnings.size() && i < 12; ++i) text += "  " + warnings[i] + "\n";
    return text;
}

class BadFiles : public ::testing::Test {
protected:
    void SetUp() override { m_folder = testing_support::makeTempFolder("badfiles-"); }
    void TearDown() override { testing_support::removeFolder(m_folder); }
    std::string m_folder;
};

// A picture of the guitar workshop's kind: opaque, with a gradient.
void writePicture(const std::string& path, int width, int height) {
    engine::RefPtr<engine::Image> image(new engine::Image());
    image->release();
    image->initWithSize(width, height);
    std::uint8_t* pixels = image->getData();
    for (int i = 0; i < width * height; ++i) {
        pixels[i * 4 + 0] = static_cast<std::uint8_t>(i % width * 255 / width);
        pixels[i * 4 + 1] = 90;
        pixels[i * 4 + 2] = static_cast<std::uint8_t>(i / width * 255 / height);
        pixels[i * 4 + 3] = 0xff;
    }
    image->saveToFile(path, false);
}

// Two guitars saved by the workshop: the pictures and icons of slots 1 and 2, the newest slot and the
// count in the store.
void saveTwoGuitars(const std::string& folder) {
    for (const char* slot : {"001", "002"}) {
        writePicture(folder + "/guitar" + slot + ".png", 220, 420);
        writePicture(folder + "/guitaricon" + slot + ".png", 22, 42);
    }
    engine::FileUtils* files = engine::FileUtils::getInstance();
    const std::string before = files->getWritablePath();
    engine::UserDefault::destroyInstance();
    files->setWritablePath(folder + "/");
    engine::UserDefault::getInstance()->setIntegerForKey(GuitarSlots::CURRENT_KEY, 2);
    engine::UserDefault::getInstance()->setIntegerForKey(GuitarSlots::COUNT_KEY, 2);
    engine::UserDefault::destroyInstance();
    files->setWritablePath(before);
}

// The data folder a first play leaves (the store, and whatever else the game writes), with the princess's
// outfit as the wardrobe saves it and two saved guitars (the play changes neither), made once.
const std::string& playedDataFolder() {
    static const std::string s_folder = [] {
        std::string folder = testing_support::makeTempFolder("badfiles-data-") + "data";
        playGame(folder, RESOURCE_DIR);
        engine::ValueMap outfit;
        outfit["dorra_dress"] = engine::Value(2);
        outfit["dorra_hair"] = engine::Value(1);
        engine::FileUtils::writeValueMapToFile(outfit, folder + "/dress_dorra.plist");
        saveTwoGuitars(folder);
        return folder;
    }();
    return s_folder;
}

struct ResourceCase {
    std::size_t kind;
    Damage_e damage;
};

class DamagedResource : public BadFiles, public ::testing::WithParamInterface<ResourceCase> {};

TEST_P(DamagedResource, IsLoggedAndThePlayGoesOn) {
    const Kind& kind = resourceKinds()[GetParam().kind];
    const fs::path resources = m_folder + "resources";
    linkCopy(RESOURCE_DIR, resources);
    std::vector<fs::path> damaged;
    std::vector<std::string> names;
    std::mt19937 random(7);
    for (const auto& entry : fs::recursive_directory_iterator(resources)) {
        if (!entry.is_symlink() && !entry.is_regular_file()) continue;
        const fs::path relative = entry.path().lexically_relative(resources);
        if (!kind.match(relative)) continue;
        damaged.push_back(entry.path());
        names.push_back(relative.generic_string());
    }
    ASSERT_FALSE(damaged.empty()) << "no " << kind.name << " file in the resources";
    for (const fs::path& file : damaged) damageFile(file, GetParam().damage, random);

    Outcome outcome = playGame(m_folder + "data", resources.string(), kind.read, names);
    ASSERT_TRUE(outcome.started);
    report(std::string(kind.name) + " " + damageName(GetParam().damage), outcome, damaged);
    // The first half of an MP3 is a shorter sound, with nothing to report.
    const bool whole = std::string(kind.name) == "sound" && GetParam().damage == Damage_e::HALF;
    if (!whole) {
        EXPECT_TRUE(namesOne(outcome.warnings, damaged)) << "no warning names a damaged " << kind.name << " file:\n"
                                                         << describe(outcome.warnings);
    }
    EXPECT_TRUE(isSceneNumber(outcome.scene)) << "the play ends on '" << outcome.scene << "'";
}

std::vector<ResourceCase> resourceCases() {
    std::vector<ResourceCase> cases;
    for (std::size_t k = 0; k < resourceKinds().size(); ++k)
        for (Damage_e d : {Damage_e::EMPTY, Damage_e::HALF, Damage_e::RANDOM}) cases.push_back({k, d});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(All, DamagedResource, ::testing::ValuesIn(resourceCases()),
                         [](const ::testing::TestParamInfo<ResourceCase>& info) {
                             return std::string(resourceKinds()[info.param.kind].name) + "_" +
                                    damageName(info.param.damage);
                         });

class DamagedDataFile : public BadFiles, public ::testing::WithParamInterface<Damage_e> {};

// Each file of the played data folder in turn, damaged in a copy of it; the game starts on it and plays.
TEST_P(DamagedDataFile, EachWrittenFileIsLoggedAndThePlayGoesOn) {
    std::vector<fs::path> written;
    for (const auto& entry : fs::recursive_directory_iterator(playedDataFolder()))
        if (entry.is_regular_file()) written.push_back(entry.path().lexically_relative(playedDataFolder()));
    ASSERT_FALSE(written.empty());
    std::mt19937 random(11);
    for (const fs::path& file : written) {
        SCOPED_TRACE(file.string());
        const fs::path data = m_folder + file.filename().string();
        fileCopy(playedDataFolder(), data);
        damageFile(data / file, GetParam(), random);
        Outcome outcome = playGame(data.string(), RESOURCE_DIR, nullptr, {}, true);
        ASSERT_TRUE(outcome.started);
        report(file.string() + " " + damageName(GetParam()), outcome, {file});
        EXPECT_TRUE(namesOne(outcome.warnings, {file})) << "no warning names " << file << ":\n"
                                                        << describe(outcome.warnings);
        EXPECT_TRUE(isSceneNumber(outcome.scene)) << "the play ends on '" << outcome.scene << "'";
    }
}

INSTANTIATE_TEST_SUITE_P(All, DamagedDataFile, ::testing::Values(Damage_e::EMPTY, Damage_e::HALF, Damage_e::RANDOM),
                         [](const ::testing::TestParamInfo<Damage_e>& info) { return damageName(info.param); });

} // namespace

namespace {

// The guitar numbers in the store out of step with the pictures: counts and slots beyond the ring, below
// it, and pointing at a slot without pictures. The stage lists what is there; the play goes on.
TEST_F(BadFiles, GuitarNumbersOutOfStepWithThePicturesAreHarmless) {
    struct Case {
        int count, current;
    } cases[] = {{1000, 1}, {-5, -5}, {2, 999}, {7, 6}};
    for (const Case& c : cases) {
        SCOPED_TRACE("guitarNum " + std::to_string(c.count) + ", curGuitarNum " + std::to_string(c.current));
        const fs::path data = m_folder + "numbers" + std::to_string(c.count) + "_" + std::to_string(c.current);
        fileCopy(playedDataFolder(), data);
        engine::FileUtils* files = engine::FileUtils::getInstance();
        const std::string before = files->getWritablePath();
        files->setWritablePath(data.string() + "/");
        engine::UserDefault::getInstance()->setIntegerForKey(GuitarSlots::COUNT_KEY, c.count);
        engine::UserDefault::getInstance()->setIntegerForKey(GuitarSlots::CURRENT_KEY, c.current);
        engine::UserDefault::destroyInstance();
        files->setWritablePath(before);

        Outcome outcome = playGame(data.string(), RESOURCE_DIR, nullptr, {}, true);
        ASSERT_TRUE(outcome.started);
        EXPECT_TRUE(isSceneNumber(outcome.scene)) << "the play ends on '" << outcome.scene << "'";
    }
}

} // namespace
