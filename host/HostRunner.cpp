/*
 * Starts the application on the engine's director and drives it frame by frame. start must succeed
 * before frames are run: it sets the process-wide services (seeds, clock, file roots, Java side),
 * then the view and renderer, and the destructor takes them down again. runHeadless applies the
 * script commands of a frame, calls stepFrame, and hands the timings to the observer if there is
 * one. m_pendingTapId carries a tap by name from tapNode to the stepFrame that ends it.
 */
#include "host/HostRunner.h"

#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/base/RandomSeed.h"
#include "engine/events/EventCustom.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventKeyboard.h"
#include "engine/events/Touch.h"
#include "engine/events/TouchInput.h"
#include "engine/platform/Director.h"
#include "engine/platform/LoaderLockstep.h"
#include "engine/storage/FileUtils.h"
#include "engine/render/FrameCapture.h"
#include "engine/render/GLContext.h"
#include "engine/render/GLView.h"
#include "engine/render/HeadlessGLContext.h"
#include "engine/image/Image.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "MVFramework/canvas/KXSharedRandom.h"
#include "MVFramework/utils/KXUtils.h"
#include "engine/platform/JavaSide.h"
#include "host/DesktopJavaSide.h"
#include "engine/platform/Application.h"
#include "host/HostPaths.h"
#include "host/MemoryPolicy.h"
#include "host/InputScript.h"
#include "host/ProcessFigures.h"

#include <cstdio>

using namespace engine;

namespace {
constexpr int kTapTouchId = 1000;
// One step of the virtual clock, at the same rate as HostOptions::headlessFrames: --seconds 2 is
// 120 frames, two seconds of game time.
constexpr float kFrame = 1.0f / 60.0f;
} // namespace

// Searches depth first, a parent before its children, and takes the first match whether it is
// visible or not. A null root, as when no scene runs, finds nothing.
Node* findNodeByName(Node* root, const std::string& name) {
    if (!root) return nullptr;
    if (root->getName() == name) return root;
    for (Node* child : root->getChildren())
        if (Node* found = findNodeByName(child, name)) return found;
    return nullptr;
}

// The first node of that name whose ancestors are all visible, itself included.
static Node* findVisibleNodeByName(Node* root, const std::string& name) {
    if (!root || !root->isVisible()) return nullptr;
    if (root->getName() == name) return root;
    for (Node* child : root->getChildren())
        if (Node* found = findVisibleNodeByName(child, name)) return found;
    return nullptr;
}

// Whether a screenshot line is among the commands of that frame, looking from the command at `from` on.
static bool screenshotAt(const std::vector<InputScript::Command>& commands, std::size_t from, long frame) {
    // Depends on the commands being in frame order, since the first later frame ends the search.
    for (std::size_t i = from; i < commands.size() && commands[i].frame <= static_cast<std::uint64_t>(frame); ++i)
        if (commands[i].frame == static_cast<std::uint64_t>(frame) && commands[i].kind == InputScript::Kind_e::SCREENSHOT)
            return true;
    return false;
}

HostRunner::HostRunner(const HostOptions& options, engine::Application& application)
    : m_options(options), m_application(application) {}

HostRunner::~HostRunner() {
    // The application saves and stops its services while the director still exists.
    if (m_started) m_application.applicationWillTerminate();
    Director::destroyInstance();
    // The engine holds a plain pointer to m_javaSide, which is destroyed after this body; clear it
    // unless another side has been made current meanwhile.
    if (JavaSide::getCurrent() == m_javaSide.get()) JavaSide::setCurrent(nullptr);
    TouchInput::destroyInstance();
    safeRelease(m_view);
    // The seed, the lockstep and the date belong to the whole process and would carry over to a
    // later runner.
    if (m_seedFixed) RandomSeed::release();
    if (m_lockstep) LoaderLockstep::setEnabled(false);
    if (m_options.date) Clock::setWallOverride(0);
}

