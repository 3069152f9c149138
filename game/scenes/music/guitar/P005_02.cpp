/*
 * Prepares the guitar decorating scene, plays its opening and holds the drawing, hint and particle
 * helpers. init loads the layout of the saved guitar number, and initdata moves the tools to the
 * scene and takes a picture of the body for pixel tests. After the transition the panel rises and
 * grows; only then does afterGuitarMove set up painting and lift the neck, head and edge above the
 * paint layers. The picture, the panel and the lifted parts all use m_workScale, so a change of
 * that scale has to reach them together.
 */
#include "game/scenes/music/guitar/P005_02.h"

#include "game/common/helpers/GameUtils.h"
#include "game/common/hints/TNTipHelper.h"
#include "game/common/motion/TNActionHelper.h"
#include "game/common/save/GameSaveData.h"
#include "game/widgets/ScrollLayer.h"
#include "game/widgets/StarProgressBar.h"

#include "MVFramework/canvas/KXCanvas.h"
#include "MVFramework/layer/KXLayer.h"
#include "MVFramework/layout/KXLayerJson.h"
#include "MVFramework/preload/KXLayerJsonPreload.h"
#include "MVFramework/sprite/KXSprite.h"
#include "engine/actions/composite/Sequence.h"
#include "engine/actions/instant/CallFunc.h"
#include "engine/actions/interval/MoveBy.h"
#include "engine/actions/interval/ScaleTo.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Sprite.h"

#include <cstdio>

void P005_02::ImageRelease::operator()(engine::Image* image) const {
    // The image is reference counted, so the owner gives back its reference instead of deleting
    // the object.
    if (image) image->release();
}

std::string P005_02::layoutFile(int guitar) {
    char name[64];
    // Guitar 3 gives "game/json/p005_diy003.json".
    std::snprintf(name, sizeof name, LAYOUT_FILE, guitar);
    return name;
}

engine::Node* P005_02::createSceneNode(void* parameter) {
    (void)parameter;
    auto* scene = new P005_02();
    if (!scene->init()) {
        delete scene;
        return nullptr;
    }
    scene->autorelease();
    return scene;
}

void P005_02::asyncLoadSceneResource() {
    KXLayerJsonPreload::getInstance()->asyncPreload(layoutFile(GameSaveData::getInstance()->getNumOfGuitar()).c_str(), nullptr,
                                                    {});
}

P005_02::~P005_02() { m_stickers.clear(); }

bool P005_02::init() {
    if (!PBase::init()) return false;
    setName(NODE_NAME);
    initSceneJson(layoutFile(GameSaveData::getInstance()->getNumOfGuitar()).c_str());
    if (!m_sceneJson) return false;
    initdata();
    // The decorating works on these; a layout without them cannot be played.
    if (!m_pen || !m_cleaner || !m_guitarBody || !m_guitarPanel || !m_bodyImage) return false;
    initpos();
    initvisible();
    return true;
}

void P005_02::initSceneJson(const char* file) { PBase::initSceneJson(file); }
void P005_02::onEnter() { PBase::onEnter(); }

void P005_02::onExit() {
    PBase::onExit();
    m_bodyImage.reset();
}

void P005_02::setBodyImage(engine::Image* image) {
    // Retaining comes before the reset so that passing the image already held works: its count
    // goes from 1 to 2 and back to 1 instead of dropping to 0.
    if (image) image->retain();
    m_bodyImage.reset(image);
}

