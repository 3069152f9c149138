/*
 * Runs the particle, sound and motion helpers on a live scene and checks what they leave in the
 * node tree, the sound table and the action list. A test builds a small tree, calls a helper and
 * steps the virtual clock by whole frames, so timings repeat exactly. The first group resets the
 * helpers' global state around each test, because one of them counts calls across the program. The
 * second group covers bounces, waves, pulses and distances, where most motions return to a scale
 * or rotation saved beforehand.
 */
#include "game/common/helpers/GameUtils.h"
#include "game/common/helpers/HelperState.h"
#include "game/common/helpers/PUtils.h"
#include "game/common/nodes/ParticleSystemQuadEx.h"
#include "game/common/sound/GameActionBgMusicVolumeTo.h"
#include "tests/game/common/EffectsFixture.h"

#include "MVFramework/sprite/KXSprite.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace game_common_test {
namespace {

class EffectsParticles : public EffectsFixture {
protected:
    void SetUp() override {
        EffectsFixture::SetUp();
        resetHelperState();
    }
    void TearDown() override {
        resetHelperState();
        EffectsFixture::TearDown();
    }

    // A node of content 100 × 60 at (200, 100) in a layer of the running scene.
    engine::Node* addTarget(engine::Node* layer) {
        engine::Node* node = engine::Node::create();
        node->setContentSize(engine::Size(100, 60));
        node->setPosition(200, 100);
        layer->addChild(node);
        return node;
    }
    // Counts direct children only. Particles are found this way because the helpers name them, by
    // file path or by a given name.
    static int childrenNamed(engine::Node* parent, const std::string& name) {
        int count = 0;
        for (engine::Node* child : parent->getChildren()) count += child->getName() == name ? 1 : 0;
        return count;
    }
};

// The key is the text between the last slash and the last dot, so "music.v2.plist" keeps its inner
// dot. Without a slash, or without a dot after it, the key is empty.
TEST_F(EffectsParticles, TheEffectKeyIsTheBaseNameAfterTheLastSlash) {
    const struct {
        const char* file;
        const char* key;
    } rows[] = {{"particles/magic.plist", "Effect:magic"},
                {"a/b/deco001.plist", "Effect:deco001"},
                {"particles/music.v2.plist", "Effect:music.v2"},
                {"magic.plist", ""},
                {"particles.v2/magic", ""},
                {"particles/", ""}};
    for (const auto& row : rows) EXPECT_EQ(ParticleSystemQuadEx::effectKey(row.file), row.key) << row.file;
}

// The silent cases come first while the sound table is empty. After the one audible case a size of
// 1 shows that nothing else was added.
TEST_F(EffectsParticles, AParticleSoundsOnlyWithItsFlagAKnownKeyAndAFileThatLoads) {
    EXPECT_EQ(ParticleSystemQuadEx::create("particles/none.plist", true), nullptr);
    ASSERT_NE(ParticleSystemQuadEx::create("particles/magic.plist", false), nullptr);
    EXPECT_TRUE(Common::sound.getConParams().empty());
    ASSERT_NE(ParticleSystemQuadEx::create("particles/hint.plist", true), nullptr); // no "Effect:hint" row
    EXPECT_TRUE(Common::sound.getConParams().empty());
    ASSERT_NE(ParticleSystemQuadEx::create("particles/magic.plist", true), nullptr);
    EXPECT_TRUE(played("Effect:magic"));
    EXPECT_EQ(Common::sound.getConParams().size(), 1u);
}

// The particle becomes a sibling of the node, so it would inherit the parent's scale. Its own
// scale is the inverse: 1 / 2 = 0.5. For a parent scale of 0 or 1e-7 the inverse is useless or
// huge, so the scale stays 1.
TEST_F(EffectsParticles, AParticleBesideANodeKeepsItsSizeInsideAScaledParent) {
    const struct {
        float parentScale;
        float particleScale;
    } rows[] = {{2.0f, 0.5f}, {0.5f, 2.0f}, {1.0f, 1.0f}, {0.0f, 1.0f}, {1e-7f, 1.0f}};
    for (const auto& row : rows) {
        engine::Node* layer = engine::Node::create();
        layer->setScale(row.parentScale);
        m_scene->addChild(layer);
        engine::Node* node = addTarget(layer);
        ParticleSystemQuadEx* particle =
            GameUtils::playParticle(node, "particles/unlockend.plist", engine::Vec2(10, -5), 7, false);
        ASSERT_NE(particle, nullptr) << row.parentScale;
        EXPECT_EQ(particle->getParent(), layer);
        EXPECT_EQ(particle->getLocalZOrder(), 7);
        // The offset is added to the node's position in the parent's space, 200 + 10 and 100 - 5,
        // without being scaled.
        EXPECT_EQ(particle->getPosition(), engine::Vec2(210, 95));
        EXPECT_FLOAT_EQ(particle->getScale(), row.particleScale) << row.parentScale;
        EXPECT_TRUE(particle->isAutoRemoveOnFinish());
    }
    engine::Node* orphan = engine::Node::create();
    // The particle is added to the node's parent, so a node without one gets null, as does a file
    // that does not load.
    EXPECT_EQ(GameUtils::playParticle(orphan, "particles/unlockend.plist", engine::Vec2::ZERO, 0, false), nullptr);
    EXPECT_EQ(GameUtils::playParticle(addTarget(m_scene), "particles/none.plist", engine::Vec2::ZERO, 0, false),
              nullptr);
}

// The opening particle needs a visible target. The closing one needs a mark, and a target that
// still has a parent when the mark has faded, so an invisible target still gets it.
TEST_F(EffectsParticles, TheUnlockSequenceFollowsTheTargetAndItsMark) {
    const struct {
        const char* name;
        bool targetVisible;
        bool withMark;
        bool detachTarget; // the target leaves its parent while the mark fades
        int unlock;
        int unlockEnd;
    } rows[] = {{"visible with mark", true, true, false, 1, 1},
                {"invisible with mark", false, true, false, 0, 1},
                {"without mark", true, false, false, 1, 0},
                {"target taken away", true, true, true, 1, 0}};
    for (const auto& row : rows) {
        // Clears the entry of the previous row; otherwise the check for "Common:002" would pass
        // without a new sound.
        Common::sound.stopAndClearAll();
        engine::Node* layer = engine::Node::create();
        m_scene->addChild(layer);
        engine::Node* target = addTarget(layer);
        target->setVisible(row.targetVisible);
        engine::Node* mark = nullptr;
        engine::RefPtr<engine::Node> heldMark;
        if (row.withMark) {
            mark = engine::Node::create();
            // The sequence removes the mark from the layer, which may drop its last reference.
            // This one keeps it alive for the parent check at the end.
            heldMark = engine::RefPtr<engine::Node>(mark);
            mark->setPosition(5, 5);
            layer->addChild(mark);
        }
        GameUtils::playUnlockPaticles(target, mark);
        EXPECT_TRUE(played("Common:002")) << row.name;
        EXPECT_EQ(childrenNamed(layer, "particles/unlock.plist"), row.unlock) << row.name;
        if (row.unlock) {
            // At the centre of the target's content, in the parent's space.
            engine::Node* particle = layer->getChildByName("particles/unlock.plist");
            // The content is 100 × 60 and starts at (200, 100), so its centre is 200 + 50 and 100
            // + 30.
            EXPECT_EQ(particle->getPosition(), engine::Vec2(250, 130)) << row.name;
            EXPECT_EQ(particle->getLocalZOrder(), 200);
        }
        // Done after the start and before the fade ends, so the first particle is already there
        // while the second finds no parent.
        if (row.detachTarget) target->removeFromParent();
        // Ten frames are a sixth of a second, in which the mark is still fading. The 18 frames
        // below take it past the end.
        step(10);
        if (mark) {
            EXPECT_EQ(mark->getParent(), layer) << row.name;
        }
        stepSeconds(0.3f);
        EXPECT_EQ(childrenNamed(layer, "particles/unlockend.plist"), row.unlockEnd) << row.name;
        if (mark) {
            EXPECT_EQ(mark->getParent(), nullptr) << row.name << ": the mark is gone";
        }
    }
    // Both arguments may be null; the call then has to return without touching them.
    GameUtils::playUnlockPaticles(nullptr, nullptr);
}

// The name decides whether a particle exists already. A second call finds it and changes its
// position instead of adding another.
TEST_F(EffectsParticles, ANamedParticleIsMadeOnceAndThenOnlyMoved) {
    engine::Node* layer = engine::Node::create();
    layer->setRotation(30);
    m_scene->addChild(layer);
    engine::Node* node = addTarget(layer);
    GameUtils::onPlayParticle2(node, "magic", engine::Vec2(1, 2), "sparkles", 3, 0.5f);
    GameUtils::onPlayParticle2(node, "magic", engine::Vec2(8, 9), "sparkles", 3, 0.5f);
    ASSERT_EQ(childrenNamed(node, "sparkles"), 1);
    engine::Node* particle = node->getChildByName("sparkles");
    EXPECT_EQ(particle->getPosition(), engine::Vec2(8, 9));
    EXPECT_FLOAT_EQ(particle->getScale(), 0.5f);
    // The layer is turned by 30, and the particle turns back by the same angle so that it appears
    // upright.
    EXPECT_FLOAT_EQ(particle->getRotation(), -30.0f);
    EXPECT_TRUE(played("Effect:magic"));

    GameUtils::pauseParticle(node, "sparkles");
    EXPECT_FALSE(static_cast<engine::ParticleSystem*>(particle)->isActive());
    // A null file is enough here because the named particle exists. The call moves it and starts
    // it again after the pause.
    GameUtils::onPlayParticle(node, nullptr, engine::Vec2(4, 4), "sparkles", 0);
    EXPECT_TRUE(static_cast<engine::ParticleSystem*>(particle)->isActive());
    EXPECT_EQ(particle->getPosition(), engine::Vec2(4, 4));
    GameUtils::removeParticle(node, "sparkles");
    EXPECT_EQ(node->getChildByName("sparkles"), nullptr);

    // Without a parent nothing is made.
    engine::Node* orphan = engine::Node::create();
    GameUtils::onPlayParticle2(orphan, "magic", engine::Vec2::ZERO, "sparkles", 0, 1.0f);
    EXPECT_EQ(orphan->getChildrenCount(), 0u);
}

// The effect id tells two starts apart: it stays the same while the key sounds and changes when
// the key is played after its end.
TEST_F(EffectsParticles, ASoundingKeyIsNotStartedAgain) {
    GameUtils::playSound("Common:002");
    ASSERT_TRUE(played("Common:002"));
    const int first = Common::sound.getConParams().at("Common:002")->effectId;
    // With -1 as the id nothing would have started, and the comparisons below would prove nothing.
    ASSERT_NE(first, -1);
    ASSERT_TRUE(Common::sound.isPlaying("Common:002"));
    GameUtils::playSound("Common:002");
    EXPECT_EQ(Common::sound.getConParams().at("Common:002")->effectId, first);
    // Long enough for the sound to end. Its entry stays in the table, so the id can still be read.
    stepSeconds(2.0f);
    ASSERT_FALSE(Common::sound.isPlaying("Common:002"));
    GameUtils::playSound("Common:002");
    EXPECT_NE(Common::sound.getConParams().at("Common:002")->effectId, first);
}

TEST_F(EffectsParticles, TheMusicVolumeMovesLinearlyOverTheDuration) {
    KXUtils::setBackgroundMusicVolume(1.0f);
    engine::Node* carrier = engine::Node::create();
    m_scene->addChild(carrier);
    carrier->runAction(GameActionBgMusicVolumeTo::create(2.0f, 0.0f));
    step(); // the first step counts no time
    stepSeconds(1.0f);
    // Half of the two seconds takes the volume from 1 to 0.5. One frame changes it by 1/120, about
    // 0.008, so the tolerance allows an error of one frame.
    EXPECT_NEAR(KXUtils::getBackgroundMusicVolume(), 0.5f, 0.01f);
    // The total of 2.1 s is past the end, where the target is met exactly and no tolerance is
    // needed.
    stepSeconds(1.1f);
    EXPECT_FLOAT_EQ(KXUtils::getBackgroundMusicVolume(), 0.0f);
    // This action cannot be cloned, so it must not go where a copy is made, such as a repeated use
    // through clone().
    EXPECT_EQ(GameActionBgMusicVolumeTo::create(1.0f, 0.5f)->clone(), nullptr);
}

TEST_F(EffectsParticles, FileNamesWithAndWithoutTheFolderNameTheSameList) {
    engine::Node* parent = engine::Node::create();
    m_scene->addChild(parent);
    // Loaded with its full path as the reference; an equal particle total shows that both
    // spellings reach this file.
    engine::ParticleSystemQuad* direct = engine::ParticleSystemQuad::create("particles/starEnd001.plist");
    ASSERT_NE(direct, nullptr);
    for (const char* name : {"starEnd001.plist", "particles/starEnd001.plist"}) {
        engine::ParticleSystemQuad* particle = PUtils::playParticle(name, parent, engine::Vec2(3, 4), 2, 77);
        ASSERT_NE(particle, nullptr) << name;
        EXPECT_EQ(particle->getTotalParticles(), direct->getTotalParticles()) << name;
        EXPECT_EQ(particle->getTag(), 77);
        EXPECT_EQ(particle->getPosition(), engine::Vec2(3, 4));
        EXPECT_EQ(particle->getPositionType(), engine::ParticleSystem::PositionType_e::RELATIVE);
    }
    // A name without its extension is refused, and so is one from a different folder.
    EXPECT_EQ(PUtils::playParticle("starEnd001", parent, engine::Vec2::ZERO, 0, 0), nullptr);
    EXPECT_EQ(PUtils::playParticle("elsewhere/starEnd001.plist", parent, engine::Vec2::ZERO, 0, 0), nullptr);
    // The two successful calls added one child each, so the refused ones left nothing in the tree.
    EXPECT_EQ(parent->getChildrenCount(), 2u);
}

TEST_F(EffectsParticles, AFinishedOneShotLeavesTheSceneAndAnEndlessOneStays) {
    engine::Node* node = engine::Node::create();
    node->setContentSize(engine::Size(40, 20));
    m_scene->addChild(node);
    engine::ParticleSystemQuad* oneShot = PUtils::playParticelFromNodeCenter("unlockend.plist", node, 1, 5);
    engine::ParticleSystemQuad* endless = PUtils::playParticelFromNodeCenter("hint.plist", node, 1, 6);
    ASSERT_NE(oneShot, nullptr);
    ASSERT_NE(endless, nullptr);
    EXPECT_EQ(oneShot->getPosition(), engine::Vec2(20, 10));
    step(10);
    // Particles must have appeared first, or the later absence could mean that the effect had
    // never begun.
    EXPECT_GT(oneShot->getParticleCount(), 0);
    stepSeconds(3.0f);
    // Looked up by tag, because the finished particle may have been destroyed with its removal and
    // the old pointer must not be used.
    EXPECT_EQ(node->getChildByTag(5), nullptr);
    EXPECT_EQ(node->getChildByTag(6), endless);
}

// The turn is a global index that starts at 0 after the fixture's reset. Four calls use files 0,
// 1, 2 and 0 again, which leaves it at 1.
TEST_F(EffectsParticles, ThreeFilesPlayInTurnAcrossTheProgram) {
    engine::Node* parent = engine::Node::create();
    m_scene->addChild(parent);
    const char* files[] = {"hint.plist", "unlockend.plist", "starEnd001.plist"};
    std::vector<int> expected, totals;
    for (const char* file : files) expected.push_back(engine::ParticleSystemQuad::create(std::string("particles/") + file)->getTotalParticles());
    // The fourth call wraps round to the first file.
    expected.push_back(expected.front());
    for (int i = 0; i < 4; ++i) {
        engine::ParticleSystemQuad* particle =
            PUtils::playParticleForThreeFile(files[0], files[1], files[2], parent, engine::Vec2::ZERO, 0, -1);
        ASSERT_NE(particle, nullptr);
        totals.push_back(particle->getTotalParticles());
    }
    EXPECT_EQ(totals, expected);
    EXPECT_EQ(helperState().m_prePlayParticleIndex, 1);
}

TEST_F(EffectsParticles, AShownParticleIsMadeOnceAndHiddenAgain) {
    engine::Node* node = engine::Node::create();
    node->setContentSize(engine::Size(40, 20));
    m_scene->addChild(node);
    PUtils::showParticelFromNodeCenter(true, "particles/hint.plist", node, 4);
    PUtils::showParticelFromNodeCenter(true, "particles/hint.plist", node, 4);
    ASSERT_EQ(childrenNamed(node, "particles/hint.plist"), 1);
    engine::Node* particle = node->getChildByName("particles/hint.plist");
    EXPECT_EQ(particle->getPosition(), engine::Vec2(20, 10));
    // Hiding keeps the node in the tree, so the pointer stays valid and showing it again makes the
    // same particle visible.
    PUtils::showParticelFromNodeCenter(false, "particles/hint.plist", node, 4);
    EXPECT_FALSE(particle->isVisible());
    PUtils::showParticelFromNodeCenter(true, "particles/hint.plist", node, 4);
    EXPECT_TRUE(particle->isVisible());
}

} // namespace
} // namespace game_common_test

