/*
 * Starts particle effects at a point, at a node's centre, or as a rotation over three files. The
 * rotation and the centre form end in playParticle, which checks the arguments and builds the
 * path. The show/hide form instead keeps one child per file and toggles it.
 */
#include "game/common/helpers/PUtils.h"

#include "MVFramework/utils/KXUtils.h"
#include "engine/particles/ParticleSystemQuad.h"
#include "game/common/helpers/HelperState.h"

#include <string>

using namespace engine;

namespace {

const char* const s_folder = "particles/";

} // namespace

ParticleSystemQuad* PUtils::playParticle(const char* file, Node* parent, const Vec2& position, int z, int tag) {
    if (!file || !parent) return nullptr;
    std::string name = file;
    // Dropping the folder first lets callers pass "star.plist" or "particles/star.plist"; both
    // load the same path.
    KXUtils::replace(name, s_folder, "");
    ParticleSystemQuad* particle = ParticleSystemQuad::create(s_folder + name);
    if (!particle) return nullptr;
    particle->setPosition(position);
    particle->setTag(tag);
    particle->setPositionType(ParticleSystem::PositionType_e::RELATIVE);
    // A one-shot system goes when it has finished; an endless one stays until its owner removes it.
    particle->setAutoRemoveOnFinish(particle->getDuration() >= 0.0f);
    parent->addChild(particle, z);
    return particle;
}

ParticleSystemQuad* PUtils::playParticelFromNodeCenter(const char* file, Node* node, int z, int tag) {
    if (!node) return nullptr;
    const Size size = node->getContentSize();
    return playParticle(file, node, Vec2(size.width / 2, size.height / 2), z, tag);
}

void PUtils::showParticelFromNodeCenter(bool show, const char* file, Node* node, int z) {
    if (!node || !file) return;
    // The child is looked up under the file name, so hiding keeps it for the next show.
    Node* child = node->getChildByName(file);
    if (show) {
        if (!child) child = KXUtils::playParticle(file, node, z, true, true, Vec2::ZERO, 1.0f, 0.0f);
        if (child) child->setVisible(true);
    } else if (child) {
        child->setVisible(false);
    }
}

ParticleSystemQuad* PUtils::playParticleForThreeFile(const char* file1, const char* file2, const char* file3,
                                                     Node* parent, const Vec2& position, int z, int tag) {
    const char* file = file3;
    // Steps -1, 1, 2 and back to -1, playing file1, file2, file3. The index is shared by callers
    // with different files and moves on even when nothing could be played.
    int& index = helperState().m_prePlayParticleIndex;
    if (index == -1) {
        file = file1;
        index = 1;
    } else if (index == 1) {
        file = file2;
        index = 2;
    } else {
        index = -1;
    }
    return playParticle(file, parent, position, z, tag);
}
