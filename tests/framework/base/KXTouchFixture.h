#pragma once

#include "MVFramework/base/KXBase.h"
#include "MVFramework/base/KXTouchEvent.h"
#include "engine/base/Clock.h"
#include "engine/events/TouchInput.h"
#include "engine/scene/Scene.h"
#include "tests/support/TestKXNode.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/FrameworkFixture.h"

#include <string>
#include <vector>

namespace kxbase_test {

using testing_support::TestKXNode;

// A running scene (design 1663×768, world = scene space), touches fed in design units, and a log the
// callbacks write to as "name what".
class KXTouchFixture : public testing_support::FrameworkFixture<testing_support::EngineFixture> {
protected:
    using Lines = std::vector<std::string>;

    void SetUp() override {
        FrameworkFixture::SetUp();
        runFreshScene();
    }

    // A node with its bottom-left corner at (x, y).
    TestKXNode* addNode(float x, float y, float w = 100, float h = 100, engine::Node* parent = nullptr, int z = 0) {
        TestKXNode* node = TestKXNode::create(engine::Size(w, h));
        node->setPosition(x, y);
        (parent ? parent : m_scene)->addChild(node, z);
        return node;
    }

    KXBase::TouchCallback logger(const std::string& name, const std::string& what) {
        return [this, name, what](engine::Node*, KXTouchEvent*) { m_log.push_back(name + " " + what); };
    }
    // Click, double click, move end and touch end are logged.
    void logEnds(KXBase* node, const std::string& name, bool doubleClick = false) {
        node->setOnClick(logger(name, "click"));
        if (doubleClick) node->setOnDoubleClick(logger(name, "dblclick"));
        node->setOnTouchEnded(logger(name, "ended"));
    }

    void advanceMs(int ms) { engine::Clock::setVirtualMicroseconds(engine::Clock::microsecond() + ms * 1000LL); }
    // The log so far, cleared.
    Lines takeLog() {
        Lines out;
        out.swap(m_log);
        return out;
    }

    Lines m_log;
};

} // namespace kxbase_test
