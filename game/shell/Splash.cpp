/*
 * Shows the splash while the title scene is built, then switches over. Once the splash has
 * entered, one scheduled call builds the title and a second one, delayed by what is left of the
 * minimum time, replaces the scene.
 */
#include "game/shell/Splash.h"

#include "game/shell/P007.h"

#include "MVFramework/bridge/KXActionCode.h"
#include "MVFramework/layout/KXLayerJson.h"
#include "MVFramework/utils/KXUtils.h"
#include "engine/platform/Director.h"
#include "engine/scene/Scene.h"

engine::Scene* Splash::createScene() {
    engine::Scene* scene = engine::Scene::create();
    if (Splash* splash = Splash::create()) scene->addChild(splash);
    return scene;
}

Splash* Splash::create() {
    auto* splash = new Splash();
    if (splash->init()) {
        splash->autorelease();
        return splash;
    }
    delete splash;
    return nullptr;
}

bool Splash::init() {
    if (!engine::Layer::init()) return false;
    // Taken before the layout loads, so loading counts towards the minimum time.
    m_startTime = KXUtils::millisecond();
    if (KXLayerJson* layout = KXLayerJson::create(LAYOUT_FILE)) {
        layout->setIgnoreAnchorPointForPosition(false);
        layout->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        engine::Size win = engine::Director::getInstance()->getWinSize();
        layout->setPosition(win.width / 2, win.height / 2);
        addChild(layout);
    }
    return true;
}

void Splash::onEnterTransitionDidFinish() {
    engine::Layer::onEnterTransitionDidFinish();
    // Scheduled rather than called directly, so the splash can be drawn before building the title
    // holds up the thread.
    scheduleOnce([this](float dt) { onCreateNextScene(dt); }, 0.0f, "Splash::onCreateNextScene");
}

engine::Node* Splash::createTitleLayer() { return P007::create(); }

void Splash::onCreateNextScene(float) {
    engine::Scene* scene = engine::Scene::create();
    if (engine::Node* title = createTitleLayer()) scene->addChild(title);
    // The member keeps a reference, so the scene survives the wait until it is shown.
    m_nextScene = scene;
    // In floating point, so the wait is never cut to whole seconds.
    double delayMs = static_cast<double>(m_startTime + MIN_SHOW_MS - KXUtils::millisecond());
    // Started at 1000 with the title ready at 1800, 2200 ms remain and the wait is 2.2 seconds; a
    // slow build leaves none.
    if (delayMs <= 0) {
        onGotoNextScene(0);
    } else {
        scheduleOnce([this](float dt) { onGotoNextScene(dt); }, static_cast<float>(delayMs / 1000.0),
                     "Splash::onGotoNextScene");
    }
}

void Splash::onGotoNextScene(float) {
    // Cleared after the switch, so a second call does nothing.
    if (!m_nextScene) return;
    engine::Director::getInstance()->replaceScene(m_nextScene.get());
    KXUtils::callaction_void(KXAction::SPLASH_DONE, "");
    m_nextScene = nullptr;
}
