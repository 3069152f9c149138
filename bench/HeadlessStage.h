#pragma once

// The headless drawing set-up the frame benchmarks share: a context of the frame's size, its view,
// the director's frame and design resolution of the same size, and one renderer the director draws with.
#include "engine/base/AutoreleasePool.h"
#include "engine/platform/DesignResolution.h"
#include "engine/platform/Director.h"
#include "engine/render/HeadlessGLContext.h"
#include "engine/render/GLView.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Node.h"

#include <memory>

namespace bench_support {

// The view is retained for the caller. False when the context or the renderer cannot be made.
inline bool openHeadlessStage(int width, int height, std::unique_ptr<engine::HeadlessGLContext>& context,
                              engine::GLView*& view, std::unique_ptr<engine::Renderer>& renderer) {
    using namespace engine;
    context = HeadlessGLContext::create(width, height);
    if (!context) return false;
    view = GLView::create(context.get());
    view->retain();
    // The view reads the director's design resolution.
    Director::getInstance()->setFrameSize(Size(static_cast<float>(width), static_cast<float>(height)));
    Director::getInstance()->setDesignResolutionSize(static_cast<float>(width), static_cast<float>(height),
                                                     DesignResolution::Policy_e::NO_BORDER);
    renderer = std::make_unique<Renderer>();
    if (!renderer->init()) return false;
    Director::getInstance()->setRenderer(renderer.get());
    return true;
}

// Undoes openHeadlessStage after the scene's root (may be null) is released: the director and the
// texture cache go while the context is still current, then the renderer and the view.
inline void closeHeadlessStage(engine::Node* root, std::unique_ptr<engine::Renderer>& renderer, engine::GLView* view) {
    using namespace engine;
    if (root) root->release();
    AutoreleasePool::current().clear();
    Director::destroyInstance();
    TextureCache::destroyInstance();
    renderer.reset();
    if (view) view->release();
}

} // namespace bench_support
