#pragma once

#include "engine/base/Vec2.h"
#include "engine/events/EventKeyboard.h"
#include "engine/platform/Director.h"
#include "host/HostOptions.h"
#include "host/InputScript.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

class DesktopJavaSide;

namespace engine {
class Application;
class GLContext;
class HeadlessGLContext;
class GLView;
class Node;
class Renderer;
} // namespace engine

// What both hosts share: the resource and data folders, the view and renderer given to the director,
// the application's start, and the scripted or live input turned into engine events.
class HostRunner {
public:
    HostRunner(const HostOptions& options, engine::Application& application);
    ~HostRunner();
    HostRunner(const HostRunner&) = delete;
    HostRunner& operator=(const HostRunner&) = delete;

    // Sets up folders, view and renderer around the context, then starts the application.
    bool start(std::unique_ptr<engine::GLContext> context, bool window = false);
    // Runs the headless session: the frames of the options, the script's commands at their frames.
    // Returns the process exit code.
    int runHeadless(const InputScript& script);

    void pressKey(engine::EventKeyboard::KeyCode_e key);
    void enterBackground();
    void enterForeground();
    // Touches at the centre of the first node of that name: began now, ended at the next frame.
    bool tapNode(const std::string& name);
    // Where a tap line of that name touches, in design coordinates: the centre of the first node of the
    // name, or the point an "@key" value names (none when it names no point). False for no such node.
    bool findTapPoint(const std::string& name, std::optional<engine::Vec2>& at);
    // Relative names go under the screenshot folder, whose subfolders are made as needed; a script's name
    // that would leave that folder is refused.
    bool screenshot(const std::string& path, bool scripted);
    // Checks a script's expect line against the running scene or the application; logs a mismatch.
    bool expect(const InputScript::Command& command) const;
    void resize(int width, int height);
    // An answer from the Java side, as the phone would send it (the debug keys and scripts use it).
    void answerFromJava(int resultType, const std::string& text, int resultCode);

    // What a headless frame cost, for measurement: the real time of its input (touches, taps, keys,
    // answers; not screenshots or expects), the director's split of the frame, and its draw calls.
    struct FrameReport {
        long frame = 0;
        std::int64_t inputUs = 0;
        engine::Director::FrameTimes times;
        std::size_t drawCalls = 0;
    };
    // Called after every headless frame.
    void setFrameObserver(std::function<void(const FrameReport&)> observer) { m_frameObserver = std::move(observer); }

    engine::GLView* view() const { return m_view; }
    const std::string& dataDir() const { return m_dataDir; }

private:
    void stepFrame();

    HostOptions m_options;
    engine::Application& m_application;
    engine::GLView* m_view = nullptr;
    // The headless frame that is drawn only where a picture is read; null when every frame is drawn.
    engine::HeadlessGLContext* m_headless = nullptr;
    std::unique_ptr<engine::Renderer> m_renderer;
    std::unique_ptr<DesktopJavaSide> m_javaSide;
    std::string m_dataDir;
    bool m_inBackground = false;
    bool m_started = false;
    bool m_seedFixed = false;
    bool m_lockstep = false;
    int m_pendingTapId = -1;
    std::function<void(const FrameReport&)> m_frameObserver;
};

// The first node of that name below root, depth first in child order.
engine::Node* findNodeByName(engine::Node* root, const std::string& name);
