/*
 * Builds shader programs from source strings and files, draws white squares with them and checks
 * the pixels, the number of draws and the log. One program can serve several GLProgramState
 * objects, each with uniform values of its own, and the tests check both that the values stay
 * apart and that equal ones are drawn together. The last test sets a cropped design resolution and
 * checks viewport, visible area and window coordinates against a drawn frame.
 */
#include "engine/image/Image.h"
#include "engine/platform/Director.h"
#include "engine/render/GLProgram.h"
#include "engine/render/GLProgramCache.h"
#include "engine/render/GLProgramState.h"
#include "engine/render/GLView.h"
#include "engine/render/ShaderSources.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Sprite.h"
#include "tests/support/GLFixture.h"
#include "tests/support/ImageCompare.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace engine;
using testing_support::ImageCompare;

namespace {

// A fragment shader written to the convention: no precision line, no built-in declarations.
const char* TINT_FRAG = R"(#version 100
varying lowp vec4 v_color;
varying mediump vec2 v_texCoord;
uniform vec4 u_tint;
void main() {
    gl_FragColor = texture2D(u_texture, v_texCoord) * u_tint * TINT_SCALE;
})";

// Keeps the first texture where the second one's alpha is 1 and clears it where that is 0. Like
// the shader above, it uses its samplers without declaring them.
const char* MASK_FRAG = R"(
varying lowp vec4 v_color;
varying mediump vec2 v_texCoord;
void main() {
    gl_FragColor = texture2D(u_texture, v_texCoord) * texture2D(u_texture1, v_texCoord).a;
})";

class ProgramTest : public testing_support::GLFixture {
protected:
    Sprite* whiteSquare(float x, GLProgramState* state) {
        // The squares share one cached texture, so nothing but the program state can split them
        // into separate draws.
        Texture2D* white = TextureCache::getInstance()->addImage(ImageCompare::solid(8, 8, Color4B(255, 255, 255, 255)), "w");
        Sprite* s = Sprite::createWithTexture(white);
        s->setAnchorPoint(Vec2::ZERO);
        s->setPosition(x, 0);
        s->setGLProgramState(state);
        return s;
    }
};

TEST_F(ProgramTest, ShadersOnTheConventionBuildAndEachNodeKeepsItsUniforms) {
    // TINT_SCALE is defined nowhere but in the last argument, so the shader builds only if the
    // defines reach it.
    GLProgram* program = GLProgram::createWithByteArrays(shader_sources::POSITION_TEXTURE_COLOR_NO_MVP_VERT, TINT_FRAG, "#define TINT_SCALE 1.0");
    ASSERT_NE(program, nullptr);
    // The three states share the program but not the values; if a uniform were kept in the
    // program, the last tint set would colour every square.
    GLProgramState* red = GLProgramState::create(program);
    red->setUniformVec4("u_tint", 1, 0, 0, 1);
    GLProgramState* green = GLProgramState::create(program);
    green->setUniformVec4("u_tint", 0, 1, 0, 1);
    GLProgramState* green2 = GLProgramState::create(program);
    green2->setUniformVec4("u_tint", 0, 1, 0, 1);
    Node* root = Node::create();
    root->addChild(whiteSquare(0, red));
    root->addChild(whiteSquare(10, green));
    root->addChild(whiteSquare(20, green2));
    beginFrame();
    root->visit(m_renderer.get(), Mat4::IDENTITY, Node::FLAGS_TRANSFORM_DIRTY);
    Image* frame = renderAndCapture();
    // Row 60 of the 64-high frame is y = 3 from the bottom, inside the 8×8 squares, which start at
    // x = 0, 10 and 20.
    EXPECT_TRUE(ImageCompare::pixelNear(*frame, 4, 60, Color4B(255, 0, 0, 255), 0));
    EXPECT_TRUE(ImageCompare::pixelNear(*frame, 14, 60, Color4B(0, 255, 0, 255), 0));
    EXPECT_TRUE(ImageCompare::pixelNear(*frame, 24, 60, Color4B(0, 255, 0, 255), 0));
    // The two green states share one draw.
    EXPECT_EQ(m_renderer->getDrawnBatches(), 2u);
}

TEST_F(ProgramTest, ASamplerOnASecondUnit) {
    GLProgram* program = GLProgram::createWithByteArrays(shader_sources::POSITION_TEXTURE_COLOR_NO_MVP_VERT, MASK_FRAG);
    ASSERT_NE(program, nullptr);
    Image* mask = ImageCompare::solid(8, 8, Color4B(0, 0, 0, 0));
    // The left four columns are opaque and the right four transparent, so the square should
    // survive at x = 1 and vanish at x = 6.
    ImageCompare::fillRect(*mask, 0, 0, 4, 8, Color4B(255, 255, 255, 255));
    Texture2D* maskTexture = Texture2D::createWithImage(mask);
    // Nearest filtering keeps the edge at x = 4 sharp, so the pixels can be compared without
    // tolerance.
    maskTexture->setAliasTexParameters();
    GLProgramState* state = GLProgramState::create(program);
    state->setUniformTexture("u_texture1", maskTexture);
    beginFrame();
    whiteSquare(0, state)->visit(m_renderer.get(), Mat4::IDENTITY, Node::FLAGS_TRANSFORM_DIRTY);
    Image* frame = renderAndCapture();
    EXPECT_TRUE(ImageCompare::pixelNear(*frame, 1, 60, Color4B(255, 255, 255, 255), 0));
    EXPECT_TRUE(ImageCompare::pixelNear(*frame, 6, 60, Color4B(0, 0, 0, 0), 0));
}

