/*
 * Runs a timed change between two scenes, holding a reference to both. onEnter turns input off and
 * starts a timer; when progress reaches 1, finish asks the director to replace the transition with
 * the in scene. The change then closes through handOver, interrupt or onExit, and the flags for
 * the exited out scene and the returned in scene keep these paths from repeating each other's
 * hooks.
 */
#include "engine/scene/TransitionScene.h"

#include "engine/events/EventDispatcher.h"
#include "engine/platform/Director.h"

#include <algorithm>

namespace engine {

TransitionScene* TransitionScene::create(float duration, Scene* inScene) {
    auto* t = new TransitionScene();
    if (t->initWithDuration(duration, inScene)) {
        t->autorelease();
        return t;
    }
    delete t;
    return nullptr;
}

bool TransitionScene::initWithDuration(float duration, Scene* inScene) {
    if (!inScene || !Scene::init()) return false;
    m_duration = std::max(0.0f, duration);
    assignRetained(m_inScene, inScene);
    return true;
}

TransitionScene::~TransitionScene() {
    safeRelease(m_inScene);
    safeRelease(m_outScene);
}

float TransitionScene::getProgress() const {
    // A zero duration counts as complete at once, which also avoids dividing by zero. Otherwise
    // 0.5 s of 2 s gives 0.25, and a late last frame is capped at 1.
    return m_duration <= 0.0f ? 1.0f : std::min(1.0f, m_elapsed / m_duration);
}

void TransitionScene::setOutScene(Scene* scene, bool cleanupWhenDone) {
    assignRetained(m_outScene, scene);
    m_cleanupOutScene = cleanupWhenDone;
}

void TransitionScene::onEnter() {
    Scene::onEnter();
    m_eventDispatcher->setEnabled(false);
    if (m_outScene) m_outScene->onExitTransitionDidStart();
    m_inScene->onEnter();
    m_elapsed = 0.0f;
    onProgress(0.0f);
    schedule(
        [this](float dt) {
            m_elapsed += dt;
            onProgress(getProgress());
            if (getProgress() >= 1.0f) finish();
        },
        "__transition");
}

void TransitionScene::finish() {
    // Keeps the director from being asked twice, and also does nothing once interrupt() has set
    // the flag.
    if (m_finished) return;
    m_finished = true;
    unschedule("__transition");
    Director::getInstance()->replaceScene(m_inScene);
}

void TransitionScene::exitOutScene() {
    if (!m_outScene || m_outSceneExited) return;
    // Set before the hook runs, so a nested call returns early and visit() no longer draws the
    // exited scene.
    m_outSceneExited = true;
    m_outScene->onExit();
}

void TransitionScene::cleanupOutScene() {
    if (m_outScene && m_cleanupOutScene) m_outScene->cleanup();
    // The reference is dropped even when the scene is not to be cleaned up; clearing the pointer
    // makes a later call from cleanup() find nothing to do.
    safeRelease(m_outScene);
    m_outScene = nullptr;
}

void TransitionScene::handOver() {
    exitOutScene();
    m_eventDispatcher->setEnabled(true);
    m_inScene->onEnterTransitionDidFinish();
    cleanupOutScene();
    m_inSceneGivenBack = true;
}

Scene* TransitionScene::interrupt() {
    m_finished = true;
    unschedule("__transition");
    exitOutScene();
    cleanupOutScene();
    m_eventDispatcher->setEnabled(true);
    m_inSceneGivenBack = true;
    // The transition keeps its own reference until it is destroyed, so a caller needing the scene
    // for longer must retain it.
    return m_inScene;
}

void TransitionScene::onExit() {
    Scene::onExit();
    if (!m_inSceneGivenBack && m_inScene->isRunning()) {
        // Ended while running (the director went away): both scenes leave.
        exitOutScene();
        m_inScene->onExitTransitionDidStart();
        m_inScene->onExit();
        m_inScene->cleanup();
        m_inSceneGivenBack = true;
    }
    m_eventDispatcher->setEnabled(true);
}

void TransitionScene::cleanup() {
    Scene::cleanup();
    cleanupOutScene();
}

void TransitionScene::visit(Renderer* renderer, const Mat4& parentTransform, std::uint32_t parentFlags) {
    if (m_outScene && !m_outSceneExited) m_outScene->visit(renderer, parentTransform, parentFlags);
    m_inScene->visit(renderer, parentTransform, parentFlags);
    Scene::visit(renderer, parentTransform, parentFlags);
}

} // namespace engine
