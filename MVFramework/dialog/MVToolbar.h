#pragma once

#include "MVFramework/base/KXBase.h"
#include "MVFramework/layer/KXLayer.h"
#include "engine/base/RefPtr.h"
#include "engine/events/EventKeyboard.h"

#include <cstdint>
#include <limits>
#include <functional>
#include <string>

namespace engine {
class EventListenerKeyboard;
} // namespace engine

class KXButton;

// A layer of buttons found by tag, whose clicks all go to one callback. A button tagged MV_TAG_MUSIC
// flips both mute switches and shows the music switch in its picture. The toolbar also takes the device
// keys: the back key presses its first target button (back, home, close) and runs its back handler,
// the menu key asks the Java side for the exit prompt. Both keys are guarded for 800 ms by one time per
// key shared by all toolbars, so that of several toolbars only the front-most visible one that can use a
// back key takes it. A toolbar without buttons is a pure back-key handler.
//
// Click handlers get a null touch event when the click comes from a key. Render thread only.
class MVToolbar : public KXLayer {
public:
    using BackKeyCallback = std::function<void()>;

    static constexpr int KEY_GUARD_MS = 800;
    // The guard times before any key was taken.
    static constexpr std::int64_t NEVER = std::numeric_limits<std::int64_t>::min();
    static constexpr const char* DEFAULT_MUSIC_ON_FILE = "button/music_def_on.png";
    static constexpr const char* DEFAULT_MUSIC_OFF_FILE = "button/music_def_off.png";

    static MVToolbar* create(TouchCallback onClick);
    // A toolbar without buttons or click callback whose back key runs the handler; not added anywhere.
    static MVToolbar* createBackKey(BackKeyCallback onBackKey);

    using KXLayer::init;
    virtual bool init(TouchCallback onClick);

    // A button from the file at (x, y) with the tag, scale, pressed look and touch priority, swallowing
    // touches, its clicks going to onMenuButtonClick; null (with a log line) when it cannot be made.
    KXButton* addButton(const char* file, float x, float y, int tag, float scale, const char* selectedSuffix,
                        const char* selectedSuffix2, int zOrder, int touchPriority);
    // The direct child with the tag when it is a button.
    KXButton* getButtonByTag(int tag) const;

    // The music button flips the switches first; then every click goes to the click callback. The
    // event is null when the click comes from a key or from code.
    virtual void onMenuButtonClick(engine::Node* node, KXTouchEvent* event);
    void setOnClick(TouchCallback onClick) { m_onClick = std::move(onClick); }

    // Pictures of the music button (null or empty: the defaults), used from the next refresh.
    void setMusicButtonFile(const char* onFile, const char* offFile);
    // The music button shows the music switch.
    void musicButtonStatus();
    void resetMusicButtonStatus() { musicButtonStatus(); }

    void setOnBackKey(BackKeyCallback onBackKey) { m_onBackKey = std::move(onBackKey); }
    // The back key may press a target button that is hidden.
    void setInvisibleBackKey(bool on) { m_invisibleBackKey = on; }
    bool isInvisibleBackKey() const { return m_invisibleBackKey; }

    // The switch of back-key handling for all toolbars.
    static void setBackKeyEnabled(bool enabled) { s_backKeyEnabled = enabled; }
    static bool isBackKeyEnabled() { return s_backKeyEnabled; }

    // A released key; a toolbar that is hidden, or has a hidden ancestor, ignores it.
    virtual void onKeyReleased(engine::EventKeyboard::KeyCode_e key, engine::Event* event);

    void onEnter() override;
    ~MVToolbar() override;

    static bool s_backKeyEnabled;
    // Interval-clock milliseconds of the last back (menu) key taken; NEVER before the first.
    static std::int64_t s_keyBackClickedTime;
    static std::int64_t s_keyMenuClickedTime;

protected:
    MVToolbar();
    template <class T, class Init>
    static T* make(T* object, Init&& init) {
        if (init(object)) {
            object->autorelease();
            return object;
        }
        delete object;
        return nullptr;
    }
    // Whether a key at now passes the guard of the last one taken.
    static bool passesGuard(std::int64_t now, std::int64_t last) {
        return last == NEVER || now - last > KEY_GUARD_MS;
    }
    void onBackKey();
    void onMenuKey();
    // Registers the key listener when it is not (again after a clean-up).
    void registerKeyListener();

    std::string m_musicOnFile;
    std::string m_musicOffFile;
    TouchCallback m_onClick;
    BackKeyCallback m_onBackKey;
    bool m_invisibleBackKey = false;
    engine::RefPtr<engine::EventListenerKeyboard> m_keyListener;
};
