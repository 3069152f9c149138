/*
 * Answers questions about painted and blank pixels by reading alpha values from images.
 * createImageFromNode draws a node into an off-screen texture, and isOpacityPoint and initBubble
 * then test points of that image with isTransparentPoint. The node is changed for the drawing and
 * set up again afterwards, so these calls are not free of side effects. Images are owned by
 * whoever obtained them and are released by hand in each function that creates one for its own
 * use.
 */
#include "game/common/helpers/GameUtils.h"

#include "MVFramework/sprite/KXSprite.h"
#include "engine/base/RefPtr.h"
#include "engine/platform/Director.h"
#include "engine/image/Image.h"
#include "engine/render/Renderer.h"
#include "engine/scene/RenderTexture.h"

#include <cmath>

namespace {

// On the 0 to 255 alpha scale, 50 still counts as transparent and 51 as painted.
constexpr float kPaintedThreshold = 50.0f;
constexpr float kBlankThreshold = 30.0f;

// Does no range check, so the caller must pass a column and row inside the image. Images without
// an alpha channel count as fully opaque. At width 10 with 4 bytes per pixel, column 4 of row 2 is
// read at (2 * 10 + 4) * 4 + 3 = 99.
std::uint8_t alphaAt(const engine::Image* image, int column, int storedRow) {
    const int bytes = image->getBytesPerPixel();
    if (!image->hasAlpha()) return 255;
    const std::size_t index = (static_cast<std::size_t>(storedRow) * static_cast<std::size_t>(image->getWidth()) +
                               static_cast<std::size_t>(column)) *
                                  static_cast<std::size_t>(bytes) +
                              3;
    return image->getData()[index];
}

} // namespace

// The caller owns the returned image and must release it. Its size comes from the bounding box at
// the node's current scale, before the scale argument is applied.
engine::Image* GameUtils::createImageFromNode(engine::Node* node, const engine::Vec2& scale) {
    if (!node) return nullptr;
    engine::Renderer* renderer = engine::Director::getInstance()->getRenderer();
    if (!renderer) return nullptr;
    const engine::Rect box = node->getBoundingBox();
    const int width = static_cast<int>(box.size.width);
    const int height = static_cast<int>(box.size.height);
    // The casts drop fractions, so a node less than one pixel wide or high gives no image.
    if (width < 1 || height < 1) return nullptr;

    const float scaleX = node->getScaleX();
    const float scaleY = node->getScaleY();
    const engine::Vec2 position = node->getPosition();
    const engine::Vec2 anchor = node->getAnchorPoint();
    node->setScaleX(scale.x);
    node->setScaleY(scale.y);
    // With position and anchor at zero, the node's lower left corner meets the corner of the
    // texture.
    node->setPosition(engine::Vec2::ZERO);
    node->setAnchorPoint(engine::Vec2::ZERO);

    engine::RefPtr<engine::RenderTexture> target(engine::RenderTexture::create(width, height));
    engine::Image* image = nullptr;
    if (target) {
        target->setIgnoreAnchorPointForPosition(true);
        target->setAnchorPoint(engine::Vec2::ZERO);
        target->beginWithClear(0, 0, 0, 0);
        node->visit();
        target->end();
        // visit only queues draw commands. They have to be carried out here, before newImage reads
        // the pixels back.
        renderer->render();
        image = target->newImage(true);
    }

    // Runs even when no texture could be created, so the node gets its old transform back either
    // way.
    node->setScaleX(scaleX);
    node->setScaleY(scaleY);
    node->setPosition(position);
    node->setAnchorPoint(anchor);
    return image;
}

// Has three results: 1 for transparent, 0 for painted and -1 for no image or a point outside it.
// Callers must compare with a value instead of using it as a bool.
int GameUtils::isTransparentPoint(const engine::Image* image, const engine::Vec2& point, float threshold) {
    if (!image) return -1;
    const int width = image->getWidth();
    const int height = image->getHeight();
    if (point.x < 0 || point.y < 0 || point.x >= static_cast<float>(width) || point.y >= static_cast<float>(height))
        return -1;
    const int column = static_cast<int>(point.x);
    // Points count from the bottom and stored rows from the top: at height 100, y = 0 reads row 99
    // and y = 99 reads row 0.
    const int row = height - static_cast<int>(point.y) - 1;
    return static_cast<float>(alphaAt(image, column, row)) <= threshold ? 1 : 0;
}

bool GameUtils::isOpacityPoint(engine::Node* node, const engine::Vec2& point, const engine::Vec2& scale,
                               bool visible) {
    if (!node) return false;
    const engine::Vec2 scaled(point.x * scale.x, point.y * scale.y);
    // A hidden node would draw nothing. Afterwards the node takes the visible argument, not the
    // state it had before.
    node->setVisible(true);
    engine::Image* image = createImageFromNode(node, scale);
    node->setVisible(visible);
    const int result = isTransparentPoint(image, scaled, kPaintedThreshold);
    if (image) image->release();
    // A missing image or a point outside it gives -1 and so counts as not opaque.
    return result == 0;
}

