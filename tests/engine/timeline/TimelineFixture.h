#pragma once

#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/timeline/ActionTimeline.h"
#include "engine/timeline/Timeline.h"
#include "tests/support/EngineFixture.h"

#include <cstdint>
#include <initializer_list>

namespace timeline_test {

// A timeline of tag holding frames.
inline engine::Timeline* makeTimeline(int tag, std::initializer_list<engine::Frame*> frames) {
    engine::Timeline* t = engine::Timeline::create();
    t->setActionTag(tag);
    for (engine::Frame* f : frames) t->addFrame(f);
    return t;
}

inline engine::ActionTimeline* makeAction(int duration, std::initializer_list<engine::Timeline*> timelines) {
    engine::ActionTimeline* a = engine::ActionTimeline::create();
    a->setDuration(duration);
    for (engine::Timeline* t : timelines) a->addTimeline(t);
    return a;
}

// Frame f at index.
template <typename F> F* at(F* f, int index) {
    f->setFrameIndex(index);
    return f;
}

// A running scene holding a root node with two children carrying the action tags 1 and 2.
class TimelineFixture : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        m_scene = engine::Scene::create();
        director()->runWithScene(m_scene);
        step(1, 0.0f);
        m_root = engine::Node::create();
        m_scene->addChild(m_root);
        m_first = tagged(m_root, 1);
        m_second = tagged(m_root, 2);
    }

    static engine::Node* tagged(engine::Node* parent, int tag) {
        engine::Node* node = engine::Node::create();
        node->setUserData(reinterpret_cast<void*>(static_cast<std::intptr_t>(tag)));
        parent->addChild(node);
        return node;
    }

    // Runs the action on the root and plays it from frame 0; frame n shows after n + 1 frames.
    void run(engine::ActionTimeline* a, bool loop = false) {
        m_root->runAction(a);
        a->gotoFrameAndPlay(0, loop);
    }

    engine::Scene* m_scene = nullptr;
    engine::Node* m_root = nullptr;
    engine::Node* m_first = nullptr;
    engine::Node* m_second = nullptr;
};

} // namespace timeline_test
