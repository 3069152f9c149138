/*
 * Starts, moves, stops and removes particle effects, along with the sounds that go with them. Some
 * functions put the effect beside a node, in its parent, while others make it a child of the node
 * so that it moves along. The onPlayParticle group and its helpers keep no state of their own:
 * they find the effect again through its child name, so the same name must be used from start to
 * removal. New effects made here through ParticleSystemQuadEx remove themselves when they finish.
 */
#include "game/common/helpers/GameUtils.h"

#include "game/common/helpers/TNUtils.h"
#include "game/common/nodes/ParticleSystemQuadEx.h"
#include "game/common/sound/CommonSound.h"

#include "engine/actions/composite/Sequence.h"
#include "engine/actions/composite/Spawn.h"
#include "engine/actions/instant/CallFunc.h"
#include "engine/actions/instant/RemoveSelf.h"
#include "engine/actions/interval/FadeTo.h"
#include "engine/actions/interval/MoveBy.h"
#include "engine/base/RefPtr.h"

#include <cmath>
#include <string>

namespace {

constexpr int s_unlockZ = 200;
constexpr float s_lockMarkDuration = 0.3f;
// Below this size a parent scale counts as zero and is not divided by.
constexpr float s_smallestScale = 1e-6f;

// Unlock particles on the target's parent at the centre of the target's content.
void playAtTargetCentre(engine::Node* target, const char* file) {
    engine::Node* parent = target->getParent();
    if (!parent) return;
    const engine::Size size = target->getContentSize();
    // The centre is in the target's own coordinates, while the particle belongs to the parent.
    // Going through world space takes the target's scale and rotation into account.
    const engine::Vec2 centre = target->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
    engine::ParticleSystemQuad* particle = TNUtils::playParticle(file, parent, s_unlockZ);
    if (particle) particle->setWorldPosition(centre);
}

// Gives null as well when a child of that name exists but is not a particle system.
engine::ParticleSystem* childParticle(engine::Node* node, const char* childName) {
    if (!node || !childName) return nullptr;
    return dynamic_cast<engine::ParticleSystem*>(node->getChildByName(childName));
}

ParticleSystemQuadEx* addToNode(engine::Node* node, const char* path, const engine::Vec2& point, bool playSound, int z) {
    if (!node || !path) return nullptr;
    ParticleSystemQuadEx* particle = ParticleSystemQuadEx::create(path, playSound);
    if (!particle) return nullptr;
    // The effect leaves the scene by itself when it ends, so a caller should not keep the returned
    // pointer beyond that.
    particle->setAutoRemoveOnFinish(true);
    particle->setPosition(point);
    node->addChild(particle, z);
    return particle;
}

} // namespace

ParticleSystemQuadEx* GameUtils::playParticle(engine::Node* node, const char* path, const engine::Vec2& offset, int z,
                                              bool playSound) {
    if (!node || !path) return nullptr;
    engine::Node* parent = node->getParent();
    if (!parent) return nullptr;
    // The std::string makes this a comparison of text instead of pointers. The voice plays
    // regardless of playSound, and before it is known whether the effect can be created.
    if (std::string(path) == "particles/step04.plist") Common::sound.play("narrator:girl");
    ParticleSystemQuadEx* particle = ParticleSystemQuadEx::create(path, playSound);
    if (!particle) return nullptr;
    // The node's position is already in its parent's coordinates, which is where the effect is
    // added. The effect does not follow the node afterwards.
    particle->setPosition(node->getPosition() + offset);
    particle->setAutoRemoveOnFinish(true);
    parent->addChild(particle, z);
    const float parentScale = parent->getScaleX();
    // Cancels the parent's horizontal scale: under a parent at 0.5 the effect gets 2 and shows at
    // 1. Scales further up the tree still apply.
    particle->setScale(std::fabs(parentScale) < s_smallestScale ? 1.0f : 1.0f / parentScale);
    return particle;
}