void P005_02::initdata() {
    m_pen = m_sceneJson->getSubSprite("pen");
    m_cleaner = m_sceneJson->getSubSprite("clean");
    m_guitarBody = m_sceneJson->getSubSprite("guitarbody");
    m_neck = m_sceneJson->getSubSprite("neck");
    m_head = m_sceneJson->getSubSprite("head");
    m_bodyEdge = m_sceneJson->getSubSprite("bian");
    m_guitarPanel = m_sceneJson->getSubLayer("Panel_1");
    if (!m_pen || !m_cleaner || !m_guitarBody || !m_guitarPanel) return;

    // The pen's home is a world point read before the pen changes parent, while the cleaner's home
    // below is its position after the move to the scene.
    m_penHome = m_pen->getWorldPosition();
    GameUtils::layerChange(m_pen, this, 0);
    m_pen->setLocalZOrder(TOOL_Z);
    GameUtils::layerChange(m_cleaner, this, 0);
    m_cleaner->setLocalZOrder(TOOL_Z);
    m_cleanerHome = m_cleaner->getPosition();

    const engine::Size box = m_guitarPanel->getBoundingBox().size;
    // Half the box is added to go with the centre anchor, so that the panel later grows about its
    // middle. A box of 400 by 600 shifts it by 200 and 300.
    m_guitarPanel->setPosition(m_guitarPanel->getPosition() + engine::Vec2(box.width / 2, box.height / 2));
    m_guitarPanel->setIgnoreAnchorPointForPosition(false);
    m_guitarPanel->setAnchorPoint(engine::Vec2(0.5f, 0.5f));

    // The body's pixels at the work scale: a picture of the whole grown body.
    const float scaleX = m_guitarBody->getScaleX();
    const float scaleY = m_guitarBody->getScaleY();
    // The body takes the work scale only for the capture: at 1.2, a body 300 wide gives a picture
    // 360 wide. Both scales are put back afterwards, each on its own because they may differ.
    m_guitarBody->setScale(m_workScale);
    m_bodyImage.reset(GameUtils::createImageFromNode(m_guitarBody, engine::Vec2(m_workScale, m_workScale)));
    m_guitarBody->setScaleX(scaleX);
    m_guitarBody->setScaleY(scaleY);

    // Starts the cleaner one window height below its home. m_cleanerHome must already be stored,
    // since afterGuitarMove slides the cleaner back to that point.
    m_cleaner->setPositionY(m_cleaner->getPositionY() - m_winSize.height);
    m_pen->setVisible(false);
    // While the pen has this tag, hintlater starts no paint hint.
    m_pen->setTag(PEN_UNCHOSEN_TAG);
}

void P005_02::onEnterTransitionDidFinish() {
    PBase::onEnterTransitionDidFinish();
    if (m_starProgressBar) {
        m_starProgressBar->show(true, 1.0f, false);
        m_starProgressBar->lightToStar(1, false, true);
    }
    stopParticle4Clean();
    stopParticle4Pen();
    runActionDelay(START_DELAY, [this] { moveGuitar(m_liftHeight, m_workScale, [this] { afterGuitarMove(); }); });
}

void P005_02::moveGuitar(float dy, float scale, std::function<void()> then) {
    if (!m_guitarPanel) return;
    // The steps run one after the other: half a second of moving, half a second of scaling, then
    // the callback. An empty callback is allowed; without a panel the callback is not run at all.
    m_guitarPanel->runAction(engine::Sequence::create(
        engine::MoveBy::create(0.5f, engine::Vec2(0, dy)), engine::ScaleTo::create(0.5f, scale),
        engine::CallFunc::create([then] {
            if (then) then();
        })));
}

void P005_02::afterGuitarMove() {
    initDrawUI();
    initDrawLayer();
    addEvent4Pen();
    // Must wait until the panel has stopped: the parts leave it here and would be left behind if
    // it were still rising or growing.
    changeLayer();
    if (m_starPenPicker) m_starPenPicker->show(true, 0.5f, true);
    showPhaseHint(m_guitarBody->getWorldPosition());
    // m_nextCount is tested before the slide and again at its end, because Next may be pressed
    // during either wait; the cleaner is then not floated or enabled.
    runActionDelay(CLEANER_DELAY, [this] {
        if (!m_cleaner || m_nextCount > 0) return;
        TNActionHelper::playEaseMoveInScreenAction(m_cleaner, DIRECTION_BOTTOM, m_cleanerHome, 0, [this] {
            if (!m_cleaner || m_nextCount > 0) return;
            TNActionHelper::playSuspenAction(m_cleaner);
            addEvent4Clean();
            m_cleaner->setEnabled(true, true);
        }, true);
    });
}

