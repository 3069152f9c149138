/*
 * Recursive pre-order walk: visit gets a child before that child's own children, never the
 * starting node; null does nothing.
 */
#include "MVFramework/layout/timeline/NodeDescendants.h"

#include "MVFramework/layout/KXLayerJson.h"
#include "engine/scene/Node.h"

void foreachNodeDescendant(engine::Node* node, const std::function<void(engine::Node*)>& visit) {
    if (!node) return;
    for (engine::Node* child : node->getChildren()) {
        visit(child);
        if (!dynamic_cast<KXLayerJson*>(child)) foreachNodeDescendant(child, visit);
    }
}
