#include "engine/platform/LoaderLockstep.h"
#include "tests/framework/preload/PreloadFixture.h"
#include "tests/support/ImageCompare.h"

#include <cstdio>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace preload_test {
namespace {

using testing_support::ImageCompare;

std::string spriteLayout(const std::string& picture, int copies) {
    std::string children;
    for (int i = 0; i < copies; ++i)
        children += std::string(i ? "," : "") + R"({"ctype":"SpriteObjectData","FileData":{"Path":")" + picture + "\"}}";
    return R"({"Content":{"Content":{"ObjectData":{"ctype":"SingleNodeObjectData","Children":[)" + children + "]}}}}";
}

class LockstepTest : public PreloadFixture {
protected:
    void SetUp() override {
        PreloadFixture::SetUp();
        engine::LoaderLockstep::setEnabled(true);
    }
    void TearDown() override {
        engine::LoaderLockstep::setEnabled(false);
        PreloadFixture::TearDown();
    }
    void write(const std::string& name, const std::string& text) { std::ofstream(tempPath(name)) << text; }

    // Asks for the files in order and steps frames until all completed: each file with its frame.
    std::vector<std::pair<std::string, int>> play(const std::vector<std::string>& files) {
        std::vector<std::pair<std::string, int>> done;
        int frameNumber = 0;
        for (const std::string& file : files)
            preload()->asyncPreload(file.c_str(), nullptr,
                                    [&](const std::string& name, void*) { done.emplace_back(name, frameNumber); });
        for (; frameNumber < 600 && done.size() < files.size(); ++frameNumber) frame();
        KXLayerJsonPreload::destroyInstance();
        engine::TextureCache::getInstance()->removeAllTextures();
        return done;
    }
};

// Two workers finish a small layout before a large one asked for earlier; in lockstep the results still
// come in the order asked for, and at the same frames on every run.
TEST_F(LockstepTest, ResultsComeInTheOrderAskedAtTheSameFrames) {
    std::vector<std::string> files{"large.json"};
    writePng(ImageCompare::solid(2, 2, engine::Color4B(255, 255, 255, 255)), "large.png");
    write("large.json", spriteLayout("large.png", 20000));
    for (int i = 0; i < 5; ++i) {
        const std::string name = "small" + std::to_string(i);
        writePng(ImageCompare::solid(2, 2, engine::Color4B(0, 0, 255, 255)), name + ".png");
        write(name + ".json", spriteLayout(name + ".png", 1));
        files.push_back(name + ".json");
    }
    const auto first = play(files);
    ASSERT_EQ(first.size(), files.size());
    for (std::size_t i = 0; i < files.size(); ++i) EXPECT_EQ(first[i].first, files[i]) << i;
    for (int run = 0; run < 3; ++run) EXPECT_EQ(play(files), first) << "run " << run + 2;
}

// The pictures of a request waiting for its turn are decoded meanwhile, but become textures only in
// its turn: the file can be gone by then.
TEST_F(LockstepTest, PicturesOfARequestWaitingItsTurnAreDecodedMeanwhile) {
    writePng(ImageCompare::solid(2, 2, engine::Color4B(255, 255, 255, 255)), "first.png");
    write("first.json", spriteLayout("first.png", 1));
    writePng(ImageCompare::solid(3, 3, engine::Color4B(0, 0, 255, 255)), "later.png");
    write("later.json", spriteLayout("later.png", 1));
    const std::string later = tempPath("later.png");
    auto laterCached = [&] { return engine::TextureCache::getInstance()->getTextureForKey(later) != nullptr; };
    std::vector<std::pair<std::string, bool>> done;
    for (const char* file : {"first.json", "later.json"})
        preload()->asyncPreload(file, nullptr,
                                [&](const std::string& name, void*) { done.emplace_back(name, laterCached()); });
    frame();
    std::remove(later.c_str());
    for (int i = 0; i < 60 && done.size() < 2; ++i) frame();
    EXPECT_EQ(done, (std::vector<std::pair<std::string, bool>>{{"first.json", false}, {"later.json", true}}));
}

} // namespace
} // namespace preload_test
