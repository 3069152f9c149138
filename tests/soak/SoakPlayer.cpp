/*
 * Turns a seeded random stream into script lines for a headless game and records what comes of
 * them. Random play draws one event after another and now and then stops to find the hub and
 * measure it, while play in a single scene keeps returning there and works at its pickers. Input
 * goes out through frame, which adds the delayed lines that are due and advances the clock; scene
 * jumps call Loading directly. The free functions read the live scene tree to choose points. A
 * frame may destroy nodes, so node pointers are used before the next frame and looked up again
 * after it. The player must be started first, which also fills its list of scenes.
 */
#include "tests/soak/SoakPlayer.h"

#include "engine/audio/AudioEngine.h"
#include "engine/audio/VirtualAudioBackend.h"
#include "engine/events/EventDispatcher.h"
#include "engine/platform/Director.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "game/common/flow/FlowState.h"
#include "game/common/GameNumber.h"
#include "game/common/flow/Loading.h"
#include "game/common/flow/PLoader.h"
#include "game/shell/PBase.h"
#include "game/widgets/Model.h"
#include "game/widgets/NpcTalking.h"
#include "game/widgets/ScrollBaseLayer.h"
#include "MVFramework/base/KXBase.h"
#include "MVFramework/button/KXButton.h"
#include "MVFramework/dialog/MVModalDialog.h"
#include "MVFramework/scroll/KXScrollItem.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <typeinfo>

namespace soak {
namespace {

// Counts the node and its whole subtree, hidden nodes included. Null counts as 0, so having no
// running scene needs no check by the caller.
std::size_t countNodes(const engine::Node* node) {
    if (!node) return 0;
    std::size_t count = 1;
    for (const engine::Node* child : node->getChildren()) count += countNodes(child);
    return count;
}

// Visible nodes with a size, whose ancestors are visible: what a finger could aim at.
void visibleNodes(engine::Node* node, std::vector<engine::Node*>& out) {
    if (!node || !node->isVisible()) return;
    const engine::Size& size = node->getContentSize();
    // A node that fails the size test is left out, but its children are still walked. The width
    // limit keeps out layers about as wide as the 1663-unit screen, while a hidden node above ends
    // the walk for its whole subtree.
    if (size.width > 4 && size.height > 4 && size.width < 1600) out.push_back(node);
    for (engine::Node* child : node->getChildren()) visibleNodes(child, out);
}

// Looks only at the direct children of the running scene and takes the first match. The result is
// null without a scene or without such a child, so callers test it.
PBase* runningBase() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene) return nullptr;
    for (engine::Node* child : scene->getChildren())
        if (auto* base = dynamic_cast<PBase*>(child)) return base;
    return nullptr;
}

// What the running scene holds at its top level, and whether a scene switch is in progress.
std::string describeRunning() {
    std::string text = flowState().m_isLoading ? "a switch in progress;" : "no switch;";
    engine::Director* director = engine::Director::getInstance();
    text += director->isAnimating() ? " running;" : " stopped;";
    if (engine::Scene* scene = director->getRunningScene()) {
        // Dereferencing gives typeid the dynamic class of the object. The name's spelling depends
        // on the compiler, so it serves messages only.
        text += std::string(" scene ") + typeid(*scene).name() + " holds";
        for (engine::Node* child : scene->getChildren()) text += std::string(" ") + typeid(*child).name();
    }
    return text;
}

// Searches depth first and stops at the first match. A T below a hidden ancestor does not count,
// because the walk never goes under a hidden node.
template <typename T>
bool shows(engine::Node* node) {
    if (!node || !node->isVisible()) return false;
    if (dynamic_cast<T*>(node)) return true;
    for (engine::Node* child : node->getChildren())
        if (shows<T>(child)) return true;
    return false;
}

// Walks up to the root, since a visible node under a hidden parent does not show. A null node
// yields true, so null has to be ruled out before the call.
bool showsAll(const engine::Node* node) {
    for (; node; node = node->getParent())
        if (!node->isVisible()) return false;
    return true;
}

engine::Vec2 worldCentre(engine::Node* node) {
    const engine::Size& size = node->getContentSize();
    return node->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
}

