/*
 * Queues quads, callbacks and groups on the renderer, draws them, and checks captured pixels,
 * batch counts or the order in which callbacks ran. A test opens a frame with beginFrame(), adds
 * commands, mostly through the fixture's helpers, and then calls render() or renderAndCapture().
 * The renderer is handed pointers, so commands and vertices have to stay in place until they are
 * drawn. What a callback does takes effect at its place in the queue, not when the test body
 * queues it.
 */
#include "engine/image/Image.h"
#include "engine/platform/Director.h"
#include "engine/render/CustomCommand.h"
#include "engine/render/GLProgram.h"
#include "engine/render/GLProgramState.h"
#include "engine/render/GLView.h"
#include "engine/render/GroupCommand.h"
#include "engine/render/QuadCommand.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "tests/support/GLFixture.h"
#include "tests/support/ImageCompare.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

using namespace engine;
using testing_support::ImageCompare;

namespace {

// Texture v runs down while y runs up: the top corners get v 0 and the bottom ones v 1. All
// corners share one colour, so nothing is interpolated and tests can compare exact values.
V3F_C4B_T2F_Quad rectQuad(float x, float y, float w, float h, Color4B c) {
    V3F_C4B_T2F_Quad q;
    q.tl = {Vec3(x, y + h, 0), c, Tex2F(0, 0)};
    q.bl = {Vec3(x, y, 0), c, Tex2F(0, 1)};
    q.tr = {Vec3(x + w, y + h, 0), c, Tex2F(1, 0)};
    q.br = {Vec3(x + w, y, 0), c, Tex2F(1, 1)};
    return q;
}

class RendererTest : public testing_support::GLFixture {
protected:
    // Adds an untextured quad; commands live until the end of the test.
    void quad(float x, float y, float w, float h, Color4B c, float z = 0, BlendFunc blend = BlendFunc::DISABLE,
              const Mat4& mv = Mat4::IDENTITY) {
        // A deque leaves its elements in place when push_back adds more, so the pointers given to
        // init() and addCommand() stay good; a vector would move them as it grew.
        m_quads.push_back(rectQuad(x, y, w, h, c));
        m_commands.emplace_back();
        m_commands.back().init(z, GLuint(0), colourState(), blend, &m_quads.back(), 1, mv);
        m_renderer->addCommand(&m_commands.back());
    }
    void custom(float z, std::function<void()> f) {
        m_customs.emplace_back();
        m_customs.back().init(z, std::move(f));
        m_renderer->addCommand(&m_customs.back());
    }
    GLProgramState* colourState() {
        return GLProgramState::getOrCreateWithGLProgramName(GLProgram::SHADER_POSITION_COLOR_NO_MVP);
    }
    // The colour of a design point (frame and design are the same here; image rows run down).
    Color4B at(Image* image, int x, int y) { return ImageCompare::pixel(*image, x, image->getHeight() - 1 - y); }