// Plays the sound and the first effect at once, then lets the lock mark fade and slide away before
// the end effect. Without a mark it stops after the first effect.
void GameUtils::playUnlockPaticles(engine::Node* target, engine::Node* lockMark) {
    if (!target) return;
    Common::sound.play("Common:002");
    if (target->isVisible()) playAtTargetCentre(target, "particles/unlock.plist");
    if (!lockMark) return;
    // Drops a sequence left from an earlier call, so its fade and end effect do not run alongside
    // the new one.
    lockMark->stopAllActions();
    // The target is held until the mark is gone; the end particles need it still in the scene.
    engine::RefPtr<engine::Node> heldTarget(target);
    // A plain pointer is enough because the callback runs as part of the mark's own action. A
    // counted reference would make the mark and its action hold each other.
    engine::Node* mark = lockMark;
    lockMark->runAction(engine::Sequence::create(
        engine::Spawn::create(engine::FadeTo::create(s_lockMarkDuration, 0),
                              engine::MoveBy::create(s_lockMarkDuration, engine::Vec2(25, 0))),
        engine::CallFunc::create([heldTarget, mark] {
            // The fade changes opacity and not the visible flag, so this is false only if the mark
            // or its flag was hidden by other code. The mark is removed after this step, which
            // still reads it.
            if (mark->isVisible()) playAtTargetCentre(heldTarget.get(), "particles/unlockend.plist");
        }),
        engine::RemoveSelf::create()));
}

ParticleSystemQuadEx* GameUtils::playParticleToNode(engine::Node* node, const char* path,
                                                    const engine::Vec2& worldPoint, bool playSound, int z) {
    if (!node) return nullptr;
    // The world point is converted because the effect becomes a child of the node. A null path is
    // caught in addToNode.
    return addToNode(node, path, node->convertToNodeSpace(worldPoint), playSound, z);
}

ParticleSystemQuadEx* GameUtils::playParticleToNode2(engine::Node* node, const char* path, const engine::Vec2& point,
                                                     bool playSound, int z) {
    return addToNode(node, path, point, playSound, z);
}

// Works only on an effect that is already a child; the unnamed parameters have no influence.
void GameUtils::onPlayParticle(engine::Node* node, const char*, const engine::Vec2& point, const char* childName, int) {
    engine::ParticleSystem* particle = childParticle(node, childName);
    if (!particle) return;
    // Restarting only an inactive effect lets repeated calls move a running one without starting
    // it over.
    if (!particle->isActive()) particle->resetSystem();
    particle->setPosition(point);
}

// The first call creates the effect, and later calls only move it while the child exists. Once it
// has finished and removed itself, the next call creates a new one.
void GameUtils::onPlayParticle2(engine::Node* node, const char* name, const engine::Vec2& point, const char* childName,
                                int z, float scale) {
    if (!node || !name || !childName) return;
    if (engine::Node* child = node->getChildByName(childName)) {
        child->setPosition(point);
        return;
    }
    engine::Node* parent = node->getParent();
    if (!parent) return;
    ParticleSystemQuadEx* particle = ParticleSystemQuadEx::create("particles/" + std::string(name) + ".plist", true);
    if (!particle) return;
    particle->setPosition(point);
    particle->setName(childName);
    particle->setScale(scale);
    particle->setAutoRemoveOnFinish(true);
    // Offsets the rotation of the node's parent: at 30 degrees the effect gets -30. The node's own
    // rotation still applies.
    particle->setRotation(-parent->getRotation());
    node->addChild(particle, z, std::string(childName));
}

// Stops the effect without detaching it; removeParticle does that.
void GameUtils::pauseParticle(engine::Node* node, const char* childName) {
    if (engine::ParticleSystem* particle = childParticle(node, childName)) particle->stopSystem();
}

void GameUtils::updateParticlePostion(engine::Node* node, const engine::Vec2& point, const char* childName) {
    if (!node || !childName) return;
    if (engine::Node* child = node->getChildByName(childName)) child->setPosition(point);
}

void GameUtils::removeParticle(engine::Node* node, const char* childName) {
    if (!node || !childName) return;
    if (engine::Node* child = node->getChildByName(childName)) node->removeChild(child);
}

// A sound that is still playing is left to run and is not started a second time.
void GameUtils::playSound(const std::string& key) {
    if (!Common::sound.isPlaying(key)) Common::sound.play(key);
}
