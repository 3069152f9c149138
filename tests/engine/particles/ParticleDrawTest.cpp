/*
 * Loads particle property lists from temporary files and checks the systems built from them.
 * ParticlePlist produces the text, write() saves it and ParticleSystemQuad::create reads it back.
 * One test advances a system in fixed steps, then compares its particle count, bounding box and
 * drawn pixels with the values in the list. The other two only load: one settles which texture
 * wins, the other expects null and a single log line for each damaged list.
 */
#include "engine/image/Image.h"
#include "engine/particles/ParticleSystemQuad.h"
#include "engine/render/Texture2D.h"
#include "tests/engine/particles/ParticlePlist.h"
#include "tests/support/GLFixture.h"
#include "tests/support/ImageCompare.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

using namespace engine;
using testing_support::ImageCompare;
using testing_support::ParticlePlist;

namespace {

class ParticleDrawTest : public testing_support::GLFixture {
protected:
    // The base64 of a gzip-compressed 8×8 white PNG.
    static std::string embeddedDot() {
        // White leaves the particle colour unchanged when the texture is multiplied with it.
        Image* dot = ImageCompare::solid(8, 8, Color4B(255, 255, 255, 255));
        std::vector<std::uint8_t> png;
        EXPECT_TRUE(dot->encode(Image::FileType_e::PNG, false, png));
        return ParticlePlist::base64(ParticlePlist::gzip(png));
    }
    std::string write(const std::string& name, const std::string& text) {
        // The stream is a temporary that closes at the end of this statement, so the file is
        // complete before its path is returned. Binary mode writes the text byte for byte.
        std::ofstream(tempPath(name), std::ios::binary) << text;
        return tempPath(name);
    }
};

TEST_F(ParticleDrawTest, EmbeddedTextureEmitsForOneSecondOfFrames) {
    ParticlePlist plist = ParticlePlist::basic();
    // With green and blue at 0 from start to finish, the white particles of basic() become pure
    // red, which the pixel count below looks for.
    plist.set("angle", 90).set("angleVariance", 20).set("speed", 40).set("startColorGreen", 0).set("startColorBlue", 0);
    plist.set("finishColorGreen", 0).set("finishColorBlue", 0);
    // No file dot.png is written here, so the picture has to come from the embedded data. Its
    // width of 8 confirms that.
    plist.text("textureFileName", "dot.png").text("textureImageData", embeddedDot());
    std::string path = write("embedded.plist", plist.str());

    // The seed is set before the system is created, so that the random angles repeat from run to
    // run.
    ParticleSystem::setDefaultRandomSeed(7);
    ParticleSystemQuad* system = ParticleSystemQuad::create(path);
    ASSERT_NE(system, nullptr);
    ASSERT_NE(system->getTexture(), nullptr);
    EXPECT_EQ(system->getTexture()->getPixelsWide(), 8);
    EXPECT_EQ(system->getTotalParticles(), 100);
    EXPECT_EQ(system->getBlendFunc(), (BlendFunc{GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA}));
    // The texture is premultiplied, so straight-alpha blending becomes premultiplied.
    EXPECT_EQ(system->getEffectiveBlendFunc(), BlendFunc::ALPHA_PREMULTIPLIED);

    system->setPosition(32, 8);
    // Sixty steps make one second, which at 30 particles a second gives 30, give or take one for
    // rounding. With a lifespan of 2 seconds none has expired yet.
    for (int frame = 0; frame < 60; ++frame) system->update(1.0f / 60.0f);
    EXPECT_NEAR(system->getParticleCount(), 30, 1);
    EXPECT_TRUE(system->isActive());
    // Upwards within 20° of straight up, at 40 points a second for at most a second.
    Rect bounds = system->getParticlesBoundingBox();
    // The margin of 2.5 is half the particle size of 4 plus 0.5 for rounding. Sideways a particle
    // gets at most 40 · sin 20°, about 13.7, so the limit is about 16.2. The lower limit of 35 for
    // the top shows that the oldest particles really travelled.
    EXPECT_GE(bounds.getMinY(), -2.5f);
    EXPECT_LE(bounds.getMaxY(), 42.5f);
    EXPECT_GT(bounds.getMaxY(), 35.0f);
    EXPECT_GE(bounds.getMinX(), -(40 * std::sin(20 * 3.14159f / 180) + 2.5f));
    EXPECT_LE(bounds.getMaxX(), 40 * std::sin(20 * 3.14159f / 180) + 2.5f);

    beginFrame();
    system->visit(m_renderer.get(), Mat4::IDENTITY, Node::FLAGS_TRANSFORM_DIRTY);
    Image* frame = renderAndCapture();
    int red = 0, outside = 0;
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            Color4B c = ImageCompare::pixel(*frame, x, y);
            if (c.a == 0) continue;
            if (c.r > 200 && c.g == 0 && c.b == 0) ++red;
            // The bounding box is relative to the emitter at (32, 8), while image rows count from
            // the top. The pixel centre is therefore flipped and shifted: row 55 gives 63 - 55 +
            // 0.5 - 8 = 0.5, just above the emitter.
            float px = x + 0.5f - 32, py = (63 - y) + 0.5f - 8;
            if (px < bounds.getMinX() - 1 || px > bounds.getMaxX() + 1 || py < bounds.getMinY() - 1 ||
                py > bounds.getMaxY() + 1)
                ++outside;
        }
    }
    // Thirty particles of 4 by 4 cover at most about 480 pixels, and many overlap near the
    // emitter, so only a low minimum is required.
    EXPECT_GT(red, 100);
    EXPECT_EQ(outside, 0);
}

