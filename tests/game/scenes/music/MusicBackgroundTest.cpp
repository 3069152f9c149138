/*
 * Drives the stage's photo background from request to result. Some tests open the photo dialog,
 * click one of its buttons, read the request recorded by m_java and send an answer back; others
 * hand a picture path straight to selectBgFromCamera_2. Either way they check the sprite shown,
 * its scale and the background file, all against a 1663 by 768 window. Test pictures have two flat
 * halves, so a pixel's colour tells which part of the photo landed there. The last test covers the
 * particle layers instead.
 */
#include "tests/game/scenes/music/MusicFixture.h"

#include "tests/support/ImageCompare.h"

#include "MVFramework/bridge/KXActionCode.h"
#include "MVFramework/dialog/MVModalDialog.h"
#include "MVFramework/layout/KXLayerJson.h"
#include "MVFramework/utils/KXUtils.h"
#include "engine/image/Image.h"
#include "engine/particles/ParticleSystemQuad.h"
#include "engine/render/Texture2D.h"
#include "engine/storage/FileUtils.h"

#include <algorithm>
#include <fstream>

namespace music_test {
namespace {

// The photo background: the album and camera requests, their answers and the background file.
class MusicBackgroundTest : public MusicFixture {
protected:
    // Returns null when the scene could not be shown, so each test asserts on the result before
    // using it.
    P006* stage() {
        P006* scene = show();
        if (!scene) return nullptr;
        removeTalk(scene);
        return scene;
    }

    // The whole image is filled with the right colour, then columns 0 to width / 2 - 1 are
    // overwritten with the left one. Pixels are four bytes in r, g, b, a order. The result is the
    // full path in the writable folder, ready to be sent as an answer.
    std::string picture(const std::string& name, int width, int height, engine::Color4B left,
                        engine::Color4B right) {
        engine::RefPtr<engine::Image> image(testing_support::ImageCompare::solid(width, height, right));
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width / 2; ++x) {
                std::uint8_t* p = image->getData() + (static_cast<std::size_t>(y) * width + x) * 4;
                p[0] = left.r, p[1] = left.g, p[2] = left.b, p[3] = left.a;
            }
        const std::string path = files()->getWritablePath() + name;
        EXPECT_TRUE(image->saveToFile(path, false));
        return path;
    }

    // Taps a sprite of the photo dialog through its click handler.
    static void press(P006* scene, const char* name) {
        // The handler is called directly, so no touch passes through the dispatcher. A failed
        // assertion here only leaves this helper; the calling test runs on.
        auto* layout = dynamic_cast<KXLayerJson*>(scene->getPhotoDialog()->getContentNode());
        ASSERT_NE(layout, nullptr);
        KXBase* button = KXBase::convertToKXBase(layout->getSubSprite(name));
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->getOnClick());
        button->getOnClick()(layout->getSubSprite(name), nullptr);
    }

    // Two frames run after the send, so callers can check the scene straight away.
    void answer(int result, const char* path) {
        m_java.send(result, path, 0);
        step(2);
    }

    std::string bgFile() const { return files()->getWritablePath() + P006::PHOTO_BG_FILE; }

    // Gives null when the file can't be loaded, which lets a test tell a missing or broken
    // background file from wrong pixels.
    static engine::Image* readPng(const std::string& path) {
        engine::Image* image = engine::Image::create();
        std::string error;
        return image->loadFile(path, false, error) ? image : nullptr;
    }
};

