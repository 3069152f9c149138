/*
 * Drives a frame in a fixed order: Java answers, scheduler, audio, hooks, textures, change of
 * scene, drawing, and release of autoreleased objects. Scene requests only edit the stack and set
 * m_nextScene; setNextScene carries the change out once the updates of a frame are done.
 * m_runningScene holds a reference of its own besides the stack's, so a scene that was replaced or
 * popped lives until its exit calls have run.
 */
#include "engine/platform/Director.h"

#include "engine/actions/ActionManager.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/label/FontAtlasCache.h"
#include "engine/platform/JavaInbox.h"
#include "engine/render/GLView.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TransitionScene.h"
#include "engine/scheduler/Scheduler.h"

#include <algorithm>

namespace engine {

Director* Director::s_instance = nullptr;

Director* Director::getInstance() {
    if (!s_instance) s_instance = new Director();
    return s_instance;
}

void Director::destroyInstance() {
    Director* director = s_instance;
    if (!director) return;
    if (Scene* running = director->m_runningScene) {
        running->onExitTransitionDidStart();
        running->onExit();
        running->cleanup();
        running->release();
        director->m_runningScene = nullptr;
    }
    director->m_nextScene = nullptr;
    director->m_scenes.clear();
    AutoreleasePool::current().clear();
    // Cleared only after the scenes and the pool are emptied, so exit code that calls getInstance
    // still gets this director and does not create a second one.
    s_instance = nullptr;
    director->release();
}

Director::Director() {
    m_scheduler = new Scheduler();
    m_actionManager = new ActionManager();
    m_eventDispatcher = new EventDispatcher();
    ActionManager* actions = m_actionManager;
    // The lambda holds a bare pointer, so the destructor has to unschedule it before it releases
    // the action manager.
    m_scheduler->scheduleUpdate(actions, Scheduler::PRIORITY_SYSTEM, false, [actions](float dt) { actions->update(dt); });
    m_resolution.set(Size(1663, 768), Size(1663, 768), DesignResolution::Policy_e::NO_BORDER);
}

Director::~Director() {
    m_scheduler->unscheduleUpdate(m_actionManager);
    m_actionManager->release();
    m_eventDispatcher->release();
    m_scheduler->release();
    safeRelease(m_glView);
}

// ---- scenes

void Director::runWithScene(Scene* scene) {
    if (!scene) return;
    if (m_runningScene || !m_scenes.empty()) {
        replaceScene(scene);
        return;
    }
    pushScene(scene);
}

void Director::replaceScene(Scene* scene) {
    if (!scene) return;
    if (m_scenes.empty()) {
        pushScene(scene);
        return;
    }
    // The scene being left is not coming back, so it gets cleanup() as well as the exit calls.
    m_sendCleanupToScene = true;
    m_scenes.erase(m_scenes.size() - 1);
    m_scenes.pushBack(scene);
    m_nextScene = scene;
}

void Director::pushScene(Scene* scene) {
    if (!scene) return;
    // The scene below stays in the stack for a later popScene, so it is exited without cleanup().
    m_sendCleanupToScene = false;
    m_scenes.pushBack(scene);
    m_nextScene = scene;
}

void Director::popScene() {
    if (m_scenes.empty()) return;
    m_scenes.popBack();
    // Popping the last scene asks for the end of the program; the running scene is not exited here
    // but in destroyInstance.
    if (m_scenes.empty()) {
        end();
        return;
    }
    m_sendCleanupToScene = true;
    m_nextScene = m_scenes.back();
}

void Director::setNextScene() {
    Scene* next = m_nextScene;
    // Cleared before any scene callback runs, so a request made inside onExit or onEnter is kept
    // for the next change.
    m_nextScene = nullptr;
    // This reference becomes the one that m_runningScene owns.
    next->retain();

    Scene* previous = m_runningScene;
    m_runningScene = nullptr;
    // Copied now, because a callback below may request another scene and change the member.
    bool cleanupPrevious = m_sendCleanupToScene;

    if (auto* transition = dynamic_cast<TransitionScene*>(previous)) {
        // The in scene goes on running without a second onEnter; only the transition is exited and
        // released.
        if (transition->isFinished() && next == transition->getInScene()) {
            // The usual end of a transition: the in scene is already entered.
            transition->handOver();
            transition->onExitTransitionDidStart();
            transition->onExit();
            transition->cleanup();
            transition->release();
            m_runningScene = next;
            return;
        }
        // Replaced while it ran: finish its out scene, then treat its in scene as the one being left.
        Scene* in = transition->interrupt();
        // Keeps the in scene alive when the transition is released, and stands in for the
        // reference that m_runningScene would have held on it.
        in->retain();
        transition->onExitTransitionDidStart();
        transition->onExit();
        transition->cleanup();
        transition->release();
        previous = in;
        cleanupPrevious = true;
        if (previous == next) {
            // Replaced by its own in scene: keep it, and finish its entry.
            previous->release();
            // The object survives the release above, since next is the same scene and still holds
            // the reference taken at the start.
            previous->onEnterTransitionDidFinish();
            m_runningScene = next;
            return;
        }
    }

    auto* nextTransition = dynamic_cast<TransitionScene*>(next);
    if (previous) {
        if (nextTransition) {
            // The transition takes the previous scene over and exits it when it ends.
            nextTransition->setOutScene(previous, cleanupPrevious);
        } else {
            previous->onExitTransitionDidStart();
            previous->onExit();
            if (cleanupPrevious) previous->cleanup();
        }
        // Gives up the reference m_runningScene had, or the one taken on the in scene of an
        // interrupted transition.
        previous->release();
    }

    // Set before onEnter, so that getRunningScene already returns the new scene inside its entry
    // calls.
    m_runningScene = next;
    next->onEnter();
    next->onEnterTransitionDidFinish();
}

// ---- frames

void Director::stepFrame(float dt) {
    // Moves before anything else, so all work in the frame reads the new time; it moves while
    // stopped too.
    if (Clock::isVirtual()) Clock::advanceVirtual(dt);
    // Answers of the Java side, also while stopped: one of them restarts the loop.
    JavaInbox::getInstance().drain();
    // Tested after the drain, so an answer that calls startAnimation lets this same frame go on.
    if (m_stopped) {
        AutoreleasePool::current().clear();
        return;
    }
    if (m_restarted) {
        dt = 0.0f;
        m_restarted = false;
    }
    m_deltaTime = dt;
    const std::int64_t start = Clock::steadyMicroseconds();
    m_scheduler->update(dt);
    AudioEngine::getInstance()->update(dt);
    // Hooks may remove themselves.
    std::vector<Hook> hooks = m_frameHooks;
    // Working on a copy means that a hook added now first runs in the next frame, and one removed
    // by an earlier hook still runs this once.
    for (auto& hook : hooks) hook.function(dt);
    // Textures decoded on the loader thread are made here, and their callbacks run.
    TextureCache::updateInstance();
    // Comes after the updates and before the draw, so a scene requested by an update is entered
    // and drawn in this same frame.
    if (m_nextScene) setNextScene();
    m_lastFrameTimes.updateUs = Clock::steadyMicroseconds() - start;
    drawScene();
    ++m_totalFrames;
    // Last, so that autoreleased objects made during the update live through the draw.
    AutoreleasePool::current().clear();
}

void Director::mainLoop() {
    std::int64_t now = Clock::microsecond();
    // A stored time of 0 means there is no earlier frame to measure from. A clock that went
    // backwards gives 0 as well, while a long gap is passed on uncapped: 16667 microseconds become
    // 0.016667 s, 5000000 become 5 s.
    float dt = m_lastFrameUs == 0 ? 0.0f : static_cast<float>(std::max<std::int64_t>(0, now - m_lastFrameUs)) / 1e6f;
    m_lastFrameUs = now;
    if (Clock::isVirtual()) {
        // The virtual clock only moves through stepFrame.
        stepFrame(static_cast<float>(m_animationInterval));
        m_lastFrameUs = Clock::microsecond();
        return;
    }
    stepFrame(dt);
}

void Director::drawScene() {
    if (!m_renderer || !m_glView) {
        // The scene is still visited without a surface, so visit must cope with a null renderer.
        // The visit, render and swap times keep their old values.
        if (m_runningScene) m_runningScene->visit(m_renderer, Mat4::IDENTITY, 0);
        return;
    }
    const std::int64_t start = Clock::steadyMicroseconds();
    m_renderer->beginFrame(m_glView, m_clearColor);
    if (m_runningScene) m_runningScene->visit(m_renderer, Mat4::IDENTITY, 0);
    const std::int64_t visited = Clock::steadyMicroseconds();
    m_renderer->render();
    const std::int64_t rendered = Clock::steadyMicroseconds();
    m_glView->swapBuffers();
    m_lastFrameTimes.visitUs = visited - start;
    m_lastFrameTimes.renderUs = rendered - visited;
    m_lastFrameTimes.swapUs = Clock::steadyMicroseconds() - rendered;
}

void Director::setOpenGLView(GLView* view) {
    // A null view drops the old one and leaves the resolution as it was.
    assignRetained(m_glView, view);
    if (!view) return;
    m_resolution.set(view->getFrameSize(), m_resolution.getDesignSize(), m_resolution.getPolicy());
}

void Director::stopAnimation() { m_stopped = true; }

void Director::startAnimation() {
    // Without this check, a call while running would force the next delta to 0.
    if (!m_stopped) return;
    m_stopped = false;
    m_restarted = true;
    // Makes mainLoop measure afresh, while m_restarted zeroes the delta for callers that use
    // stepFrame directly.
    m_lastFrameUs = 0;
}

int Director::addFrameHook(std::function<void(float)> hook) {
    // Frame hooks and purge hooks draw their ids from one counter, so an id belongs to one list
    // only.
    m_frameHooks.push_back({m_nextHookId, std::move(hook)});
    return m_nextHookId++;
}

void Director::removeFrameHook(int id) {
    m_frameHooks.erase(std::remove_if(m_frameHooks.begin(), m_frameHooks.end(), [id](const Hook& h) { return h.id == id; }),
                       m_frameHooks.end());
}

void Director::end() {
    // Set before the hook runs, so isEnded is already true inside it.
    m_ended = true;
    if (m_endHook) {
        m_endHook();
    } else {
        Log::debug("Director", "end requested");
    }
}

void Director::purgeCachedData() {
    // The hooks run before the caches are swept, so what they let go of can be dropped in the same
    // purge. The copy lets a hook remove itself.
    std::vector<PurgeHook> hooks = m_purgeHooks;
    for (auto& hook : hooks) hook.function();
    // Frames and font atlases hold their textures, so they go first.
    FontAtlasCache::purgeUnused();
    SpriteFrameCache::purgeUnusedOfInstance();
    TextureCache::purgeUnusedOfInstance();
}

int Director::addPurgeHook(std::function<void()> hook) {
    m_purgeHooks.push_back({m_nextHookId, std::move(hook)});
    return m_nextHookId++;
}

void Director::removePurgeHook(int id) {
    m_purgeHooks.erase(
        std::remove_if(m_purgeHooks.begin(), m_purgeHooks.end(), [id](const PurgeHook& h) { return h.id == id; }),
        m_purgeHooks.end());
}

// ---- sizes

void Director::setFrameSize(const Size& frameSize) {
    // Updated before the view is told, because the view reads the resolution from here.
    m_resolution.set(frameSize, m_resolution.getDesignSize(), m_resolution.getPolicy());
    if (m_glView) m_glView->setFrameSize(frameSize.width, frameSize.height);
}

void Director::setDesignResolutionSize(float width, float height, DesignResolution::Policy_e policy) {
    m_resolution.set(m_resolution.getFrameSize(), Size(width, height), policy);
}

} // namespace engine