bool HostRunner::start(std::unique_ptr<GLContext> context, bool window) {
    // Before the first picture is decoded: freed pictures go back to the system, not into the heap.
    MemoryPolicy::apply();
    // A window without --seed stays random; a headless run without it uses 1. Unset is an empty
    // optional rather than 0, so --seed 0 is a seed like any other.
    if (m_options.seed || !window) {
        // The framework's generator first, so that its own start draws nothing from the fixed run.
        std::uint32_t seed = m_options.seed.value_or(1);
        KXSharedRandom::seed(seed);
        RandomSeed::fix(seed);
        m_seedFixed = true;
    }
    if (m_options.date) Clock::setWallOverride(*m_options.date);
    // Headless frames on the virtual clock wait for the loader threads, so that a run repeats exactly.
    if (!window && !m_options.realClock) {
        LoaderLockstep::setEnabled(true);
        m_lockstep = true;
    }
    FileUtils* files = FileUtils::getInstance();
    std::string resources = m_options.resourceDir.empty() ? HostPaths::defaultResourceDir() : m_options.resourceDir;
    if (!FileUtils::isDirectoryExist(resources))
        Log::warn("host", "resource folder %s does not exist", resources.c_str());
    files->setResourceRoot(resources);
    m_dataDir = m_options.dataDir.empty() ? HostPaths::defaultDataDir() : m_options.dataDir;
    if (m_dataDir.back() != '/') m_dataDir += '/';
    if (!FileUtils::createDirectory(m_dataDir)) {
        std::fprintf(stderr, "host: cannot create the data folder %s\n", m_dataDir.c_str());
        return false;
    }
    files->setWritablePath(m_dataDir);
    // A desktop window of the design's shape is no phone screen with a notch.
    m_application.setNotchInsetEnabled(false);

    DesktopJavaSide::Settings settings;
    settings.window = window;
    settings.dataDir = m_dataDir;
    settings.pictureForAlbum = m_options.albumPicture;
    // A headless run keeps its album in its data folder: runs side by side never share one.
    if (!window) settings.albumDir = m_dataDir + "Pictures/";
    settings.storeName = m_options.storeName;
    settings.channel = m_options.channel;
    m_javaSide = std::make_unique<DesktopJavaSide>(settings);
    m_application.setDeveloperMenuEnabled(m_options.debugMenu);
    JavaSide::setCurrent(m_javaSide.get());
    KXUtils::installNativeEntry();

    // Must come before the move, which leaves `context` empty. The pointer stays null in a window
    // or with --draw-every-frame, and runHeadless then leaves the drawing alone.
    if (!window && !m_options.drawEveryFrame) m_headless = dynamic_cast<HeadlessGLContext*>(context.get());
    m_view = GLView::create(std::move(context));
    if (!m_view) return false;
    m_view->retain();
    if (!m_view->makeCurrent()) return false;
    m_renderer = std::make_unique<Renderer>();
    if (!m_renderer->init()) {
        std::fprintf(stderr, "host: the renderer cannot start\n");
        return false;
    }
    Director* director = Director::getInstance();
    director->setOpenGLView(m_view);
    director->setRenderer(m_renderer.get());
    // Only logs: the frame loop in runHeadless runs its full count even after the game asks to
    // end.
    director->setEndHook([] { Log::debug("host", "the game asked to end"); });
    // Set before the launch, so the destructor tells the application to terminate even if the
    // launch reports failure.
    m_started = true;
    if (!m_application.applicationDidFinishLaunching()) {
        std::fprintf(stderr, "host: the application did not start\n");
        return false;
    }
    return true;
}

void HostRunner::stepFrame() {
    Director* director = Director::getInstance();
    if (m_options.realClock || !Clock::isVirtual()) {
        director->mainLoop();
    } else {
        director->stepFrame(kFrame);
    }
    // The touch from tapNode has now lived through one frame: it began before the step and ends
    // after it, at the place where it is. It may be gone already, for instance after
    // enterBackground cancelled all touches.
    if (m_pendingTapId >= 0 && Clock::isVirtual()) {
        if (Touch* touch = TouchInput::getInstance()->findTouch(m_pendingTapId)) {
            Vec2 at = touch->getLocation();
            TouchInput::getInstance()->touchEnded(m_pendingTapId, at, TouchInput::Space_e::DESIGN);
        }
        m_pendingTapId = -1;
    }
}

