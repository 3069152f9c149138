/*
 * Draws a small puppet through the renderer and reads single pixels back to check two ways of
 * changing what a slot shows. setSlotTexture() puts a new attachment on the slot of one node,
 * while setSlotAttachmentTexture() writes pixels into the atlas page, so that nodes sharing the
 * page change together. The fixture gives each test its own copy of the puppet's files and an
 * empty skeleton cache; puppet() makes nodes from them, draw() turns a node into a picture and
 * at() checks one point of it. Further tests cover a slot filled by an animation, pages loaded on
 * a worker thread and the grey look.
 */
#include "MVFramework/skeleton/KXSkeletonAnimation.h"
#include "MVFramework/skeleton/KXSkeletonData.h"
#include "MVFramework/skeleton/KXSkeletonDataCache.h"
#include "engine/image/Image.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/atlas/Atlas.h"
#include "engine/skeleton/attachments/RegionAttachment.h"
#include "tests/framework/skeleton/PuppetFixture.h"
#include "tests/support/GLFixture.h"
#include "tests/support/ImageCompare.h"
#include "tests/support/LogCapture.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>
#include <vector>

namespace kxskeleton_test {
namespace {

using engine::Color4B;
using testing_support::ImageCompare;

// Where nothing is drawn, the frame reads as four zeros, so this colour stands for an empty spot.
const Color4B kClear(0, 0, 0, 0);
const Color4B kWhite(255, 255, 255, 255);
const Color4B kRed(255, 0, 0, 255);
const Color4B kGreen(0, 255, 0, 255);
const Color4B kBlue(0, 0, 255, 255);

// The puppet drawn on Mesa over a 64x64 frame, its page a white picture in the test's folder. Only the
// torso is shown: a 16x16 square over 8..24 on both axes.
class SlotPictureTest : public testing_support::GLFixture {
protected:
    // The skeleton cache is a singleton and outlives a test. Without emptying it, an entry left
    // under the same path would be given out instead of the files copied here.
    void SetUp() override {
        GLFixture::SetUp();
        KXSkeletonDataCache::getInstance()->removeAllSkeletonData();
        for (const char* ext : {".json", ".atlas"})
            std::filesystem::copy_file(puppetPath() + ext, tempPath(std::string("puppet") + ext));
        // A page of plain white means that another colour in the frame can only come from a
        // picture the test has put there.
        writePng(ImageCompare::solid(32, 16, kWhite), "puppet.png");
        m_base = tempPath("puppet");
    }
    // The cached skeletons hold atlas pages with bound textures, so they go before the base
    // fixture takes down what it set up.
    void TearDown() override {
        KXSkeletonDataCache::getInstance()->removeAllSkeletonData();
        GLFixture::TearDown();
    }