// The bounds are inclusive and the margin shrinks all four sides: with a margin of 8, x may run
// from 8 to 1655 and y from 8 to 760.
bool onScreen(const engine::Vec2& p, float margin) {
    return p.x >= margin && p.y >= margin && p.x <= 1663 - margin && p.y <= 768 - margin;
}

// The walk goes on below a picker it has found, so nested pickers are listed too.
void findPickers(engine::Node* node, std::vector<ScrollBaseLayer*>& out) {
    if (!node || !node->isVisible()) return;
    if (auto* picker = dynamic_cast<ScrollBaseLayer*>(node)) out.push_back(picker);
    for (engine::Node* child : node->getChildren()) findPickers(child, out);
}

// The cells of the pickers that show on screen, inside their picker's box.
std::vector<engine::Vec2> pickerCells(const std::vector<ScrollBaseLayer*>& pickers) {
    std::vector<engine::Vec2> cells;
    for (ScrollBaseLayer* picker : pickers) {
        const engine::Rect box = picker->getBoundingBox();
        // A bounding box is in the parent's space, while the cell centres are in world space, so
        // the origin is converted before the two are compared. The size is carried over as it is.
        const engine::Vec2 origin = picker->getParent() ? picker->getParent()->convertToWorldSpace(box.origin) : box.origin;
        const engine::Rect shown(origin.x, origin.y, box.size.width, box.size.height);
        for (KXScrollItem* item : picker->getItems()) {
            engine::Node* cell = item->getContentNode();
            if (!cell || !showsAll(cell)) continue;
            const engine::Vec2 centre = worldCentre(cell);
            // A cell scrolled out of its list can still be on screen and flagged visible, so the
            // centre must also lie within the picker's box.
            if (onScreen(centre, 8) && shown.containsPoint(centre)) cells.push_back(centre);
        }
    }
    return cells;
}

// Compares the node itself and then each ancestor, so a picker counts as inside itself.
bool insideAny(const engine::Node* node, const std::vector<ScrollBaseLayer*>& pickers) {
    for (; node; node = node->getParent())
        for (const ScrollBaseLayer* picker : pickers)
            if (node == picker) return true;
    return false;
}

// Where a dragged item may be meant to go: the characters, else what shows in the middle of the screen
// outside the pickers (a nail, the guitar body, the stage).
void dropTargets(engine::Node* node, const std::vector<ScrollBaseLayer*>& pickers, std::vector<engine::Vec2>& models,
                 std::vector<engine::Vec2>& others) {
    if (!node || !node->isVisible() || insideAny(node, pickers)) return;
    const engine::Size& size = node->getContentSize();
    if (size.width > 20 && size.height > 20 && size.width < 900 && size.height < 700) {
        const engine::Vec2 centre = worldCentre(node);
        // A character is aimed at 60% of its height, not its centre: one of 200 by 500 is hit at
        // (100, 300) in its own space. A character whose centre is off screen fails the next test
        // as well, since that window lies within the screen.
        if (dynamic_cast<Model*>(node) && onScreen(centre, 0))
            models.push_back(node->convertToWorldSpace(engine::Vec2(size.width / 2, size.height * 0.6f)));
        else if (centre.x > 250 && centre.x < 1413 && centre.y > 80 && centre.y < 690)
            others.push_back(centre);
    }
    for (engine::Node* child : node->getChildren()) dropTargets(child, pickers, models, others);
}

// The home buttons and the camera button of the running scene and what they hold: a tap there leaves the
// game or covers it with the photo.
bool leavesTheGame(const engine::Node* node) {
    const PBase* base = runningBase();
    if (!base) return false;
    // Climbing from the node means that a label or picture within one of these buttons counts as
    // the button. The node is never null in the loop, so a button the scene lacks cannot match.
    for (; node; node = node->getParent())
        if (node == base->getHomeButton() || node == base->getPhotoHomeButton() || node == base->getCameraButton())
            return true;
    return false;
}