TEST_F(MusicBackgroundTest, AlbumAndCameraAnswersShowThePhoto) {
    P006* scene = stage();
    ASSERT_NE(scene, nullptr);
    ASSERT_NE(scene->getPhotoDialog(), nullptr);
    const std::string photo = picture("photo.png", 400, 300, {200, 30, 30, 255}, {30, 30, 200, 255});

    scene->selectBgFromDevice_2();
    EXPECT_TRUE(scene->getPhotoDialog()->isVisible());
    press(scene, "load");
    ASSERT_NE(m_java.last(), nullptr);
    EXPECT_EQ(m_java.last()->code, KXAction::SELECT_PHOTO);
    EXPECT_EQ(m_java.last()->tag, 100);
    EXPECT_EQ(m_java.last()->text, "|0|0|0|0|0|OPEN_ALBUM,0");

    // No picture: the stage stays as it was.
    answer(0, nullptr);
    EXPECT_EQ(scene->getPhotoBg(), nullptr);
    EXPECT_FALSE(scene->isPhotoBgShown());
    answer(1, "");
    EXPECT_EQ(scene->getPhotoBg(), nullptr);
    EXPECT_FALSE(files()->isFileExist(bgFile()));

    // Result 0: at once, covering the window.
    answer(0, photo.c_str());
    KXSprite* shown = scene->getPhotoBg();
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(shown->isVisible());
    EXPECT_TRUE(scene->isPhotoBgShown());
    EXPECT_FALSE(scene->getBgSprite()->isVisible());
    // Covering takes the larger ratio: 1663 / 400 is about 4.16 and 768 / 300 is 2.56, so the
    // width decides and the photo's height, about 1247, overhangs the window.
    EXPECT_FLOAT_EQ(shown->getScale(), std::max(1663.0f / 400, 768.0f / 300));
    EXPECT_TRUE(files()->isFileExist(bgFile()));

    // The camera, 0.5 s after its button; result 1 spins the picture in first.
    std::remove(bgFile().c_str());
    // The album's file was deleted just above, so the file found after the camera's answer must be
    // a new one.
    scene->selectBgFromDevice_2();
    press(scene, "take");
    // Requests recorded up to the click are dropped, so the one read after 0.6 s was sent during
    // the wait.
    m_java.clearRequests();
    stepSeconds(0.6f);
    ASSERT_NE(m_java.last(), nullptr);
    EXPECT_EQ(m_java.last()->text, "|0|0|0|0|0|OPEN_CAMERA,0");
    answer(1, photo.c_str());
    EXPECT_EQ(scene->getPhotoBg(), shown);
    // With result 1 the file is already written while the sprite is still hidden; it shows only
    // after the further wait. The sprite is the one from the album answer, reused.
    EXPECT_FALSE(shown->isVisible());
    EXPECT_TRUE(files()->isFileExist(bgFile()));
    stepSeconds(0.7f);
    EXPECT_TRUE(shown->isVisible());

    // A stock background afterwards hides the photo.
    KXSprite* stock = KXSprite::create();
    stock->setUserString("p006_bg");
    stock->setUserTag(3);
    scene->changeTool(stock);
    EXPECT_FALSE(shown->isVisible());
    EXPECT_TRUE(scene->getBgSprite()->isVisible());
    EXPECT_FALSE(scene->isPhotoBgShown());
    EXPECT_EQ(scene->getBgSprite()->getTag(), 3);
}

TEST_F(MusicBackgroundTest, TheBackgroundFileIsTheWindowCoveredByThePhoto) {
    P006* scene = stage();
    ASSERT_NE(scene, nullptr);
    // Wide, left half transparent: covering scales by height, so the file's left half stays clear.
    const std::string photo = picture("wide.png", 400, 100, {0, 0, 0, 0}, {30, 180, 60, 255});
    // The ratios are 1663 / 400, about 4.16, and 768 / 100 = 7.68, so the photo becomes 3072 wide
    // and is cropped at both sides. Its colour edge falls at the window's middle, x = 831.5, and
    // the samples at 820 and 845 keep clear of the blended pixels there.
    scene->selectBgFromCamera_2(0, photo.c_str());
    engine::RefPtr<engine::Image> file(readPng(bgFile()));
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->getWidth(), 1663);
    EXPECT_EQ(file->getHeight(), 768);
    EXPECT_TRUE(file->hasAlpha());
    // Row 384 is the middle of 768 rows.
    auto at = [&](int x, int y) { return file->getData() + (static_cast<std::size_t>(y) * file->getWidth() + x) * 4; };
    for (int x : {10, 400, 820}) {
        SCOPED_TRACE(x);
        EXPECT_EQ(at(x, 384)[3], 0);
        EXPECT_EQ(at(x, 384)[0], 0);
    }
    for (int x : {845, 1200, 1650}) {
        SCOPED_TRACE(x);
        EXPECT_NEAR(at(x, 384)[1], 180, 3);
        EXPECT_EQ(at(x, 384)[3], 255);
    }
    // The hidden target it drew into is gone again.
    const int nodes = countNodes(scene);
    // The photo sprite exists since the first call, so a second call with the same picture must
    // leave the node count unchanged.
    scene->selectBgFromCamera_2(0, photo.c_str());
    EXPECT_EQ(countNodes(scene), nodes);
}

