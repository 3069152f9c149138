/*
 * Answers questions about distance, direction, position and pixels. Distances go through
 * getPositionWorld, so nodes under different parents are compared in one space.
 */
#include "game/common/helpers/PUtils.h"

#include "game/common/helpers/GameUtils.h"

#include "engine/image/Image.h"
#include "engine/scene/Node.h"

#include <cmath>

using namespace engine;

namespace {

constexpr float s_degreesPerRadian = 57.29578f;
constexpr int s_darkLimit = 10;

// The bytes of one pixel (alpha 255 for pictures without it).
Color4B pixelAt(const Image* image, int x, int y) {
    const int bytes = image->getBytesPerPixel();
    // Rows are read as packed without gaps, with at least 3 bytes a pixel. At width 100 with 4
    // bytes, pixel (3, 2) starts at byte (200 + 3) * 4 = 812.
    const std::uint8_t* p =
        image->getData() + (static_cast<std::size_t>(y) * static_cast<std::size_t>(image->getWidth()) + x) * bytes;
    return Color4B(p[0], p[1], p[2], bytes == 4 ? p[3] : 255);
}

} // namespace

float PUtils::GetDistance(Node* a, Node* b) {
    if (!a || !b) return 0.0f;
    return getPositionWorld(nullptr, a).distance(getPositionWorld(nullptr, b));
}

bool PUtils::isOneCollideWithAnotherOne(Node* a, Node* b, float radius) {
    // GetDistance gives 0 for a null node, which would count as a hit without this test.
    if (!a || !b) return false;
    return GetDistance(a, b) <= radius;
}

float PUtils::getRadain(const Vec2& a, const Vec2& b) {
    const Vec2 direction = (a - b).getNormalized();
    return std::atan2(direction.y, direction.x);
}

// From -180 to 180: a at (0, 5) and b at (0, 0) give 90.
float PUtils::getDegree(const Vec2& a, const Vec2& b) { return getRadain(a, b) * s_degreesPerRadian; }

Vec2 PUtils::getPositionInWorldFromPoint(Node* node, const Vec2& point) {
    if (!node) return point;
    Node* parent = node->getParent();
    return parent ? parent->convertToWorldSpace(point) : node->getPosition();
}

Vec2 PUtils::getPositionWorld(Node* target, Node* node) {
    if (!node) return Vec2::ZERO;
    const Vec2 world = node->getWorldPosition();
    return target ? target->convertToNodeSpace(world) : world;
}

bool PUtils::getPointImageIsTransparent(Image* image, const Vec2& point) {
    if (!image) return true;
    const float width = static_cast<float>(image->getWidth());
    const float height = static_cast<float>(image->getHeight());
    // Leaving out the border keeps the flipped row inside the picture. Points count y upwards and
    // rows run downwards: at height 50, y 10.5 reads row 39.
    if (point.x <= 0 || point.x >= width || point.y <= 0 || point.y >= height) return true;
    const Color4B pixel = pixelAt(image, static_cast<int>(point.x), static_cast<int>(height - point.y));
    return pixel.r <= s_darkLimit && pixel.g <= s_darkLimit && pixel.b <= s_darkLimit;
}

float PUtils::getImgBlankspace(Image* image) { return GameUtils::getImgBlankspace(image); }
