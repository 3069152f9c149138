// Kills a program that saves as the game does (hearts and other values in the store, the outfits, a
// guitar picture, the decorations file, the stage background) with SIGKILL at random moments. After each
// kill every file reads back whole as one of the states that were written, never a mix or a torn file,
// and the store is not set aside as damaged; the game then starts on the folder. KILL_COUNT gives the
// number of kills (the kill-test target runs 1 000).
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Value.h"
#include "engine/image/Image.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/UserDefault.h"
#include "game/common/save/GameSaveData.h"
#include "tests/badfiles/HeadlessGame.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

const char* const OUTFIT = "dress_dorra.plist";
const char* const GUITAR = "guitar001.png";
const char* const DECORATIONS = "p006_decos.plist";
const char* const BACKGROUND = "p006_background.png";

// Everything state number n holds: each file is made from n alone, so that a file can be checked on its own.
engine::ValueMap outfitOf(int n) {
    engine::ValueMap map;
    map["seq"] = engine::Value(n);
    for (int i = 0; i < 12; ++i) map["category" + std::to_string(i)] = engine::Value((n * 31 + i) % 97);
    return map;
}

engine::ValueMap decorationsOf(int n) {
    engine::ValueVector decos;
    for (int i = 0; i < 40; ++i)
        decos.emplace_back("game/deco/item" + std::to_string(i) + ".png#{" + std::to_string(n + i) + "," +
                           std::to_string(n * 2) + "}#" + std::to_string(i * 3) + "#1#deco");
    engine::ValueMap map;
    map["seq"] = engine::Value(n);
    map["decos"] = engine::Value(decos);
    return map;
}

// A picture whose every pixel encodes n (so a half-written or mixed picture is told apart).
engine::Image* pictureOf(int n, int size) {
    auto* image = new engine::Image();
    image->initWithSize(size, size);
    std::uint8_t* pixels = image->getData();
    for (int i = 0; i < size * size; ++i) {
        pixels[i * 4 + 0] = static_cast<std::uint8_t>(n & 0xff);
        pixels[i * 4 + 1] = static_cast<std::uint8_t>((n >> 8) & 0xff);
        pixels[i * 4 + 2] = static_cast<std::uint8_t>((i * 7) & 0xff);
        pixels[i * 4 + 3] = 0xff;
    }
    return image;
}

// The state in the folder, -1 where a file is absent; false with a reason when a file is damaged or
// disagrees with itself.
struct Found {
    int hearts = -1, outfit = -1, guitar = -1, decorations = -1, background = -1;
};

bool readPicture(const std::string& path, int size, int& n, std::string& why) {
    if (!fs::exists(path)) return true;
    engine::Image* image = new engine::Image();
    std::string error;
    const bool loaded = image->loadFile(path, false, error) && image->getLoadWarning().empty() &&
                        image->getWidth() == size && image->getHeight() == size;
    if (loaded) {
        const std::uint8_t* pixels = image->getData();
        n = pixels[0] | (pixels[1] << 8);
        engine::Image* expected = pictureOf(n, size);
        if (!std::equal(pixels, pixels + size * size * 4, expected->getData())) {
            why = path + " mixes two states";
            n = -2;
        }
        expected->release();
    } else {
        why = path + " does not read: " + error + image->getLoadWarning();
    }
    image->release();
    return why.empty();
}

bool readState(const std::string& folder, Found& found, std::string& why) {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->setWritablePath(folder);
    files->purgeCachedEntries();
    if (fs::exists(folder + engine::UserDefault::FILE_NAME)) {
        engine::UserDefault::destroyInstance();
        engine::UserDefault* store = engine::UserDefault::getInstance();
        found.hearts = store->getIntegerForKey("heart_seq", -1);
        if (fs::exists(folder + std::string(engine::UserDefault::FILE_NAME) + ".damaged")) {
            why = "the store was set aside as damaged";
            return false;
        }
        const int check = store->getIntegerForKey("heart_check", -1);
        if (found.hearts >= 0 ? check != found.hearts * 7 + 1 : check != -1) {
            why = "the store mixes two states: " + std::to_string(found.hearts) + ", " + std::to_string(check);
            return false;
        }
        engine::UserDefault::destroyInstance();
    }
    for (auto [name, n, make] : {std::tuple{OUTFIT, &found.outfit, &outfitOf}, std::tuple{DECORATIONS, &found.decorations, &decorationsOf}}) {
        if (!fs::exists(folder + name)) continue;
        engine::ValueMap map = files->getValueMapFromFile(folder + name);
        auto seq = map.find("seq");
        *n = seq == map.end() ? -1 : seq->second.asInt();
        if (!(engine::Value(map) == engine::Value(make(*n)))) {
            why = std::string(name) + " is not a whole state";
            return false;
        }
    }
    if (!readPicture(folder + GUITAR, 64, found.guitar, why)) return false;
    if (!readPicture(folder + BACKGROUND, 200, found.background, why)) return false;
    return true;
}

