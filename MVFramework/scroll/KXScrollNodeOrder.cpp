/*
 * Compares two nodes by one coordinate with a strict less-than, as std::sort requires; neither
 * node may be null.
 */
#include "MVFramework/scroll/KXScrollNodeOrder.h"

#include "engine/scene/Node.h"

bool compareNodeByPositionX(engine::Node* a, engine::Node* b) { return a->getPositionX() < b->getPositionX(); }

bool compareNodeByPositionY(engine::Node* a, engine::Node* b) { return a->getPositionY() < b->getPositionY(); }
