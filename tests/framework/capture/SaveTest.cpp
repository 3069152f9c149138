/*
 * Exercises the saving half of KXUtils: writing the last shot to a given path, to the temporary
 * folder or to the system album. Each test first makes a shot, rendered or from a file, then saves
 * it and reads the result back from disk as pixels, raw bytes or a detected type. Folders come
 * from the recording Java side, whose answers must be set before the save; its request list then
 * shows what was asked and registered, and in which order. Album names contain the time, so those
 * tests pin the wall clock first.
 */
#include "tests/framework/capture/CaptureFixture.h"

#include "MVFramework/bridge/KXActionCode.h"
#include "MVFramework/graphics/KXGraphics.h"
#include "engine/storage/FileUtils.h"

#include <gtest/gtest.h>

#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace capture_test {
namespace {

using Method = engine::JavaSide::Method_e;
using testing_support::ImageCompare;

class KXUtilsSave : public CaptureFixture {
protected:
    // A rendered shot of the four opaque squares, 64 × 64.
    static void renderedShot() { ASSERT_NE(KXUtils::captureScreen(quadrants(), false), nullptr); }

    // Returns null when the file is missing or cannot be decoded.
    static engine::Image* load(const std::string& path) {
        engine::Image* image = engine::Image::create();
        return image->initWithImageFile(path) ? image : nullptr;
    }
    // Judges the type by the file's leading content, not its extension, so a JPEG written under a
    // .png name would be noticed.
    static engine::Image::FileType_e typeOf(const std::string& path) {
        std::vector<std::uint8_t> bytes = engine::FileUtils::getInstance()->getDataFromFile(path);
        return engine::Image::detectFileType(bytes.data(), bytes.size());
    }
    // A file that cannot be opened reads as an empty string, so callers first assert that the save
    // succeeded.
    static std::string bytesOf(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    static bool exists(const std::string& path) { return std::filesystem::exists(path); }

    // Pins the wall clock to a local time.
    static void pinLocalTime(int year, int month, int day, int hour, int minute, int second) {
        // std::tm counts years from 1900 and months from 0: December 2026 is stored as 126 and 11.
        std::tm local{};
        local.tm_year = year - 1900;
        local.tm_mon = month - 1;
        local.tm_mday = day;
        local.tm_hour = hour;
        local.tm_min = minute;
        local.tm_sec = second;
        // A negative value lets mktime work out whether daylight saving applies, so the hour comes
        // back unchanged in whatever time zone the test runs.
        local.tm_isdst = -1;
        engine::Clock::setWallOverride(std::mktime(&local));
    }

    // The request codes in the order they were made, so one comparison checks both which calls
    // happened and their sequence.
    std::vector<int> codes() const {
        std::vector<int> out;
        for (const auto& request : m_java.requests()) out.push_back(request.code);
        return out;
    }
};

// The extension picks the format and the first flag does not override it: with the flag set, a
// .png path still gives a PNG, but one without alpha.
TEST_F(KXUtilsSave, ARenderedShotIsWrittenInTheFormatItsExtensionNames) {
    renderedShot();
    const engine::Image* shot = KXUtils::getLastScreenShotImage();

    ASSERT_TRUE(KXUtils::saveLastScreenShot(tempPath("a.png").c_str(), false, false));
    engine::Image* png = load(tempPath("a.png"));
    ASSERT_NE(png, nullptr);
    EXPECT_TRUE(png->hasAlpha());
    EXPECT_TRUE(ImageCompare::imagesMatch(*png, *shot, 0, "save_png"));

    ASSERT_TRUE(KXUtils::saveLastScreenShot(tempPath("b.jpg").c_str(), true, false));
    EXPECT_EQ(typeOf(tempPath("b.jpg")), engine::Image::FileType_e::JPEG);
    // JPEG is lossy, hence the tolerance of 12. Row 60 is design y 3, inside the bottom-left
    // square.
    EXPECT_TRUE(ImageCompare::pixelNear(*load(tempPath("b.jpg")), 10, 60, BOTTOM_LEFT, 12));

    ASSERT_TRUE(KXUtils::saveLastScreenShot(tempPath("c.png").c_str(), true, false));
    EXPECT_EQ(typeOf(tempPath("c.png")), engine::Image::FileType_e::PNG);
    EXPECT_FALSE(load(tempPath("c.png"))->hasAlpha());
}

// At alpha 128, red 200 is held premultiplied as 200 * 128 / 255, about 100, and saving with the
// last flag set divides it back to about 200. Rounding on the way loses a little, so the colour
// checks allow a few steps.
TEST_F(KXUtilsSave, UnpremultiplyingTwiceGivesTheSameColoursAndLeavesTheShot) {
    ASSERT_NE(KXUtils::captureScreen(engine::LayerColor::create(engine::Color4B(200, 100, 50, 128), 64, 64), false),
              nullptr);
    const engine::Image* shot = KXUtils::getLastScreenShotImage();
    const engine::Color4B premultiplied = at(shot, 5, 5);
    ASSERT_NEAR(premultiplied.r, 100, 2);
    // A copy made before either save. If saving divided the shot in place, the second save would
    // divide again and red would run past 255, so the shot's bytes and the two files are both
    // compared.
    const std::vector<std::uint8_t> before(shot->getData(), shot->getData() + shot->getDataLen());

    ASSERT_TRUE(KXUtils::saveLastScreenShot(tempPath("first.png").c_str(), false, true));
    ASSERT_TRUE(KXUtils::saveLastScreenShot(tempPath("second.png").c_str(), false, true));
    EXPECT_EQ(std::memcmp(before.data(), shot->getData(), before.size()), 0);
    EXPECT_EQ(bytesOf(tempPath("first.png")), bytesOf(tempPath("second.png")));

    engine::Image* expected = engine::Image::create();
    // Works on an image built from the copied bytes, because unblendAlpha changes the image it is
    // given and the shot itself has to stay premultiplied.
    expected->initWithRawData(before.data(), before.size(), 64, 64, engine::Image::PixelFormat_e::RGBA8888, false);
    KXGraphics::unblendAlpha(expected);
    EXPECT_TRUE(ImageCompare::imagesMatch(*load(tempPath("second.png")), *expected, 0, "save_unblended"));
    EXPECT_NEAR(at(load(tempPath("second.png")), 5, 5).r, 200, 4);
}

// The Java side may answer with or without a trailing slash, and both must lead to the same file.
// The returned string is the full path on success and empty on failure, so callers need no
// separate result.
TEST_F(KXUtilsSave, TheTemporaryFolderGetsItsSlashAndAnEmptyOneIsRefused) {
    renderedShot();
    const std::string folder = tempPath("tmp");
    std::filesystem::create_directory(folder);
    for (const std::string& answer : {folder, folder + "/"}) {
        m_java.setReturn(KXAction::TEMPORARY_FOLDER, answer);
        EXPECT_EQ(KXUtils::saveLastScreenShot(true, false), folder + "/screenshot.jpg");
        EXPECT_EQ(KXUtils::saveLastScreenShot(false, false), folder + "/screenshot.png");
    }
    EXPECT_EQ(typeOf(folder + "/screenshot.jpg"), engine::Image::FileType_e::JPEG);
    // Where the file would end up if the folder and the name were joined without a slash.
    EXPECT_FALSE(exists(folder + "screenshot.jpg"));

    // An empty answer must not turn into a relative path, which would write into the working
    // directory.
    m_java.setReturn(KXAction::TEMPORARY_FOLDER, "");
    EXPECT_EQ(KXUtils::saveLastScreenShot(true, false), "");
    EXPECT_FALSE(exists("screenshot.jpg"));
    // A folder that does not exist is not created; the write fails and the path comes back empty.
    m_java.setReturn(KXAction::TEMPORARY_FOLDER, tempPath("missing/"));
    EXPECT_EQ(KXUtils::saveLastScreenShot(true, false), "");

    // The folder is valid again here, so the refusals below come from the missing shot alone.
    m_java.setReturn(KXAction::TEMPORARY_FOLDER, folder);
    KXUtils::releaseLastScreenShot();
    EXPECT_EQ(KXUtils::saveLastScreenShot(true, false), "");
    EXPECT_FALSE(KXUtils::saveLastScreenShot(tempPath("none.png").c_str(), false, false));
}

TEST_F(KXUtilsSave, TheAlbumCopyIsNamedByTheLocalTimeAndThenRegistered) {
    renderedShot();
    pinLocalTime(2026, 12, 20, 23, 5, 9);
    const std::string album = tempPath("album");
    std::filesystem::create_directory(album);
    m_java.setReturn(KXAction::SYSTEM_ALBUM_FOLDER, album);

    // The slashes are taken out of the prefix for the file name, giving mypics followed by
    // 20261220230509, so the prefix cannot point into a subfolder. The folder request still
    // carries the prefix as it was passed.
    const std::string path = KXUtils::saveLastScreenShotToSystemAlbum("my/pics/", true, false);
    EXPECT_EQ(path, album + "/mypics20261220230509.jpg");
    EXPECT_EQ(typeOf(path), engine::Image::FileType_e::JPEG);
    const auto& requests = m_java.requests();
    // The order matters: the folder is asked for first, and the finished path is passed on only
    // after the file has been written.
    ASSERT_EQ(codes(), (std::vector<int>{5, 17, 34}));
    EXPECT_EQ(requests[0].method, Method::ACTION_RETSTRING);
    EXPECT_EQ(requests[0].text, "my/pics/");
    EXPECT_EQ(requests[1].method, Method::ACTION_VOID);
    EXPECT_EQ(requests[1].text, path);
    EXPECT_EQ(requests[2].text, "");

    pinLocalTime(2027, 1, 2, 3, 4, 5);
    // A null prefix leaves the time alone as the name. Single digits are padded, so 2 January
    // 03:04:05 becomes 20270102030405 and names keep a fixed length.
    EXPECT_EQ(KXUtils::saveLastScreenShotToSystemAlbum(nullptr, false, false), album + "/20270102030405.png");
    EXPECT_EQ(m_java.last()->code, 34);
}

// Killed saves of earlier photos, each of a name of its own, leave temporaries no later save writes again.
TEST_F(KXUtilsSave, AnAlbumSaveRemovesTheTemporariesKilledSavesLeftInTheFolder) {
    renderedShot();
    pinLocalTime(2026, 12, 20, 23, 5, 9);
    const std::string album = tempPath("album-stale");
    std::filesystem::create_directory(album);
    m_java.setReturn(KXAction::SYSTEM_ALBUM_FOLDER, album);
    // A leftover is a non-empty name followed by .tmp. and numbers, whatever its prefix, so
    // other.png.tmp.12 goes too. The rows that stay each miss one part: holiday.tmp.jpg has no
    // number after .tmp., notes.tmp. has nothing there, and .tmp.12 has no name in front. A
    // finished photo has no .tmp. at all.
    const struct {
        const char* name;
        bool stale;
    } files[] = {
        {"pics20261101101010.jpg.tmp.4242.0", true}, {"pics20261101101011.jpg.tmp.77.3", true},
        {"other.png.tmp.12", true},                  {"holiday.tmp.jpg", false},
        {"notes.tmp.", false},                       {"pics20261101101012.jpg", false},
        {".tmp.12", false},
    };
    for (const auto& f : files) std::ofstream(album + "/" + f.name) << "x";
    // The save has to succeed as well, since the cleanup is a side effect of it and must not touch
    // the new photo.
    ASSERT_EQ(KXUtils::saveLastScreenShotToSystemAlbum("pics", true, false), album + "/pics20261220230509.jpg");
    for (const auto& f : files) EXPECT_EQ(std::filesystem::exists(album + "/" + f.name), !f.stale) << f.name;
}

// Three ways to fail: no shot, a folder that does not exist, and an empty folder answer. Each asks
// for the folder, hence three times code 5, and none goes on to pass a path to the Java side.
TEST_F(KXUtilsSave, NothingIsRegisteredUnlessTheFileWasWritten) {
    pinLocalTime(2026, 12, 20, 23, 5, 9);
    m_java.setReturn(KXAction::SYSTEM_ALBUM_FOLDER, tempPath(""));
    EXPECT_EQ(KXUtils::saveLastScreenShotToSystemAlbum("pics", true, false), ""); // no shot yet
    renderedShot();
    m_java.setReturn(KXAction::SYSTEM_ALBUM_FOLDER, tempPath("no/such/folder"));
    EXPECT_EQ(KXUtils::saveLastScreenShotToSystemAlbum("pics", true, false), "");
    m_java.setReturn(KXAction::SYSTEM_ALBUM_FOLDER, "");
    EXPECT_EQ(KXUtils::saveLastScreenShotToSystemAlbum("pics", true, false), "");
    // An empty folder joined with a slash would name a file in the root directory.
    EXPECT_FALSE(exists("/pics20261220230509.jpg"));
    EXPECT_EQ(codes(), (std::vector<int>{5, 5, 5}));
}

TEST_F(KXUtilsSave, AFileShotIsCopiedOrTurnedIntoAJpeg) {
    const std::string file = writePng(ImageCompare::solid(6, 5, TOP_RIGHT), "picture.png");
    ASSERT_NE(KXUtils::captureScreenFromFile(file.c_str()), nullptr);

    // Saving a file shot as PNG copies the file byte for byte, and the unpremultiply flag has no
    // effect on it; asking for a JPEG needs the picture decoded and encoded again.
    ASSERT_TRUE(KXUtils::saveLastScreenShot(tempPath("copy.png").c_str(), false, true));
    EXPECT_EQ(bytesOf(tempPath("copy.png")), bytesOf(file));
    ASSERT_TRUE(KXUtils::saveLastScreenShot(tempPath("photo.jpg").c_str(), true, false));
    EXPECT_EQ(typeOf(tempPath("photo.jpg")), engine::Image::FileType_e::JPEG);
    EXPECT_TRUE(ImageCompare::pixelNear(*load(tempPath("photo.jpg")), 3, 2, TOP_RIGHT, 12));

    // A shot whose file is gone writes nothing and says so.
    KXUtils::captureScreenFromFile(tempPath("gone.png").c_str());
    // The remembered name points to nothing, so both the copy and the conversion must return false
    // without leaving an empty file behind.
    EXPECT_FALSE(KXUtils::saveLastScreenShot(tempPath("out.png").c_str(), false, false));
    EXPECT_FALSE(KXUtils::saveLastScreenShot(tempPath("out.jpg").c_str(), true, false));
    EXPECT_FALSE(exists(tempPath("out.png")));
    EXPECT_FALSE(exists(tempPath("out.jpg")));
}

} // namespace
} // namespace capture_test