    // Nodes made here share one cached skeleton, and with it the atlas page, because they load the
    // same path. The slots "hand" and "turned" are emptied per node, which leaves the torso alone
    // in the frame. On failure the result is null, so a test has to check it before use.
    KXSkeletonAnimation* puppet() {
        KXSkeletonAnimation* node = KXSkeletonAnimation::createWithFile(m_base);
        EXPECT_NE(node, nullptr);
        if (!node) return nullptr;
        node->setAttachment("hand", "");
        node->setAttachment("turned", "");
        return node;
    }
    // Visiting only hands the node's drawing to the renderer; the pixels exist after
    // renderAndCapture(). The dirty flag makes the node work out its transform on this visit. Each
    // call starts a new frame, so nothing from an earlier draw shows through.
    engine::Image* draw(engine::Node* node) {
        beginFrame();
        node->visit(m_renderer.get(), engine::Mat4::IDENTITY, engine::Node::FLAGS_TRANSFORM_DIRTY);
        return renderAndCapture();
    }
    // Skeleton coordinates (y up) of the frame.
    static ::testing::AssertionResult at(engine::Image* frame, int x, int y, const Color4B& colour) {
        // Image rows count from the top, so y is turned over: in a frame 64 high, y 20 is row 64 -
        // 1 - 20 = 43. A difference of up to 3 per channel still passes.
        return ImageCompare::pixelNear(*frame, x, frame->getHeight() - 1 - y, colour, 3);
    }
    // A 4x4 picture: red top left, blue top right, green bottom left, white bottom right.
    std::string quadPicture() {
        // The three fills leave white only at the bottom right. With four different quarters, a
        // flipped or turned picture cannot pass for the right one.
        engine::Image* image = ImageCompare::solid(4, 4, kWhite);
        ImageCompare::fillRect(*image, 0, 0, 2, 2, kRed);
        ImageCompare::fillRect(*image, 2, 0, 2, 2, kBlue);
        ImageCompare::fillRect(*image, 0, 2, 2, 2, kGreen);
        return writePng(image, "quad.png");
    }
    // Gives null when the slot is empty or shows something other than a region. The slot itself
    // must exist, since the result of findSlot() is used unchecked.
    static engine::skeleton::RegionAttachment* shown(KXSkeletonAnimation* node, const char* slot) {
        auto* a = node->findSlot(slot)->getAttachment();
        return a && a->getType() == engine::skeleton::Attachment::Type_e::REGION
                   ? static_cast<engine::skeleton::RegionAttachment*>(a)
                   : nullptr;
    }

