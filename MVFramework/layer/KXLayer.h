#pragma once

#include "MVFramework/base/KXProtectedNodeOwner.h"
#include "engine/render/CustomCommand.h"
#include "engine/scene/Layer.h"

// The container node of the framework: an engine layer with KXBase. Its hit area is where its KXBase
// children are (its own size when it has none); it can clip its drawing to a rectangle with the GPU's
// scissor (nested clip areas intersect, and a screen capture clips where the layer is in the picture);
// it can hold a protected node, drawn above its negative children and below the others but not one of
// its children; it passes picture calls on to its KXBase children; and it clones as a plain KXLayer.
// Opacity and colour cascade from the start.
class KXLayer : public KXProtectedNodeOwner<engine::Layer> {
public:
    static KXLayer* create();
    // The engine layer's initialisation; subclasses call it from their own.
    bool init() override;

    // ---- clip area
    // Clips the layer's drawing to rect, in the parent's space or the layer's own.
    void setClipArea(const engine::Rect& rect, bool inParentSpace);
    void setClipEnabled(bool enabled) { m_clipEnabled = enabled; }
    bool isClipAreaEnabled() const { return m_clipEnabled; }
    const engine::Rect& getClipArea() const { return m_clipArea; }
    bool isClipAreaInParent() const { return m_clipAreaInParent; }
    // The scissor box of the last on-screen draw, in frame-buffer pixels (zero when it missed an outer clip).
    const engine::Rect& getScissorRect() const { return m_scissorRect; }

    // ---- rectangles
    // Moves the starting edges of the content rectangle; nothing here.
    virtual void initContentRectInWorldEdge(float* minX, float* minY, float* maxX, float* maxY) const;
    void loadSpriteTexture(bool async) override;
    void unloadSpriteTexture() override;
    engine::Size getContentScaleSize() const override;
    // The union of the KXBase children's world rectangles; the layer's own when there is none.
    engine::Rect getContentRectInWorld() const override;
    engine::Rect getContentRectInNode() const override;
    // (0, 0, content size), and that in world space.
    virtual engine::Rect getSelfRectInWorld() const;
    virtual engine::Rect getSelfRectInNode() const;
    // A plain KXLayer with the same size, properties, protected children and children.
    KXBase* clone(bool all, bool others) override;
    void loadSpriteTextureAddSuffix(const char* suffix, const char* extra, bool async) override;
    void loadSpriteTextureRemoveSuffix(const char* suffix, bool async) override;

    // ---- engine node
    using engine::Node::visit;
    // The protected visit inside the clip area's scissor.
    void visit(engine::Renderer* renderer, const engine::Mat4& parentTransform, std::uint32_t parentFlags) override;

protected:
    KXLayer();

    int kxInstanceKind() const override { return KX_INSTANCE_LAYER; }
    // Run by the queued commands around the layer's drawing. clip is the clip area in points of the
    // render target in force (the window, or the picture of a capture).
    void beginClip(engine::Renderer* renderer, const engine::Rect& clip);
    void endClip(engine::Renderer* renderer);

    bool m_clipEnabled = false;
    engine::Rect m_clipArea;
    bool m_clipAreaInParent = false;
    engine::Rect m_scissorRect;
    bool m_scissorWasOn = false;
    engine::Rect m_previousScissorBox;
    engine::CustomCommand m_beforeVisitCommand;
    engine::CustomCommand m_afterVisitCommand;
};
