/*
 * Exercises file lookup, property lists, atomic writes and the key-value store on real files in
 * temporary folders. The fixture points the shared FileUtils at a small resource tree and puts its
 * old settings back afterwards. Store tests call destroyInstance to drop the values held in
 * memory, so that the next getInstance has to read the file again. Crash tests fork a child that
 * dies during or after a save, and the parent then inspects what is left on disk. LogCapture
 * objects are created just before the step whose warnings are checked.
 */
#include "engine/image/Image.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/UserDefault.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <csignal>
#include <fstream>
#include <filesystem>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <sys/stat.h>
#include <unistd.h>

using namespace engine;

namespace {

// Writes in place without AtomicFile, so tests can plant damaged or foreign files. The stream is a
// temporary and closes at the end of the statement, so the text is on file when the function
// returns.
void writeFile(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// A file that cannot be opened reads as an empty string.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Runs save in a child process that the system kills once it has written 1 KiB to any file.
void runKilledHalfWay(const std::function<void()>& save) {
    // The limits and the kill apply to the child alone. ASSERT leaves just this helper, not the
    // calling test, so the caller carries on after a failure here.
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The signal for passing the file size limit normally dumps core; a limit of zero keeps
        // such a file from appearing.
        rlimit noCore{0, 0};
        ::setrlimit(RLIMIT_CORE, &noCore);
        // A write is cut short at 1024 bytes, and the next one past that point raises SIGXFSZ. The
        // save must therefore be larger than that, as the 4096 byte texts are.
        rlimit size{1024, 1024};
        ::setrlimit(RLIMIT_FSIZE, &size);
        // If the save finishes, the child leaves with _exit, which skips the exit handlers copied
        // from the parent, and the check for a signal below fails.
        save();
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    ASSERT_EQ(WTERMSIG(status), SIGXFSZ);
}

// The names in folder that are temporary files of target.
std::vector<std::string> temporariesOf(const std::string& folder, const std::string& target) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        std::string name = entry.path().filename().string();
        // AtomicFile itself decides which names count, so the tests do not repeat its naming
        // scheme.
        if (AtomicFile::isTemporaryName(name, target)) names.push_back(name);
    }
    return names;
}

// Gives the tests a resource tree in which button/ok.png exists twice with different contents and
// only-base.txt just once, so the text that is read tells which folder was used.
class FilesTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // File names are appended directly to m_root, so the folder name has to end with a
        // separator.
        m_root = testing_support::makeTempFolder("resources-");
        FileUtils::createDirectory(m_root + "zh-cn/button");
        FileUtils::createDirectory(m_root + "button");
        writeFile(m_root + "button/ok.png", "base");
        writeFile(m_root + "zh-cn/button/ok.png", "chinese");
        writeFile(m_root + "only-base.txt", "base only");
        m_files = FileUtils::getInstance();
        // FileUtils is one shared instance, so its settings are saved before they are changed;
        // TearDown restores them for later tests.
        m_savedPaths = m_files->getSearchPaths();
        m_savedRoot = m_files->getResourceRoot();
        m_files->setResourceRoot(m_root);
        m_files->setSearchPaths({""});
    }
    void TearDown() override {
        m_files->setSearchPaths(m_savedPaths);
        m_files->setResourceRoot(m_savedRoot);
        testing_support::removeFolder(m_root);
        EngineFixture::TearDown();
    }
    std::string m_root;
    FileUtils* m_files = nullptr;
    std::vector<std::string> m_savedPaths;
    std::string m_savedRoot;
};

TEST_F(FilesTest, LanguageFolderInFrontOfTheSearchPathWins) {
    EXPECT_EQ(m_files->getStringFromFile("button/ok.png"), "base");
    // The same name was just read from the base folder. The new front path must win at once, so an
    // earlier lookup may not be reused.
    m_files->addSearchPath("zh-cn", true);
    // The path was added without its final slash and is stored with one.
    EXPECT_EQ(m_files->getSearchPaths().front(), "zh-cn/");
    EXPECT_EQ(m_files->fullPathForFilename("button/ok.png"), m_root + "zh-cn/button/ok.png");
    EXPECT_EQ(m_files->getStringFromFile("button/ok.png"), "chinese");
    // A file that the language folder lacks is still found in the base folder.
    EXPECT_EQ(m_files->fullPathForFilename("only-base.txt"), m_root + "only-base.txt");
    EXPECT_EQ(m_files->fullPathForFilename("missing.png"), "");
    EXPECT_FALSE(m_files->isFileExist("missing.png"));
    EXPECT_TRUE(m_files->isFileExist(m_root + "only-base.txt"));
    EXPECT_TRUE(m_files->getDataFromFile("missing.png").empty());
}

