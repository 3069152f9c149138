/*
 * Offers time and random helpers, number padding, and walks from a node up to its root. The node
 * walks follow getParent() until null, combining visibility, scale or rotation on the way.
 */
#include "MVFramework/utils/KXUtils.h"
#include "MVFramework/utils/KXUtilsState.h"

#include "engine/base/Clock.h"
#include "engine/base/RandomSeed.h"
#include "engine/scene/Node.h"

#include <cstdio>
#include <cstdlib>


std::int64_t KXUtils::millisecond() { return engine::Clock::millisecond(); }

void KXUtils::randomize() {
    // A fixed seed keeps a repeatable run repeatable.
    if (engine::RandomSeed::isFixed()) return;
    std::srand(static_cast<unsigned>(engine::Clock::wallSeconds()));
}

int KXUtils::randomInt(int n) {
    // A positive n gives 0 to n - 1; zero is caught here because the remainder by zero is
    // undefined.
    if (n == 0) return 0;
    return std::rand() % n;
}

void KXUtils::stringAddInt(std::string& text, int n, int width) {
    // A negative width pads on the right with blanks, as "%-Nd" does.
    int length = std::snprintf(nullptr, 0, "%0*d", width, n);
    if (length <= 0) return;
    // One extra byte takes the terminator snprintf writes; resize() drops it again. With n 7,
    // width 3 appends "007" and width -3 appends "7" and two blanks.
    std::string number(static_cast<std::size_t>(length) + 1, '\0');
    std::snprintf(number.data(), number.size(), "%0*d", width, n);
    number.resize(static_cast<std::size_t>(length));
    text += number;
}

std::string KXUtils::stringAddInt(const char* prefix, int n, int width) {
    std::string text = prefix ? prefix : "";
    stringAddInt(text, n, width);
    return text;
}

bool KXUtils::isVisibleInParent(engine::Node* node) {
    for (engine::Node* n = node; n; n = n->getParent())
        if (!n->isVisible()) return false;
    return true;
}

engine::Vec2 KXUtils::getNodeToWorldScale(engine::Node* node) {
    engine::Vec2 scale(1.0f, 1.0f);
    // Plain product of the factors, rotation left out: 2 under a parent of 0.5 gives 1.
    for (engine::Node* n = node; n; n = n->getParent()) {
        scale.x *= n->getScaleX();
        scale.y *= n->getScaleY();
    }
    return scale;
}

float KXUtils::getNodeToWorldRotation(engine::Node* node) { return getNodeToWorldRotationXY(node).x; }

engine::Vec2 KXUtils::getNodeToWorldRotationXY(engine::Node* node) {
    engine::Vec2 rotation;
    for (engine::Node* n = node; n; n = n->getParent()) {
        rotation.x += n->getRotationSkewX();
        rotation.y += n->getRotationSkewY();
    }
    return rotation;
}