TEST_F(ProgramTest, BrokenOrMissingShadersGiveNullAndALogLine) {
    // The temporary streams close at the end of their statements, so the files are complete before
    // they are loaded.
    std::ofstream(tempPath("ok.vsh")) << shader_sources::POSITION_TEXTURE_COLOR_NO_MVP_VERT;
    // Uses an undeclared name, which makes the compile step fail, while the later absent.fsh fails
    // on loading.
    std::ofstream(tempPath("broken.fsh")) << "void main() { gl_FragColor = nonsense; }";
    testing_support::LogCapture log;
    EXPECT_EQ(GLProgram::createWithFilenames(tempPath("ok.vsh"), tempPath("broken.fsh")), nullptr);
    EXPECT_TRUE(log.contains("broken.fsh"));
    // Empties the capture so that the next check cannot pass on lines from the first failure.
    log.clear();
    EXPECT_EQ(GLProgram::createWithFilenames(tempPath("ok.vsh"), tempPath("absent.fsh")), nullptr);
    EXPECT_TRUE(log.contains("absent.fsh"));
    EXPECT_EQ(GLProgramState::getOrCreateWithGLProgramName("no such program"), nullptr);
}

TEST_F(ProgramTest, EveryBuiltInProgramBuilds) {
    EXPECT_TRUE(GLProgramCache::getInstance()->loadDefaultGLPrograms());
    GLProgram* sprite = GLProgramCache::getInstance()->getGLProgram(GLProgram::SHADER_POSITION_TEXTURE_COLOR_NO_MVP);
    ASSERT_NE(sprite, nullptr);
    // The built-in attributes sit at fixed locations 0, 1 and 2, so vertex data can be laid out
    // without asking the program.
    EXPECT_EQ(sprite->getAttribLocation("a_position"), 0);
    EXPECT_EQ(sprite->getAttribLocation("a_color"), 1);
    EXPECT_EQ(sprite->getAttribLocation("a_texCoord"), 2);
    // Asking twice gives the same shared state, unlike create, which the uniform test uses to get
    // separate ones.
    EXPECT_EQ(GLProgramState::getOrCreateWithGLProgram(sprite), GLProgramState::getOrCreateWithGLProgram(sprite));
}

TEST_F(ProgramTest, NoBorderViewportCropsTheDesign) {
    // Frame 128×64, design 64×64: scale 2, the design's bottom and top 16 points are cut off.
    setFrameSize(128, 64);
    Director::getInstance()->setDesignResolutionSize(64, 64, DesignResolution::Policy_e::NO_BORDER);
    // The width ratio 128/64 = 2 beats the height ratio 1. The design becomes 128 high in a frame
    // of 64, so the viewport starts at (64 - 128) / 2 = -32, which is 16 design points.
    EXPECT_EQ(m_view->getScaleX(), 2.0f);
    EXPECT_EQ(m_view->getViewPortRect(), Rect(0, -32, 128, 128));
    EXPECT_EQ(m_view->getVisibleOrigin(), Vec2(0, 16));
    EXPECT_EQ(m_view->getVisibleSize(), Size(64, 32));
    LayerColor* visible = LayerColor::create(Color4B(0, 0, 255, 255), 64, 32);
    visible->setPosition(0, 16);
    LayerColor* corner = LayerColor::create(Color4B(255, 0, 0, 255), 4, 4);
    // Relative to the blue layer at y = 16, so the corner covers design y 44 to 48, right below
    // the upper edge of the visible area.
    corner->setPosition(0, 28);
    visible->addChild(corner);
    beginFrame();
    visible->visit(m_renderer.get(), Mat4::IDENTITY, Node::FLAGS_TRANSFORM_DIRTY);
    Image* frame = renderAndCapture();
    EXPECT_TRUE(ImageCompare::pixelNear(*frame, 0, 63, Color4B(0, 0, 255, 255), 0));
    EXPECT_TRUE(ImageCompare::pixelNear(*frame, 127, 63, Color4B(0, 0, 255, 255), 0));
    // The red corner is the top left of the visible part: the frame's first 8 rows and columns.
    EXPECT_TRUE(ImageCompare::pixelNear(*frame, 7, 7, Color4B(255, 0, 0, 255), 0));
    EXPECT_TRUE(ImageCompare::pixelNear(*frame, 8, 8, Color4B(0, 0, 255, 255), 0));
    // Window y runs downward from the top, so the window's origin is the top of the visible area:
    // 16 + 32 = 48.
    EXPECT_TRUE(m_view->convertFromWindow(Vec2(0, 0)).equals(Vec2(0, 48)));
}

} // namespace
