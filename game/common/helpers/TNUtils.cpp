/*
 * Offers throttling, voices, particles, delayed actions, a curtain transition, photo export and
 * list helpers as static functions. What must last between calls (click times, last voice,
 * particle turns) sits in helperState(), so callers in different screens share it. playVoice uses
 * canClick for its gap, and orderPlayParticle only picks a name before playParticle does the work.
 */
#include "game/common/helpers/TNUtils.h"

#include "game/common/helpers/CommonAds.h"
#include "game/common/helpers/HelperState.h"
#include "game/common/sound/CommonSound.h"

#include "MVFramework/bridge/KXActionCode.h"
#include "MVFramework/layer/KXLayer.h"
#include "MVFramework/utils/KXUtils.h"
#include "engine/actions/composite/Sequence.h"
#include "engine/actions/instant/CallFunc.h"
#include "engine/actions/instant/RemoveSelf.h"
#include "engine/actions/interval/DelayTime.h"
#include "engine/actions/interval/FadeTo.h"
#include "engine/base/RefPtr.h"
#include "engine/particles/ParticleSystemQuad.h"
#include "engine/platform/Director.h"
#include "engine/image/Image.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Scene.h"

#include <chrono>
#include <cstdarg>
#include <random>

namespace {

const char* const s_voiceKey = "play_voice";
constexpr int s_rotationZ = 200;

} // namespace

bool TNUtils::canClick(const char* key, std::int64_t intervalMs) {
    const std::int64_t now = KXUtils::millisecond();
    // emplace leaves an existing entry untouched, so "added" tells a first call from a later one.
    // A null key shares the entry of the empty key.
    auto [it, added] = helperState().m_clickTimes.emplace(key ? key : "", now);
    if (added) return true;
    const std::int64_t passed = now - it->second;
    // With an interval of 500 and a pass at 1000, a call at 1500 is refused and one at 1501
    // passes. Refused calls don't move the stored time, so constant tapping can't prolong the
    // wait. Without the negative test, a clock set back would block the key until it caught up.
    if (passed > intervalMs || passed < 0) {
        it->second = now;
        return true;
    }
    return false;
}

bool TNUtils::playVoice(const std::string& key, float delay, float gap) {
    // Tested first, so an unknown key changes neither the throttle nor the last voice.
    if (!MVAudioControllerT<SoundTemplate>::hasKey(key)) return false;
    std::string& lastVoice = helperState().m_lastVoice;
    const bool lastPlays = lastVoice.size() > 2 && Common::sound.isPlaying(lastVoice);
    // One throttle entry serves every voice, whatever its key. A gap of 1.5 becomes 1500 ms.
    if (gap >= 0.01f && !canClick(s_voiceKey, static_cast<std::int64_t>(gap * 1000.0f))) return false;
    if (lastPlays) return false;
    lastVoice = key;
    Common::sound.play(key, 0.0f, delay, false, nullptr, 1.0f);
    return true;
}

engine::ParticleSystemQuad* TNUtils::playParticle(const char* name, engine::Node* parent, int z) {
    if (!name || !parent) return nullptr;
    std::string file = name;
    if (!KXUtils::startWith(file, "particles/")) file = "particles/" + file;
    if (!KXUtils::endWith(file, ".plist")) file += ".plist";
    engine::ParticleSystemQuad* system = engine::ParticleSystemQuad::create(file);
    if (!system) return nullptr;
    system->setAutoRemoveOnFinish(true);
    // The completed path is also the child's name: "star" is found later as
    // "particles/star.plist".
    parent->addChild(system, z, file);
    const engine::Size size = parent->getContentSize();
    system->setPosition(engine::Vec2(size.width / 2.0f, size.height / 2.0f));
    return system;
}

engine::ParticleSystemQuad* TNUtils::orderPlayParticle(engine::Node* parent, int count, ...) {
    if (count < 1) return nullptr;
    std::vector<const char*> names;
    std::string rotationKey;
    va_list args;
    // The caller must pass exactly count arguments of type const char*; the compiler can't check
    // this.
    va_start(args, count);
    for (int i = 0; i < count; ++i) {
        const char* name = va_arg(args, const char*);
        names.push_back(name);
        rotationKey += name ? name : "";
    }
    va_end(args);
    int& next = helperState().m_particleOrder[rotationKey];
    // The stored value runs from 1 to count. For three names it is 3 after the last one, which
    // fails the range test and starts again at index 0. The test also covers a new entry, which
    // starts at 0.
    const int index = next >= 0 && next < count ? next : 0;
    next = index + 1;
    return playParticle(names[index], parent, s_rotationZ);
}