void P005_02::showPhaseHint(const engine::Vec2& target) {
    // target is captured by copy, since the caller's vector may be a temporary that is gone when
    // the delay ends. The tag set below lets hideHint cancel the hint while it is still waiting.
    engine::Action* pending = runActionDelay(PHASE_HINT_DELAY, [this, target] {
        if (!m_tipLayer) return;
        const engine::Vec2 from(m_visibleRect.getMaxX() - 50, m_visibleRect.getMidY());
        TNTipHelper::playFingerDragTip(m_tipLayer, from, target, 0, 1, nullptr, 0, HINT_PAUSE);
    });
    if (pending) pending->setTag(PHASE_HINT_TAG);
}

void P005_02::changeLayer() {
    const struct {
        KXSprite* node;
        int z;
    } parts[] = {{m_neck, NECK_Z}, {m_head, HEAD_Z}, {m_bodyEdge, RIM_Z}};
    for (const auto& part : parts) {
        if (!part.node) continue;
        // The order inside the panel has to be saved before the part gets its scene order, because
        // changeBackLayer rebuilds the old order from it.
        part.node->saveCurrentZOrder();
        GameUtils::layerChange(part.node, this, 0);
        part.node->setLocalZOrder(part.z);
        // Outside the panel the part no longer inherits the panel's growth, so it carries the work
        // scale itself.
        part.node->setScale(m_workScale);
    }
}

void P005_02::changeBackLayer() {
    for (KXSprite* part : {m_neck, m_head, m_bodyEdge}) {
        if (!part || !m_guitarPanel) continue;
        GameUtils::layerChange(part, m_guitarPanel, 0);
        // The same offset for all three keeps their order among themselves: saved orders 2 and 5
        // become 1001 and 1004.
        part->setLocalZOrder(part->getSavedZOrder() + 999);
        // Back in the panel the parent's scale applies again; keeping 1.2 here would enlarge the
        // part twice, to 1.44.
        part->setScale(1.0f);
    }
}

void P005_02::visitNode(engine::Node* node) {
    if (!node) return;
    if (node == m_canvas) {
        // Position and anchor are held as copies, since they are overwritten before the visit and
        // needed again after it. The canvas is shown just for the visit and ends hidden, whatever
        // it was before.
        const engine::Vec2 position = node->getPosition();
        const engine::Vec2 anchor = node->getAnchorPoint();
        node->setPosition(engine::Vec2::ZERO);
        node->setAnchorPoint(engine::Vec2::ZERO);
        node->setVisible(true);
        node->visit();
        node->setVisible(false);
        node->setPosition(position);
        node->setAnchorPoint(anchor);
        return;
    }
    if (node == m_paintRender || node == m_strokeRender) {
        auto* render = static_cast<engine::RenderTexture*>(node);
        engine::Sprite* sprite = render->getSprite();
        if (!sprite) return;
        const engine::Vec2 position = render->getPosition();
        const engine::Vec2 anchor = render->getAnchorPoint();
        // Only the sprite showing the texture is visited, so its placement is zeroed and restored
        // along with the render's. The render, too, is left hidden.
        const engine::Vec2 spritePosition = sprite->getPosition();
        const engine::Vec2 spriteAnchor = sprite->getAnchorPoint();
        render->setPosition(engine::Vec2::ZERO);
        render->setAnchorPoint(engine::Vec2::ZERO);
        sprite->setPosition(engine::Vec2::ZERO);
        sprite->setAnchorPoint(engine::Vec2::ZERO);
        render->setVisible(true);
        sprite->visit();
        render->setVisible(false);
        render->setPosition(position);
        render->setAnchorPoint(anchor);
        sprite->setPosition(spritePosition);
        sprite->setAnchorPoint(spriteAnchor);
        return;
    }
    // Other nodes keep their own visibility, scale and rotation; only the placement is neutralised
    // for the visit.
    const engine::Vec2 position = node->getPosition();
    const engine::Vec2 anchor = node->getAnchorPoint();
    const bool ignore = node->isIgnoreAnchorPointForPosition();
    node->setIgnoreAnchorPointForPosition(false);
    node->setPosition(engine::Vec2::ZERO);
    node->setAnchorPoint(engine::Vec2::ZERO);
    node->visit();
    node->setIgnoreAnchorPointForPosition(ignore);
    node->setPosition(position);
    node->setAnchorPoint(anchor);
}

