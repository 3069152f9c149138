/*
 * Checks the order in which scene and node hooks fire on replacement, fades, push and pop, and
 * when callbacks stop and nodes are freed. Recording scenes and nodes append to one shared log; a
 * test clears it, drives frames and compares the whole sequence. A scene change asked of the
 * director takes effect at the next step(), so a step must come between the request and the check.
 * Hooks of a child added to a running scene fire inside the call instead.
 */
#include "engine/actions/Actions.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TransitionFade.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {

// Lives as long as the process, so entries would leak from one test into the next if SetUp() did
// not empty it.
std::vector<std::string> s_hooks;

// A scene that records its hooks as "name.hook".
struct RecordingScene : Scene {
    static RecordingScene* create(const std::string& name) {
        auto* s = new RecordingScene();
        s->init();
        // The hooks build their entries from getName(), so the name must be set before the
        // director can enter the scene.
        s->setName(name);
        s->autorelease();
        return s;
    }
    // The base hook runs before the push, so whatever it records itself lands earlier in the log
    // than this scene's own entry.
    void onEnter() override { Scene::onEnter(); s_hooks.push_back(getName() + ".enter"); }
    void onEnterTransitionDidFinish() override {
        Scene::onEnterTransitionDidFinish();
        s_hooks.push_back(getName() + ".finish");
    }
    void onExitTransitionDidStart() override {
        Scene::onExitTransitionDidStart();
        s_hooks.push_back(getName() + ".exitStart");
    }
    void onExit() override { Scene::onExit(); s_hooks.push_back(getName() + ".exit"); }
    void cleanup() override { Scene::cleanup(); s_hooks.push_back(getName() + ".cleanup"); }
};

// Unlike the scene type it records neither exitStart nor cleanup, so a log holding just "n.exit"
// says nothing about those two hooks.
struct RecordingNode : Node {
    static RecordingNode* create(const std::string& name) {
        auto* n = new RecordingNode();
        n->setName(name);
        n->autorelease();
        return n;
    }
    void onEnter() override { Node::onEnter(); s_hooks.push_back(getName() + ".enter"); }
    void onEnterTransitionDidFinish() override {
        Node::onEnterTransitionDidFinish();
        s_hooks.push_back(getName() + ".finish");
    }
    void onExit() override { Node::onExit(); s_hooks.push_back(getName() + ".exit"); }
};

using Hooks = std::vector<std::string>;

class LifecycleTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        s_hooks.clear();
    }
};

TEST_F(LifecycleTest, PlainReplaceExitsTheOldSceneBeforeEnteringTheNew) {
    director()->runWithScene(RecordingScene::create("A"));
    EXPECT_EQ(director()->getRunningScene(), nullptr); // scenes change at the next frame
    step();
    EXPECT_EQ(s_hooks, (Hooks{"A.enter", "A.finish"}));
    s_hooks.clear();
    director()->replaceScene(RecordingScene::create("B"));
    step();
    EXPECT_EQ(s_hooks, (Hooks{"A.exitStart", "A.exit", "A.cleanup", "B.enter", "B.finish"}));
    EXPECT_EQ(director()->getRunningScene()->getName(), "B");
}

// A fade overlaps the two scenes: B enters while A has only started to exit, and A.exit waits for
// the end. Stepping 0.7 s stays inside the 0.8 s fade, so nothing is logged; another 0.2 s passes
// the end.
TEST_F(LifecycleTest, FadeEntersTheNewSceneFirstAndFinishesItAtTheEnd) {
    director()->runWithScene(RecordingScene::create("A"));
    step();
    s_hooks.clear();
    director()->replaceScene(TransitionFade::create(0.8f, RecordingScene::create("B")));
    step();
    EXPECT_EQ(s_hooks, (Hooks{"A.exitStart", "B.enter"}));
    s_hooks.clear();
    stepSeconds(0.7f);
    EXPECT_TRUE(s_hooks.empty());
    stepSeconds(0.2f);
    EXPECT_EQ(s_hooks, (Hooks{"A.exit", "B.finish", "A.cleanup"}));
    EXPECT_EQ(director()->getRunningScene()->getName(), "B");
    s_hooks.clear();
    // Extra frames show that the end of the fade is handled once and not repeated.
    step(5);
    EXPECT_TRUE(s_hooks.empty());
}

