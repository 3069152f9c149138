/*
 * Loads a model, plays its animations, tests touches against its box and copies it. Creation
 * records the model and texture file names; playAnimation falls back on the model file as its
 * animation source, and clone loads from the recorded names again. The touch test and the debug
 * cube share getTouchAABB, so the cube shows the box being tested. That box is in model space: the
 * touch test carries it to world space, update only into the node's drawing space.
 * setDebugDrawEnabled adds the drawing child and schedules update.
 */
#include "MVFramework/sprite3d/KXSprite3D.h"

#include "MVFramework/sprite3d/DrawNode3D.h"
#include "engine/3d/Animate3D.h"
#include "engine/3d/Animation3D.h"
#include "engine/3d/Camera.h"
#include "engine/3d/Mesh.h"
#include "engine/3d/OBB.h"
#include "engine/3d/Ray.h"
#include "engine/actions/composite/Repeat.h"
#include "engine/actions/composite/RepeatForever.h"
#include "engine/events/Touch.h"
#include "engine/platform/Director.h"

KXSprite3D* KXSprite3D::create(const std::string& modelFile, engine::Camera* camera) {
    auto* sprite = new KXSprite3D();
    if (sprite->initWithFile(modelFile, camera)) {
        sprite->autorelease();
        return sprite;
    }
    // Not autoreleased yet, so it is deleted directly; the destructor gives back the camera set
    // before loading failed.
    delete sprite;
    return nullptr;
}

KXSprite3D* KXSprite3D::create(const std::string& modelFile, const std::string& textureFile, engine::Camera* camera) {
    KXSprite3D* sprite = create(modelFile, camera);
    if (!sprite) return nullptr;
    sprite->setTexture(textureFile);
    sprite->m_modelTextureFileName = textureFile;
    return sprite;
}

KXSprite3D::~KXSprite3D() { engine::safeRelease(m_camera3d); }

bool KXSprite3D::initWithFile(const std::string& modelFile, engine::Camera* camera) {
    setCamera3d(camera);
    if (!engine::Sprite3D::initWithFile(modelFile)) return false;
    m_modelFileName = modelFile;
    return true;
}

void KXSprite3D::setCamera3d(engine::Camera* camera) {
    if (camera == m_camera3d) return;
    // Swaps the held reference; the destructor releases the last one.
    engine::assignRetained(m_camera3d, camera);
}

// ---- animation

engine::Action* KXSprite3D::playAnimation(float from, float duration, int repeatCount, bool stopOthers) {
    return playAnimation("", "", from, duration, repeatCount, stopOthers);
}

engine::Action* KXSprite3D::playAnimation(const std::string& animationFile, const std::string& animationName,
                                          float from, float duration, int repeatCount, bool stopOthers) {
    engine::Animation3D* animation =
        engine::Animation3D::create(animationFile.empty() ? m_modelFileName : animationFile, animationName);
    if (!animation) return nullptr;
    engine::Animate3D* animate = engine::Animate3D::create(animation, from, duration);
    if (!animate) return nullptr;
    engine::Action* action = nullptr;
    // Tested before the cast, since a negative count would become a huge unsigned one: 0 and -1
    // loop forever, 3 plays three times.
    if (repeatCount < 1) action = engine::RepeatForever::create(animate);
    else action = engine::Repeat::create(animate, static_cast<unsigned>(repeatCount));
    if (!action) return nullptr;
    // Stops every action on the node, not just animations. It comes after all failure returns, so
    // a missing animation interrupts nothing, and before runAction, so the new action survives.
    if (stopOthers) stopAllActions();
    runAction(action);
    return action;
}

// ---- touches

engine::AABB KXSprite3D::getTouchAABB() {
    if (m_hasCustomTouchAABB) return m_customTouchAABB;
    // Without the reset, boxes from earlier poses would stay merged in. With no visible mesh the
    // box stays empty.
    m_touchAABB.reset();
    for (engine::Mesh* mesh : m_meshes)
        if (mesh->isVisible()) m_touchAABB.merge(mesh->calculateAABB());
    return m_touchAABB;
}