// The centres of what a finger can press inside the open modal dialogs of the tree: a dialog that the back
// key does not close is left by one of its own buttons.
void dialogButtons(engine::Node* node, bool inDialog, std::vector<engine::Vec2>& out) {
    if (!node || !node->isVisible()) return;
    // The flag is passed down by value: everything under an open dialog inherits it, even a closed
    // dialog nested there, while siblings of the open one keep the caller's value.
    if (auto* dialog = dynamic_cast<MVModalDialog*>(node)) inDialog = inDialog || dialog->isOpen();
    if (inDialog) {
        KXBase* base = KXBase::convertToKXBase(node);
        const engine::Size& size = node->getContentSize();
        if (base && base->isEnabled() && base->isClickAble() && size.width > 4 && size.height > 4 && size.width < 1600)
            out.push_back(node->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2)));
    }
    for (engine::Node* child : node->getChildren()) dialogButtons(child, inDialog, out);
}

// The casts cut the fraction off toward zero, so 12.9 is sent as 12. Negative values can pass
// through, for instance from a wide pinch near the left edge.
std::string point(float x, float y) { return std::to_string(static_cast<int>(x)) + " " + std::to_string(static_cast<int>(y)); }

} // namespace

// Adds up the four listener types named here; other types are not counted. Without a dispatcher
// the result is 0.
std::size_t listenerCount() {
    engine::EventDispatcher* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    if (!dispatcher) return 0;
    std::size_t count = 0;
    for (auto type : {engine::EventListener::Type_e::TOUCH_ONE_BY_ONE, engine::EventListener::Type_e::TOUCH_ALL_AT_ONCE,
                      engine::EventListener::Type_e::KEYBOARD, engine::EventListener::Type_e::CUSTOM})
        count += dispatcher->getListenerCount(type);
    return count;
}

std::string Figures::summary(std::uint32_t seed) const {
    std::string scenes;
    for (const auto& [number, times] : scenesEntered) scenes += " " + std::to_string(number) + ":" + std::to_string(times);
    // Only the lines of bounded length go through the fixed buffer, which snprintf would cut if
    // they outgrew it. The scene and drag lists grow with the play and are appended as strings
    // afterwards.
    char text[1024];
    std::snprintf(text, sizeof text,
                  "soak: seed %u, %ld events, %ld frames (%.0f s of virtual time), %ld scene jumps\n"
                  "soak: %ld hub checks, %ld stuck, %zu problems; on the hub first/max/last: nodes %zu/%zu/%zu, "
                  "textures %zu/%zu/%zu, listeners %zu/%zu/%zu; most nodes %zu, most listeners %zu, most sounds %zu\n",
                  seed, events, frames, static_cast<double>(frames) / 60.0, jumps, hubChecks, stuck, problems.size(),
                  firstHubNodes, maxHubNodes, lastHubNodes, firstHubTextures, maxHubTextures, lastHubTextures,
                  firstHubListeners, maxHubListeners, lastHubListeners, maxNodes, maxListeners, maxVoices);
    std::string drags;
    for (const auto& [number, times] : pickerDrags) drags += " " + std::to_string(number) + ":" + std::to_string(times);
    return text + ("soak: scenes seen (number:times)" + scenes + "\n") +
           ("soak: drags from a picker onto a target (scene:drags)" + drags + "\n");
}

std::string Figures::table(std::uint32_t seed) const {
    std::string text = "seed " + std::to_string(seed) + "\n";
    // The generic parameter lets std::to_string pick its overload for both the long counters and
    // the std::size_t ones.
    const auto add = [&text](const char* name, auto value) { text += std::string(name) + " " + std::to_string(value) + "\n"; };
    add("events", events);
    add("frames", frames);
    add("jumps", jumps);
    add("hubChecks", hubChecks);
    add("stuck", stuck);
    add("problems", problems.size());
    add("firstHubNodes", firstHubNodes);
    add("maxHubNodes", maxHubNodes);
    add("lastHubNodes", lastHubNodes);
    add("firstHubTextures", firstHubTextures);
    add("maxHubTextures", maxHubTextures);
    add("lastHubTextures", lastHubTextures);
    add("firstHubListeners", firstHubListeners);
    add("maxHubListeners", maxHubListeners);
    add("lastHubListeners", lastHubListeners);
    add("maxNodes", maxNodes);
    add("maxListeners", maxListeners);
    add("maxVoices", maxVoices);
    for (const auto& [number, times] : scenesEntered) text += "scene." + std::to_string(number) + " " + std::to_string(times) + "\n";
    for (const auto& [number, times] : pickerDrags) text += "drags." + std::to_string(number) + " " + std::to_string(times) + "\n";
    return text;
}

