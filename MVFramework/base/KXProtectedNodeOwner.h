#pragma once

#include "MVFramework/base/KXBase.h"
#include "engine/base/RefPtr.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"

#include <cstddef>
#include <cstdint>

// An engine node class with the KXBase mix-in and a protected node: a private node, made on first
// request and never one of the children, that enters, exits, cleans up and takes the cascaded colour and
// opacity with its owner, and is drawn in the owner's space above the owner's picture and its negative
// children, below the others. The lifecycle hooks also run KXBase's doOnEnter and doOnExit.
template <class NodeBase>
class KXProtectedNodeOwner : public NodeBase, public KXBase {
public:
    bool hasProtectedNode() const { return m_protectedNode != nullptr; }
    // Made on a running owner, it runs at once, as it would have had it been there on entering.
    engine::Node* getProtectedNode() {
        if (m_protectedNode) return m_protectedNode;
        m_protectedNode = engine::Node::create();
        if (!m_protectedNode) return nullptr;
        m_protectedNode->setCascadeColorEnabled(true);
        m_protectedNode->setCascadeOpacityEnabled(true);
        m_protectedNode->updateDisplayedOpacity(this->m_displayedOpacity);
        m_protectedNode->updateDisplayedColor(this->m_displayedColor);
        if (this->m_running) {
            m_protectedNode->onEnter();
            if (this->m_transitionFinished) m_protectedNode->onEnterTransitionDidFinish();
        }
        return m_protectedNode;
    }

    void onEnter() override {
        doOnEnter();
        NodeBase::onEnter();
        if (m_protectedNode) m_protectedNode->onEnter();
    }
    void onExit() override {
        doOnExit();
        NodeBase::onExit();
        if (m_protectedNode) m_protectedNode->onExit();
    }
    void onEnterTransitionDidFinish() override {
        NodeBase::onEnterTransitionDidFinish();
        if (m_protectedNode) m_protectedNode->onEnterTransitionDidFinish();
    }
    void onExitTransitionDidStart() override {
        NodeBase::onExitTransitionDidStart();
        if (m_protectedNode) m_protectedNode->onExitTransitionDidStart();
    }
    void cleanup() override {
        NodeBase::cleanup();
        if (m_protectedNode) m_protectedNode->cleanup();
    }
    void updateDisplayedOpacity(std::uint8_t parentOpacity) override {
        NodeBase::updateDisplayedOpacity(parentOpacity);
        if (m_protectedNode) m_protectedNode->updateDisplayedOpacity(this->m_displayedOpacity);
    }
    void updateDisplayedColor(const engine::Color3B& parentColor) override {
        NodeBase::updateDisplayedColor(parentColor);
        if (m_protectedNode) m_protectedNode->updateDisplayedColor(this->m_displayedColor);
    }
    using NodeBase::visit;
    void visit(engine::Renderer* renderer, const engine::Mat4& parentTransform, std::uint32_t parentFlags) override {
        visitWithProtectedNode(renderer, parentTransform, parentFlags);
    }

protected:
    KXProtectedNodeOwner() = default;
    ~KXProtectedNodeOwner() override {
        if (m_protectedNode && m_protectedNode->isRunning()) m_protectedNode->onExit();
    }

    void disableCascadeOpacity() override {
        NodeBase::disableCascadeOpacity();
        if (m_protectedNode) m_protectedNode->updateDisplayedOpacity(255);
    }
    void disableCascadeColor() override {
        NodeBase::disableCascadeColor();
        if (m_protectedNode) m_protectedNode->updateDisplayedColor(engine::Color3B::WHITE);
    }

    // The engine's visit, with the protected node drawn between the negative children and the others.
    void visitWithProtectedNode(engine::Renderer* renderer, const engine::Mat4& parentTransform, std::uint32_t parentFlags) {
        if (!m_protectedNode) {
            NodeBase::visit(renderer, parentTransform, parentFlags);
            return;
        }
        // Invisible: nothing at all, negative children included.
        if (!this->m_visible) return;
        const std::uint32_t flags = this->processParentFlags(parentTransform, parentFlags);
        const engine::Mat4& transform = this->m_modelViewTransform;
        if (renderer) {
            renderer->pushMatrix(engine::Renderer::MatrixStack_e::MODELVIEW);
            renderer->loadMatrix(engine::Renderer::MatrixStack_e::MODELVIEW, transform);
        }
        this->sortAllChildren();
        auto& children = this->m_children;
        std::size_t i = 0;
        const std::size_t n = children.size();
        for (; i < n && children[i]->getLocalZOrder() < 0; ++i) children[i]->visit(renderer, transform, flags);
        this->draw(renderer, transform, flags);
        m_protectedNode->visit(renderer, transform, flags);
        for (; i < n; ++i) children[i]->visit(renderer, transform, flags);
        if (renderer) renderer->popMatrix(engine::Renderer::MatrixStack_e::MODELVIEW);
    }

    engine::RefPtr<engine::Node> m_protectedNode;
};