// Returns 0 when everything held and 1 after any failed tap, expectation or screenshot. A failure
// does not stop the run, so one run reports them all.
int HostRunner::runHeadless(const InputScript& script) {
    const auto& commands = script.commands();
    std::size_t next = 0;
    long frames = m_options.headlessFrames();
    int failures = 0;
    for (long frame = 0; frame < frames; ++frame) {
        std::int64_t inputUs = 0, harnessCpuNs = 0;
        // `next` only moves forward, so the commands must be sorted by frame. With 300 frames the
        // last to run are those for frame 299.
        for (; next < commands.size() && commands[next].frame == static_cast<std::uint64_t>(frame); ++next) {
            const InputScript::Command& c = commands[next];
            // Commands that act on the game are timed in real microseconds as input; screenshots
            // and expectations are the script's own work, and their thread time is kept apart so
            // that it does not count as the game's.
            const bool measured = c.kind != InputScript::Kind_e::SCREENSHOT && c.kind != InputScript::Kind_e::EXPECT;
            const std::int64_t commandStart = measured ? Clock::steadyMicroseconds() : 0;
            const std::int64_t harnessStart = measured ? 0 : ProcessFigures::renderThreadCpuNs();
            TouchInput* input = TouchInput::getInstance();
            auto design = TouchInput::Space_e::DESIGN;
            switch (c.kind) {
            case InputScript::Kind_e::DOWN: input->touchBegan(c.id, {c.x, c.y}, design); break;
            case InputScript::Kind_e::MOVE: input->touchMoved(c.id, {c.x, c.y}, design); break;
            case InputScript::Kind_e::UP: input->touchEnded(c.id, {c.x, c.y}, design); break;
            case InputScript::Kind_e::CANCEL: input->touchCancelled(c.id, {c.x, c.y}, design); break;
            case InputScript::Kind_e::TAP:
                if (!tapNode(c.text)) {
                    std::fprintf(stderr, "host: script line %d: no node named '%s'\n", c.line, c.text.c_str());
                    ++failures;
                }
                break;
            case InputScript::Kind_e::KEY: pressKey(static_cast<EventKeyboard::KeyCode_e>(c.id)); break;
            case InputScript::Kind_e::BACKGROUND: enterBackground(); break;
            case InputScript::Kind_e::FOREGROUND: enterForeground(); break;
            case InputScript::Kind_e::SCREENSHOT:
                if (!screenshot(c.text, true)) ++failures;
                break;
            case InputScript::Kind_e::ANSWER: answerFromJava(c.id, c.text, c.code); break;
            case InputScript::Kind_e::EXPECT:
                if (!expect(c)) ++failures;
                break;
            }
            if (measured)
                inputUs += Clock::steadyMicroseconds() - commandStart;
            else
                harnessCpuNs += ProcessFigures::renderThreadCpuNs() - harnessStart;
        }
        // Only the frames whose picture is read are drawn: the one before a screenshot line, and the last.
        if (m_headless) {
            // Commands run before their frame is stepped, so a screenshot at frame 11 reads the
            // picture of frame 10, and that is the one to draw. `next` already stands past this
            // frame's commands.
            const bool read = screenshotAt(commands, next, frame + 1) ||
                              (frame + 1 == frames && !m_options.screenshotAtEnd.empty());
            m_headless->setFrameDrawn(read);
        }
        stepFrame();
        if (m_frameObserver) {
            FrameReport report;
            report.frame = frame;
            report.inputUs = inputUs;
            report.harnessCpuNs = harnessCpuNs;
            report.times = Director::getInstance()->getLastFrameTimes();
            report.drawCalls = m_renderer ? m_renderer->getDrawnBatches() : 0;
            m_frameObserver(report);
        }
    }
    // Passes false since the path comes from the command line, and only a script's names are held
    // to the folder.
    if (!m_options.screenshotAtEnd.empty() && !screenshot(m_options.screenshotAtEnd, false)) ++failures;
    // Leaves the context drawing again for whatever is stepped after the run.
    if (m_headless) m_headless->setFrameDrawn(true);
    return failures == 0 ? 0 : 1;
}

void HostRunner::pressKey(EventKeyboard::KeyCode_e key) {
    EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
    // Press and release go out in one call, before the next step, so the key is not held over a
    // frame.
    EventKeyboard pressed(key, true);
    dispatcher->dispatchEvent(&pressed);
    EventKeyboard released(key, false);
    dispatcher->dispatchEvent(&released);
}