namespace game_common_test {
namespace {

// Uses the base fixture as it is, since these tests do not read the helpers' global state.
class PUtilsEffects : public EffectsFixture {};

TEST_F(PUtilsEffects, TheBounceEndsAtTheSavedScaleAndReportsItsLength) {
    KXSprite* sprite = KXSprite::create();
    m_scene->addChild(sprite);
    sprite->setScale(2.0f);
    sprite->saveCurrentProperties();
    // The current scale differs from the saved one, so the end value shows which of the two the
    // bounce returns to.
    sprite->setScale(1.3f);
    // The length is about 4.667 times the given time: 0.1 gives 0.4667. With two rounds of 0.15 it
    // is 2 × 0.70005 = 1.4001.
    EXPECT_NEAR(PUtils::playItemBounceEffect(sprite, 0.1f), 0.4667f, 1e-4f);
    EXPECT_NE(sprite->getActionByTag(PUtils::TAG_BOUNCE), nullptr);
    step(); // the first step counts no time
    stepSeconds(0.25f);
    EXPECT_GT(std::abs(sprite->getScale() - 2.0f), 0.01f);
    // Together the two waits are 0.5 s, just over the 0.4667 s of the bounce.
    stepSeconds(0.25f);
    EXPECT_FLOAT_EQ(sprite->getScale(), 2.0f);
    EXPECT_EQ(sprite->getActionByTag(PUtils::TAG_BOUNCE), nullptr);
    EXPECT_NEAR(PUtils::playItemBounceEffect(sprite, 2, 0.15f), 1.4001f, 1e-3f);

    // A plain node has no saved scale: the length comes back and nothing runs.
    engine::Node* plain = engine::Node::create();
    m_scene->addChild(plain);
    EXPECT_NEAR(PUtils::playItemBounceEffect(plain, 0.1f), 0.4667f, 1e-4f);
    EXPECT_EQ(plain->getNumberOfRunningActions(), 0u);
}

// A tagged wave that is still running blocks a new one, so the call with 3 is ignored: the action
// and the angle stay the same. Restarting in mid-swing would make the node jump.
TEST_F(PUtilsEffects, AWaveIsNotRestartedWhileItRunsAndEndsAtTheSavedRotation) {
    KXSprite* sprite = KXSprite::create();
    m_scene->addChild(sprite);
    sprite->setRotation(5);
    sprite->saveCurrentProperties();
    PUtils::playNodeWaveEffect(sprite, 1);
    engine::Action* wave = sprite->getActionByTag(PUtils::TAG_WAVE);
    ASSERT_NE(wave, nullptr);
    step(12);
    const float midway = sprite->getRotation();
    PUtils::playNodeWaveEffect(sprite, 3);
    EXPECT_EQ(sprite->getActionByTag(PUtils::TAG_WAVE), wave);
    EXPECT_FLOAT_EQ(sprite->getRotation(), midway);
    // Enough for the first wave of one round to finish and bring the node back to its saved 5
    // degrees.
    stepSeconds(1.0f);
    EXPECT_EQ(sprite->getActionByTag(PUtils::TAG_WAVE), nullptr);
    EXPECT_NEAR(sprite->getRotation(), 5.0f, 1e-3f);
}

TEST_F(PUtilsEffects, DistancesAreBetweenWorldPositions) {
    EXPECT_TRUE(PUtils::isOneCollideWithOne(engine::Vec2(0, 0), engine::Vec2(3, 4), 5.0f));
    EXPECT_FALSE(PUtils::isOneCollideWithOne(engine::Vec2(0, 0), engine::Vec2(3, 4), 4.99f));
    engine::Node* layer = engine::Node::create();
    layer->setScale(2.0f);
    layer->setPosition(10, 0);
    m_scene->addChild(layer);
    engine::Node* a = engine::Node::create();
    engine::Node* b = engine::Node::create();
    a->setContentSize(engine::Size(50, 50)); // boxes do not count, positions do
    a->setPosition(0, 0);
    b->setPosition(3, 4);
    layer->addChild(a);
    layer->addChild(b);
    // The layer doubles lengths, so the local distance of 5 becomes 10 in the world.
    EXPECT_FLOAT_EQ(PUtils::GetDistance(a, b), 10.0f);
    EXPECT_TRUE(PUtils::isOneCollideWithAnotherOne(a, b, 10.0f));
    EXPECT_FALSE(PUtils::isOneCollideWithAnotherOne(a, b, 9.9f));
    // Without a reference node the result is in world space: 10 + 2 × 3 = 16 and 2 × 4 = 8. With
    // the layer given, it is in the layer's space.
    EXPECT_EQ(PUtils::getPositionWorld(nullptr, b), engine::Vec2(16, 8));
    EXPECT_EQ(PUtils::getPositionWorld(layer, b), engine::Vec2(3, 4));
    EXPECT_NEAR(PUtils::getDegree(engine::Vec2(0, 5), engine::Vec2(0, 0)), 90.0f, 1e-3f);
}

// Stopping removes the tagged action and also sets the saved scale; removal alone would leave the
// sprite at whatever size the pulse had reached.
TEST_F(PUtilsEffects, PulsesStopAtTheSavedScale) {
    KXSprite* sprite = KXSprite::create();
    m_scene->addChild(sprite);
    sprite->setScale(0.5f);
    sprite->saveCurrentProperties();
    PUtils::playNodeScaleAniForeverFirst(sprite, 1.0f);
    step(5);
    EXPECT_GT(sprite->getScale(), 0.5f);
    PUtils::stopNodeScaleAction(sprite);
    EXPECT_EQ(sprite->getActionByTag(PUtils::TAG_SCALE), nullptr);
    EXPECT_FLOAT_EQ(sprite->getScale(), 0.5f);
}

} // namespace
} // namespace game_common_test
