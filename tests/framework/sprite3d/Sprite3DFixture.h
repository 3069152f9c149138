#pragma once

#include "MVFramework/base/KXBase.h"
#include "engine/3d/Camera.h"
#include "engine/base/Clock.h"
#include "engine/events/Touch.h"
#include "engine/image/Image.h"
#include "engine/events/TouchInput.h"
#include "engine/platform/Director.h"
#include "engine/storage/FileUtils.h"
#include "engine/scene/Scene.h"
#include "tests/support/FrameworkFixture.h"
#include "tests/support/GLFixture.h"
#include "tests/support/ImageCompare.h"

#include <fstream>
#include <string>
#include <vector>

namespace sprite3d_test {

// A 40-unit cube "body" centred on the origin with a 10 × 10 square "hat" on top (z = 0, y 20..30);
// the animation "lift" raises the hat by 30 over 2 s, "nod" turns it.
inline const char* const CUBE_MODEL = R"(# a test model
mtllib none.mtl
o body
v -20 -20 -20
v 20 -20 -20
v 20 20 -20
v -20 20 -20
v -20 -20 20
v 20 -20 20
v 20 20 20
v -20 20 20
vt 0 0
vt 1 0
vt 1 1
vt 0 1
vn 0 0 1
f 5/1/1 6/2/1 7/3/1 8/4/1
f 1/1 4/4 3/3 2/2
f 1 5 8 4
f 2 3 7 6
f 4 8 7 3
f 1 2 6 5
o hat
v -5 20 0
v 5 20 0
v 5 30 0
v -5 30 0
f -4 -3 -2 -1
anim lift 2
key hat 0 0 0 0 0 0 0 1 1 1
key hat 2 0 30 0 0 0 0 1 1 1
anim nod 1
key hat 0 0 0 0 0 0 0 1 1 1
key hat 1 0 0 0 90 0 0 1 1 1
)";

// GL on Mesa, the virtual clock, a running scene in a 64 × 64 window (frames stepped, not drawn; draw()
// draws one node) and a resource folder with "cube.obj" and "blue.png".
class Sprite3DFixture : public testing_support::FrameworkFixture<testing_support::GLFixture> {
protected:
    void SetUp() override {
        FrameworkFixture::SetUp();
        if (HasFatalFailure()) return;
        engine::Clock::useVirtual(true);
        makeResourceFolder();
        writeText("cube.obj", CUBE_MODEL);
        ASSERT_TRUE(testing_support::ImageCompare::solid(4, 4, engine::Color4B(0, 0, 255, 255))
                        ->saveToFile(m_resources + "blue.png", false));
        useSearchPaths({m_resources});
        director()->setFrameSize(engine::Size(64, 64));
        director()->setDesignResolutionSize(64, 64, engine::DesignResolution::Policy_e::NO_BORDER);
        runFreshScene();
    }
    void TearDown() override {
        FrameworkFixture::TearDown();
        engine::Camera::destroyDefaultCamera();
        engine::Clock::useVirtual(false);
    }

    void writeText(const std::string& name, const std::string& text) {
        std::ofstream(m_resources + name) << text;
    }
    void step(int frames = 1, float dt = 1.0f / 60.0f) {
        for (int i = 0; i < frames; ++i) director()->stepFrame(dt);
    }

    // A touch at a design point, as the dispatcher hands it.
    static engine::Touch touchAt(float x, float y) { return engine::Touch(1, engine::Vec2(x, y), engine::Vec2(x, 64 - y)); }
    engine::TouchInput* input() const { return engine::TouchInput::getInstance(); }
    void tap(float x, float y) {
        input()->touchBegan(1, {x, y}, engine::TouchInput::Space_e::DESIGN);
        input()->touchEnded(1, {x, y}, engine::TouchInput::Space_e::DESIGN);
    }

    // Draws the node on a transparent frame and reads it back.
    engine::Image* draw(engine::Node* node) {
        beginFrame();
        node->visit(m_renderer.get(), engine::Mat4::IDENTITY, engine::Node::FLAGS_TRANSFORM_DIRTY);
        return renderAndCapture();
    }
    // A pixel by design coordinates (y up) of the 64 × 64 frame.
    static ::testing::AssertionResult pixelNear(const engine::Image* image, int x, int y, const engine::Color4B& colour) {
        return testing_support::ImageCompare::pixelNear(*image, x, 63 - y, colour, 3);
    }

};

} // namespace sprite3d_test
