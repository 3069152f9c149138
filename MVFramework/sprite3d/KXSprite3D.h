#pragma once

#include "MVFramework/base/KXBase.h"
#include "engine/3d/AABB.h"
#include "engine/3d/Sprite3D.h"

#include <string>

namespace engine {
class Action;
class Camera;
} // namespace engine

class DrawNode3D;

// The framework's 3-D model node: a Sprite3D with the KXBase mix-in, so that a model can be clicked,
// dragged and cloned like the 2-D nodes. A touch hits it when the ray from its camera (or the default
// camera) through the touch point meets its box: the box of its visible meshes, or a custom one. The box
// can be drawn as a green wire cube. Picture calls do nothing. Render thread only.
class KXSprite3D : public engine::Sprite3D, public KXBase {
public:
    // Null when the model cannot be read.
    static KXSprite3D* create(const std::string& modelFile, engine::Camera* camera);
    static KXSprite3D* create(const std::string& modelFile, const std::string& textureFile, engine::Camera* camera);

    using engine::Sprite3D::initWithFile;
    virtual bool initWithFile(const std::string& modelFile, engine::Camera* camera);
    const std::string& getModelFileName() const { return m_modelFileName; }
    const std::string& getModelTextureFileName() const { return m_modelTextureFileName; }

    // The camera of the touch ray, which the node is also drawn through; retained.
    virtual engine::Camera* getCamera3d() const { return m_camera3d; }
    virtual void setCamera3d(engine::Camera* camera);
    engine::Camera* getViewCamera() const override { return m_camera3d; }

    // Plays the time range of the named animation (of the model file when the file is empty; an empty
    // name: its first animation); repeatCount below 1 repeats forever. Null when there is no such
    // animation.
    virtual engine::Action* playAnimation(float from, float duration, int repeatCount, bool stopOthers);
    virtual engine::Action* playAnimation(const std::string& animationFile, const std::string& animationName,
                                          float from, float duration, int repeatCount, bool stopOthers);

    bool containsTouchLocation(engine::Touch* touch) override;
    // The custom box when set, else the box of the visible meshes now (model space).
    engine::AABB getTouchAABB();
    void setCustomizeTouchAABB(const engine::AABB& box);
    void cancelCustomizeTouchAABB() { m_hasCustomTouchAABB = false; }

    void setDebugDrawEnabled(bool enabled);
    bool isDebugDrawEnabled() const { return m_isDebugDrawEnabled; }
    DrawNode3D* getDebugDrawNode() const { return m_debugDrawNode; }

    // ---- KXBase
    void loadSpriteTexture(bool) override {}
    void unloadSpriteTexture() override {}
    void loadSpriteTextureAddSuffix(const char*, const char*, bool) override {}
    void loadSpriteTextureRemoveSuffix(const char*, bool) override {}
    engine::Size getContentScaleSize() const override;
    engine::Rect getContentRectInWorld() const override;
    engine::Rect getContentRectInNode() const override;
    // Null when the model cannot be read again.
    KXBase* clone(bool all, bool others) override;

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;
    ~KXSprite3D() override;

protected:
    KXSprite3D() = default;
    int kxInstanceKind() const override { return KX_INSTANCE_SPRITE3D; }

    std::string m_modelFileName;
    std::string m_modelTextureFileName;
    bool m_isDebugDrawEnabled = false;
    DrawNode3D* m_debugDrawNode = nullptr;
    engine::AABB m_touchAABB;
    engine::AABB m_customTouchAABB;
    bool m_hasCustomTouchAABB = false;
    engine::Camera* m_camera3d = nullptr;
};
