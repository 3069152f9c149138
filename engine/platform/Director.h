#pragma once

#include "engine/base/Color.h"
#include "engine/base/Ref.h"
#include "engine/base/RefVector.h"
#include "engine/platform/DesignResolution.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {

class ActionManager;
class EventDispatcher;
class GLView;
class Renderer;
class Scene;
class Scheduler;

// Runs the frame loop: the scheduler (with the action manager), the change of scene, the drawing and the
// release of the frame's autoreleased objects. Scenes change at the start of the frame after the request.
class Director : public Ref {
public:
    static Director* getInstance();
    // Ends the running scenes and forgets the director; the next getInstance starts afresh.
    static void destroyInstance();

    Scheduler* getScheduler() const { return m_scheduler; }
    ActionManager* getActionManager() const { return m_actionManager; }
    EventDispatcher* getEventDispatcher() const { return m_eventDispatcher; }
    Renderer* getRenderer() const { return m_renderer; }
    void setRenderer(Renderer* renderer) { m_renderer = renderer; }
    // The surface the frames are drawn on (retained). With a view and a renderer each frame is drawn:
    // beginFrame, visit of the running scene, render, swap. The view's frame size becomes the
    // director's; the view reads the design resolution from here.
    void setOpenGLView(GLView* view);
    GLView* getOpenGLView() const { return m_glView; }
    void setClearColor(const Color4F& color) { m_clearColor = color; }

    // Scenes
    void runWithScene(Scene* scene);
    void replaceScene(Scene* scene);
    void pushScene(Scene* scene);
    void popScene();
    Scene* getRunningScene() const { return m_runningScene; }
    std::size_t getSceneCount() const { return m_scenes.size(); }
    bool isSendCleanupToScene() const { return m_sendCleanupToScene; }

    // Frames
    // One frame of `dt` seconds; on the virtual clock the clock moves by dt as well.
    void stepFrame(float dt);
    // One frame timed by the clock (the real loop).
    void mainLoop();
    void setAnimationInterval(double seconds) { m_animationInterval = seconds; }
    double getAnimationInterval() const { return m_animationInterval; }
    // While stopped, nothing advances or draws; the first frame after a restart has a delta of 0.
    void stopAnimation();
    void startAnimation();
    bool isAnimating() const { return !m_stopped; }
    float getDeltaTime() const { return m_deltaTime; }
    std::uint64_t getTotalFrames() const { return m_totalFrames; }
    // Where the last frame's real time went, in microseconds of the steady clock: the update (scheduler,
    // actions, hooks, texture uploads, change of scene), the visit (transforms and command queueing), the
    // renderer's execution of the queues, and the swap (which waits for the GPU when headless).
    struct FrameTimes {
        std::int64_t updateUs = 0;
        std::int64_t visitUs = 0;
        std::int64_t renderUs = 0;
        std::int64_t swapUs = 0;
    };
    const FrameTimes& getLastFrameTimes() const { return m_lastFrameTimes; }

    // Functions called once per frame after the scheduler (audio, texture uploads); returns an id for removal.
    int addFrameHook(std::function<void(float)> hook);
    void removeFrameHook(int id);

    // Ends the program through the end hook (the host quits; tests record it).
    void end();
    void setEndHook(std::function<void()> hook) { m_endHook = std::move(hook); }
    bool isEnded() const { return m_ended; }

    // Drops what the caches hold that nothing else uses.
    void purgeCachedData();
    int addPurgeHook(std::function<void()> hook);
    void removePurgeHook(int id);

    // Sizes: the one design resolution (the view reads it); a new frame size is passed on to the view.
    void setFrameSize(const Size& frameSize);
    void setDesignResolutionSize(float width, float height, DesignResolution::Policy_e policy);
    const DesignResolution& getDesignResolution() const { return m_resolution; }
    // The design size.
    Size getWinSize() const { return m_resolution.getDesignSize(); }
    Size getVisibleSize() const { return m_resolution.getVisibleSize(); }
    Vec2 getVisibleOrigin() const { return m_resolution.getVisibleOrigin(); }
    Size getFrameSize() const { return m_resolution.getFrameSize(); }

private:
    Director();
    ~Director() override;

    void setNextScene();
    void drawScene();

    struct Hook {
        int id;
        std::function<void(float)> function;
    };
    struct PurgeHook {
        int id;
        std::function<void()> function;
    };

    Scheduler* m_scheduler = nullptr;
    ActionManager* m_actionManager = nullptr;
    EventDispatcher* m_eventDispatcher = nullptr;
    Renderer* m_renderer = nullptr;
    GLView* m_glView = nullptr;
    Color4F m_clearColor{0, 0, 0, 1};

    RefVector<Scene*> m_scenes;
    Scene* m_runningScene = nullptr;
    Scene* m_nextScene = nullptr;
    bool m_sendCleanupToScene = false;

    DesignResolution m_resolution;
    double m_animationInterval = 1.0 / 60.0;
    bool m_stopped = false;
    bool m_restarted = false;
    bool m_ended = false;
    float m_deltaTime = 0.0f;
    std::int64_t m_lastFrameUs = 0;
    std::uint64_t m_totalFrames = 0;
    FrameTimes m_lastFrameTimes;
    std::vector<Hook> m_frameHooks;
    std::vector<PurgeHook> m_purgeHooks;
    int m_nextHookId = 1;
    std::function<void()> m_endHook;

    static Director* s_instance;
};

} // namespace engine