// The same seed feeds the game and the player's own generator, so one number sets both.
SoakPlayer::SoakPlayer(const std::string& dataDir, std::uint32_t seed)
    : m_game(dataDir, RESOURCE_DIR, 1, seed, true), m_seed(seed), m_random(seed) {}

bool SoakPlayer::start() {
    if (!m_game.start()) return false;
    // Every scene the registry holds, whatever is registered today.
    for (int number = 1; number < 64; ++number)
        if (PLoader::getLoader(static_cast<GameNumber>(number))) m_scenes.push_back(number);
    return true;
}

// Every line is sent as "at 0", due at once within this step. The caller's lines come first, then
// the pending ones in order of their due frame; those due on the same frame keep the order in
// which they were added.
void SoakPlayer::frame(const std::vector<std::string>& now) {
    std::string text;
    for (const std::string& line : now) text += "at 0 " + line + "\n";
    for (auto it = m_pending.begin(); it != m_pending.end() && it->first <= m_frame; it = m_pending.erase(it))
        text += "at 0 " + it->second + "\n";
    engine::Director* director = engine::Director::getInstance();
    // One step must raise the director's total by exactly one. That is checked only if the loop
    // was running both before and after the play, because a line sent in this step may itself stop
    // or restart it.
    const std::uint64_t before = director->getTotalFrames();
    const bool animating = director->isAnimating();
    m_game.play(text);  // a tap on a node that has gone fails its line; the play goes on
    // A stopped loop (the background, a full-screen advertisement) draws nothing until it restarts.
    if (animating && director->isAnimating() && director->getTotalFrames() != before + 1)
        m_figures.problems.push_back("frame " + std::to_string(m_frame) + " did not advance");
    ++m_frame;
    ++m_figures.frames;
    // Counting walks the whole tree, so the peaks are sampled once in 60 frames; a shorter peak
    // between two samples goes unseen.
    if (m_frame % 60 == 0) {
        m_figures.maxNodes = std::max(m_figures.maxNodes, countNodes(engine::Director::getInstance()->getRunningScene()));
        m_figures.maxListeners = std::max(m_figures.maxListeners, listenerCount());
        if (auto* audio = engine::AudioEngine::getInstance(); audio->isVirtual())
            m_figures.maxVoices = std::max(m_figures.maxVoices, audio->virtualBackend()->voiceCount());
    }
}

void SoakPlayer::wait(long frames) {
    for (long i = 0; i < frames; ++i) frame();
}

// Ends because each frame moves the clock toward the due times and frame itself adds nothing to
// the queue.
void SoakPlayer::flushPending() {
    while (!m_pending.empty()) frame();
}

// The finger goes down now and comes up later through the pending queue, so other events can fall
// between. With the press at frame 100, the clock reads 101 when the release is queued, which puts
// it at frames 102 to 109.
void SoakPlayer::tapAt(float x, float y, int finger) {
    frame({"down " + std::to_string(finger) + " " + point(x, y)});
    later(1 + random(8), "up " + std::to_string(finger) + " " + point(x, y));
}

void SoakPlayer::tapSomethingOnScreen(bool staying) {
    std::vector<engine::Node*> nodes;
    visibleNodes(engine::Director::getInstance()->getRunningScene(), nodes);
    // Filtered before the test for an empty list: if only home and camera buttons were found, the
    // tap falls back to a random point, and random is never asked for a number below 0.
    if (staying) std::erase_if(nodes, leavesTheGame);
    if (nodes.empty()) return tapAt(randomX(), randomY(), 1);
    engine::Node* node = nodes[random(static_cast<int>(nodes.size()))];
    const engine::Size& size = node->getContentSize();
    engine::Vec2 centre = node->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
    // A node partly off screen can have its centre outside; clamping moves the tap to the nearest
    // point of the screen.
    tapAt(std::clamp(centre.x, 0.0f, 1662.0f), std::clamp(centre.y, 0.0f, 767.0f), 1);
}