    std::string m_base;
};

// Follows one node through replacing, flipping, failing and clearing, checking both the pixels and
// the count of replaced attachments. The steps build on each other: the counts expected later hold
// only if the earlier replacements and clears ran in this order.
TEST_F(SlotPictureTest, AFilePictureTakesThePlaceAndSizeOfTheSetupAttachment) {
    KXSkeletonAnimation* node = puppet();
    ASSERT_NE(node, nullptr);
    engine::Image* frame = draw(node);
    EXPECT_TRUE(at(frame, 16, 16, kWhite));

    // The 4x4 picture is stretched over the torso's 16x16 square, so one of its pixels covers 4x4
    // of the frame. The points at 12 and 20 lie in the middle of the quarters 8..16 and 16..24; x
    // 6 and x 26 lie just outside and must stay empty.
    const std::string quad = quadPicture();
    ASSERT_TRUE(node->setSlotTexture("torso", quad));
    frame = draw(node);
    EXPECT_TRUE(at(frame, 12, 20, kRed));
    EXPECT_TRUE(at(frame, 20, 20, kBlue));
    EXPECT_TRUE(at(frame, 12, 12, kGreen));
    EXPECT_TRUE(at(frame, 20, 12, kWhite));
    EXPECT_TRUE(at(frame, 6, 16, kClear));
    EXPECT_TRUE(at(frame, 26, 16, kClear));

    // Flipped upside down; the earlier replacement goes.
    ASSERT_TRUE(node->setSlotTexture("torso", quad, "RGBA8888", true));
    // Still 1 and not 2: a second picture on the same slot replaces the first one instead of
    // adding to it.
    EXPECT_EQ(node->getReplacedAttachmentCount(), 1u);
    frame = draw(node);
    EXPECT_TRUE(at(frame, 12, 20, kGreen));
    EXPECT_TRUE(at(frame, 12, 12, kRed));

    // The setup attachment is the template even while another one is shown.
    ASSERT_TRUE(node->setAttachment("hand", "fist"));
    // The slot shows "fist" at this moment, yet the new attachment must have the place, width and
    // rotation of "hand", the one the skeleton's setup names.
    ASSERT_TRUE(node->setSlotTexture("hand", quad));
    ASSERT_NE(shown(node, "hand"), nullptr);
    EXPECT_EQ(shown(node, "hand")->getName(), "kxattachment");
    EXPECT_FLOAT_EQ(shown(node, "hand")->getX(), 4);
    EXPECT_FLOAT_EQ(shown(node, "hand")->getWidth(), 8);
    EXPECT_FLOAT_EQ(shown(node, "hand")->getRotation(), 0);
    EXPECT_EQ(node->getReplacedAttachmentCount(), 2u);
    // Takes the count from 2 back to 1, which the checks after the failures rely on.
    node->clearSlotTexture("hand");

    // Failures change nothing: a picture that cannot be read, a slot without template, no slot.
    engine::skeleton::RegionAttachment* before = shown(node, "torso");
    {
        // Of these four calls, the one for "badge" must also name the slot in the log. The pointer
        // compared afterwards shows that the torso kept the very same attachment, not an equal new
        // one.
        testing_support::LogCapture log;
        EXPECT_FALSE(node->setSlotTexture("torso", tempPath("missing.png")));
        EXPECT_FALSE(node->setSlotTexture("badge", quad));
        EXPECT_TRUE(log.contains("badge"));
        EXPECT_FALSE(node->setSlotTexture("missing", quad));
        EXPECT_FALSE(node->setSlotTexture("torso", "two\nlines"));
    }
    EXPECT_EQ(shown(node, "torso"), before);
    EXPECT_EQ(node->findSlot("badge")->getAttachment(), nullptr);
    EXPECT_EQ(node->getReplacedAttachmentCount(), 1u);

    // A slot showing the skeleton's own attachment is only emptied.
    ASSERT_TRUE(node->setAttachment("hand", "hand"));
    // Here no replacement is on the slot, so the count stays at 1. The skeleton keeps its own
    // attachment, which is why "hand" can be set again by name afterwards.
    node->clearSlotTexture("hand");
    EXPECT_EQ(node->findSlot("hand")->getAttachment(), nullptr);
    EXPECT_EQ(node->getReplacedAttachmentCount(), 1u);
    EXPECT_TRUE(node->setAttachment("hand", "hand"));
    node->setAttachment("hand", "");

    // Clearing does not bring the setup art back: the slot ends up empty and the torso's square is
    // drawn as nothing.
    node->clearSlotTexture("torso");
    EXPECT_EQ(node->getReplacedAttachmentCount(), 0u);
    EXPECT_EQ(node->findSlot("torso")->getAttachment(), nullptr);
    frame = draw(node);
    EXPECT_TRUE(at(frame, 16, 16, kClear));
}

// Two nodes share a skeleton but only one gets the texture, so the other must still draw white.
// The reference count shows who keeps the texture: it rises while the slot uses it and returns to
// the noted value after clearing.
TEST_F(SlotPictureTest, ATexturePictureIsKeptByItsSlotAndEachNodeKeepsItsOwn) {
    KXSkeletonAnimation* node = puppet();
    KXSkeletonAnimation* other = puppet();
    ASSERT_NE(other, nullptr);
    auto* texture = engine::Texture2D::createWithImage(ImageCompare::solid(2, 2, Color4B(255, 0, 255, 255)));
    ASSERT_NE(texture, nullptr);
    // The test's own reference keeps the texture alive past clearSlotTexture(), so its count can
    // still be read there. It is given back on the last line.
    texture->retain();
    const unsigned held = texture->getReferenceCount();
    ASSERT_TRUE(node->setSlotTexture("torso", texture));
    EXPECT_EQ(engine::TextureCache::getInstance()->getNamedTexture("_slotTextureKey_"), nullptr);
    EXPECT_GT(texture->getReferenceCount(), held);
    // The cast picks the texture overload, as a bare nullptr would also fit other pointer types.
    EXPECT_FALSE(node->setSlotTexture("torso", static_cast<engine::Texture2D*>(nullptr)));

    EXPECT_TRUE(at(draw(node), 16, 16, Color4B(255, 0, 255, 255)));
    EXPECT_TRUE(at(draw(other), 16, 16, kWhite));

    node->clearSlotTexture("torso");
    EXPECT_EQ(texture->getReferenceCount(), held);
    texture->release();
}

// Pixels written into an attachment's region show on every node that shares the page; only pictures of
// exactly the region's size are written.
TEST_F(SlotPictureTest, PixelWritesGoIntoTheSharedPageOnlyForPicturesOfTheRegionsSize) {
    KXSkeletonAnimation* node = puppet();
    KXSkeletonAnimation* other = puppet();
    ASSERT_NE(other, nullptr);

    // With an empty attachment name, the attachment the slot shows at the moment is the one
    // written to, here the torso's 16x16 region.
    ASSERT_TRUE(node->setSlotAttachmentTexture("torso", "", ImageCompare::solid(16, 16, kGreen)));
    EXPECT_TRUE(at(draw(node), 16, 16, kGreen));
    EXPECT_TRUE(at(draw(other), 16, 16, kGreen));

    // RGB pictures become opaque.
    std::vector<std::uint8_t> yellow(16 * 16 * 3);
    // The vector starts as zeros, and only the first two bytes of each group of three are set, so
    // each pixel is 255, 255, 0. The picture has no alpha of its own; the 255 expected below has
    // to be added when it is written.
    for (std::size_t i = 0; i < yellow.size(); i += 3)
        yellow[i] = yellow[i + 1] = 255;
    auto* rgb = engine::Image::create();
    ASSERT_TRUE(
        rgb->initWithRawData(yellow.data(), yellow.size(), 16, 16, engine::Image::PixelFormat_e::RGB888, false));
    ASSERT_TRUE(node->setSlotAttachmentTexture("torso", "torso", rgb));
    EXPECT_TRUE(at(draw(node), 16, 16, Color4B(255, 255, 0, 255)));

    // Another size, a region stored turned, no slot, no file: nothing is written.
    EXPECT_FALSE(node->setSlotAttachmentTexture("torso", "", ImageCompare::solid(8, 8, kRed)));
    // One row short is already refused: the picture is neither stretched nor written in part.
    EXPECT_FALSE(node->setSlotAttachmentTexture("torso", "", ImageCompare::solid(16, 15, kRed)));
    EXPECT_FALSE(node->setSlotAttachmentTexture("turned", "", ImageCompare::solid(8, 4, kRed)));
    EXPECT_FALSE(node->setSlotAttachmentTexture("missing", "", ImageCompare::solid(16, 16, kRed)));
    EXPECT_FALSE(node->setSlotAttachmentTexture("badge", "", ImageCompare::solid(16, 16, kRed)));
    EXPECT_FALSE(node->setSlotAttachmentTexture("torso", "", tempPath("missing.png")));
    // Still yellow on the other node, so none of the refused red pictures reached the shared page.
    EXPECT_TRUE(at(draw(other), 16, 16, Color4B(255, 255, 0, 255)));

    // From a file; by attachment name (the slot shows none); null clears.
    ASSERT_TRUE(node->setSlotAttachmentTexture("torso", "", writePng(ImageCompare::solid(16, 16, kBlue), "b.png")));
    EXPECT_TRUE(at(draw(other), 16, 16, kBlue));
    // Naming the attachment allows writing while the slot is empty. The red then shows once "hand"
    // is attached, so "fist" and "hand" draw from the same part of the page.
    ASSERT_TRUE(node->setSlotAttachmentTexture("hand", "fist", ImageCompare::solid(8, 8, kRed)));
    node->setAttachment("hand", "hand");
    EXPECT_TRUE(at(draw(node), 28, 16, kRed));
    // A null image is accepted and makes the region fully transparent, again for both nodes.
    ASSERT_TRUE(node->setSlotAttachmentTexture("torso", "", static_cast<engine::Image*>(nullptr)));
    EXPECT_TRUE(at(draw(other), 16, 16, kClear));
}

// A slot only an animation fills: every picture put on it in turn is the one the animation shows, not
// the skeleton's own art.
TEST_F(SlotPictureTest, PicturesInTurnOnASlotOnlyAnAnimationFillsStayShown) {
    std::ifstream in(m_base + ".json");
    std::string json((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string setup = R"({ "name": "torso", "bone": "body", "attachment": "torso" })";
    // The search text must match the puppet's JSON to the letter. This check fails the test if
    // that line is ever reworded, before replace() is called with a position that does not exist.
    ASSERT_NE(json.find(setup), std::string::npos);
    json.replace(json.find(setup), setup.size(), R"({ "name": "torso", "bone": "body" })");
    const std::string animations = R"("animations": {)";
    json.replace(json.find(animations), animations.size(),
                 animations + R"( "hold": { "slots": { "torso": { "attachment": [ { "name": "torso" } ] } } },)");
    // The stream is a temporary, closed at the end of the statement, so the text is on disk before
    // the skeleton is loaded.
    std::ofstream(tempPath("keyed.json")) << json;
    std::filesystem::copy_file(m_base + ".atlas", tempPath("keyed.atlas"));
    KXSkeletonAnimation* node = KXSkeletonAnimation::createWithFile(tempPath("keyed"));
    ASSERT_NE(node, nullptr);
    node->playAnimation("hold", true);
    // Playing alone is not relied on to fill the slot; the update applies the animation's
    // attachment key. White at this point proves that the animation does show the skeleton's own
    // art.
    node->update(0.1f);
    ASSERT_TRUE(at(draw(node), 16, 16, kWhite));

    int choice = 0;
    for (const Color4B& colour : {kRed, kBlue, kGreen}) {
        const std::string file = "choice" + std::to_string(++choice) + ".png";
        ASSERT_TRUE(node->setSlotTexture("torso", writePng(ImageCompare::solid(4, 4, colour), file)));
        // Playing again applies the key that names "torso". If the key still led to the skeleton's
        // own attachment, the point would turn white instead of the chosen colour.
        node->playAnimation("hold", true);
        node->update(0.1f);
        EXPECT_TRUE(at(draw(node), 16, 16, colour)) << "choice " << choice;
    }
}

// A skeleton loaded on a worker has its pages bound on the render thread when first drawn.
TEST_F(SlotPictureTest, PagesOfAWorkerLoadAreBoundWhenDrawn) {
    KXSkeletonData* holder = nullptr;
    std::thread worker(
        [&] { holder = KXSkeletonDataCache::getInstance()->addSkeletonData(m_base + ".json", m_base + ".atlas"); });
    worker.join();
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder->getAtlas()->getPages().front()->getTexture(), nullptr);
    KXSkeletonAnimation* node = puppet();
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->getCachedSkeletonData(), holder);
    EXPECT_TRUE(at(draw(node), 16, 16, kWhite));
    EXPECT_NE(holder->getAtlas()->getPages().front()->getTexture(), nullptr);
}

} // namespace
} // namespace kxskeleton_test