TEST_F(ParticleDrawTest, TextureFileNextToTheListWinsOverEmbeddedData) {
    Image* green = ImageCompare::solid(4, 4, Color4B(0, 255, 0, 255));
    writePng(green, "green.png");
    ParticlePlist plist = ParticlePlist::basic();
    plist.text("textureFileName", "green.png").text("textureImageData", embeddedDot());
    ParticleSystemQuad* system = ParticleSystemQuad::create(write("file.plist", plist.str()));
    ASSERT_NE(system, nullptr);
    // The widths tell the two pictures apart: 4 for the file, 8 for the embedded one.
    EXPECT_EQ(system->getTexture()->getPixelsWide(), 4);
}

TEST_F(ParticleDrawTest, DamagedListsGiveNullAndOneLineNamingThem) {
    struct Case {
        const char* name;
        std::string text;
    };
    // The setters change their object in place, so each case damages its own copy of this valid
    // list. The three embedded-data cases fail at successive stages: invalid base64, valid base64
    // that is not compressed, and valid gzip whose content is no picture.
    ParticlePlist good = ParticlePlist::basic();
    const std::vector<Case> cases = {
        {"not-xml.plist", "this is not a property list"},
        {"array.plist", "<plist><array><real>1</real></array></plist>"},
        {"no-max.plist", ParticlePlist(good).erase("maxParticles").str()},
        {"zero-max.plist", ParticlePlist(good).set("maxParticles", 0).str()},
        {"emitter.plist", ParticlePlist(good).set("emitterType", 7).str()},
        {"position.plist", ParticlePlist(good).set("positionType", 3).str()},
        {"nan.plist", ParticlePlist(good).raw("speed", "<real>nan</real>").str()},
        {"blend.plist", ParticlePlist(good).set("blendFuncSource", 12345).str()},
        {"base64.plist", ParticlePlist(good).text("textureImageData", "!!not base64!!").str()},
        {"inflate.plist", ParticlePlist(good).text("textureImageData", ParticlePlist::base64("plain bytes")).str()},
        {"picture.plist", ParticlePlist(good).text("textureImageData", ParticlePlist::base64(ParticlePlist::gzip({1, 2, 3}))).str()},
        {"texture.plist", ParticlePlist(good).text("textureFileName", "nothing-here.png").str()},
    };
    for (const Case& c : cases) {
        std::string path = write(c.name, c.text);
        // A fresh capture for each case, started after the file is written, makes the count of one
        // line belong to this load alone.
        testing_support::LogCapture log;
        EXPECT_EQ(ParticleSystemQuad::create(path), nullptr) << c.name;
        EXPECT_EQ(log.lines().size(), 1u) << c.name;
        EXPECT_TRUE(log.contains(c.name)) << c.name;
    }
    testing_support::LogCapture log;
    EXPECT_EQ(ParticleSystemQuad::create(tempPath("absent.plist")), nullptr);
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.contains("absent.plist"));
}

} // namespace