void SoakPlayer::drag() {
    float x = randomX(), y = randomY();
    const float tx = randomX(), ty = randomY();
    const int steps = 3 + random(20);
    frame({"down 2 " + point(x, y)});
    for (int i = 1; i <= steps; ++i) {
        // Each step covers the remaining distance divided by the remaining steps, which makes
        // equal strides and ends on the target: from 0 to 30 in three steps it adds 30/3, 20/2 and
        // 10/1.
        x += (tx - x) / static_cast<float>(steps - i + 1);
        y += (ty - y) / static_cast<float>(steps - i + 1);
        frame({"move 2 " + point(x, y)});
    }
    frame({random(10) == 0 ? "cancel 2 " + point(x, y) : "up 2 " + point(x, y)});
}

// The list must hold at least one point, since front and back are read unchecked. The release
// repeats the last point, so n points take n + 1 frames.
void SoakPlayer::dragAlong(const std::vector<engine::Vec2>& points, int finger) {
    const std::string id = std::to_string(finger) + " ";
    frame({"down " + id + point(points.front().x, points.front().y)});
    for (std::size_t i = 1; i < points.size(); ++i) frame({"move " + id + point(points[i].x, points[i].y)});
    frame({"up " + id + point(points.back().x, points.back().y)});
}

bool SoakPlayer::dragFromPicker() {
    engine::Scene* running = engine::Director::getInstance()->getRunningScene();
    std::vector<ScrollBaseLayer*> pickers;
    findPickers(running, pickers);
    if (pickers.empty()) return false;
    // Read before the first drag, so the whole series is credited to the scene where it began,
    // even if a drop leads elsewhere.
    const int number = std::atoi(scene().c_str());
    const int count = 2 + random(3);
    bool dragged = false;
    for (int n = 0; n < count; ++n) {
        // Looked for again each time: a drop may change the picker and the scene.
        pickers.clear();
        findPickers(engine::Director::getInstance()->getRunningScene(), pickers);
        const std::vector<engine::Vec2> cells = pickerCells(pickers);
        if (cells.empty()) break;
        std::vector<engine::Vec2> models, others;
        dropTargets(engine::Director::getInstance()->getRunningScene(), pickers, models, others);
        const engine::Vec2 from = cells[random(static_cast<int>(cells.size()))];
        // The fallback when the scene offers no target: x from 400 to 1262 and y from 150 to 617.
        // When characters and other targets both exist, a coin toss picks the group.
        engine::Vec2 to(static_cast<float>(400 + random(863)), static_cast<float>(150 + random(468)));
        if (!models.empty() && (others.empty() || random(2) == 0))
            to = models[random(static_cast<int>(models.size()))];
        else if (!others.empty())
            to = others[random(static_cast<int>(others.size()))];
        // Out of the list sideways first, as a finger takes an item out, then on to the target.
        std::vector<engine::Vec2> points{from};
        const float side = to.x >= from.x ? 1.0f : -1.0f;
        // Three moves of 25 units take the finger 75 units sideways at the same height, toward the
        // target's side.
        for (int i = 1; i <= 3; ++i) points.emplace_back(from.x + side * 25.0f * static_cast<float>(i), from.y);
        const engine::Vec2 out = points.back();
        const int steps = 4 + random(10);
        // The fraction reaches exactly 1 at the last step, so the path ends on the target; with
        // four steps it passes a quarter, a half and three quarters of the way.
        for (int i = 1; i <= steps; ++i) points.push_back(out + (to - out) * (static_cast<float>(i) / static_cast<float>(steps)));
        dragAlong(points, 5);
        ++m_figures.pickerDrags[number];
        dragged = true;
        wait(random(20));
    }
    return dragged;
}

void SoakPlayer::pinch() {
    const float cx = randomX(), cy = randomY();
    float spread = static_cast<float>(20 + random(200));
    const float grow = static_cast<float>(random(41) - 20);
    frame({"down 3 " + point(cx - spread, cy), "down 4 " + point(cx + spread, cy)});
    for (int i = 0; i < 10; ++i) {
        // The floor of 2 keeps the fingers from crossing: a spread of 60 shrinking by 20 runs 40,
        // 20, 2, 2. Meanwhile the two drift apart vertically by 3 units a step each, which adds a
        // slight turn.
        spread = std::max(2.0f, spread + grow);
        frame({"move 3 " + point(cx - spread, cy + i * 3), "move 4 " + point(cx + spread, cy - i * 3)});
    }
    frame({"up 3 " + point(cx - spread, cy), "up 4 " + point(cx + spread, cy)});
}

