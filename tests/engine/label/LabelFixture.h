#pragma once

#include "engine/label/FontAtlasCache.h"
#include "tests/support/GLFixture.h"
#include "tests/support/ImageCompare.h"

#include <string>

namespace testing_support {

// Labels drawn on the headless context. Font atlases are dropped after each test.
class LabelFixture : public GLFixture {
protected:
    void TearDown() override {
        engine::FontAtlasCache::removeAll();
        GLFixture::TearDown();
    }
    // The CJK font the setup installs (Latin letters included).
    static std::string cjkFont() { return "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc"; }
    // Draws a node tree and captures the frame.
    engine::Image* draw(engine::Node* root) {
        beginFrame();
        root->visit(m_renderer.get(), engine::Mat4::IDENTITY, engine::Node::FLAGS_TRANSFORM_DIRTY);
        return renderAndCapture();
    }
    // The colour at a point of the design space (y up).
    static engine::Color4B at(engine::Image* frame, int x, int y) {
        return ImageCompare::pixel(*frame, x, frame->getHeight() - 1 - y);
    }
};

} // namespace testing_support
