#pragma once

#include "MVFramework/base/KXBase.h"
#include "engine/events/TouchInput.h"
#include "engine/platform/Director.h"
#include "engine/storage/FileUtils.h"
#include "engine/image/Image.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "tests/support/ImageCompare.h"
#include "tests/support/SteppedGLFixture.h"

#include <cmath>
#include <string>
#include <vector>

namespace kxsprite_test {

using testing_support::ImageCompare;

inline const engine::Color4B STAND_IN(40, 40, 40, 255);
inline const engine::Color4B RED(255, 0, 0, 255), GREEN(0, 255, 0, 255), BLUE(0, 0, 255, 255),
    YELLOW(255, 255, 0, 255), WHITE(255, 255, 255, 255);

// Stepped GL on Mesa, a running scene stepped frame by frame (frames are not drawn; draw()
// draws one node), and a resource folder found through the search paths holding the stand-in
// "base/none.png" (2 × 2) and pictures whose sizes tell them apart:
//   btn.png 10 × 6, btn_sel.png 12 × 8, btn_dis.png 14 × 10, x.png 4 × 4, normal.png 6 × 6 (solid),
//   frame.png 6 × 6 (a 2-pixel red border round a green 2 × 2 middle),
//   half.png and half2.png 2 × 2 of (200, 100, 50) at alpha 128.
class SpriteFixture : public testing_support::SteppedGLFixture {
protected:
    void SetUp() override {
        SteppedGLFixture::SetUp();
        if (HasFatalFailure()) return;
        makeResourceFolder({"base"});
        writePictures({{"base/none.png", 2, 2, STAND_IN},
                       {"btn.png", 10, 6, RED},
                       {"btn_sel.png", 12, 8, GREEN},
                       {"btn_dis.png", 14, 10, BLUE},
                       {"x.png", 4, 4, YELLOW},
                       {"normal.png", 6, 6, WHITE}});
        engine::Image* frame = ImageCompare::solid(6, 6, RED);
        ImageCompare::fillRect(*frame, 2, 2, 2, 2, GREEN);
        ASSERT_TRUE(frame->saveToFile(m_resources + "frame.png", false));
        writePicture("half.png", 2, 2, engine::Color4B(200, 100, 50, 128));
        writePicture("half2.png", 2, 2, engine::Color4B(200, 100, 50, 128));
        useSearchPaths({m_resources});
        // Frames only step; pictures are drawn by draw().
        runFreshScene();
    }

    void TearDown() override {
        engine::TextureCache::getInstance()->finishAsyncLoads();
        SteppedGLFixture::TearDown();
    }

    static engine::TextureCache* cache() { return engine::TextureCache::getInstance(); }

    // The cached texture of a resource picture (null when it was never loaded).
    static engine::Texture2D* textureOf(const std::string& name) {
        return cache()->getTextureForKey(files()->fullPathForFilename(name));
    }
    // Whether the sprite draws that resource picture.
    static ::testing::AssertionResult shows(const engine::Sprite* sprite, const std::string& name) {
        engine::Texture2D* expected = textureOf(name);
        if (expected && sprite->getTexture() == expected) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "does not show " << name << " (content "
                                             << sprite->getContentSize().width << " x "
                                             << sprite->getContentSize().height << ")";
    }

    // Draws the node on a transparent frame and reads it back.
    engine::Image* draw(engine::Node* node) {
        beginFrame();
        node->visit(m_renderer.get(), engine::Mat4::IDENTITY, engine::Node::FLAGS_TRANSFORM_DIRTY);
        return renderAndCapture();
    }
    // A pixel by design coordinates (y up) of the 64 × 64 frame.
    static ::testing::AssertionResult pixelNear(const engine::Image* image, int x, int y, const engine::Color4B& colour,
                                                int tolerance = 2) {
        return ImageCompare::pixelNear(*image, x, 63 - y, colour, tolerance);
    }
};

} // namespace kxsprite_test