// As the developer's jump list does: a registered scene through the loading screen.
void SoakPlayer::jump() {
    if (m_scenes.empty()) return;
    const int number = m_scenes[random(static_cast<int>(m_scenes.size()))];
    // Only asks for the switch; the frames that follow carry it out. The scene is counted at the
    // request, not on arrival.
    Loading::gotoScene(static_cast<GameNumber>(number), nullptr);
    ++m_figures.jumps;
    ++m_figures.scenesEntered[number];
}

// Results the Java side could send, of every type, with codes of success, failure and nonsense.
void SoakPlayer::answer() {
    static const char* const texts[] = {"", "ok", "1", "-1", "/tmp/none.png", "{\"a\":1}", "%s%n", "\xff\xfe"};
    // Types run from -1 to 14 and codes from -2 to 3, so values below zero are sent too.
    const int type = random(16) - 1;
    const int code = random(6) - 2;
    frame({"answer " + std::to_string(type) + " " + std::to_string(code) + " " + texts[random(8)]});
}

void SoakPlayer::oneEvent() {
    // A child skips the talk before a game now and then (its button in the top right corner), so that
    // the game's pickers show.
    if (shows<NpcTalking>(engine::Director::getInstance()->getRunningScene()) && random(3) == 0) {
        tapAt(1588, 694, 1);
        wait(random(4));
        ++m_figures.events;
        return;
    }
    // Each bound closes a band of the hundred rolls: 0 to 34 tap a node, 50 to 57 try a picker, 58
    // to 62 pinch. Changing one bound therefore also alters the share of the band after it.
    const int roll = random(100);
    if (roll < 35) tapSomethingOnScreen();
    else if (roll < 45) tapAt(randomX(), randomY(), 1);
    else if (roll < 50) drag();
    else if (roll < 58) {
        // Without a picker cell to take, the event becomes a plain drag instead of being lost.
        if (!dragFromPicker()) drag();
    }
    else if (roll < 63) pinch();
    else if (roll < 71) frame({"key back"});
    else if (roll < 74) frame({"key menu"});
    else if (roll < 78) {
        frame({"background"});
        m_background = true;
        wait(1 + random(90));
        frame({"foreground"});
        m_background = false;
    } else if (roll < 88) answer();
    else if (roll < 92) jump();
    else if (roll < 96) {
        // A while at the game on screen, as a child stays at one.
        for (int i = 0; i < 12 && runningBase() && scene() != "9" && scene() != "7"; ++i) workInScene();
    } else wait(5 + random(60));
    wait(random(4));
    ++m_figures.events;
}

bool SoakPlayer::reachHub() {
    // Releases still queued from earlier taps are sent first, so that none falls into the search;
    // then fingers 1 to 4 are cancelled. Finger 5 needs no cancel, as its drags send their own
    // release before they return. These frames do not count toward the limit.
    flushPending();
    for (int finger = 1; finger <= 4; ++finger) frame({"cancel " + std::to_string(finger) + " 0 0"});
    for (long waited = 0; waited < HUB_LIMIT_FRAMES; waited += 1) {
        // The hub is not accepted on the first pass, so the back key is sent at least once even
        // when the play already stands there.
        if (scene() == "9" && waited > 0) {
            // The hub stays for a second: not a loading screen on its way out.
            bool stays = true;
            // These frames also count as waited, so a hub that flickers in and out cannot stretch
            // the search without end.
            for (int i = 0; i < 60 && stays; ++i, ++waited) {
                frame();
                stays = scene() == "9";
            }
            if (stays) return true;
        }
        // One attempt every 120 frames, two seconds at 60 a second. Even attempts send the back
        // key; odd ones press a dialog button if there is one, else a visible home button, else
        // the back key again. Every branch runs exactly one frame, which keeps the count in step.
        if (waited % 120 == 0) {
            PBase* base = runningBase();
            KXButton* home = base ? base->getHomeButton() : nullptr;
            std::vector<engine::Vec2> buttons;
            dialogButtons(engine::Director::getInstance()->getRunningScene(), false, buttons);
            const long attempt = waited / 120;
            if (!buttons.empty() && attempt % 2 == 1) {
                // Odd attempts 1, 3, 5 give 0, 1, 2 after halving, and the modulo wraps that
                // around: with two buttons the presses go first, second, first. A button that
                // leads nowhere is thus not pressed forever.
                const engine::Vec2 at = buttons[static_cast<std::size_t>(attempt / 2) % buttons.size()];
                tapAt(at.x, at.y, 1);
            } else if (home && home->isVisible() && attempt % 2 == 1) {
                const engine::Size& size = home->getContentSize();
                engine::Vec2 centre = home->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
                tapAt(centre.x, centre.y, 1);
            } else {
                frame({"key back"});
            }
        } else {
            frame();
        }
    }
    return false;
}

