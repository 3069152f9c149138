#include "HeroFixture.h"

#include "engine/skeleton/animation/Animation.h"
#include "engine/skeleton/animation/Event.h"

#include <gtest/gtest.h>

using namespace engine::skeleton;

namespace {

struct Sample {
    float time;
    float hipRotation;  // linear 0 -> 40 over 1 s, on top of the setup 90
    float torsoX;       // stepped to 10 at 0.5, then linear to 20; setup 5
    float armScaleX;    // Bezier with y = x^3, 1 -> 2
    float armShearX;    // Bezier with y = 3x(1-x) + x^3, 0 -> 10
    float armAlpha;     // colour 1 -> 0
    bool headShown;     // attachment key to none at 0.5
};

} // namespace

using AnimationSampling = HeroFixture;

TEST_F(AnimationSampling, KeysInterpolateLinearSteppedAndAlongBezierCurves) {
    const Animation* walk = data->findAnimation("walk");
    const Sample samples[] = {
        {0.0f, 90, 5, 1, 0, 1, true},
        {0.25f, 100, 5, 1.015625f, 10 * (0.5625f + 0.015625f), 0.75f, true},
        {0.5f, 110, 15, 1.125f, 8.75f, 0.5f, false},
        {0.75f, 120, 20, 1 + 0.421875f, 10 * (0.5625f + 0.421875f), 0.25f, false},
        {1.0f, 130, 25, 2, 10, 0, false},
        {1.5f, 130, 25, 2, 10, 0, false},
    };
    for (const Sample& s : samples) {
        skeleton->setToSetupPose();
        walk->apply(*skeleton, -1, s.time, false, nullptr, 1, Timeline::Blend_e::SETUP);
        EXPECT_NEAR(bone("hip").rotation, s.hipRotation, 1e-3) << s.time;
        EXPECT_NEAR(bone("torso").x, s.torsoX, 1e-3) << s.time;
        EXPECT_NEAR(bone("arm").scaleX, s.armScaleX, 1e-3) << s.time;
        EXPECT_NEAR(bone("arm").scaleY, 1 + 2 * (s.armScaleX - 1), 1e-3) << s.time;
        EXPECT_NEAR(bone("arm").shearX, s.armShearX, 1e-3) << s.time;
        EXPECT_NEAR(skeleton->findSlot("arm")->getColor().a, s.armAlpha, 1e-3) << s.time;
        EXPECT_EQ(skeleton->findSlot("head")->getAttachment() != nullptr, s.headShown) << s.time;
    }
    // The world transform takes the animated pose.
    skeleton->setToSetupPose();
    walk->apply(*skeleton, -1, 0.5f, false, nullptr, 1, Timeline::Blend_e::SETUP);
    skeleton->updateWorldTransform();
    EXPECT_NEAR(bone("hip").getWorldRotationX(), 110, 1e-3);
}

TEST_F(AnimationSampling, DrawOrderKeysMoveSlotsAndLoopingWrapsTime) {
    const Animation* walk = data->findAnimation("walk");
    walk->apply(*skeleton, -1, 0.5f, false, nullptr, 1, Timeline::Blend_e::SETUP);
    std::vector<std::string> order;
    for (const Slot* s : skeleton->getDrawOrder()) order.push_back(s->getData().getName());
    EXPECT_EQ(order, (std::vector<std::string>{"skirt", "arm", "body", "head", "flag", "hitbox", "marker"}));
    walk->apply(*skeleton, -1, 0.25f, false, nullptr, 1, Timeline::Blend_e::SETUP);
    EXPECT_EQ(skeleton->getDrawOrder()[1]->getData().getName(), "body");

    // Looping: 1.25 s shows 0.25 s; events are gathered across the wrap.
    std::vector<const Event*> events;
    walk->apply(*skeleton, 0.8f, 1.25f, true, &events, 1, Timeline::Blend_e::SETUP);
    EXPECT_NEAR(bone("hip").rotation, 100, 1e-3);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0]->stringValue, "left");
    events.clear();
    walk->apply(*skeleton, 0.1f, 0.9f, false, &events, 1, Timeline::Blend_e::SETUP);
    EXPECT_EQ(events.size(), 2u);
}

TEST_F(AnimationSampling, AlphaAndBlendMixWithTheSetupOrTheCurrentPose) {
    const Animation* walk = data->findAnimation("walk");
    Bone& torso = bone("torso");
    torso.x = 0;
    // SETUP mixes from the setup value, REPLACE from the current one, ADD adds the key.
    walk->apply(*skeleton, -1, 0.75f, false, nullptr, 0.5f, Timeline::Blend_e::SETUP);
    EXPECT_NEAR(torso.x, 5 + 15 * 0.5f, 1e-4);
    torso.x = 0;
    walk->apply(*skeleton, -1, 0.75f, false, nullptr, 0.5f, Timeline::Blend_e::REPLACE);
    EXPECT_NEAR(torso.x, 10, 1e-4);
    torso.x = 1;
    walk->apply(*skeleton, -1, 0.75f, false, nullptr, 0.5f, Timeline::Blend_e::ADD);
    EXPECT_NEAR(torso.x, 1 + 7.5f, 1e-4);
    // Before the first key, SETUP restores the setup value and REPLACE leaves the pose.
    Bone& hip = bone("hip");
    const Animation* jump = data->findAnimation("jump");
    hip.y = 0;
    jump->apply(*skeleton, -1, -1.0f, false, nullptr, 1, Timeline::Blend_e::REPLACE);
    EXPECT_FLOAT_EQ(hip.y, 0);
    jump->apply(*skeleton, -1, -1.0f, false, nullptr, 1, Timeline::Blend_e::SETUP);
    EXPECT_FLOAT_EQ(hip.y, 20);
}
