/*
 * Copies a rectangle of the bound frame buffer out of GL into an RGBA8888 image, flipping it
 * upright unless told not to, since GL delivers the bottom row first.
 */
#include "engine/render/FrameCapture.h"

#include "engine/base/Log.h"
#include "engine/image/Image.h"
#include "engine/render/GLContext.h"

#include <vector>

namespace engine {

Image* FrameCapture::readPixels(int x, int y, int width, int height) {
    Image* image = new Image();
    if (!readPixelsInto(image, x, y, width, height, true)) {
        delete image;
        return nullptr;
    }
    image->autorelease();
    return image;
}

bool FrameCapture::readPixelsInto(Image* image, int x, int y, int width, int height, bool upright) {
    if (!image || width <= 0 || height <= 0) {
        Log::error("FrameCapture", "cannot read %dx%d pixels", width, height);
        return false;
    }
    std::vector<std::uint8_t> pixels(std::size_t(width) * height * 4);
    // Rows must follow each other without gaps to fit the buffer: with an alignment of 8, a row of
    // 3 pixels would take 16 bytes, not 12.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    if (!image->initWithRawData(pixels.data(), pixels.size(), width, height, Image::PixelFormat_e::RGBA8888, true))
        return false;
    if (upright) image->flipVertical();
    return true;
}

// GL acts on the current context, so the given one must be current; its frame buffer stays bound
// afterwards.
Image* FrameCapture::captureFrame(GLContext* context) {
    if (!context) return nullptr;
    context->bindFrameBuffer();
    return readPixels(0, 0, context->getFrameWidth(), context->getFrameHeight());
}

} // namespace engine