// Restarts the idle wait: the pending hint and the finger on show go first, and a new six-second
// delay begins only once a pen is chosen. The drag's end points are read when the delay runs out,
// so they follow the pen.
void P005_02::hintlater() {
    stopActionByTag(PAINT_HINT_TAG);
    if (m_tipLayer) TNTipHelper::stopFingerDragTip2(m_tipLayer);
    if (!m_pen || m_pen->getTag() == PEN_UNCHOSEN_TAG) return;
    engine::Action* pending = runActionDelay(PAINT_HINT_DELAY, [this] {
        if (!m_tipLayer || !m_pen) return;
        TNTipHelper::playFingerDragTip(m_tipLayer, m_pen->getWorldPosition(), m_guitarBody->getWorldPosition(), 0,
                                       static_cast<unsigned>(-2), nullptr, 0, HINT_PAUSE);
    });
    if (pending) pending->setTag(PAINT_HINT_TAG);
}

void P005_02::hideHint() {
    // Cancelling the waiting phase hint matters as much as removing the finger, which would
    // otherwise appear later. A waiting paint hint has its own tag and is left to hintlater.
    stopActionByTag(PHASE_HINT_TAG);
    if (!m_tipLayer) return;
    if (engine::Node* finger = m_tipLayer->getChildByName(TNTipHelper::DRAG_NAME)) {
        finger->stopAllActions();
        finger->setVisible(false);
        finger->removeFromParent();
    }
}

void P005_02::stopParticle4Pen() {
    if (!m_pen) return;
    for (engine::Node* child : m_pen->getChildren())
        if (auto* particle = dynamic_cast<engine::ParticleSystem*>(child)) particle->stopSystem();
}

void P005_02::playParticle4PenWork() {
    // Both pen effects are stopped first, so the working and idle particles do not emit together;
    // a missing child simply leaves the pen without an effect.
    stopParticle4Pen();
    if (auto* particle = m_pen ? dynamic_cast<engine::ParticleSystem*>(m_pen->getChildByName("particle_walk")) : nullptr)
        particle->resetSystem();
}

void P005_02::playParticle4PenIdle() {
    stopParticle4Pen();
    if (auto* particle = m_pen ? dynamic_cast<engine::ParticleSystem*>(m_pen->getChildByName("particle_idle")) : nullptr)
        particle->resetSystem();
}

// Unlike the pen, the cleaner has no separate idle effect here: its particle children are
// restarted together, and other children are passed over by the cast.
void P005_02::playParticle4Clean() {
    if (!m_cleaner) return;
    for (engine::Node* child : m_cleaner->getChildren())
        if (auto* particle = dynamic_cast<engine::ParticleSystem*>(child)) particle->resetSystem();
}

void P005_02::stopParticle4Clean() {
    if (!m_cleaner) return;
    for (engine::Node* child : m_cleaner->getChildren())
        if (auto* particle = dynamic_cast<engine::ParticleSystem*>(child)) particle->stopSystem();
}
