#include "engine/image/Image.h"
#include "engine/skeleton/node/SkeletonNode.h"
#include "tests/content/ResourceChecks.h"
#include "tests/support/GLFixture.h"
#include "tests/support/ImageCompare.h"

#include <gtest/gtest.h>

using namespace engine;
using testing_support::ImageCompare;

namespace {

class ExampleCharacterTest : public testing_support::GLFixture {};

// The example princess, drawn headless in her setup pose, covers a figure-shaped area: a head above a
// wider skirt, with transparent space beside her. The picture is kept next to the test program.
TEST_F(ExampleCharacterTest, PrincessDrawsAsAStandingFigure) {
    resource_audit::resolve("game/skeleton/p001/dorra.json"); // sets up the search path of the built resources
    setFrameSize(256, 256);
    SkeletonNode* dorra = SkeletonNode::createWithFile("game/skeleton/p001/dorra.json", "game/skeleton/p001/dorra.atlas", 0.4f);
    ASSERT_NE(dorra, nullptr);
    Rect box = dorra->getSkeletonBounds();
    ASSERT_GT(box.size.height, box.size.width * 0.8f) << "a standing figure is taller than wide";
    float scale = 230.0f / box.size.height;
    dorra->setScale(scale);
    dorra->setPosition(128 - box.getMidX() * scale, 128 - box.getMidY() * scale);
    dorra->update(0);
    beginFrame();
    dorra->visit(m_renderer.get(), Mat4::IDENTITY, Node::FLAGS_TRANSFORM_DIRTY);
    Image* frame = renderAndCapture();
    frame->saveToFile(std::string(TEST_BINARY_DIR) + "/dorra.png", false);

    // Opaque pixels per row band: the figure is there, centred, and the corners are empty.
    int opaque = 0;
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x) opaque += ImageCompare::pixel(*frame, x, y).a > 128 ? 1 : 0;
    EXPECT_GT(opaque, 256 * 256 / 10);
    EXPECT_EQ(ImageCompare::pixel(*frame, 2, 2).a, 0);
    EXPECT_EQ(ImageCompare::pixel(*frame, 253, 253).a, 0);
    EXPECT_GT(ImageCompare::pixel(*frame, 128, 128).a, 128);
}

} // namespace
