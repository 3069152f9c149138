/*
 * Tests the KXUtils helpers for file names, folders, copying, deleting and dates. The name tests
 * are pure text work and need no fixture. The folder and copy tests use real files below the
 * writable path of the engine fixture, and read the bytes back to see what a call left on disk.
 * The date test sets the time zone and the wall clock itself and has to restore both.
 */
#include "MVFramework/utils/KXUtils.h"

#include "engine/base/Clock.h"
#include "engine/storage/FileUtils.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

// A missing file reads as an empty string, so absence is checked with std::filesystem::exists
// instead.
std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void writeAll(const std::string& path, const std::string& data) {
    std::ofstream out(path, std::ios::binary);
    out << data;
}

TEST(KXUtilsFileNames, StateSuffixes) {
    // The text from the last marker up to the last "." is cut, and only that one: "x/a_b_c.png"
    // loses "_c" and keeps "_b".
    const struct {
        const char* name;
        const char* expected;
    } removals[] = {
        {"dir/a_opened.png", "dir/a.png"},
        {"a_b/c.png", "a_b/c.png"}, // the marker lies before the last "/"
        {"a.b_c", "a.b"},           // the "." lies before the marker: cut to the end
        {"a_b", "a_b"},             // no "."
        {"abc.png", "abc.png"},     // no marker
        {"x/a_b_c.png", "x/a_b.png"},
    };
    for (const auto& c : removals) EXPECT_EQ(KXUtils::removeFileSuffix(c.name, "_"), c.expected) << c.name;
    // An empty marker leaves the name as it is.
    EXPECT_EQ(KXUtils::removeFileSuffix("a_b.png", ""), "a_b.png");

    EXPECT_EQ(KXUtils::addFileSuffix("a.png", "_", "opened"), "a_opened.png");
    // An existing state is replaced, not stacked: "_closed" goes before "_opened" is put in front
    // of the extension. A name without "." comes back unchanged.
    EXPECT_EQ(KXUtils::addFileSuffix("a_closed.png", "_", "opened"), "a_opened.png");
    EXPECT_EQ(KXUtils::addFileSuffix("dir/a", "_", "opened"), "dir/a");
    EXPECT_EQ(KXUtils::addFileSuffix("dir/btn_1.png", "_", 2), "dir/btn_2.png");
    EXPECT_EQ(KXUtils::addFileSuffix("a@on.png", "@", "off"), "a@off.png");
}

TEST(KXUtilsFileNames, PathPartsAndNumbers) {
    EXPECT_EQ(KXUtils::getFilePath("a/b/c.png"), "a/b/");
    EXPECT_EQ(KXUtils::getFilePath("c.png"), "");
    EXPECT_EQ(KXUtils::getFileName("a/b/c.png"), "c.png");
    EXPECT_EQ(KXUtils::getFileName("c.png"), "c.png");

    // A result of -1 means that the "/" or the "." is missing. 0 is returned when no number starts
    // the file name, or when the "." lies before the "/", so it cannot be told apart from a real
    // number 0.
    const struct {
        const char* path;
        int expected;
    } numbers[] = {{"a/b/012.png", 12}, {"a/x12.png", 0}, {"12.png", -1}, {"x/12", -1}, {"x.y/7", 0}};
    for (const auto& c : numbers) EXPECT_EQ(KXUtils::getFileNameNo(c.path), c.expected) << c.path;
}

TEST(KXUtilsFileNames, NumberedNamesTakeTheExtensionVerbatim) {
    EXPECT_EQ(KXUtils::createFileName("p", 7, 3), "p007.png");
    // The extension holds printf directives on purpose: it must be appended as plain text and not
    // used as part of a format.
    EXPECT_EQ(KXUtils::createFileName("p", 7, 2, "%s%n.jpg"), "p07%s%n.jpg");
    EXPECT_EQ(KXUtils::createFileNameSuffix("f", 3, 12, 2), "f03-12.png");

    // Three names counting up from 9, padded to two digits: n09, n10, n11. The caller gives the
    // list back with the same count, and an empty list goes through the same pair of calls.
    const char** list = KXUtils::createFileList("n", 3, 9, 2);
    ASSERT_NE(list, nullptr);
    EXPECT_STREQ(list[0], "n09.png");
    EXPECT_STREQ(list[2], "n11.png");
    KXUtils::deleteFileList(list, 3);
    KXUtils::deleteFileList(KXUtils::createFileList("n", 0, 0, 1), 0);
}