TEST_F(FilesTest, ReadsAreSafeFromWorkerThreads) {
    std::vector<std::thread> workers;
    std::atomic<int> good{0};
    for (int t = 0; t < 4; ++t) {
        workers.emplace_back([&] {
            // Workers count good reads in an atomic instead of checking in the threads; 4 * 200
            // reads give 800.
            for (int i = 0; i < 200; ++i)
                if (m_files->getStringFromFile("only-base.txt") == "base only") ++good;
        });
    }
    // The main thread changes the search paths while the workers look files up, so lookup and
    // change run at the same time. None of the added folders holds the file, so the answer stays
    // the same.
    for (int i = 0; i < 50; ++i) m_files->addSearchPath("extra" + std::to_string(i));
    for (auto& w : workers) w.join();
    EXPECT_EQ(good.load(), 800);
}

TEST_F(FilesTest, PropertyListRoundTrip) {
    // Covers markup characters that need escaping, both booleans, a list and a nested map. 0.25
    // has an exact binary form, so the comparison does not depend on rounding.
    ValueMap map{
        {"name", Value("dorra <&> princess")},
        {"count", Value(3)},
        {"ratio", Value(0.25)},
        {"on", Value(true)},
        {"off", Value(false)},
        {"points", Value(ValueVector{Value("{1,2}"), Value("{3,4}")})},
        {"nested", Value(ValueMap{{"hat", Value(11)}})},
    };
    std::string path = writablePath() + "round.plist";
    ASSERT_TRUE(FileUtils::writeValueMapToFile(map, path));
    ValueMap back = m_files->getValueMapFromFile(path);
    EXPECT_EQ(Value(back), Value(map));
    // Equal maps give equal files.
    EXPECT_EQ(FileUtils::serializeValueMap(back), FileUtils::serializeValueMap(map));
}

TEST_F(FilesTest, DamagedPropertyListReadsEmptyWithALogLine) {
    std::string path = writablePath() + "bad.plist";
    // The string element is never closed, so the document breaks after a key has been read. The
    // result must be empty, not a map with part of the entries.
    writeFile(path, "<plist><dict><key>a</key><string>x</dict>");
    testing_support::LogCapture log;
    EXPECT_TRUE(m_files->getValueMapFromFile(path).empty());
    EXPECT_TRUE(log.contains(path));
}

TEST_F(FilesTest, CreatesNestedFolders) {
    std::string folder = writablePath() + "a/b/c";
    EXPECT_TRUE(FileUtils::createDirectory(folder));
    EXPECT_TRUE(FileUtils::isDirectoryExist(folder));
    // Asking again for a folder that exists counts as success.
    EXPECT_TRUE(FileUtils::createDirectory(folder));
}

TEST_F(FilesTest, StoreKeepsTypedValuesAcrossInstances) {
    auto* store = UserDefault::getInstance();
    // An absent key gives the default passed by the caller.
    EXPECT_EQ(store->getIntegerForKey("Heart_Count", 7), 7);
    store->setIntegerForKey("Heart_Count", 120);
    store->setBoolForKey("isFirstPlay", true);
    store->setStringForKey("getted_items", "dorra_hat_1,dorra_hat_2");
    store->setFloatForKey("f", 0.1f);
    store->setDoubleForKey("d", 1.0 / 3);
    EXPECT_TRUE(store->flush());
    // The old pointer is invalid after this call, so store is fetched again before it is used.
    UserDefault::destroyInstance();

    store = UserDefault::getInstance();
    EXPECT_EQ(store->getIntegerForKey("Heart_Count"), 120);
    EXPECT_TRUE(store->getBoolForKey("isFirstPlay"));
    EXPECT_EQ(store->getStringForKey("getted_items"), "dorra_hat_1,dorra_hat_2");
    EXPECT_FLOAT_EQ(store->getFloatForKey("f"), 0.1f);
    // 1/3 has no exact decimal form, so this passes only if the file keeps enough digits for a
    // double.
    EXPECT_DOUBLE_EQ(store->getDoubleForKey("d"), 1.0 / 3);
    EXPECT_EQ(store->getStringForKey("absent", "default"), "default");
}