TEST_F(MusicBackgroundTest, AHugePhotoIsScaledDownAndADamagedOneKeepsTheOld) {
    P006* scene = stage();
    ASSERT_NE(scene, nullptr);
    const std::string huge = picture("huge.png", 6000, 4000, {250, 200, 0, 255}, {0, 120, 250, 255});
    scene->selectBgFromCamera_2(0, huge.c_str());
    KXSprite* photo = scene->getPhotoBg();
    ASSERT_NE(photo, nullptr);
    engine::Texture2D* texture = photo->getTexture();
    ASSERT_NE(texture, nullptr);
    const int limit = engine::Texture2D::getMaxTextureSize();
    // The texture may be at most twice the window, 3326 by 1536, or the device's limit if that is
    // smaller. At 6000 by 4000 the height binds first, and keeping the 1.5 ratio gives about 2304
    // by 1536.
    EXPECT_LE(texture->getPixelsWide(), std::min(2 * 1663, limit));
    EXPECT_LE(texture->getPixelsHigh(), std::min(2 * 768, limit));
    EXPECT_NEAR(static_cast<float>(texture->getPixelsWide()) / texture->getPixelsHigh(), 1.5f, 0.01f);
    // Still covering the window.
    EXPECT_GE(texture->getPixelsWide() * photo->getScale(), 1663 - 0.5f);
    EXPECT_GE(texture->getPixelsHigh() * photo->getScale(), 768 - 0.5f);

    const std::string damaged = files()->getWritablePath() + "damaged.png";
    { std::ofstream(damaged) << "not a picture"; }
    // The temporary stream above is closed at the end of its statement, so the text is on disk
    // before it is read here.
    scene->selectBgFromCamera_2(0, damaged.c_str());
    EXPECT_EQ(scene->getPhotoBg(), photo);
    EXPECT_EQ(photo->getTexture(), texture);
    EXPECT_TRUE(scene->isPhotoBgShown());
}

TEST_F(MusicBackgroundTest, AnAnswerAfterTheStageHasGoneReachesNothing) {
    P006* scene = stage();
    ASSERT_NE(scene, nullptr);
    const std::string photo = picture("late.png", 200, 100, {200, 30, 30, 255}, {30, 30, 200, 255});
    scene->selectBgFromDevice_2();
    press(scene, "load");
    EXPECT_TRUE(KXUtils::hasActionCallback());
    // The fixture's pointer is cleared before the stage is replaced, and the local one is not used
    // again after that.
    m_scene = nullptr;
    engine::Scene* other = engine::Scene::create();
    director()->replaceScene(other);
    step(3);
    EXPECT_FALSE(KXUtils::hasActionCallback());
    answer(1, photo.c_str());
    EXPECT_FALSE(files()->isFileExist(bgFile()));
}

TEST_F(MusicBackgroundTest, ParticleItemsSwitchTheirLayer) {
    P006* scene = stage();
    ASSERT_NE(scene, nullptr);
    KXLayerJson* layer = scene->getParticleLayer();
    ASSERT_NE(layer, nullptr);
    for (int i = 1; i <= 4; ++i) EXPECT_FALSE(layer->getSubNode("particle_layer_" + std::to_string(i))->isVisible()) << i;
    engine::Node* second = layer->getSubNode("particle_layer_2");
    scene->setParticle(2, true, false);
    EXPECT_TRUE(second->isVisible());
    // Switching off leaves the layer node visible; what stops is the emission of its particle
    // systems, checked child by child below.
    scene->setParticle(2, false, false);
    EXPECT_TRUE(second->isVisible());
    bool emitting = false;
    for (engine::Node* child : second->getChildren())
        if (auto* system = dynamic_cast<engine::ParticleSystemQuad*>(child)) emitting = emitting || system->isActive();
    EXPECT_FALSE(emitting);
}

} // namespace
} // namespace music_test
