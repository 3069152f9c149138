/*
 * Searches a node's descendants by tag or name prefix, and copies and frees vectors of
 * heap-allocated points. Both searches test direct children before descending, and never the start
 * node itself. A clone has its own points, so releaseCcpArray must free it.
 */
#include "MVFramework/utils/KXUtils.h"

#include "engine/scene/Node.h"

engine::Node* KXUtils::findChildByTag(engine::Node* node, int tag) {
    if (!node) return nullptr;
    if (engine::Node* child = node->getChildByTag(tag)) return child;
    // Branches are searched to the bottom one by one, so a deep match in the first beats a
    // shallower one inside the second.
    for (engine::Node* child : node->getChildren())
        if (engine::Node* found = findChildByTag(child, tag)) return found;
    return nullptr;
}

engine::Node* KXUtils::findChildByNameStartWith(engine::Node* node, const std::string& prefix) {
    if (!node) return nullptr;
    for (engine::Node* child : node->getChildren())
        if (startWith(child->getName(), prefix.c_str())) return child;
    for (engine::Node* child : node->getChildren())
        if (engine::Node* found = findChildByNameStartWith(child, prefix)) return found;
    return nullptr;
}

std::vector<engine::Vec2*>* KXUtils::cloneCcpArray(std::vector<engine::Vec2*>* points) {
    auto* copy = new std::vector<engine::Vec2*>();
    // A null input gives an empty vector, not null, which still has to be released.
    if (!points) return copy;
    copy->reserve(points->size());
    for (const engine::Vec2* p : *points) copy->push_back(new engine::Vec2(*p));
    return copy;
}

void KXUtils::clearCcpArray(std::vector<engine::Vec2*>* points) {
    if (!points) return;
    for (engine::Vec2* p : *points) delete p;
    points->clear();
}

void KXUtils::releaseCcpArray(std::vector<engine::Vec2*>* points) {
    clearCcpArray(points);
    delete points;
}