// Measures the painted run on the texture's middle row between the sprite's left and right edges.
// A positive width starts at offset from the left edge; a negative one means the run touches the
// right edge only.
int GameUtils::getCollideWidth(engine::RenderTexture* texture, KXSprite* sprite, float* offset) {
    float ignored = 0;
    float& out = offset ? *offset : ignored;
    // Cleared before the early returns, so the caller reads 0 and not an old value.
    out = 0;
    if (!texture || !sprite) return 0;
    engine::Image* image = texture->newImage(true);
    if (!image) return 0;
    const engine::Rect rect = sprite->getContentRectInWorld();
    const int minX = static_cast<int>(rect.getMinX());
    const int maxX = static_cast<int>(rect.getMaxX());
    const int width = image->getWidth();
    const float row = static_cast<float>(image->getHeight() / 2);
    auto painted = [&](int x) {
        return isTransparentPoint(image, engine::Vec2(static_cast<float>(x), row), kPaintedThreshold) == 0;
    };
    auto runRight = [&](int from) {
        int count = 0;
        for (int x = from; x < width && x <= maxX && painted(x); ++x) ++count;
        return count;
    };

    int result = 0;
    // The left edge is tried first, so a span painted from end to end gives a positive width and
    // offset 0.
    if (painted(minX)) {
        result = runRight(minX);
    } else if (painted(maxX)) {
        int count = 0;
        for (int x = maxX; x > 0 && x >= minX && painted(x); --x) ++count;
        // With edges at 100 and 150 and paint from 140 to 150, count is 11, the offset is 50 - 11
        // = 39 and the result is -11.
        out = rect.size.width - static_cast<float>(count);
        result = -count;
    } else {
        int x = minX;
        int steps = 0;
        // Skips the gap when neither edge is painted. From edge 100 with paint on 120 to 129, the
        // offset is 20 and the result 10. If nothing is painted, the result is 0 and the offset is
        // the number of pixels skipped.
        while (x < width && x <= maxX && !painted(x)) {
            ++x;
            ++steps;
        }
        out = static_cast<float>(steps);
        result = runRight(x);
    }
    image->release();
    return result;
}

// Gives the blank share from 0 to 1, estimated from every fourth pixel in both directions. A null
// or empty image gives 0.
float GameUtils::getImgBlankspace(const engine::Image* image) {
    if (!image || image->getWidth() <= 0 || image->getHeight() <= 0) return 0;
    const int width = image->getWidth();
    const int height = image->getHeight();
    int blank = 0;
    for (int row = 0; row < height; row += 4)
        for (int column = 0; column < width; column += 4)
            if (static_cast<float>(alphaAt(image, column, row)) <= kBlankThreshold) ++blank;
    // Rounds up to match the loops: width 10 samples columns 0, 4 and 8, and (10 + 3) / 4 is 3.
    const int samples = ((width + 3) / 4) * ((height + 3) / 4);
    return static_cast<float>(blank) / static_cast<float>(samples);
}

// Fills out row by row from the bottom, with -1 for a cell whose centre is transparent and 0
// otherwise. It stays empty if there is no image or the grid has no cells.
void GameUtils::initBubble(engine::Node* node, int columns, int rows, std::vector<int>& out, bool visible) {
    out.clear();
    if (!node) return;
    const std::uint8_t opacity = node->getOpacity();
    node->setVisible(true);
    // Drawn at full opacity so that a faded node's paint does not fall below the threshold.
    node->setOpacity(255);
    const engine::Rect box = node->getBoundingBox();
    engine::Image* image = createImageFromNode(node, engine::Vec2(node->getScaleX(), node->getScaleY()));
    if (image && columns > 0 && rows > 0) {
        const float cellWidth = box.size.width / static_cast<float>(columns);
        const float cellHeight = box.size.height / static_cast<float>(rows);
        for (int i = 0; i < columns * rows; ++i) {
            // With 3 columns, cell 7 lies in row 2, column 1.
            const int row = i / columns;
            const int column = i - row * columns;
            const engine::Vec2 centre(static_cast<float>(column) * cellWidth + cellWidth / 2,
                                      static_cast<float>(row) * cellHeight + cellHeight / 2);
            out.push_back(isTransparentPoint(image, centre, kPaintedThreshold) == 1 ? -1 : 0);
        }
    }
    node->setVisible(visible);
    node->setOpacity(opacity);
    if (image) image->release();
}
