#pragma once

#include "MVFramework/utils/KXUtils.h"
#include "MVFramework/utils/KXUtilsState.h"

#include "engine/base/Clock.h"
#include "engine/image/Image.h"
#include "engine/platform/Director.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Node.h"
#include "tests/support/GLFixture.h"
#include "tests/support/ImageCompare.h"
#include "tests/support/RecordingJavaSide.h"

#include <string>

namespace capture_test {

inline const engine::Color4B TOP_LEFT(255, 0, 0, 255), TOP_RIGHT(0, 255, 0, 255), BOTTOM_LEFT(0, 0, 255, 255),
    BOTTOM_RIGHT(255, 255, 0, 255);

// GL on Mesa with the director drawing on a 64 × 64 window (design and frame alike), the recording Java side,
// and no last screenshot before and after.
class CaptureFixture : public testing_support::GLFixture {
protected:
    void SetUp() override {
        GLFixture::SetUp();
        setWindow(64, 64, 64, 64);
        KXUtils::releaseLastScreenShot();
    }

    void TearDown() override {
        KXUtils::releaseLastScreenShot();
        kxUtilsState().m_isCaptureScreenFrameSize = false;
        kxUtilsState().m_isCaptureScreenOffset = engine::Vec2::ZERO;
        engine::Clock::setWallOverride(0);
        GLFixture::TearDown();
    }

    static void setWindow(float frameW, float frameH, float designW, float designH) {
        engine::Director* director = engine::Director::getInstance();
        director->setFrameSize(engine::Size(frameW, frameH));
        director->setDesignResolutionSize(designW, designH, engine::DesignResolution::Policy_e::NO_BORDER);
    }

    // An 80 × 80 node of four 40 × 40 colour squares (left and right, top and bottom in design space),
    // placed off the origin with a centred anchor.
    static engine::Node* quadrants() {
        engine::Node* node = engine::Node::create();
        node->setContentSize(engine::Size(80, 80));
        const struct {
            engine::Color4B colour;
            float x, y;
        } squares[] = {{BOTTOM_LEFT, 0, 0}, {BOTTOM_RIGHT, 40, 0}, {TOP_LEFT, 0, 40}, {TOP_RIGHT, 40, 40}};
        for (const auto& square : squares) {
            engine::LayerColor* layer = engine::LayerColor::create(square.colour, 40, 40);
            layer->setPosition(square.x, square.y);
            node->addChild(layer);
        }
        node->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        node->setPosition(123, 45);
        return node;
    }

    static engine::Color4B at(const engine::Image* image, int x, int y) {
        return testing_support::ImageCompare::pixel(*image, x, y);
    }

    testing_support::RecordingJavaSide m_java;
};

} // namespace capture_test
