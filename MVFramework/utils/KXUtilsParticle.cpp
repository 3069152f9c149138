/*
 * Creates a particle system from a file, places and scales it, and adds it to a parent. A null
 * return means that file or parent was null or that creation failed; the parent is then unchanged.
 */
#include "MVFramework/base/KXBase.h"
#include "MVFramework/utils/KXUtils.h"
#include "engine/base/Log.h"
#include "engine/particles/ParticleSystemQuad.h"

using namespace engine;

ParticleSystemQuad* KXUtils::playParticle(const char* file, Node* parent, int z, bool autoRemove, bool atCentre,
                                          const Vec2& position, float scale, float rotation) {
    if (!file || !parent) {
        Log::debug("KXUtils", "%s: %s", "playParticle", "no file or no parent");
        return nullptr;
    }
    ParticleSystemQuad* particle = ParticleSystemQuad::create(file);
    if (!particle) return nullptr;
    particle->setAutoRemoveOnFinish(autoRemove);
    // With atCentre set, position is ignored.
    if (atCentre) {
        if (KXBase* base = KXBase::convertToKXBase(parent)) {
            // The content rectangle may start off the origin: from x 10 with width 80 the middle
            // is 50, not 40.
            Rect content = base->getContentRectInNode();
            particle->setPosition(content.getMidX(), content.getMidY());
        } else {
            const Size& size = parent->getContentSize();
            particle->setPosition(size.width / 2, size.height / 2);
        }
    } else {
        particle->setPosition(position);
    }
    particle->setScale(scale);
    particle->setRotation(rotation);
    parent->addChild(particle, z, std::string(file));
    return particle;
}
