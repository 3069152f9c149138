#pragma once

#include <functional>

namespace engine {
class Node;
}

// Visits each descendant of node in child order, depth first, without walking into a nested layout
// (which is visited itself).
void foreachNodeDescendant(engine::Node* node, const std::function<void(engine::Node*)>& visit);
