#pragma once

// The sprite scenes the renderer benchmarks draw: a headless stage, four 32×32 textures, a root node
// and sprites spread over the frame; a frame is begun, visited, rendered and swapped (the headless
// swap waits until Mesa has finished it).
#include "bench/HeadlessStage.h"
#include "engine/image/Image.h"
#include "engine/render/GLView.h"
#include "engine/render/HeadlessGLContext.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace bench_support {

struct SpriteStage {
    static constexpr int FRAME_W = 1663, FRAME_H = 768;

    std::unique_ptr<engine::HeadlessGLContext> context;
    engine::GLView* view = nullptr;
    std::unique_ptr<engine::Renderer> renderer;
    engine::Node* root = nullptr;
    std::vector<engine::Sprite*> sprites;
    engine::Texture2D* textures[4] = {};

    // Texture t is red, green or blue; with halfTranslucent the right half of each row is half
    // transparent. False without a headless context.
    bool open(const std::string& textureKey, bool halfTranslucent) {
        using namespace engine;
        if (!openHeadlessStage(FRAME_W, FRAME_H, context, view, renderer)) return false;
        for (int t = 0; t < 4; ++t) {
            Image* image = Image::create();
            image->initWithSize(32, 32);
            for (std::size_t i = 0; i < image->getDataLen(); i += 4) {
                image->getData()[i + t % 3] = 255;
                image->getData()[i + 3] = !halfTranslucent || (i / 4) % 32 < 16 ? 255 : 128;
            }
            textures[t] = TextureCache::getInstance()->addImage(image, textureKey + std::to_string(t));
        }
        root = Node::create();
        root->retain();
        return true;
    }
    // Sprite i of a scene spread over the frame, added to parent.
    engine::Sprite* addSprite(engine::Node* parent, engine::Texture2D* texture, int i) {
        engine::Sprite* s = engine::Sprite::createWithTexture(texture);
        s->setPosition(static_cast<float>((i * 37) % FRAME_W), static_cast<float>((i * 53) % FRAME_H));
        parent->addChild(s);
        sprites.push_back(s);
        return s;
    }
    void frame() {
        engine::TextureCache::updateInstance();
        renderer->beginFrame(view);
        root->visit(renderer.get(), engine::Mat4::IDENTITY, 0);
        renderer->render();
        context->swapBuffers();
    }
    ~SpriteStage() { closeHeadlessStage(root, renderer, view); }
};

} // namespace bench_support