TEST_F(FilesTest, FlushedValuesSurviveAKilledProcess) {
    // Without an instance in the parent, the child opens the store itself and the parent later
    // reads what the child left on disk.
    UserDefault::destroyInstance();
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        auto* store = UserDefault::getInstance();
        store->setIntegerForKey("Heart_Count", 42);
        store->flush();
        // SIGKILL cannot be caught, so no destructor or exit handler gets a chance to save the 99.
        store->setIntegerForKey("Heart_Count", 99); // never flushed
        ::raise(SIGKILL);
        ::_exit(0);
    }
    // Waiting first makes sure the child is gone before the parent opens the file.
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(UserDefault::getInstance()->getIntegerForKey("Heart_Count"), 42);
}

TEST_F(FilesTest, ASaveKilledHalfWayLeavesTheOldFileAndItsTemporaryGoesAtTheNextWrite) {
    std::string path = writablePath() + "outfit.json";
    ASSERT_TRUE(AtomicFile::write(path, "old"));
    writeFile(path + ".tmp.notes", "kept");   // not a name the writer makes
    writeFile(writablePath() + "other.json.tmp.77", "kept"); // a temporary of another file
    runKilledHalfWay([&] { AtomicFile::write(path, std::string(4096, 'x')); });
    // The interrupted bytes went to a temporary beside the target, so the target still holds its
    // old text.
    EXPECT_EQ(readFile(path), "old");
    ASSERT_EQ(temporariesOf(writablePath(), "outfit.json").size(), 1u);

    testing_support::LogCapture log;
    // The next write of the same file clears the leftover away, but the two planted files with
    // similar names must stay.
    ASSERT_TRUE(AtomicFile::write(path, "new"));
    EXPECT_EQ(readFile(path), "new");
    EXPECT_TRUE(temporariesOf(writablePath(), "outfit.json").empty());
    EXPECT_TRUE(std::filesystem::exists(path + ".tmp.notes"));
    EXPECT_TRUE(std::filesystem::exists(writablePath() + "other.json.tmp.77"));
    EXPECT_EQ(log.lines().size(), 1u) << "the removal is logged";
}

TEST_F(FilesTest, AStoreFlushKilledHalfWayIsCleanedUpWhenTheStoreIsOpened) {
    auto* store = UserDefault::getInstance();
    store->setIntegerForKey("Heart_Count", 7);
    ASSERT_TRUE(store->flush());
    // Dropped so that the child opens its own store, and so that the parent's later getInstance is
    // a real opening, which is when the cleanup happens.
    UserDefault::destroyInstance();
    runKilledHalfWay([] {
        auto* store = UserDefault::getInstance();
        // The long text takes the saved file past the 1 KiB limit.
        store->setStringForKey("long", std::string(4096, 'x'));
        store->flush();
    });
    // Counted before the next getInstance, because that call removes the temporary.
    ASSERT_EQ(temporariesOf(writablePath(), UserDefault::FILE_NAME).size(), 1u);
    EXPECT_EQ(UserDefault::getInstance()->getIntegerForKey("Heart_Count"), 7);
    EXPECT_FALSE(UserDefault::getInstance()->hasKey("long"));
    EXPECT_TRUE(temporariesOf(writablePath(), UserDefault::FILE_NAME).empty());
}

TEST_F(FilesTest, WritesOfOneFileFromSeveralThreadsNeverRemoveEachOthersTemporaries) {
    std::string path = writablePath() + "shared.txt";
    std::atomic<int> failures{0};
    std::vector<std::thread> writers;
    for (int w = 0; w < 4; ++w) {
        // Each writer has its own letter, and w is captured by value because the loop variable
        // changes while the threads run.
        writers.emplace_back([&, w] {
            for (int i = 0; i < 50; ++i)
                if (!AtomicFile::write(path, std::string(2000, static_cast<char>('a' + w)))) ++failures;
        });
    }
    for (auto& t : writers) t.join();
    EXPECT_EQ(failures.load(), 0);
    // Every writer saves 2000 characters, so a complete file has this size whichever write came
    // last.
    EXPECT_EQ(readFile(path).size(), 2000u);
    EXPECT_TRUE(temporariesOf(writablePath(), "shared.txt").empty());
}

TEST_F(FilesTest, DamagedStoreReadsAsDefaultsAndIsSetAside) {
    UserDefault::destroyInstance();
    std::string path = writablePath() + UserDefault::FILE_NAME;
    // The text breaks off inside an entry, so even the 4 that can be seen must not be returned;
    // the caller's default of 5 is.
    writeFile(path, "<userDefault><entry key=\"Heart_Count\" type=\"int\">4");
    testing_support::LogCapture log;
    auto* store = UserDefault::getInstance();
    EXPECT_EQ(store->getIntegerForKey("Heart_Count", 5), 5);
    EXPECT_TRUE(log.contains(path));
    // The damaged file is kept under a new name, which leaves the original name free for the flush
    // below.
    EXPECT_TRUE(std::ifstream(path + ".damaged").good());
    store->setIntegerForKey("Heart_Count", 6);
    EXPECT_TRUE(store->flush());
    UserDefault::destroyInstance();
    EXPECT_EQ(UserDefault::getInstance()->getIntegerForKey("Heart_Count"), 6);
}

