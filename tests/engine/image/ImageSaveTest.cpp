#include "engine/image/Image.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

// A picture write cut short (a killed process) leaves its temporary beside the picture; the next save of
// that picture clears it, so that repeated kills do not fill the folder.
TEST(ImageSave, ClearsTheTemporaryOfAnEarlierCutWrite) {
    const std::string folder = testing_support::makeTempFolder("image-save-");
    const std::string picture = folder + "guitar001.png";
    std::ofstream(picture + ".tmp.999999.0") << "half a picture";
    engine::Image* image = new engine::Image();
    ASSERT_TRUE(image->initWithSize(8, 8));
    ASSERT_TRUE(image->saveToFile(picture, false));
    ASSERT_TRUE(image->saveToFile(picture, false));
    image->release();
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        EXPECT_EQ(entry.path().filename(), "guitar001.png");
        ++files;
    }
    EXPECT_EQ(files, 1);
    testing_support::removeFolder(folder);
}

} // namespace