// The saving program: from the state found, writes state after state until killed.
[[noreturn]] void saveForever(const std::string& folder, int from) {
    engine::FileUtils::getInstance()->setWritablePath(folder);
    engine::UserDefault::destroyInstance();
    for (int n = from;; ++n) {
        engine::UserDefault* store = engine::UserDefault::getInstance();
        GameSaveData::getInstance()->setGameHeartCnt(n % 500, false);
        store->setIntegerForKey("heart_seq", n);
        store->setIntegerForKey("heart_check", n * 7 + 1);
        store->flush();
        engine::FileUtils::writeValueMapToFile(outfitOf(n), folder + OUTFIT);
        engine::Image* guitar = pictureOf(n, 64);
        guitar->saveToFile(folder + GUITAR, false);
        guitar->release();
        engine::FileUtils::writeValueMapToFile(decorationsOf(n), folder + DECORATIONS);
        engine::Image* background = pictureOf(n, 200);
        background->saveToFile(folder + BACKGROUND, false);
        background->release();
        engine::AutoreleasePool::current().clear();
    }
}

int killCount() {
    const char* text = std::getenv("KILL_COUNT");
    return text ? std::max(1, std::atoi(text)) : 50;
}

TEST(KillWhileSaving, EveryFileIsBeforeOrAfterItsWrite) {
    const std::string folder = testing_support::makeTempFolder("kill-");
    std::mt19937 random(1);
    Found last;
    int damaged = 0;
    const int kills = killCount();
    for (int kill = 0; kill < kills; ++kill) {
        const int from = std::max({last.hearts, last.outfit, last.guitar, last.decorations, last.background}) + 1;
        std::fflush(nullptr);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) saveForever(folder, from);
        // A random moment of the write loop: a few milliseconds after the start up to several states later.
        std::this_thread::sleep_for(std::chrono::microseconds(500 + random() % 60000));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);

        Found found;
        std::string why;
        if (!readState(folder, found, why)) {
            ++damaged;
            ADD_FAILURE() << "kill " << kill << ": " << why;
            continue;
        }
        // No file goes back past the state it had before this program ran.
        for (auto [now, before] : {std::pair{found.hearts, last.hearts}, std::pair{found.outfit, last.outfit},
                                   std::pair{found.guitar, last.guitar}, std::pair{found.decorations, last.decorations},
                                   std::pair{found.background, last.background}})
            EXPECT_GE(now, before) << "kill " << kill << " lost a write";
        last = found;
        // A write cut short may leave its temporary file, but the next write of that file clears it: the
        // folder never holds more than one temporary a file.
        int files = 0;
        for (const auto& entry : fs::directory_iterator(folder)) files += entry.is_regular_file() ? 1 : 0;
        EXPECT_LE(files, 10) << "kill " << kill << ": temporary files pile up";
    }
    std::printf("kill test: %d kills, %d damaged files; last states: hearts %d, outfit %d, guitar %d, "
                "decorations %d, background %d\n",
                kills, damaged, last.hearts, last.outfit, last.guitar, last.decorations, last.background);
    EXPECT_EQ(damaged, 0);
    EXPECT_GT(last.hearts, 0) << "the saving program never finished a write";

    // The game starts on what the kills left and plays to the hub.
    {
        game_run::HeadlessGame game(folder, RESOURCE_DIR, 1100);
        ASSERT_TRUE(game.start());
        game.play("at 380 tap P007_skip\nat 640 tap play\n");
        EXPECT_EQ(game.value("scene"), "9");
    }
    testing_support::removeFolder(folder);
}

} // namespace
