/*
 * Gives event tests a running scene, the director's dispatcher and a log of strings. A test
 * registers listeners made here, injects touches through TouchInput, and compares the log with the
 * order it expects. The listeners keep a pointer to the fixture, so they must not be called once
 * it is gone.
 */
#pragma once

#include "engine/events/Events.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "tests/support/EngineFixture.h"

#include <string>
#include <vector>

namespace events_test {

// A running scene, the director's dispatcher, and a log the listeners write to.
class EventFixture : public testing_support::EngineFixture {
protected:
    using Log = std::vector<std::string>;

    // The base set-up comes first because the director is used right after it. The step is made
    // before tests add nodes, since listeners of a node that is not running are skipped.
    void SetUp() override {
        EngineFixture::SetUp();
        m_scene = engine::Scene::create();
        director()->runWithScene(m_scene);
        step(1, 0.0f);
        m_dispatcher = director()->getEventDispatcher();
    }
    // Both singletons would otherwise carry touches and observers over into the next test.
    void TearDown() override {
        engine::TouchInput::destroyInstance();
        engine::NotificationCenter::destroyInstance();
        EngineFixture::TearDown();
    }

    // The pointer returned holds no reference of its own. The parent keeps the node alive, so a
    // test that takes the node out and still needs it must retain it first.
    engine::Node* addNode(engine::Node* parent, int z = 0) {
        engine::Node* n = engine::Node::create();
        parent->addChild(n, z);
        return n;
    }

    // A one-by-one listener that logs "name began/moved/ended/cancelled" and claims when asked.
    engine::EventListenerTouchOneByOne* oneByOne(const std::string& name, bool claim = true, bool swallow = false) {
        auto* l = engine::EventListenerTouchOneByOne::create();
        l->setSwallowTouches(swallow);
        // The name and the claim are copied because the callback runs long after this method has
        // returned. The value returned decides whether the listener hears the rest of the touch.
        l->onTouchBegan = [this, name, claim](engine::Touch* t, engine::Event*) {
            m_log.push_back(name + " began " + std::to_string(t->getId()));
            return claim;
        };
        l->onTouchMoved = [this, name](engine::Touch* t, engine::Event*) {
            m_log.push_back(name + " moved " + std::to_string(t->getId()));
        };
        l->onTouchEnded = [this, name](engine::Touch* t, engine::Event*) {
            m_log.push_back(name + " ended " + std::to_string(t->getId()));
        };
        l->onTouchCancelled = [this, name](engine::Touch* t, engine::Event*) {
            m_log.push_back(name + " cancelled " + std::to_string(t->getId()));
        };
        return l;
    }

    engine::EventListenerTouchAllAtOnce* allAtOnce(const std::string& name) {
        auto* l = engine::EventListenerTouchAllAtOnce::create();
        // Builds one callback per phase, each logging a whole batch as one line, such as "all
        // began 1 2" for two touches. Only the pointer to the word is kept, so pass string
        // literals.
        auto log = [this, name](const char* what) {
            return [this, name, what](const std::vector<engine::Touch*>& touches, engine::Event*) {
                std::string line = name + " " + what;
                for (engine::Touch* t : touches) line += " " + std::to_string(t->getId());
                m_log.push_back(line);
            };
        };
        l->onTouchesBegan = log("began");
        l->onTouchesMoved = log("moved");
        l->onTouchesEnded = log("ended");
        l->onTouchesCancelled = log("cancelled");
        return l;
    }

    // Fetched on each call and not stored, as TearDown destroys the instance.
    engine::TouchInput* input() const { return engine::TouchInput::getInstance(); }
    void began(int id, float x = 0, float y = 0) { input()->touchBegan(id, {x, y}, engine::TouchInput::Space_e::DESIGN); }
    void moved(int id, float x = 0, float y = 0) { input()->touchMoved(id, {x, y}, engine::TouchInput::Space_e::DESIGN); }
    void ended(int id, float x = 0, float y = 0) { input()->touchEnded(id, {x, y}, engine::TouchInput::Space_e::DESIGN); }
    // Began, then ended, of one touch; returns the log and clears it.
    Log tap(int id = 1) {
        // Drops lines left by earlier touches, so the result holds this tap alone.
        m_log.clear();
        began(id);
        ended(id);
        Log out = m_log;
        m_log.clear();
        return out;
    }

    engine::Scene* m_scene = nullptr;
    engine::EventDispatcher* m_dispatcher = nullptr;
    Log m_log;
};

} // namespace events_test