void SoakPlayer::recordHub() {
    const std::size_t nodes = countNodes(engine::Director::getInstance()->getRunningScene());
    const std::size_t textures = engine::TextureCache::getInstance()->getTextureCount();
    const std::size_t listeners = listenerCount();
    // A count of zero marks the first visit, so the counter may only be raised at the end, once
    // the first figures are stored.
    if (m_figures.hubChecks == 0) {
        m_figures.firstHubNodes = nodes;
        m_figures.firstHubTextures = textures;
        m_figures.firstHubListeners = listeners;
    }
    m_figures.lastHubListeners = listeners;
    m_figures.maxHubListeners = std::max(m_figures.maxHubListeners, listeners);
    m_figures.lastHubNodes = nodes;
    m_figures.lastHubTextures = textures;
    m_figures.maxHubNodes = std::max(m_figures.maxHubNodes, nodes);
    m_figures.maxHubTextures = std::max(m_figures.maxHubTextures, textures);
    ++m_figures.hubChecks;
}

void SoakPlayer::playScene(int number, long events) {
    const std::string wanted = std::to_string(number);
    for (long event = 0; event < events; ++event) {
        if (scene() != wanted) {
            flushPending();
            // A switch already under way is left to finish instead of starting another on top of
            // it.
            if (!flowState().m_isLoading) Loading::gotoScene(static_cast<GameNumber>(number), nullptr);
            // The loading screen and the transition in take a few seconds.
            for (int waited = 0; waited < 600 && scene() != wanted; ++waited) frame();
            // The way back uses up one event, so the loop ends even if the scene never appears.
            continue;
        }
        workInScene();
    }
    flushPending();
}

void SoakPlayer::workInScene() {
    // A series of drags makes up the whole step; what follows runs only when no picker cell could
    // be taken.
    if (dragFromPicker()) return;
    // Until the pickers show: the talk before the game skipped (its button in the top right corner), taps
    // on what is on screen (a nail to work on), and time.
    if (shows<NpcTalking>(engine::Director::getInstance()->getRunningScene()))
        tapAt(1588, 694, 1);
    else if (random(2) == 0)
        tapSomethingOnScreen(true);
    wait(30);
}

// checkEvery must not be 0, as it is a divisor; progressEvery may be, since it is tested first.
void SoakPlayer::play(long events, long checkEvery, long progressEvery) {
    for (long event = 0; event < events; ++event) {
        oneEvent();
        // The last event gets a check even off the interval, and just one when both conditions
        // hold: 500 events at 250 give two checks, 600 give three.
        if ((event + 1) % checkEvery == 0 || event + 1 == events) {
            // Read before the search for the hub, which leaves this scene; both the scene count
            // and the problem text need the starting point.
            const std::string from = scene();
            if (!from.empty() && from != "loading") ++m_figures.scenesEntered[std::atoi(from.c_str())];
            if (reachHub()) {
                recordHub();
            } else {
                ++m_figures.stuck;
                m_figures.problems.push_back("event " + std::to_string(event) + ": no hub within 30 s from scene '" +
                                             from + "', now '" + scene() + "' (" + describeRunning() + ")");
                std::printf("soak: %s\n", m_figures.problems.back().c_str());
            }
        }
        // Skipped after the last event, when the caller can print the final figures itself.
        if (progressEvery > 0 && (event + 1) % progressEvery == 0 && event + 1 < events) {
            std::fputs(m_figures.summary(m_seed).c_str(), stdout);
            std::fflush(stdout);
        }
    }
}

} // namespace soak