TEST_F(LifecycleTest, FadeGoesToTheColourAndBack) {
    director()->runWithScene(RecordingScene::create("A"));
    step();
    // The pointer is not retained, so the opacity is read only while the fade is still running.
    auto* fade = TransitionFade::create(1.0f, RecordingScene::create("B"));
    director()->replaceScene(fade);
    step();
    EXPECT_LE(fade->getFadeOpacity(), 10);
    stepSeconds(0.5f);
    // The peak is at half time. On a linear ramp, being one frame off the middle costs 255 *
    // (1/60) / 0.5 = 8.5, which the bound of 245 allows. Near the end, 0.05 s before the finish,
    // the same ramp gives 255 * 0.05 / 0.5 = 25.5.
    EXPECT_GE(fade->getFadeOpacity(), 245);
    stepSeconds(0.45f);
    EXPECT_LE(fade->getFadeOpacity(), 26); // 0.95 s of 1 s
}

TEST_F(LifecycleTest, ReplacementDuringAFadeLeavesEverySceneBalanced) {
    director()->runWithScene(RecordingScene::create("A"));
    step();
    director()->replaceScene(TransitionFade::create(0.8f, RecordingScene::create("B")));
    stepSeconds(0.3f);
    s_hooks.clear();
    director()->replaceScene(TransitionFade::create(0.8f, RecordingScene::create("C")));
    step();
    // A leaves at once; B, entered by the first fade, becomes the scene the second fade leaves.
    EXPECT_EQ(s_hooks, (Hooks{"A.exit", "A.cleanup", "B.exitStart", "C.enter"}));
    s_hooks.clear();
    stepSeconds(1.0f);
    EXPECT_EQ(s_hooks, (Hooks{"B.exit", "C.finish", "B.cleanup"}));
    EXPECT_EQ(director()->getRunningScene()->getName(), "C");
}

// B was entered but its fade never ended, so it exits and is cleaned up without ever logging
// B.finish. C has no fade to wait for and gets both enter hooks in one frame.
TEST_F(LifecycleTest, PlainReplacementDuringAFadeExitsBothScenes) {
    director()->runWithScene(RecordingScene::create("A"));
    step();
    director()->replaceScene(TransitionFade::create(0.8f, RecordingScene::create("B")));
    stepSeconds(0.3f);
    s_hooks.clear();
    director()->replaceScene(RecordingScene::create("C"));
    step();
    EXPECT_EQ(s_hooks, (Hooks{"A.exit", "A.cleanup", "B.exitStart", "B.exit", "B.cleanup", "C.enter", "C.finish"}));
}

// The scene below exits without cleanup, since it will be entered again; only the popped scene is
// cleaned up.
TEST_F(LifecycleTest, PushKeepsTheSceneBelowAndPopReturnsToIt) {
    director()->runWithScene(RecordingScene::create("A"));
    step();
    s_hooks.clear();
    director()->pushScene(RecordingScene::create("B"));
    step();
    EXPECT_EQ(s_hooks, (Hooks{"A.exitStart", "A.exit", "B.enter", "B.finish"}));
    s_hooks.clear();
    director()->popScene();
    step();
    EXPECT_EQ(s_hooks, (Hooks{"B.exitStart", "B.exit", "B.cleanup", "A.enter", "A.finish"}));
    bool ended = false;
    director()->setEndHook([&] { ended = true; });
    // A is the last scene left, so this pop ends the director, and the hook runs inside the call
    // without a step.
    director()->popScene();
    EXPECT_TRUE(ended);
}

