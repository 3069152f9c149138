/*
 * Sets up the ground for tests that send requests to a recording Java side and answers back from
 * it. The bridge state, the inbox and the audio volume are shared by the whole process, so they
 * are reset around each test. What comes back is turned into strings in m_events and m_answers,
 * which tests compare after stepping frames.
 */
#pragma once

#include "MVFramework/utils/KXUtils.h"

#include "engine/audio/AudioEngine.h"
#include "engine/base/Value.h"
#include "engine/events/EventCustom.h"
#include "engine/events/EventDispatcher.h"
#include "engine/platform/JavaInbox.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/RecordingJavaSide.h"

#include <string>
#include <thread>
#include <vector>

namespace bridge_test {

// An engine on the virtual clock with the recording Java side, a clean bridge, and custom-event listeners
// that record "name=payload" in arrival order.
class BridgeFixture : public testing_support::EngineFixture {
protected:
    // Tells a listener how to read an event's untyped user data. The cast is unchecked, so the
    // value must match what the posting code passes.
    enum class Payload_e { TEXT, INT, C_TEXT, NONE };

    // Full volume undoes a mute left by an earlier test, and without the native entry the Java
    // side's answers would be refused.
    void SetUp() override {
        EngineFixture::SetUp();
        resetBridge();
        engine::AudioEngine::getInstance()->setAllVolumes(1.0f, -1);
        KXUtils::installNativeEntry();
        m_mainThread = std::this_thread::get_id();
    }

    void TearDown() override {
        resetBridge();
        EngineFixture::TearDown();
    }

    static void resetBridge() {
        engine::JavaInbox::getInstance().clear();
        KXUtils::clearActionCallback();
        KXUtils::resetState();
    }

    // Each call adds another listener, so listening twice for one name records every event twice.
    void listen(const std::string& name, Payload_e payload = Payload_e::TEXT) {
        director()->getEventDispatcher()->addCustomEventListener(name, [this, name, payload](engine::EventCustom* event) {
            void* data = event->getUserData();
            std::string text;
            switch (payload) {
            case Payload_e::TEXT: text = data ? static_cast<engine::Value*>(data)->asString() : "<null>"; break;
            case Payload_e::INT: text = data ? std::to_string(static_cast<engine::Value*>(data)->asInt()) : "<null>"; break;
            case Payload_e::C_TEXT: text = data ? static_cast<const char*>(data) : "<null>"; break;
            case Payload_e::NONE: text = data ? "<data>" : "<null>"; break;
            }
            m_events.push_back(name + "=" + text);
            if (std::this_thread::get_id() != m_mainThread) m_offThread = true;
        });
    }

    // A callback in the slot that records "type:text".
    void storeRecordingCallback(int code = 30) {
        // This is a real request: it is recorded by m_java and makes `code` the last callback
        // type.
        KXUtils::callaction_void_callback(code, 100, "", [this](int type, const char* text) {
            m_answers.push_back(std::to_string(type) + ":" + (text ? text : "<null>"));
            if (std::this_thread::get_id() != m_mainThread) m_offThread = true;
        });
    }

    testing_support::RecordingJavaSide m_java;
    std::vector<std::string> m_events;
    std::vector<std::string> m_answers;
    std::thread::id m_mainThread;
    // Stays true once a listener or callback has run off the thread that ran SetUp.
    bool m_offThread = false;
};

} // namespace bridge_test
