// The host's script reader on damaged scripts: the suite's scripts with random bytes changed, cut and
// spliced either parse into commands in frame order that name lines of the text, or fail naming a line.
#include "host/InputScript.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

namespace {

// Reads each file in binary, so carriage returns reach the parser as they stand on disk. The
// directory walk has no set order, so which script gets which edits can differ between machines.
std::vector<std::string> suiteScripts() {
    std::vector<std::string> texts;
    for (const char* folder : {TEST_SOURCE_DIR "/scripts", TEST_SOURCE_DIR "/e2e"}) {
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
            if (entry.path().extension() != ".script") continue;
            std::ifstream in(entry.path(), std::ios::binary);
            texts.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
    }
    return texts;
}

// Works on its own copy and makes one to eight edits. The loop stops once an erase has emptied the
// text, since the modulo by its size would then divide by zero.
std::string mutate(std::string text, std::mt19937& random) {
    static const char* const words[] = {"at ", " -1 ", " 99999999999999999999 ", "down", "tap", "expect", "answer",
                                        "key", "\n", "\r\n", "#", " nan ", " 1e40 ", "\t", "\0"};
    const int edits = 1 + static_cast<int>(random() % 8);
    for (int i = 0; i < edits && !text.empty(); ++i) {
        const std::size_t at = random() % text.size();
        switch (random() % 4) {
        case 0: text[at] = static_cast<char>(random() & 0xff); break;
        // Takes out up to 39 characters; erase stops at the end of the text when fewer remain.
        case 1: text.erase(at, random() % 40); break;
        case 2: text.insert(at, words[random() % std::size(words)]); break;
        // Rotates the text: "abcdef" cut at 2 becomes "cdefab", so commands lose their frame order
        // and one line may be split.
        case 3: text = text.substr(at) + text.substr(0, at); break;
        }
    }
    return text;
}

TEST(ScriptParse, DamagedScriptsParseOrFailByLine) {
    const std::vector<std::string> scripts = suiteScripts();
    ASSERT_FALSE(scripts.empty());
    // A fixed seed gives the same edit sequence on every run.
    std::mt19937 random(3);
    int parsed = 0, failed = 0;
    for (int round = 0; round < 20000; ++round) {
        const std::string text = mutate(scripts[round % scripts.size()], random);
        // The last line needs no newline, hence the one added: "a\nb" has two lines.
        const int lines = static_cast<int>(std::count(text.begin(), text.end(), '\n')) + 1;
        InputScript script;
        std::string error;
        if (!script.parse(text, error)) {
            ++failed;
            ASSERT_NE(error.find("line"), std::string::npos) << error;
            continue;
        }
        ++parsed;
        const auto& commands = script.commands();
        ASSERT_TRUE(std::is_sorted(commands.begin(), commands.end(),
                                   [](const auto& a, const auto& b) { return a.frame < b.frame; }));
        for (const auto& command : commands) {
            ASSERT_GE(command.line, 1);
            ASSERT_LE(command.line, lines);
        }
    }
    // Both outcomes must occur, or one half of the checks above would never have run.
    EXPECT_GT(parsed, 0);
    EXPECT_GT(failed, 0);
}

} // namespace
