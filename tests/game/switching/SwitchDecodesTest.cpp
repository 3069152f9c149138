// What a scene switch decodes, played from launch through the hub's touch path: the hub, the guest choice,
// back to the hub by the back key, and the guest choice again. Every picture, sound and skeleton read is
// noted with its thread.
#include "MVFramework/preload/KXLayerJsonPreload.h"
#include "MVFramework/skeleton/KXSkeletonDataCache.h"
#include "engine/audio/Mp3Decoder.h"
#include "engine/image/Image.h"
#include "game/common/Common.h"
#include "game/common/flow/Loading.h"
#include "game/widgets/Heart.h"
#include "tests/badfiles/HeadlessGame.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace {

struct Read {
    // The frame under way when the read was noted. It starts at 0 and becomes n + 1 once frame n
    // has been reported.
    long frame;
    std::string path;
    bool onRenderThread;
};

// The frames of the taps on the guest choice's area, and of the first frame of the scene each brought.
constexpr long FIRST_TAP = 1500, SECOND_TAP = 2400;

// The game is played once for the whole suite, and the tests only examine the records it left in
// the static members.
class SwitchDecodesTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        const std::string folder = testing_support::makeTempFolder("switch-decodes-");
        // The suite's own thread plays the game, so its id tells render thread reads from loader
        // reads.
        const std::thread::id renderThread = std::this_thread::get_id();
        // Atomic because loader threads read it in note while the frame observer advances it.
        std::atomic<long> frame{0};
        std::mutex mutex;
        auto note = [&](const std::string& path) {
            // Reads arrive from several threads at once, and s_reads is a plain vector.
            std::lock_guard<std::mutex> lock(mutex);
            s_reads.push_back({frame.load(), path, std::this_thread::get_id() == renderThread});
        };
        // Installed before the game starts, so that the launch is noted too.
        engine::Image::setFileObserver(note);
        engine::Mp3Decoder::setFileObserver(note);
        KXSkeletonDataCache::getInstance()->setLoadedHook(note);
        {
            // The inner block ends the game before the hooks are cleared and its data folder is
            // removed.
            game_run::HeadlessGame game(folder + "data", RESOURCE_DIR, 2800);
            ASSERT_TRUE(game.start());
            game.runner().setFrameObserver([&](const HostRunner::FrameReport& report) {
                frame = report.frame + 1;
                if (game.value("scene") != "2") return;
                if (s_firstShown < 0) s_firstShown = report.frame;
                // The first visit also reports scene 2, from some frame after 1500 until the back
                // key takes effect. Only frames after the second tap may count here, or that first
                // visit would be taken for the second.
                if (report.frame > SECOND_TAP && s_secondShown < 0) s_secondShown = report.frame;
            });
            // The taps on p002 at 1500 and 2400 are FIRST_TAP and SECOND_TAP written out; change
            // them together, or the tests examine the wrong stretch of frames.
            s_played = game.play("at 380 tap P007_skip\nat 640 tap play\nat 1040 expect scene 9\nat 1050 tap day001_gift\n"
                                 "at 1500 tap p002\nat 1830 expect scene 2\nat 1900 key back\nat 2200 expect scene 9\n"
                                 "at 2400 tap p002\nat 2730 expect scene 2\n");
            // What every scene and every switch uses, in this run's tables.
            for (const char* layout : {Loading::LAYOUT_FILE, Heart::LAYOUT_FILE})
                for (const std::string& file : KXLayerJsonPreload::pictureFiles(layout)) s_everyScene.insert(file);
            for (const char* file : {"button/home.png", "button/camera.png", "button/next.png"}) s_everyScene.insert(file);
            for (const std::string& key : Common::commonEffectKeys())
                if (const SoundTemplate* row = ConfigDataTemplate<SoundTemplate>::row(key))
                    for (std::size_t from = 0, at = 0; at != std::string::npos; from = at + 1) {
                        // Splits the names at the colons: "x:y" gives "x" with at = 1, then "y"
                        // with at = npos, which ends the loop.
                        at = row->files.find(':', from);
                        const std::string file = row->files.substr(from, at == std::string::npos ? std::string::npos : at - from);
                        // "x::y" has an empty piece in the middle. It must stay out of the set,
                        // since endsWith is true of every path for an empty ending.
                        if (!file.empty()) s_everyScene.insert(file);
                    }
        }
        engine::Image::setFileObserver(nullptr);
        engine::Mp3Decoder::setFileObserver(nullptr);
        KXSkeletonDataCache::getInstance()->setLoadedHook(nullptr);
        testing_support::removeFolder(folder);
    }

    // The reads from the tap to the first frame of the scene it brought.
    static std::vector<Read> readsBetween(long from, long to) {
        // Both ends count. No lock is taken, because the tests run after the game has gone.
        std::vector<Read> found;
        for (const Read& read : s_reads)
            if (read.frame >= from && read.frame <= to) found.push_back(read);
        return found;
    }
    static bool endsWith(const std::string& text, const std::string& end) {
        // The length is compared first, as the unsigned subtraction would wrap for a text shorter
        // than the ending. "res/button/home.png" with "button/home.png" is compared from position
        // 4.
        return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
    }

    static inline std::vector<Read> s_reads;
    static inline std::set<std::string> s_everyScene;
    // -1 means that the scene has not been shown yet.
    static inline long s_firstShown = -1, s_secondShown = -1;
    // 0 after a script that ran as expected; -1 until one has been played.
    static inline int s_played = -1;
};

TEST_F(SwitchDecodesTest, TheGuestChoiceReadsItsGuestsSkeletonsAndClothesOnTheLoaders) {
    ASSERT_EQ(s_played, 0);
    ASSERT_GT(s_firstShown, FIRST_TAP);
    int guestReads = 0;
    for (const Read& read : readsBetween(FIRST_TAP, s_firstShown)) {
        const bool guests = read.path.find("game/skeleton/p002/") != std::string::npos ||
                            read.path.find("game/03_minigame/p002/") != std::string::npos;
        if (!guests) continue;
        ++guestReads;
        EXPECT_FALSE(read.onRenderThread) << read.path << " was read on the render thread";
    }
    // Without a minimum, a run in which no path matched the guest folders would pass with nothing
    // checked.
    EXPECT_GT(guestReads, 10);
}

TEST_F(SwitchDecodesTest, ASwitchDecodesNothingAgainThatEverySceneUses) {
    ASSERT_EQ(s_played, 0);
    // If the second visit never came, the range would be empty and the loop below would pass
    // unseen.
    ASSERT_GT(s_secondShown, SECOND_TAP);
    ASSERT_GT(s_everyScene.size(), 40u);
    // Matched by ending, because the tables name files relative to a folder while a read may note
    // a longer path.
    for (const Read& read : readsBetween(SECOND_TAP, s_secondShown))
        for (const std::string& kept : s_everyScene) EXPECT_FALSE(endsWith(read.path, kept)) << read.path << " was decoded again";
}

} // namespace