namespace kxskeleton_test {
namespace {

// Turning grey on must swap the node's program state, and turning it off must bring back the very
// same state object.
TEST_F(SlotPictureTest, TheGreyLookReachesTheSkeletonAndGoesAgain) {
    KXSkeletonAnimation* node = puppet();
    ASSERT_NE(node, nullptr);
    ASSERT_TRUE(node->setSlotTexture("torso", quadPicture()));
    engine::GLProgramState* own = node->getShaderProgramState();
    ASSERT_NE(own, nullptr);
    node->setGrayEnabled(true, false);
    EXPECT_NE(node->getShaderProgramState(), own);
    engine::Image* frame = draw(node);
    Color4B grey = ImageCompare::pixel(*frame, 12, frame->getHeight() - 1 - 20); // the red quarter
    // An empty spot has equal channels too and would pass as grey. The alpha check makes sure that
    // the red quarter was really drawn.
    EXPECT_GT(grey.a, 200);
    EXPECT_NEAR(grey.r, grey.g, 3);
    EXPECT_NEAR(grey.g, grey.b, 3);
    node->setGrayEnabled(false, false);
    EXPECT_EQ(node->getShaderProgramState(), own);
    frame = draw(node);
    EXPECT_TRUE(at(frame, 12, 20, kRed));
}

} // namespace
} // namespace kxskeleton_test