// A file of its kind's limit and one byte more reads and is refused; a sparse file of 2 GiB is refused unread.
TEST_F(FilesTest, AFileLargerThanItsKindsLimitIsRefusedWithOneWarningNamingIt) {
    Image* small = Image::create();
    ASSERT_TRUE(small->initWithSize(4, 4));
    const std::string picture = m_root + "big.png";
    ASSERT_TRUE(small->saveToFile(picture, false));
    const std::string plist = m_root + "big.plist";
    const std::string document =
        "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>a</key><integer>1</integer></dict></plist>";
    // The path pointer also tells the kinds apart: the loop compares it with the address of plist
    // or picture. Sizes run from the limit itself, which is accepted, to one byte more, which is
    // not.
    const struct {
        const std::string* path;
        std::uintmax_t size;
        bool read;
    } cases[] = {
        {&picture, ReadLimit::PICTURE.bytes, true},
        {&picture, ReadLimit::PICTURE.bytes + 1, false},
        {&picture, std::uintmax_t(2) << 30, false},
        {&plist, ReadLimit::DOCUMENT.bytes, true},
        {&plist, ReadLimit::DOCUMENT.bytes + 1, false},
    };
    for (const auto& c : cases) {
        // Trailing bytes past the picture's end or blanks after the document: whole files of their kind.
        if (c.path == &plist)
            writeFile(plist, document + std::string(c.size - document.size(), ' '));
        else
            std::filesystem::resize_file(picture, c.size);
        // The same two names are reused with new sizes, so anything remembered about them from the
        // round before is dropped.
        m_files->purgeCachedEntries();
        // A new capture in each round makes the line count belong to that case alone.
        testing_support::LogCapture log;
        const bool read = c.path == &picture ? Image::create()->initWithImageFile("big.png")
                                             : !m_files->getValueMapFromFile("big.plist").empty();
        EXPECT_EQ(read, c.read) << *c.path << " of " << c.size;
        const std::vector<std::string> lines = log.lines();
        EXPECT_EQ(lines.size(), c.read ? 0u : 1u) << *c.path << " of " << c.size;
        // The count above is only an EXPECT, so the list is checked for being empty before its
        // first line is used.
        if (!c.read && !lines.empty()) {
            EXPECT_NE(lines[0].find("more than"), std::string::npos) << lines[0];
        }
    }
}

// Whatever stands in a file's place that is not a regular file is never read.
TEST_F(FilesTest, OnlyRegularFilesAreRead) {
    UserDefault::destroyInstance();
    const std::string store = writablePath() + UserDefault::FILE_NAME;
    // A folder now stands where the store expects its file.
    FileUtils::createDirectory(store);
    testing_support::LogCapture log;
    EXPECT_EQ(UserDefault::getInstance()->getIntegerForKey("Heart_Count", 5), 5);
    EXPECT_TRUE(log.warns("not a regular file")) << (log.lines().empty() ? "" : log.lines()[0]);
    UserDefault::getInstance()->setIntegerForKey("Heart_Count", 6);
    // The folder in the way does not block saving: the flush succeeds and a fresh instance reads
    // the 6 back.
    EXPECT_TRUE(UserDefault::getInstance()->flush());
    UserDefault::destroyInstance();
    EXPECT_EQ(UserDefault::getInstance()->getIntegerForKey("Heart_Count"), 6);

    const std::string pipe = m_root + "pipe.png";
    // Opening a pipe for reading normally waits for a writer, and there is none here, so a reader
    // that did not look at the file type first could hang.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0644), 0);
    std::vector<std::uint8_t> bytes;
    std::string error;
    EXPECT_FALSE(FileUtils::readRegularFile(pipe, ReadLimit::PICTURE, bytes, error));
    EXPECT_EQ(error, "not a regular file");
    // Folders are refused as well, even under the ANY limit, so the refusal depends on the type
    // and not on the size.
    EXPECT_FALSE(FileUtils::readRegularFile(m_root + "button", ReadLimit::ANY, bytes, error));
}

} // namespace
