/*
 * Steps particle systems built from plist data and compares position, colour, size, spin, lifetime
 * and count with values worked out by hand. A test changes a few keys of a basic plist, turns it
 * into a system through fromPlist, and then advances it either with direct update calls or, in the
 * duration test, as a child of a running scene stepped by the director. Expected values follow
 * from elapsed time, so the frame counts, rates and lifespans in a test belong together.
 */
#include "engine/particles/ParticleSystemQuad.h"
#include "engine/scene/Scene.h"
#include "engine/storage/FileUtils.h"
#include "tests/engine/particles/ParticlePlist.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace engine;
using testing_support::ParticlePlist;

namespace {

// No GL: systems without a texture simulate and are stepped by hand or by the director.
class ParticleSimulationTest : public testing_support::EngineFixture {
protected:
    // Goes through the real plist parser instead of setting fields. The text is held in a local
    // because the parser gets a pointer into it.
    static ParticleSystemQuad* fromPlist(const ParticlePlist& plist) {
        std::string text = plist.str();
        return ParticleSystemQuad::create(FileUtils::getValueMapFromData(text.data(), text.size()));
    }
    // One particle, emitted on the first step.
    static ParticlePlist single() {
        // A rate of 1000 per second means one particle per millisecond, far less than a 1/60 s
        // step, so the first update emits; the maximum of 1 stops any further ones. With a
        // lifespan of 1 s, 30 frames are half a life.
        return ParticlePlist::basic().set("maxParticles", 1).set("emissionRate", 1000).set("particleLifespan", 1);
    }
    static void stepFrames(ParticleSystem* system, int frames) {
        for (int i = 0; i < frames; ++i) system->update(1.0f / 60.0f);
    }
};

TEST_F(ParticleSimulationTest, GravityRadiusColourSizeAndSpinFollowTheirRates) {
    // Half a second at speed 100 along angle 0 gives x = 50, and gravity gives y = -100 × 0.5² / 2
    // = -12.5.
    ParticlePlist gravity = single().set("speed", 100).set("angle", 0).set("gravityy", -100);
    for (const char* c : {"Green", "Blue"}) gravity.set(std::string("startColor") + c, 0);
    // Red and alpha fade to 0 while blue starts from 0, so halfway through the life each of them
    // has to read 0.5.
    gravity.set("finishColorRed", 0).set("finishColorGreen", 0).set("finishColorAlpha", 0);
    gravity.set("startParticleSize", 10).set("finishParticleSize", 30).set("rotationStart", 0).set("rotationEnd", 90);
    ParticleSystemQuad* system = fromPlist(gravity);
    ASSERT_NE(system, nullptr);
    stepFrames(system, 30);
    ASSERT_EQ(system->getParticleCount(), 1);
    const Particle& p = system->getParticle(0);
    EXPECT_NEAR(p.pos.x, 50.0f, 1.0f);
    EXPECT_NEAR(p.pos.y, -12.5f, 1.0f);  // -g t² / 2
    EXPECT_NEAR(p.color.r, 0.5f, 0.02f);
    EXPECT_NEAR(p.color.b, 0.5f, 0.02f);
    EXPECT_NEAR(p.color.a, 0.5f, 0.02f);
    // Size runs from 10 to 30 and rotation from 0 to 90 over the life, so the middle is 20 and 45.
    EXPECT_NEAR(p.size, 20.0f, 0.3f);
    EXPECT_NEAR(p.rotation, 45.0f, 1.0f);

    // Radius mode: the distance shrinks from 50 to 10 over one second, so it is 30 after half of
    // it, and 90 degrees per second has turned the particle by 45.
    ParticlePlist radius = single().set("emitterType", 1).set("maxRadius", 50).set("minRadius", 10);
    radius.set("rotatePerSecond", 90).set("angle", 0);
    system = fromPlist(radius);
    ASSERT_NE(system, nullptr);
    EXPECT_EQ(system->getEmitterMode(), ParticleSystem::Mode_e::RADIUS);
    stepFrames(system, 30);
    ASSERT_EQ(system->getParticleCount(), 1);
    const Particle& q = system->getParticle(0);
    EXPECT_NEAR(q.pos.length(), 30.0f, 0.5f);
    // Radius mode puts the particle on the opposite side of the centre from its angle, so both
    // coordinates are negated before the angle is taken.
    EXPECT_NEAR(std::atan2(-q.pos.y, -q.pos.x) * 180 / 3.14159265f, 45.0f, 1.0f);
}

TEST_F(ParticleSimulationTest, PositionTypesDecideWhatParticlesFollow) {
    struct Case {
        int type;
        // Type 0 stays where it was born in the world, so it lags by both moves (-60). Type 1
        // follows the parent but not the system's own move (-10). Type 2 follows both (0).
        Vec2 expected;  // in the system's space after the moves
    };
    // Born at the emitter; then the parent moves +50 and the system itself +10.
    const std::vector<Case> cases = {{0, Vec2(-60, 0)}, {1, Vec2(-10, 0)}, {2, Vec2(0, 0)}};
    for (const Case& c : cases) {
        Node* parent = Node::create();
        parent->setPosition(100, 100);
        ParticleSystemQuad* system = fromPlist(single().set("positionType", c.type).set("particleLifespan", 10));
        ASSERT_NE(system, nullptr);
        parent->addChild(system);
        system->setPosition(10, 0);
        // The particle has to be born before the nodes move, since the test measures how far it is
        // left behind from its birth place.
        system->update(0.01f);
        ASSERT_EQ(system->getParticleCount(), 1);
        parent->setPosition(150, 100);
        system->setPosition(20, 0);
        EXPECT_TRUE(system->getParticleDrawPosition(0).equals(c.expected, 0.01f)) << "type " << c.type;
        system->updateQuads();
        ASSERT_EQ(system->getQuads().size(), 1u);
        // The quad's left edge lies half a particle size, 2, left of the centre.
        EXPECT_NEAR(system->getQuads()[0].bl.vertices.x, c.expected.x - 2, 0.01f) << "type " << c.type;
    }
}

TEST_F(ParticleSimulationTest, DurationStopsEmittingAndFinishedSystemsRemoveThemselves) {
    // Emission ends at 0.5 s and the last particle dies about 0.25 s later, so the system is
    // finished near 0.75 s. The checks fall at roughly 0.4, 0.6 and 0.9 s.
    ParticlePlist plist = ParticlePlist::basic().set("duration", 0.5).set("particleLifespan", 0.25).set("emissionRate", 100);
    Scene* scene = Scene::create();
    ParticleSystemQuad* removed = fromPlist(plist);
    ParticleSystemQuad* kept = fromPlist(plist);
    ASSERT_NE(removed, nullptr);
    ASSERT_NE(kept, nullptr);
    removed->setAutoRemoveOnFinish(true);
    scene->addChild(removed);
    scene->addChild(kept);
    director()->runWithScene(scene);
    step(1);
    stepSeconds(0.4f);
    EXPECT_TRUE(removed->isActive());
    // At 100 per second and 0.25 s of life about 25 particles are alive at once; 15 leaves room
    // for step rounding.
    EXPECT_GT(removed->getParticleCount(), 15);
    stepSeconds(0.2f);
    EXPECT_FALSE(removed->isActive());
    // Past the duration, particles born in the last quarter second still live, so the system must
    // not be removed yet.
    EXPECT_GT(removed->getParticleCount(), 0);
    EXPECT_EQ(scene->getChildrenCount(), 2u);
    stepSeconds(0.3f);
    // The auto-removed system is gone; the other stays, inactive and empty.
    EXPECT_EQ(scene->getChildrenCount(), 1u);
    EXPECT_EQ(scene->getChildren()[0], kept);
    EXPECT_FALSE(kept->isActive());
    EXPECT_EQ(kept->getParticleCount(), 0);

    // A finished system can be started again; 0.2 s at 100 per second gives about 20 new
    // particles.
    kept->resetSystem();
    EXPECT_TRUE(kept->isActive());
    stepSeconds(0.2f);
    EXPECT_GT(kept->getParticleCount(), 10);
    // Stopping ends emission but leaves living particles to run out, so the count may fall but not
    // rise.
    kept->stopSystem();
    EXPECT_FALSE(kept->isActive());
    int before = kept->getParticleCount();
    step(1);
    EXPECT_LE(kept->getParticleCount(), before);
}

TEST_F(ParticleSimulationTest, TotalParticlesCapTheCount) {
    ParticleSystemQuad* system = fromPlist(ParticlePlist::basic().set("maxParticles", 20).set("emissionRate", 1000));
    ASSERT_NE(system, nullptr);
    // Ten frames at 1000 per second would emit about 166 particles; the maximum holds them at 20.
    stepFrames(system, 10);
    EXPECT_EQ(system->getParticleCount(), 20);
    EXPECT_TRUE(system->isFull());
    // Lowering the limit cuts the living particles at once, with no update in between, while
    // raising it makes room that later frames fill.
    system->setTotalParticles(5);
    EXPECT_EQ(system->getTotalParticles(), 5);
    EXPECT_EQ(system->getParticleCount(), 5);
    system->setTotalParticles(40);
    stepFrames(system, 10);
    EXPECT_EQ(system->getParticleCount(), 40);
    // Zero is raised to 1, so a system keeps room for at least one particle.
    system->setTotalParticles(0);
    EXPECT_EQ(system->getTotalParticles(), 1);
}

TEST_F(ParticleSimulationTest, TheSameSeedRepeatsTheRun) {
    ParticlePlist plist = ParticlePlist::basic().set("speed", 50).set("speedVariance", 30).set("angleVariance", 180);
    plist.set("sourcePositionVariancex", 10).set("particleLifespanVariance", 1);
    auto run = [&](std::uint32_t seed) {
        ParticleSystemQuad* system = fromPlist(plist);
        // The seed has to be set before the first step, as emission draws the random variances
        // from it.
        system->setRandomSeed(seed);
        stepFrames(system, 40);
        std::vector<float> out;
        for (int i = 0; i < system->getParticleCount(); ++i) {
            out.push_back(system->getParticle(i).pos.x);
            out.push_back(system->getParticle(i).pos.y);
        }
        return out;
    };
    // Exact float equality is intended: the same seed and the same steps must repeat every
    // position bit for bit.
    EXPECT_EQ(run(42), run(42));
    EXPECT_NE(run(42), run(43));
}

} // namespace
