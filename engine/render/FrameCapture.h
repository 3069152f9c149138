#pragma once

namespace engine {

class GLContext;
class Image;

// Reads pixels back from GL into images, row 0 at the top of the picture.
class FrameCapture {
public:
    // A rectangle of the bound frame buffer (pixels, origin bottom left) as a new autoreleased
    // RGBA8888 image; null with a log line for an empty rectangle.
    static Image* readPixels(int x, int y, int width, int height);
    // The same into an existing image, which takes the size; upright false keeps GL's bottom-up rows.
    static bool readPixelsInto(Image* image, int x, int y, int width, int height, bool upright = true);
    // The whole frame of a context.
    static Image* captureFrame(GLContext* context);
};

} // namespace engine
