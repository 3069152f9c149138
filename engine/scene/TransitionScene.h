#pragma once

#include "engine/scene/Scene.h"

namespace engine {

// Shows the change from the running scene (the out scene) to a new one (the in scene) over a duration.
// The director hands it the out scene and, when it has finished, makes the in scene the running one.
//
// Hooks: at the start, out.onExitTransitionDidStart and in.onEnter; at the end, out.onExit,
// in.onEnterTransitionDidFinish, then out.cleanup. Input is off meanwhile.
class TransitionScene : public Scene {
public:
    static TransitionScene* create(float duration, Scene* inScene);
    virtual bool initWithDuration(float duration, Scene* inScene);
    ~TransitionScene() override;

    Scene* getInScene() const { return m_inScene; }
    Scene* getOutScene() const { return m_outScene; }
    float getDuration() const { return m_duration; }
    // 0 at the start, 1 at the end.
    float getProgress() const;
    bool isFinished() const { return m_finished; }

    void onEnter() override;
    void onExit() override;
    void cleanup() override;
    void visit(Renderer* renderer, const Mat4& parentTransform, std::uint32_t parentFlags) override;

    // Director side.
    void setOutScene(Scene* scene, bool cleanupWhenDone);
    // The in scene takes over: the out scene exits and the in scene's transition is finished.
    void handOver();
    // Another scene replaces the transition before it ended: the out scene exits now and the in scene is
    // returned, still entered, for the director to replace in turn.
    Scene* interrupt();

protected:
    TransitionScene() = default;
    // Called every frame with the progress; the default does nothing.
    virtual void onProgress(float) {}
    void finish();
    void exitOutScene();
    void cleanupOutScene();

    Scene* m_inScene = nullptr;
    Scene* m_outScene = nullptr;
    float m_duration = 0.0f;
    float m_elapsed = 0.0f;
    bool m_finished = false;
    bool m_cleanupOutScene = true;
    bool m_outSceneExited = false;
    bool m_inSceneGivenBack = false;
};

} // namespace engine
