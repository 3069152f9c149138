#pragma once

#include "MVFramework/dialog/MVToolbar.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventKeyboard.h"
#include "engine/storage/UserDefault.h"
#include "tests/support/RecordingJavaSide.h"
#include "tests/support/SteppedGLFixture.h"

namespace testing_support {

// Stepped GL for dialogs: the recording Java side, fresh back and menu key guards, the writable folder in
// the test's temporary folder (the key-value store is dropped after the test), a window of a chosen design
// size, and the keys.
class DialogKitFixture : public SteppedGLFixture {
protected:
    void SetUp() override {
        SteppedGLFixture::SetUp();
        if (HasFatalFailure()) return;
        MVToolbar::s_backKeyEnabled = true;
        MVToolbar::s_keyBackClickedTime = MVToolbar::NEVER;
        MVToolbar::s_keyMenuClickedTime = MVToolbar::NEVER;
        files()->setWritablePath(tempPath(""));
    }

    void TearDown() override {
        FrameworkFixture::TearDown();
        engine::UserDefault::destroyInstance();
        MVToolbar::s_backKeyEnabled = true;
        engine::Clock::useVirtual(false);
    }

    // The design size of the window (frame alike); set before the nodes are made.
    static void setWindow(float w, float h) {
        director()->setFrameSize(engine::Size(w, h));
        director()->setDesignResolutionSize(w, h, engine::DesignResolution::Policy_e::NO_BORDER);
    }

    static void releaseKey(engine::EventKeyboard::KeyCode_e key) {
        engine::EventKeyboard event(key, false);
        director()->getEventDispatcher()->dispatchEvent(&event);
    }
    static void backKey() { releaseKey(engine::EventKeyboard::KeyCode_e::KEY_BACK); }
    static void menuKey() { releaseKey(engine::EventKeyboard::KeyCode_e::KEY_MENU); }

    RecordingJavaSide m_java;
};

} // namespace testing_support
