// Property lists and what the game reads from them: any bytes as a property list, a sprite sheet, a
// Bézier path, a physics outline and a decorations file read as something or nothing, and what reads
// is used. A list that parses is written out, and what is written reads again as the same text.
#include "MVFramework/utils/KXBezierPathFile.h"
#include "engine/actions/FiniteTimeAction.h"
#include "engine/base/Value.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/image/Image.h"
#include "engine/storage/PropertyList.h"
#include "fuzz/FuzzSupport.h"
#include "game/common/helpers/GameUtils.h"
#include "game/widgets/DecorationLayer.h"

#include <cstdlib>
#include <vector>

namespace {

engine::Texture2D* sheetTexture() {
    static engine::Texture2D* s_texture = [] {
        engine::Texture2D* texture = nullptr;
        if (fuzz_support::glScene() == nullptr) return texture;
        engine::Image* image = new engine::Image();
        if (image->initWithSize(16, 16)) texture = engine::TextureCache::getInstance()->addImage(image, "fuzz_sheet.png");
        image->release();
        if (texture) texture->retain();
        return texture;
    }();
    return s_texture;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::Scene* scene = fuzz_support::glScene();
    engine::Value value;
    if (engine::PropertyList::parse(reinterpret_cast<const char*>(data), size, value)) {
        const std::string text = engine::PropertyList::serialize(value);
        engine::Value again;
        // What is written must read again, and write the same text (reals may be NaN, so no ==).
        if (!engine::PropertyList::parse(text.data(), text.size(), again)) std::abort();
        if (engine::PropertyList::serialize(again) != text) std::abort();
    }

    const std::string name = fuzz_support::writeInput("fuzz.plist", data, size);
    if (engine::Texture2D* texture = sheetTexture()) {
        engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(name, texture);
        engine::SpriteFrameCache::getInstance()->removeSpriteFrames();
    }

    KXBezierPathFile path;
    KXBezierPathFile::read(name.c_str(), "fuzz", path);
    GameUtils::GetOneBezierConfig(name);
    std::vector<std::vector<engine::Vec2>> outline;
    GameUtils::getPhysicalVec2WithFile(name, outline);

    if (scene != nullptr) {
        engine::Node* node = engine::Node::create();
        scene->addChild(node);
        for (auto& actions : GameUtils::readBezierAction(node, name, 0.5f, true))
            for (engine::FiniteTimeAction* action : actions) node->runAction(action);
        DecorationLayer* decorations = DecorationLayer::create(engine::Size(64, 64), true, true);
        if (decorations) {
            decorations->setAutoSaveToFile(false);
            scene->addChild(decorations);
            decorations->addDecosFromFile(name);
        }
        fuzz_support::stepFrames(2, 0.3f);
        node->removeFromParent();
        if (decorations) decorations->removeFromParent();
    }
    fuzz_support::stepFrames(1, 0);
    return 0;
}
