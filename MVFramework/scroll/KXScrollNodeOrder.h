#pragma once

namespace engine {
class Node;
} // namespace engine

// Sort orders of nodes by position: a's x (y) below b's.
bool compareNodeByPositionX(engine::Node* a, engine::Node* b);
bool compareNodeByPositionY(engine::Node* a, engine::Node* b);
