/*
 * Plays, queries, touches and clones puppet nodes and compares the results with numbers worked out
 * from the puppet's data. Time moves by step or by a direct update, and the pose, the tracks and
 * the time scale stay on the node between statements. The checks of a test therefore build on each
 * other, and a changed step count shifts the expected values after it. The fixture empties the
 * skeleton cache before each test, so what a test finds there was loaded by that test.
 */
#include "engine/events/Touch.h"
#include "engine/events/TouchInput.h"
#include "engine/skeleton/animation/Animation.h"
#include "engine/skeleton/animation/TrackEntry.h"
#include "engine/skeleton/data/EventData.h"
#include "tests/framework/skeleton/PuppetFixture.h"

#include <cmath>
#include <tuple>
#include <vector>

namespace kxskeleton_test {
namespace {

using SkeletonAnimationTest = PuppetFixture;
using Completion = std::tuple<int, int, std::string>;

// The arm's own angle, used as a clock for wave: it grows 90 degrees a second, 1.5 a frame, so 45
// means half a second in. The bone is not checked for null, so the node must be a puppet.
float armRotation(KXSkeletonAnimation* node) { return node->findBone("arm")->rotation; }

::testing::AssertionResult rectNear(const engine::Rect& a, const engine::Rect& b) {
    // The tolerance is absolute and the comparison strict; a NaN compares false and so counts as a
    // difference.
    const float e = 1e-3f;
    if (std::fabs(a.origin.x - b.origin.x) < e && std::fabs(a.origin.y - b.origin.y) < e &&
        std::fabs(a.size.width - b.size.width) < e && std::fabs(a.size.height - b.size.height) < e)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << a.origin.x << ", " << a.origin.y << ", " << a.size.width << ", "
                                         << a.size.height << ") is not (" << b.origin.x << ", " << b.origin.y << ", "
                                         << b.size.width << ", " << b.size.height << ")";
}

// Frames of 1/60 s through the director: a queued animation starts when the one before ends, each end
// and each loop is reported once with its track and loop count, and the start record keeps the name of
// the last animation started on a track after the track is emptied.
TEST_F(SkeletonAnimationTest, QueuedAnimationsFollowAndCompletionsAreReportedFrameByFrame) {
    KXSkeletonAnimation* node = addPuppet();
    ASSERT_NE(node, nullptr);
    std::vector<Completion> done;
    // The name is read inside the callback, where the finished animation is still the playing one:
    // the first record says jump although wave is queued behind it. The list is captured by
    // reference, so the listener is good only while the test body runs.
    node->setCompleteListener([&](int track, int loops, KXSkeletonAnimation* n) {
        done.emplace_back(track, loops, n->getPlayingAnimationName(track));
    });
    // A track on which nothing was ever played counts as completed.
    EXPECT_TRUE(node->isSkeletonAniCompleted(0));
    EXPECT_EQ(node->getAnimationName(0), "");

    ASSERT_NE(node->playAnimation("jump", false), nullptr);
    ASSERT_NE(node->addAnimation("wave", false), nullptr);
    EXPECT_EQ(node->getAnimationName(0), "jump");
    EXPECT_FALSE(node->isAnimationLoop(0));
    // jump lasts 0.5 s, 30 frames: after 29 it has not ended, after 32 it has and wave is running.
    // Stopping short of the exact frame and going past it keeps float rounding out of the result.
    step(29);
    EXPECT_TRUE(done.empty());
    EXPECT_FALSE(node->isSkeletonAniCompleted(0));
    step(3);
    EXPECT_EQ(done, (std::vector<Completion>{{0, 1, "jump"}}));
    EXPECT_EQ(node->getAnimationName(0), "wave");
    EXPECT_EQ(node->getPlayingAnimationName(0), "wave");

    // This makes 92 frames. wave needs 60 from about frame 30 on, so it has ended and the arm
    // rests on its last angle, 90.
    step(60);
    EXPECT_EQ(done.size(), 2u);
    EXPECT_EQ(done.back(), (Completion{0, 1, "wave"}));
    EXPECT_TRUE(node->isSkeletonAniCompleted(0));
    EXPECT_NEAR(armRotation(node), 90, 1e-3);

    // A looping animation on another track reports every loop.
    ASSERT_NE(node->playAnimation("jump", true, 1), nullptr);
    EXPECT_TRUE(node->isAnimationLoop(1));
    // 61 frames pass the end of the 0.5 s loop twice, at 30 and 60, which adds two records to the
    // two of track 0.
    step(61);
    EXPECT_EQ(done.back(), (Completion{1, 2, "jump"}));
    EXPECT_EQ(done.size(), 4u);

    node->stopAnimation(0);
    EXPECT_EQ(node->getPlayingAnimationName(0), "");
    EXPECT_EQ(node->getAnimationName(0), "wave");
    node->stopAllAnimation();
    EXPECT_EQ(node->getPlayingAnimationName(1), "");
    EXPECT_EQ(node->getAnimationName(1), "jump");
    // Unlike the name in the start record, the loop flag does not outlast the stop.
    EXPECT_FALSE(node->isAnimationLoop(1));
    EXPECT_EQ(node->playAnimation("missing", false), nullptr);
}

TEST_F(SkeletonAnimationTest, ReversePlayRunsFromTheEndBackwardsUntilTheNextPlay) {
    KXSkeletonAnimation* node = addPuppet();
    ASSERT_NE(node, nullptr);
    node->playAnimationReverse("wave", false);
    EXPECT_FLOAT_EQ(node->getTimeScale(), -1);
    // No frame has run yet, so the call itself sets the pose. Reverse play starts at 0.99 s, just
    // before the end: 90 * 0.99 = 89.1.
    EXPECT_NEAR(armRotation(node), 89.1f, 1e-2);
    // 30 frames go back half a second, from 0.99 to 0.49 s, and 90 * 0.49 = 44.1.
    step(30);
    EXPECT_NEAR(armRotation(node), 44.1f, 0.1);
    // Past the start it rests on the first frame.
    step(40);
    // 70 frames are about 1.17 s, more than the 0.99 s there was to go back; the angle is held at
    // 0 and does not wrap to the end.
    EXPECT_NEAR(armRotation(node), 0, 1e-3);

    // A looping one keeps looping backwards.
    node->playAnimationReverse("wave", true);
    EXPECT_FLOAT_EQ(node->getTimeScale(), -1);
    EXPECT_NEAR(armRotation(node), 89.1f, 0.1);
    // Far from zero the track time is coarse in float: a few hundredths of a degree per frame.
    step(30);
    EXPECT_NEAR(armRotation(node), 44.1f, 1);
    // One whole loop of the one-second animation, so the arm is back at the same angle.
    step(60);
    EXPECT_NEAR(armRotation(node), 44.1f, 1);

    // A normal play has to put the time scale back to 1, or wave would go on backwards. 15 frames
    // are then 0.25 s, or 22.5 degrees.
    ASSERT_NE(node->playAnimation("wave", false), nullptr);
    EXPECT_FLOAT_EQ(node->getTimeScale(), 1);
    step(15);
    EXPECT_NEAR(armRotation(node), 22.5f, 0.1);

    // An unknown name must leave the time scale alone, as it would otherwise turn round the
    // animation that is running.
    node->playAnimationReverse("missing", false);
    EXPECT_FLOAT_EQ(node->getTimeScale(), 1);
}

TEST_F(SkeletonAnimationTest, PauseResumeSeekAndMix) {
    KXSkeletonAnimation* node = addPuppet();
    ASSERT_NE(node, nullptr);
    engine::skeleton::TrackEntry* wave = node->playAnimation("wave", true);
    ASSERT_NE(wave, nullptr);
    node->seekAnimation(wave, 0.5f);
    // A frame of no length applies the pose at the time just sought, 90 * 0.5 = 45, without moving
    // past it.
    step(1, 0);
    EXPECT_NEAR(armRotation(node), 45, 1e-3);
    node->pauseAnimation(wave);
    step(10);
    EXPECT_NEAR(armRotation(node), 45, 1e-3);
    // The second argument is the speed to go on at: 6 frames are 0.1 s, doubled to 0.2, so wave
    // gets from 0.5 to 0.7 s and the arm to 63.
    node->resumeAnimation(wave, 2);
    step(6);
    EXPECT_NEAR(armRotation(node), 63, 1e-2);
    node->pauseAllAnimation();
    // At double speed these ten frames would have turned the arm another 30 degrees.
    step(10);
    EXPECT_NEAR(armRotation(node), 63, 1e-2);
    node->resumeAllAnimation(1);

    // A mix set for every ordered pair of a list.
    const char* names[] = {"wave", "jump"};
    node->setAnimationMix(names, 2, 0.25f);
    // wave is on the track here, so this reads the mix from wave to jump; the play after the next
    // frame reads the one from jump to wave.
    EXPECT_FLOAT_EQ(node->playAnimation("jump", false)->getMixDuration(), 0.25f);
    step(1);
    EXPECT_FLOAT_EQ(node->playAnimation("wave", false)->getMixDuration(), 0.25f);

    EXPECT_NE(node->getAnimation("wave"), nullptr);
    EXPECT_FLOAT_EQ(node->getAnimation("jump")->getDuration(), 0.5f);
    EXPECT_EQ(node->getAnimation("missing"), nullptr);
    EXPECT_NE(node->getEvent("beat"), nullptr);
    EXPECT_EQ(node->getEvent("missing"), nullptr);
}

TEST_F(SkeletonAnimationTest, EventTimesMatchTheNameAndTheTextWhenOneIsGiven) {
    KXSkeletonAnimation* node = addPuppet();
    ASSERT_NE(node, nullptr);
    // A null text accepts any key of that name, timeline -1 searches all timelines, and an
    // expected -1 is the answer for nothing found.
    struct Case {
        const char* animation;
        const char* event;
        const char* text;
        int timeline;
        float expected;
    };
    // The beat keys lie at 0.25 (left), 0.5 (right) and 0.75 (no text). The earliest match
    // answers, so no text asked for gives 0.25. The last two cases are indices outside the list: a
    // negative one other than -1 does not mean all timelines.
    const std::vector<Case> cases = {
        {"wave", "beat", nullptr, -1, 0.25f},
        {"wave", "beat", "right", -1, 0.5f},
        {"wave", "beat", "left", -1, 0.25f},
        // Keys without text never match a text.
        {"wave", "beat", "", -1, -1},
        {"wave", "beat", "middle", -1, -1},
        {"wave", "step", nullptr, -1, -1},
        {"jump", "beat", nullptr, -1, -1},
        {"missing", "beat", nullptr, -1, -1},
        {"wave", "beat", nullptr, 99, -1},
        {"wave", "beat", nullptr, -7, -1},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(node->getAnimationEventTime(c.animation, c.event, c.text, c.timeline), c.expected)
            << c.animation << " " << c.event << " " << (c.text ? c.text : "(none)") << " " << c.timeline;

    // Only the timeline asked for is searched.
    const auto& timelines = node->getAnimation("wave")->getTimelines();
    int events = -1, other = -1;
    for (std::size_t i = 0; i < timelines.size(); ++i)
        (timelines[i]->getType() == engine::skeleton::Timeline::Type_e::EVENT ? events : other) = static_cast<int>(i);
    // An index left at -1 would search everything and find right at 0.5 anyway, so the first check
    // below would pass without testing a single timeline.
    ASSERT_GE(events, 0);
    ASSERT_GE(other, 0);
    EXPECT_FLOAT_EQ(node->getAnimationEventTime("wave", "beat", "right", events), 0.5f);
    EXPECT_FLOAT_EQ(node->getAnimationEventTime("wave", "beat", "right", other), -1);
}

TEST_F(SkeletonAnimationTest, BoneAndSlotPositionsInNodeAndWorldSpace) {
    engine::Node* parent = engine::Node::create();
    parent->setPosition(100, 50);
    m_scene->addChild(parent);
    KXSkeletonAnimation* node = addPuppet(parent);
    ASSERT_NE(node, nullptr);
    node->setPosition(10, 20);
    node->setScale(2);

    // The bone's position in the skeleton's own space: body 16 plus 8 along it. The node's
    // position and scale do not enter.
    EXPECT_EQ(node->getBonePosition("arm"), engine::Vec2(24, 16));
    EXPECT_EQ(node->getBonePosition("missing"), engine::Vec2::ZERO);
    // Scale first, then the node's and the parent's positions: 24 * 2 + 10 + 100 = 158 and 16 * 2
    // + 20 + 50 = 102.
    EXPECT_EQ(node->getBoneWorldPosition("arm"), engine::Vec2(158, 102));
    EXPECT_EQ(node->getSlotPosition("hand"), engine::Vec2(24, 16));
    EXPECT_EQ(node->getSlotWorldPosition("torso"), engine::Vec2(142, 102));
    EXPECT_EQ(node->getSlotPosition("missing"), engine::Vec2::ZERO);

    // The anchor is where the bone lies in the attachment's rectangle.
    EXPECT_EQ(node->getSlotAnchorPoint("torso"), engine::Vec2(0.5f, 0.5f));
    // The picture is 8 wide with its middle 4 along the arm, so it begins at the bone: the left
    // edge, half way up.
    EXPECT_EQ(node->getSlotAnchorPoint("hand"), engine::Vec2(0, 0.5f));
    ASSERT_TRUE(node->setAttachment("hand", "fist"));
    engine::Vec2 anchor, position;
    engine::Size size;
    float rotation = 0;
    ASSERT_TRUE(node->getSlotInfo("hand", anchor, position, size, rotation));
    // The bone lies 3.5 of the 8 units across (3.5 / 8 = 0.4375) and on the upper edge.
    EXPECT_NEAR(anchor.x, 0.4375f, 1e-5);
    EXPECT_NEAR(anchor.y, 1.0f, 1e-5);
    // The arm's (24, 16) plus the node's own (10, 20); the scale of 2 and the parent's position
    // are not in it.
    EXPECT_EQ(position, engine::Vec2(34, 36));
    EXPECT_EQ(size, engine::Size(8, 4));
    ASSERT_NE(node->playAnimation("wave", false), nullptr);
    // Updates the node directly, without the director: half of wave, so 45 degrees.
    node->update(0.5f);
    ASSERT_TRUE(node->getSlotInfo("hand", anchor, position, size, rotation));
    EXPECT_NEAR(rotation, 45, 1e-3);

    // A slot without picture, or no slot: (0, 0), the rest untouched.
    anchor = engine::Vec2(7, 7);
    // Values no earlier check produced, so that a reset anchor and an untouched position can be
    // told apart.
    position = engine::Vec2(3, 3);
    EXPECT_FALSE(node->getSlotInfo("badge", anchor, position, size, rotation));
    EXPECT_EQ(anchor, engine::Vec2::ZERO);
    EXPECT_EQ(position, engine::Vec2(3, 3));
    EXPECT_EQ(node->getSlotAnchorPoint("missing"), engine::Vec2::ZERO);
}

TEST_F(SkeletonAnimationTest, ContentRectanglesAndTheTouchAbleSize) {
    engine::Node* parent = engine::Node::create();
    parent->setPosition(100, 50);
    m_scene->addChild(parent);
    KXSkeletonAnimation* node = addPuppet(parent);
    ASSERT_NE(node, nullptr);
    node->setPosition(10, 20);
    // torso 8..24 x 8..24, hand 24..32 x 12..20, turned 36..44 x 38..42.
    const engine::Rect bounds(8, 8, 36, 34);
    // The three pictures together span x 8..44 and y 8..42, hence 36 by 34; the empty badge adds
    // nothing.
    EXPECT_TRUE(rectNear(node->getContentRectInNode(), bounds));
    // The rectangle in node space leaves the node's own scale out and stays the same. The scaled
    // size takes the scale without its sign: 36 * 2 = 72 and 34 * 0.5 = 17.
    node->setScale(-2, 0.5f);
    EXPECT_TRUE(rectNear(node->getContentRectInNode(), bounds));
    EXPECT_TRUE(rectNear(engine::Rect(engine::Vec2::ZERO, node->getContentScaleSize()), engine::Rect(0, 0, 72, 17)));
    // The origin is at (110, 70). Mirrored, the right edge 44 becomes the left one at 110 - 44 * 2
    // = 22; the lower edge is 70 + 8 * 0.5 = 74.
    EXPECT_TRUE(rectNear(node->getContentRectInWorld(), engine::Rect(110 - 88, 70 + 4, 72, 17)));

    // Scaled to nothing, a skeleton covers nothing (and never a division by zero).
    node->setScale(0);
    EXPECT_EQ(node->getContentRectInNode(), engine::Rect::ZERO);
    EXPECT_EQ(node->getContentScaleSize(), engine::Size::ZERO);

    node->setScale(1);
    node->removeFromParent();
    // Without a parent only the node's own position is added: 8 + 10 and 8 + 20.
    EXPECT_TRUE(rectNear(node->getContentRectInWorld(), engine::Rect(18, 28, 36, 34)));
}

// Touches hit the skeleton's bounds, or the touch-able size around the origin once one is set, whether
// or not a picture is drawn there; a tap on a click-able skeleton in the scene clicks it.
TEST_F(SkeletonAnimationTest, TouchesHitTheBoundsOrTheTouchAbleSize) {
    KXSkeletonAnimation* node = addPuppet();
    ASSERT_NE(node, nullptr);
    node->setPosition(10, 20);
    EXPECT_EQ(KXBase::nodeKXInstanceType(node), KXBase::KX_INSTANCE_SKELETON);
    // Takes points relative to the node's origin and adds its position (10, 20); this holds only
    // while the node is neither moved nor scaled.
    auto hits = [&](float x, float y) {
        engine::Touch touch(1, engine::Vec2(10 + x, 20 + y), engine::Vec2::ZERO);
        return node->containsTouchLocation(&touch);
    };
    EXPECT_TRUE(hits(16, 16));
    // Inside the bounds but on no picture: torso and hand end below y 30, and turned starts at x
    // 36.
    EXPECT_TRUE(hits(30, 30));
    EXPECT_FALSE(hits(-5, 30));

    node->setAnchorPoint(engine::Vec2(0.5f, 0));
    node->setTouchAbleSize(engine::Size(40, 60));
    // The anchor places the size around the origin: 40 * 0.5 to the left and nothing below, so x
    // runs from -20 to 20 and y from 0 to 60.
    EXPECT_EQ(node->getCustomizeTouchRect(), engine::Rect(-20, 0, 40, 60));
    EXPECT_TRUE(hits(-5, 30));
    EXPECT_TRUE(hits(16, 16));
    // Still inside the skeleton's bounds, but the set size replaces them and ends at x 20.
    EXPECT_FALSE(hits(30, 30));

    int clicks = 0;
    node->setOnClick([&](engine::Node* clicked, KXTouchEvent*) { clicks += clicked == node; });
    engine::TouchInput* input = engine::TouchInput::getInstance();
    // (5, 50) less the node's position is (-5, 30), a point that only the touch-able size covers.
    input->touchBegan(1, engine::Vec2(5, 50), engine::TouchInput::Space_e::DESIGN);
    input->touchEnded(1, engine::Vec2(5, 50), engine::TouchInput::Space_e::DESIGN);
    EXPECT_EQ(clicks, 1);
    // The input is a shared instance, so it is dropped here and the next test starts with a fresh
    // one.
    engine::TouchInput::destroyInstance();
}

TEST_F(SkeletonAnimationTest, ClonesShareTheHolderOrGoThroughTheCache) {
    KXSkeletonAnimation* cached = addPuppet();
    ASSERT_NE(cached, nullptr);
    // These names differ from the files the puppet was loaded from, so finding them on the copy
    // shows that they were carried over.
    cached->setSkeletonDataFile("a.json");
    cached->setAtlasFile("a.atlas");
    cached->setOpacity(100);
    cached->setScale(0.5f, 0.75f);
    KXSkeletonAnimation* rider = KXSkeletonAnimation::createWithData(cached->getSkeletonData());
    ASSERT_NE(rider, nullptr);
    cached->addChild(rider, 3, 44);
    auto* copy = dynamic_cast<KXSkeletonAnimation*>(cached->clone(true, false));
    ASSERT_NE(copy, nullptr);
    // Properties and the framework's child nodes come along.
    EXPECT_FLOAT_EQ(copy->getScaleX(), 0.5f);
    EXPECT_FLOAT_EQ(copy->getScaleY(), 0.75f);
    ASSERT_NE(copy->getChildByTag(44), nullptr);
    // The child has to be a clone of its own: the rider keeps its place under the first node.
    EXPECT_NE(copy->getChildByTag(44), rider);
    EXPECT_EQ(copy->getChildByTag(44)->getLocalZOrder(), 3);
    EXPECT_EQ(copy->getCachedSkeletonData(), cached->getCachedSkeletonData());
    EXPECT_EQ(copy->getSkeletonDataFile(), "a.json");
    EXPECT_EQ(copy->getAtlasFile(), "a.atlas");
    EXPECT_EQ(copy->getOpacity(), 100);

    // A node that read its own files is cloned through the cache.
    KXSkeletonAnimation* own = KXSkeletonAnimation::createUncached(puppetPath() + ".json", puppetPath() + ".atlas");
    ASSERT_NE(own, nullptr);
    EXPECT_TRUE(own->isOwnsSkeletonData());
    EXPECT_EQ(own->getCachedSkeletonData(), nullptr);
    EXPECT_EQ(own->getSkeletonDataFile(), puppetPath() + ".json");
    // With the cache empty, the entry found below can only have been loaded by the clone.
    cache()->removeAllSkeletonData();
    auto* ownCopy = dynamic_cast<KXSkeletonAnimation*>(own->clone(true, false));
    ASSERT_NE(ownCopy, nullptr);
    EXPECT_NE(ownCopy->getCachedSkeletonData(), nullptr);
    EXPECT_EQ(cache()->getSkeletonData(puppetPath() + ".json"), ownCopy->getCachedSkeletonData());

    // Nodes on raw data stay on it.
    KXSkeletonAnimation* raw = KXSkeletonAnimation::createWithData(own->getSkeletonData());
    ASSERT_NE(raw, nullptr);
    // raw only points at the data, which still belongs to own, so own has to outlive raw and its
    // copy.
    EXPECT_FALSE(raw->isOwnsSkeletonData());
    auto* rawCopy = dynamic_cast<KXSkeletonAnimation*>(raw->clone(true, false));
    ASSERT_NE(rawCopy, nullptr);
    EXPECT_EQ(rawCopy->getSkeletonData(), own->getSkeletonData());
    KXSkeletonAnimation* light = own->cloneWithSkeletonData(false, false);
    ASSERT_NE(light, nullptr);
    // Unlike clone, this call hands on the node's own data pointer and does not go through the
    // cache.
    EXPECT_EQ(light->getSkeletonData(), own->getSkeletonData());
    EXPECT_EQ(light->getAtlasFile(), puppetPath() + ".atlas");
}

} // namespace
} // namespace kxskeleton_test