void TNUtils::setIsParticlesInNodeVisible(engine::Node* node, bool visible) {
    if (!node) return;
    std::vector<engine::RefPtr<engine::Node>> children;
    // Holding a copy of the list keeps the loop valid even if the node's children change
    // meanwhile.
    for (engine::Node* child : node->getChildren()) children.emplace_back(child);
    for (const auto& child : children) {
        auto* system = dynamic_cast<engine::ParticleSystemQuad*>(child.get());
        if (!system) continue;
        // A hidden system must remain a child after it has stopped, or a later show would find
        // nothing to restart.
        system->setAutoRemoveOnFinish(false);
        system->setVisible(visible);
        if (visible)
            system->resetSystem();
        else
            system->stopSystem();
    }
}

void TNUtils::delayExecuteWithNode(engine::Node* node, float delay, engine::CallFunc* action) {
    if (!node || !action) return;
    // The node itself runs the sequence, so stopping the node's actions before the delay is over
    // drops the action too.
    node->runAction(engine::Sequence::create(engine::DelayTime::create(delay), action));
}

void TNUtils::changeScene(const std::function<void()>& first, const std::function<void()>& second, float delay) {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene) return;
    KXUtils::hideAds();
    KXLayer* curtain = KXLayer::create();
    if (!curtain) return;
    scene->addChild(curtain, 100);
    curtain->setTouchPriority(-9999);
    curtain->addChild(engine::LayerColor::create(engine::Color4B(255, 255, 255, 255)));
    curtain->setOpacity(0);
    // With a delay of 1 the curtain closes from 1 to 1.5 s, first runs at 1.5 behind full white,
    // opening lasts from 2 to 2.5, and then second runs. The curtain removes itself last, after
    // second has returned.
    curtain->runAction(engine::Sequence::create(
        engine::DelayTime::create(delay), engine::FadeTo::create(0.5f, 255), engine::CallFunc::create([first] {
            if (first) first();
        }),
        engine::DelayTime::create(0.5f), engine::FadeTo::create(0.5f, 0), engine::CallFunc::create([second] {
            engine::Director::getInstance()->purgeCachedData();
            Common::showAds(false);
            if (second) second();
        }),
        engine::RemoveSelf::create()));
}

void TNUtils::saveRenderPhotoToAlbum(engine::RenderTexture* texture) {
    if (!texture) return;
    std::string folder = KXUtils::getTemporaryFolderPath();
    // Without a folder the picture would land wherever the process happens to run.
    if (folder.empty()) return;
    if (folder.back() != '/') folder += '/';
    const std::string path = folder + "temp_photo.png";
    engine::Image* image = texture->newImage();
    if (!image) return;
    const bool saved = image->saveToFile(path, false);
    // newImage hands over a reference, so it is released here whether or not saving worked.
    image->release();
    if (!saved) return;
    KXUtils::callaction_void(KXAction::REGISTER_PICTURE, path.c_str());
    KXUtils::callaction_void(KXAction::REFRESH_GALLERY, "");
}

std::vector<int> TNUtils::getShuffleVector(int from, int to) {
    std::vector<int> list;
    // The 64-bit counter can step past the largest int, so the loop still ends when "to" is that
    // value.
    for (std::int64_t value = from; value <= to; ++value) list.push_back(static_cast<int>(value));
    const auto ticks = std::chrono::system_clock::now().time_since_epoch().count();
    auto seed = static_cast<std::uint_fast32_t>(ticks % 2147483647);
    // Zero is a fixed point of a purely multiplicative generator, so it is replaced by 1.
    if (seed == 0) seed = 1;
    std::minstd_rand0 generator(seed);
    for (std::size_t i = 1; i < list.size(); ++i) {
        // The range includes i itself, so a value may stay where it is; leaving i out would make
        // some orders impossible.
        std::uniform_int_distribution<std::size_t> pick(0, i);
        std::swap(list[i], list[pick(generator)]);
    }
    return list;
}

std::vector<std::string> TNUtils::split(const std::string& text, const char* separator) {
    std::vector<std::string> pieces;
    if (!text.empty()) KXUtils::split(text, separator, pieces, KXUtils::SPLIT_KEEP_EMPTY);
    return pieces;
}

bool TNUtils::isHdDevice() { return true; }