    std::deque<V3F_C4B_T2F_Quad> m_quads;
    std::deque<QuadCommand> m_commands;
    std::deque<CustomCommand> m_customs;
};

const Color4B RED(255, 0, 0, 255), GREEN(0, 255, 0, 255), BLUE(0, 0, 255, 255);

TEST_F(RendererTest, QuadsOfOneMaterialDrawInOneCallAndAnyChangeBreaksTheBatch) {
    beginFrame();
    quad(0, 0, 8, 8, RED);
    quad(8, 0, 8, 8, GREEN);
    quad(16, 0, 8, 8, BLUE);
    Image* frame = renderAndCapture();
    EXPECT_EQ(m_renderer->getDrawnBatches(), 1u);
    // Two triangles per quad: 3 × 6 = 18 vertices.
    EXPECT_EQ(m_renderer->getDrawnVertices(), 18u);
    EXPECT_EQ(at(frame, 12, 4), GREEN);

    beginFrame();
    quad(0, 0, 8, 8, RED);
    quad(8, 0, 8, 8, GREEN, 0, BlendFunc::ALPHA_PREMULTIPLIED);
    quad(16, 0, 8, 8, BLUE);
    custom(0, [] {});
    quad(24, 0, 8, 8, BLUE);
    // Same program, but a state of its own, so the last quad cannot join the batch before it.
    GLProgramState* own = GLProgramState::create(colourState()->getGLProgram());
    own->setUniformFloat("u_unused", 1.0f);
    m_quads.push_back(rectQuad(32, 0, 8, 8, RED));
    m_commands.emplace_back();
    m_commands.back().init(0, GLuint(0), own, BlendFunc::DISABLE, &m_quads.back(), 1, Mat4::IDENTITY);
    m_renderer->addCommand(&m_commands.back());
    renderAndCapture();
    // blend change, blend back, custom command, other uniform values.
    EXPECT_EQ(m_renderer->getDrawnBatches(), 5u);
}

TEST_F(RendererTest, GlobalZOrderSortsAndEqualValuesKeepTheirOrderOfArrival) {
    struct Case {
        float zRed, zGreen, zBlue;
        Color4B top;
    };
    // (20, 20) lies in all three squares, so the one drawn last shows. With 5, 7 and -3 the order
    // is blue, red, green; with 2, 2 and 1 blue goes first, and green follows red because it was
    // added later.
    for (Case c : {Case{0, 0, 0, BLUE}, Case{1, 0, 0, RED}, Case{0, -1, -2, RED}, Case{5, 7, -3, GREEN},
                   Case{2, 2, 1, GREEN}}) {
        beginFrame();
        quad(0, 0, 32, 32, RED, c.zRed);
        quad(8, 8, 32, 32, GREEN, c.zGreen);
        quad(16, 16, 32, 32, BLUE, c.zBlue);
        Image* frame = renderAndCapture();
        EXPECT_EQ(at(frame, 20, 20), c.top) << c.zRed << " " << c.zGreen << " " << c.zBlue;
    }
    std::vector<int> order;
    beginFrame();
    custom(2, [&] { order.push_back(2); });
    custom(-3, [&] { order.push_back(-3); });
    custom(0, [&] { order.push_back(0); });
    custom(-3, [&] { order.push_back(-30); });
    m_renderer->render();
    EXPECT_EQ(order, (std::vector<int>{-3, -30, 0, 2}));
}

TEST_F(RendererTest, CustomCommandsRunBetweenTheDrawsAroundThem) {
    beginFrame(Color4F(1, 1, 1, 1));
    BlendFunc additive{GL_ONE, GL_ONE};
    quad(0, 0, 16, 16, Color4B(100, 100, 100, 255), 0, additive);
    // On white, adding 100 stays at 255 while subtracting leaves 155. If the first quad were held
    // back past this callback, it would be subtracted too.
    custom(0, [] { glBlendEquation(GL_FUNC_REVERSE_SUBTRACT); });
    quad(16, 0, 16, 16, Color4B(100, 100, 100, 255), 0, additive);
    custom(0, [] { glBlendEquation(GL_FUNC_ADD); });
    // Opaque premultiplied blending gives 100 + 255 × (1 - 1) = 100, which shows that the equation
    // is back to adding.
    quad(32, 0, 16, 16, Color4B(100, 100, 100, 255), 0, BlendFunc::ALPHA_PREMULTIPLIED);
    Image* frame = renderAndCapture();
    EXPECT_TRUE(ImageCompare::pixelNear(*frame, 8, 60, Color4B(255, 255, 255, 255), 0));
    // Destination minus source, alpha included.
    EXPECT_TRUE(ImageCompare::pixelNear(*frame, 24, 60, Color4B(155, 155, 155, 0), 1));
    EXPECT_TRUE(ImageCompare::pixelNear(*frame, 40, 60, Color4B(100, 100, 100, 255), 1));
}

TEST_F(RendererTest, ModelViewMovesTheVerticesAndTheProjectionIsTakenWhenAdded) {
    beginFrame();
    quad(0, 0, 8, 8, RED, 0, BlendFunc::DISABLE, Mat4::translation(40, 40, 0));
    m_renderer->pushMatrix(Renderer::MatrixStack_e::PROJECTION);
    // Half the design: everything drawn twice as large.
    m_renderer->loadMatrix(Renderer::MatrixStack_e::PROJECTION, Mat4::orthographic(0, 32, 0, 32, -1, 1));
    // 4 of 32 units fill 8 of the 64 pixels, so (7, 7) is green and (9, 9) stays empty. The
    // projection has to be kept with the command, since it is popped before anything is drawn.
    quad(0, 0, 4, 4, GREEN);
    m_renderer->popMatrix(Renderer::MatrixStack_e::PROJECTION);
    quad(60, 0, 4, 4, BLUE);
    Image* frame = renderAndCapture();
    EXPECT_EQ(at(frame, 44, 44), RED);
    EXPECT_EQ(at(frame, 7, 7), GREEN);
    EXPECT_EQ(at(frame, 9, 9), Color4B(0, 0, 0, 0));
    EXPECT_EQ(at(frame, 62, 2), BLUE);
}

TEST_F(RendererTest, ScissorNestsAsTheIntersectionAndIsRestored) {
    setFrameSize(128, 64);
    Director::getInstance()->setDesignResolutionSize(64, 32, DesignResolution::Policy_e::NO_BORDER);
    beginFrame();
    Rect seen;
    bool inner = false, after = true;
    // The scissor is pushed from callbacks because the quads are drawn later, in render(); pushed
    // and popped from the test body, it would be gone before the first draw.
    custom(0, [&] { m_renderer->pushScissor(Rect(0, 0, 32, 32)); });
    custom(0, [&] {
        m_renderer->pushScissor(Rect(16, 8, 32, 32));
        seen = m_renderer->getScissorRect();
        inner = m_renderer->isScissorEnabled();
    });
    quad(0, 0, 64, 32, RED);
    custom(0, [&] { m_renderer->popScissor(); });
    quad(0, 0, 8, 8, GREEN);
    custom(0, [&] {
        m_renderer->popScissor();
        after = m_renderer->isScissorEnabled();
    });
    // x 56 is outside even the outer rectangle, so this quad shows just when no scissor is left.
    quad(56, 24, 8, 8, BLUE);
    Image* frame = renderAndCapture();
    EXPECT_TRUE(inner);
    EXPECT_FALSE(after);
    EXPECT_EQ(seen, Rect(16, 8, 16, 24));
    // Pixels: scissor (32..63, 16..63) from the bottom; image rows count from the top.
    EXPECT_TRUE(ImageCompare::pixelNear(*frame, 40, 63 - 20, RED, 0));
    EXPECT_TRUE(ImageCompare::pixelNear(*frame, 30, 63 - 20, Color4B(0, 0, 0, 0), 0));
    EXPECT_TRUE(ImageCompare::pixelNear(*frame, 40, 63 - 10, Color4B(0, 0, 0, 0), 0));
    EXPECT_TRUE(ImageCompare::pixelNear(*frame, 70, 63 - 20, Color4B(0, 0, 0, 0), 0));
    EXPECT_TRUE(ImageCompare::pixelNear(*frame, 4, 63 - 4, GREEN, 0));
    EXPECT_TRUE(ImageCompare::pixelNear(*frame, 120, 4, BLUE, 0));
}

TEST_F(RendererTest, GroupsTakeTheirPlaceByTheirOwnZOrder) {
    beginFrame();
    quad(0, 0, 32, 32, RED);
    GroupCommand group;
    group.init(-1);
    m_renderer->addCommand(&group);
    // Until popGroup(), new commands go to the group's queue, where 3 and 2 are compared with each
    // other alone. The group as a whole draws at -1, so the red quad at 0 still covers it at (20,
    // 20).
    m_renderer->pushGroup(group.getRenderQueueID());
    quad(8, 8, 32, 32, BLUE, 3);
    quad(8, 8, 32, 32, GREEN, 2);
    m_renderer->popGroup();
    quad(48, 48, 8, 8, GREEN, -2);
    Image* frame = renderAndCapture();
    EXPECT_EQ(at(frame, 20, 20), RED);
    EXPECT_EQ(at(frame, 36, 36), BLUE);
    EXPECT_EQ(at(frame, 50, 50), GREEN);
}

TEST_F(RendererTest, RenderInsideAnOpenGroupLosesNothing) {
    beginFrame();
    std::vector<std::string> order;
    GroupCommand group;
    group.init(0);
    m_renderer->addCommand(&group);
    m_renderer->pushGroup(group.getRenderQueueID());
    custom(0, [&] { order.push_back("a"); });
    // Rendering while the group is open must neither drop a callback nor run one twice.
    m_renderer->render();
    custom(0, [&] { order.push_back("b"); });
    m_renderer->popGroup();
    custom(0, [&] { order.push_back("c"); });
    EXPECT_EQ(m_renderer->getQueuedCommandCount(), 3u);
    m_renderer->render();
    EXPECT_EQ(order, (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(m_renderer->getQueuedCommandCount(), 0u);
}

} // namespace
