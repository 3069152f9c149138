/*
 * Compares four resource lists on disk with the file names gathered from the config tables. For
 * each list the test builds a table, collects its paths into a set and hands them to expectList(),
 * which reads the list and reports a difference in either direction. Sets make order and repeated
 * names irrelevant on both sides.
 */
#include "game/config/AnimeTemplate.h"
#include "game/config/ModelConfig.h"
#include "game/config/ScrollCategoryConfig.h"
#include "game/config/SoundTemplate.h"
#include "engine/storage/FileUtils.h"
#include "tests/game/config/ConfigFixture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>

namespace {

// The resource lists under content/required/ must name exactly the files the tables name.
class RequiredFilesTest : public ConfigFixture {
protected:
    // Blank lines and lines starting with '#' are skipped. A list that cannot be opened gives an
    // empty set, which then shows up as a mismatch.
    static std::set<std::string> readList(const std::string& name) {
        std::ifstream in(std::string(TEST_SOURCE_DIR "/../content/required/") + name);
        std::set<std::string> paths;
        for (std::string line; std::getline(in, line);)
            if (!line.empty() && line[0] != '#') paths.insert(line);
        return paths;
    }
    // On a mismatch the expected list is written beside the test binary for review.
    static void expectList(const std::string& name, const std::set<std::string>& expected) {
        const std::set<std::string> listed = readList(name);
        if (listed == expected) return;
        const std::string out = TEST_BINARY_DIR "/required/";
        engine::FileUtils::createDirectory(out);
        std::ofstream file(out + name);
        for (const std::string& path : expected) file << path << "\n";
        // A non-fatal failure, so the remaining lists are still compared in the same run.
        ADD_FAILURE() << "content/required/" << name << " differs from the table; expected list written to " << out
                      << name;
    }
};

TEST_F(RequiredFilesTest, ListsMatchTheTables) {
    std::set<std::string> sounds;
    SoundTemplate::InitData();
    for (const auto& [key, row] : ConfigDataTemplate<SoundTemplate>::mapdata) {
        // One row may name several files separated by colons: "a.mp3:b.mp3" adds two paths, and an
        // empty field adds none.
        std::stringstream files(row->files);
        for (std::string path; std::getline(files, path, ':');)
            if (!path.empty()) sounds.insert(path);
    }
    expectList("sound.txt", sounds);

    std::set<std::string> talkIcons;
    AnimeTemplate::InitData();
    for (const auto& [key, row] : ConfigDataTemplate<AnimeTemplate>::mapdata) {
        talkIcons.insert(row->icon1);
        talkIcons.insert(row->icon2);
    }
    // Twelve talks with two icons each give 24 only if no icon is used twice.
    EXPECT_EQ(talkIcons.size(), 24u);
    expectList("talk.txt", talkIcons);

    std::set<std::string> characters;
    ModelConfig::InitData();
    for (const auto& [key, row] : ConfigDataTemplate<ModelConfig>::mapdata) {
        if (row->skeleton.empty()) continue;
        characters.insert(row->skeleton + ".json");
        characters.insert(row->skeleton + ".atlas");
        // Drops one leading slash, so "/game/x.png" is listed as "game/x.png". front() needs a
        // non-empty string, so a row with a skeleton must have an icon as well.
        characters.insert(row->icon.substr(row->icon.front() == '/' ? 1 : 0));
    }
    expectList("character.txt", characters);

    std::set<std::string> pictures;
    ScrollCategoryConfig::InitData();
    for (const auto& [key, row] : ConfigDataTemplate<ScrollCategoryConfig>::mapdata) {
        if (!row->tabIcon.empty()) pictures.insert(row->tabIcon);
        // Both ends are included: a category from 0 to 16 yields 17 pictures.
        for (int i = row->firstIndex(); i <= row->lastIndex(); ++i) pictures.insert(row->itemIcon(i));
    }
    expectList("category.txt", pictures);
}

} // namespace