void KXSprite3D::setCustomizeTouchAABB(const engine::AABB& box) {
    m_customTouchAABB = box;
    m_hasCustomTouchAABB = true;
}

bool KXSprite3D::containsTouchLocation(engine::Touch* touch) {
    if (!touch) return false;
    engine::Camera* camera = m_camera3d ? m_camera3d : engine::Camera::getDefaultCamera();
    if (!camera) return false;
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    // View coordinates: y down from the top of the window.
    const engine::Vec2 location = touch->getLocation();
    // The ray wants y up: in a window 640 high, a touch at y = 100 becomes 540.
    const engine::Ray ray = camera->rayThrough(win, engine::Vec2(location.x, win.height - location.y));
    // An oriented box turns with the node, so a rotated model is not tested against a larger
    // axis-aligned box.
    engine::OBB box(getTouchAABB());
    box.transform(getNodeToWorldTransform3D());
    return ray.intersects(box);
}

// ---- debug box

void KXSprite3D::setDebugDrawEnabled(bool enabled) {
    if (enabled == m_isDebugDrawEnabled) return;
    m_isDebugDrawEnabled = enabled;
    if (enabled) {
        if (!m_debugDrawNode) {
            m_debugDrawNode = DrawNode3D::create();
            if (m_debugDrawNode) addChild(m_debugDrawNode);
        }
        scheduleUpdate();
    } else {
        // The child list keeps the drawing node alive, so the pointer is dropped along with it.
        if (m_debugDrawNode) m_debugDrawNode->removeFromParentAndCleanup(true);
        m_debugDrawNode = nullptr;
    }
}

void KXSprite3D::update(float dt) {
    engine::Sprite3D::update(dt);
    // Switching the box off leaves update scheduled; this check then ends the work.
    if (!m_isDebugDrawEnabled || !m_debugDrawNode) return;
    // Cleared before the empty test, so hiding the last mesh also erases the old cube.
    m_debugDrawNode->clear();
    const engine::AABB box = getTouchAABB();
    if (box.isEmpty()) return;
    // Children are drawn in the node's 2-D space; the depth and turn are added here.
    engine::Vec3 corners[8];
    box.getCorners(corners);
    const engine::Mat4 extra = getExtraTransform3D();
    for (engine::Vec3& corner : corners) corner = extra.transformPoint(corner);
    m_debugDrawNode->drawCube(corners, engine::Color4F(0, 1, 0, 1));
}

// ---- rectangles and clone

engine::Size KXSprite3D::getContentScaleSize() const { return getBoundingBox().size; }

engine::Rect KXSprite3D::getContentRectInWorld() const {
    const engine::Rect box = getBoundingBox();
    engine::Node* parent = getParent();
    // The bounding box is already in the parent's space, so only the parent's transform is
    // applied.
    return parent ? parent->getNodeToWorldAffineTransform().applyToRect(box) : box;
}

engine::Rect KXSprite3D::getContentRectInNode() const {
    // The trip through world space uses upright rectangles, so a rotated node can get one larger
    // than its content.
    return getWorldToNodeAffineTransform().applyToRect(getContentRectInWorld());
}

KXBase* KXSprite3D::clone(bool all, bool others) {
    // The copy starts without a camera, so its touch rays use the default one until setCamera3d is
    // called.
    KXSprite3D* copy = m_modelTextureFileName.empty() ? create(m_modelFileName, nullptr)
                                                      : create(m_modelFileName, m_modelTextureFileName, nullptr);
    if (!copy) return nullptr;
    KXBase::copyProperties(this, copy, all);
    copy->setOpacity(getOpacity());
    copy->setColor(getColor());
    copy->setPositionZ(getPositionZ());
    copy->setRotation3D(getRotation3D());
    copy->setScaleZ(getScaleZ());
    KXBase::cloneSubNodes(this, copy, all, others);
    return copy;
}

void KXSprite3D::onEnter() {
    doOnEnter();
    engine::Sprite3D::onEnter();
}

void KXSprite3D::onExit() {
    doOnExit();
    engine::Sprite3D::onExit();
}