TEST_F(LifecycleTest, ChildAddedToARunningSceneGetsEveryEnterHook) {
    auto* scene = RecordingScene::create("A");
    director()->runWithScene(scene);
    step();
    s_hooks.clear();
    scene->addChild(RecordingNode::create("n"));
    EXPECT_EQ(s_hooks, (Hooks{"n.enter", "n.finish"}));
    s_hooks.clear();
    scene->removeChildByName("n");
    EXPECT_EQ(s_hooks, (Hooks{"n.exit"}));
}

TEST_F(LifecycleTest, CleanupStopsCallbacksAndRemovalWithoutCleanupKeepsThem) {
    auto* scene = Scene::create();
    director()->runWithScene(scene);
    step();
    int calls = 0;
    auto* kept = Node::create();
    // Our own reference keeps the node alive across the frames it spends outside the scene;
    // release() at the end balances it.
    kept->retain();
    scene->addChild(kept);
    kept->schedule([&](float) { ++calls; }, "tick");
    step(2);
    EXPECT_EQ(calls, 2);
    kept->removeFromParentAndCleanup(false);
    step(2);
    EXPECT_EQ(calls, 2); // paused outside the scene
    scene->addChild(kept);
    step();
    EXPECT_EQ(calls, 3);
    // This removal does clean up, so the callback is gone for good: adding the node back leaves
    // the count at 3, whereas after the removal without cleanup it went from 2 to 3.
    kept->removeFromParent();
    scene->addChild(kept);
    step(2);
    EXPECT_EQ(calls, 3);
    kept->release();
}

TEST_F(LifecycleTest, AutoreleasedNodesLiveUntilTheEndOfTheFrame) {
    struct Tracked : Node {
        ~Tracked() override { *m_gone = true; }
        bool* m_gone = nullptr;
    };
    bool gone = false;
    auto* n = new Tracked();
    // The destructor writes through this pointer, so it must be set before the node can be freed.
    n->m_gone = &gone;
    n->autorelease();
    EXPECT_FALSE(gone);
    step();
    EXPECT_TRUE(gone);
}

TEST_F(LifecycleTest, StoppedLoopDoesNotAdvanceAndRestartsWithZeroDelta) {
    auto* scene = Scene::create();
    director()->runWithScene(scene);
    step();
    std::vector<float> deltas;
    scene->schedule([&](float dt) { deltas.push_back(dt); }, "tick");
    step();
    director()->stopAnimation();
    step(3);
    EXPECT_EQ(deltas.size(), 1u);
    director()->startAnimation();
    step(2);
    // An assertion rather than an expectation, because the lines below index up to deltas[2].
    ASSERT_EQ(deltas.size(), 3u);
    EXPECT_FLOAT_EQ(deltas[1], 0.0f);
    EXPECT_FLOAT_EQ(deltas[2], 1.0f / 60);
}

TEST_F(LifecycleTest, EndGoesThroughTheHook) {
    bool ended = false;
    director()->setEndHook([&] { ended = true; });
    director()->end();
    EXPECT_TRUE(ended);
}

} // namespace

namespace {

// A node from new holds one reference. If runAction() kept another, release() would not free it
// and the endless action would hold it forever. The two frames afterwards run the engine with the
// node already gone.
TEST_F(LifecycleTest, NodeWithActionsOutsideAnySceneIsStillFreed) {
    struct Tracked : Node {
        ~Tracked() override { *m_gone = true; }
        bool* m_gone = nullptr;
    };
    bool gone = false;
    auto* n = new Tracked();
    n->m_gone = &gone;
    n->runAction(RepeatForever::create(MoveBy::create(1.0f, Vec2(1, 0))));
    EXPECT_EQ(n->getNumberOfRunningActions(), 1u);
    n->release();
    EXPECT_TRUE(gone);
    step(2);
}

} // namespace