void HostRunner::enterBackground() {
    // Repeated background commands reach the application once, and enterForeground does nothing
    // without one before it, so the two calls alternate.
    if (m_inBackground) return;
    m_inBackground = true;
    // Cancelled first, so that no touch is still down when the application is told.
    TouchInput::getInstance()->cancelAllTouches();
    m_application.applicationDidEnterBackground();
}

void HostRunner::enterForeground() {
    if (!m_inBackground) return;
    m_inBackground = false;
    m_application.applicationWillEnterForeground();
    Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(EVENT_COME_TO_FOREGROUND, nullptr);
}

// False means no such node. True with `at` empty means a named point that has no place now, which
// tapNode treats as done without a touch: "120 45.5" gives a point, "none" does not.
bool HostRunner::findTapPoint(const std::string& name, std::optional<Vec2>& at) {
    at.reset();
    if (name.size() > 1 && name[0] == '@') {
        // A point the application names, "x y" in design coordinates; a value without one taps nothing.
        const std::string value = m_application.scriptValue(name.substr(1));
        float x = 0, y = 0;
        if (std::sscanf(value.c_str(), "%f %f", &x, &y) == 2) at = Vec2(x, y);
        return true;
    }
    Node* node = findNodeByName(Director::getInstance()->getRunningScene(), name);
    if (!node) return false;
    const Size& size = node->getContentSize();
    // Half the size in the node's own space, then converted, so the tap lands on the middle
    // wherever the node stands: a 200 by 100 node is tapped at its local (100, 50).
    at = node->convertToWorldSpace(Vec2(size.width / 2, size.height / 2));
    return true;
}

bool HostRunner::tapNode(const std::string& name) {
    std::optional<Vec2> at;
    if (!findTapPoint(name, at)) return false;
    if (!at) return true;
    TouchInput::getInstance()->touchBegan(kTapTouchId, *at, TouchInput::Space_e::DESIGN);
    m_pendingTapId = kTapTouchId;
    return true;
}

bool HostRunner::expect(const InputScript::Command& c) const {
    Node* scene = Director::getInstance()->getRunningScene();
    std::string found;
    if (c.text == "node" || c.text == "nonode") {
        bool present = findVisibleNodeByName(scene, c.value) != nullptr;
        if (present == (c.text == "node")) return true;
        found = present ? "a visible node" : "no visible node";
    } else {
        found = m_application.scriptValue(c.text);
        if (found == c.value) return true;
    }
    std::fprintf(stderr, "host: script line %d: expected %s %s, found %s\n", c.line, c.text.c_str(), c.value.c_str(),
                 found.empty() ? "nothing" : found.c_str());
    return false;
}

bool HostRunner::screenshot(const std::string& name, bool scripted) {
    // A script's screenshots stay inside the screenshot folder.
    if (scripted && !m_options.screenshotDir.empty() && !InputScript::isInsideName(name)) {
        std::fprintf(stderr, "host: the screenshot %s would leave the folder %s: not written\n", name.c_str(),
                     m_options.screenshotDir.c_str());
        return false;
    }
    std::string path = name;
    // The folder "shots" and the name "a/b.png" give "shots/a/b.png"; a name that starts with a
    // slash is used as it is.
    if (!m_options.screenshotDir.empty() && !name.empty() && name.front() != '/') {
        std::string folder = m_options.screenshotDir;
        if (folder.back() != '/') folder += '/';
        path = folder + name;
    }
    // Subfolders of the name are made as needed.
    const std::size_t slash = path.rfind('/');
    if (slash != std::string::npos && slash > 0) FileUtils::createDirectory(path.substr(0, slash));
    Image* image = FrameCapture::captureFrame(m_view->getContext());
    if (!image || !image->saveToFile(path, false)) {
        std::fprintf(stderr, "host: cannot write the screenshot %s\n", path.c_str());
        return false;
    }
    std::fprintf(stderr, "host: screenshot written to %s\n", path.c_str());
    return true;
}

void HostRunner::resize(int width, int height) {
    if (width <= 0 || height <= 0) return;
    // The director passes the new frame on to its view.
    Director::getInstance()->setFrameSize(Size(static_cast<float>(width), static_cast<float>(height)));
}

void HostRunner::answerFromJava(int resultType, const std::string& text, int resultCode) {
    // An answer without text arrives as an empty string; the null that SELECT_PHOTO sends for no
    // picture cannot come from here.
    JavaSide::answer(resultType, text.c_str(), resultCode);
}