class KXUtilsFiles : public testing_support::EngineFixture {};

TEST_F(KXUtilsFiles, WritableFolderMakesEachLevel) {
    const std::string root = engine::FileUtils::getInstance()->getWritablePath();
    EXPECT_EQ(KXUtils::getWritableFolderPath(nullptr), root);
    EXPECT_EQ(KXUtils::getWritableFolderPath("a/b"), root + "a/b/");
    EXPECT_TRUE(std::filesystem::is_directory(root + "a/b"));
    // A trailing "/" is accepted and not doubled, and the missing level "c" is made below the
    // folders that already exist.
    EXPECT_EQ(KXUtils::getCachesFolderPath("a/b/c/"), root + "a/b/c/");
    EXPECT_TRUE(std::filesystem::is_directory(root + "a/b/c"));
}

TEST_F(KXUtilsFiles, CopyReportsFailureAndNeverEmptiesTheDestination) {
    testing_support::LogCapture log;
    const std::string from = writablePath() + "from.bin";
    const std::string to = writablePath() + "to.bin";
    // The length is given because the data contains a zero byte, at which a plain C string would
    // end. Together with the 0xff byte it shows that the copy is binary.
    const std::string bytes("p\0n\xffg", 5);
    writeAll(from, bytes);

    EXPECT_TRUE(KXUtils::copyFile(from.c_str(), to.c_str()));
    EXPECT_EQ(readAll(to), bytes);

    // An unreadable source leaves the destination as it was, and creates none.
    EXPECT_FALSE(KXUtils::copyFile((writablePath() + "missing").c_str(), to.c_str()));
    EXPECT_EQ(readAll(to), bytes);
    EXPECT_FALSE(KXUtils::copyFile((writablePath() + "missing").c_str(), (writablePath() + "new").c_str()));
    EXPECT_FALSE(std::filesystem::exists(writablePath() + "new"));
    EXPECT_TRUE(log.contains("copyFile"));

    // The same file under two names is refused before anything is truncated.
    EXPECT_FALSE(KXUtils::copyFile(from.c_str(), from.c_str()));
    // The two paths differ as text but name one file, so comparing the strings would not be
    // enough. Opening it for writing would empty the source before it was read.
    EXPECT_FALSE(KXUtils::copyFile(from.c_str(), (writablePath() + "./from.bin").c_str()));
    EXPECT_EQ(readAll(from), bytes);

    EXPECT_TRUE(KXUtils::fileExists(to.c_str()));
    // Zero means success here, so the second delete, with the file already gone, must return
    // something else.
    EXPECT_EQ(KXUtils::deleteFile(to.c_str()), 0);
    EXPECT_NE(KXUtils::deleteFile(to.c_str()), 0);
    EXPECT_FALSE(KXUtils::fileExists(to.c_str()));
}

TEST(KXUtilsDates, LocalDateFromTheWallClock) {
    const char* oldTz = std::getenv("TZ");
    // The value is copied because setenv may invalidate the pointer from getenv. After that, oldTz
    // is only tested for null, which tells an unset variable from an empty one.
    std::string saved = oldTz ? oldTz : "";
    ::setenv("TZ", "UTC", 1);
    ::tzset();
    engine::Clock::setWallOverride(1709251198); // 2024-02-29 23:59:58 UTC
    EXPECT_EQ(KXUtils::getSystemYMDHMS(), "20240229235958");
    EXPECT_EQ(KXUtils::getSystemYMD(), "20240229");
    // Two seconds on, the local day changes from the leap day to 1 March.
    engine::Clock::setWallOverride(1709251198 + 2);
    EXPECT_EQ(KXUtils::getSystemYMD(), "20240301");
    engine::Clock::setWallOverride(0);
    if (oldTz) ::setenv("TZ", saved.c_str(), 1); else ::unsetenv("TZ");
    ::tzset();
}

} // namespace
