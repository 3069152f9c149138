#pragma once

#include "engine/image/Image.h"

namespace engine {

// A copy of the image made smaller (box filter, aspect kept) so that it fits within maxWidth x maxHeight;
// an image that fits already is copied unchanged. Null for an empty image or a bound below 1. The caller
// releases the copy. No GL, so it may run on any thread.
Image* newImageScaledToFit(const Image& image, int maxWidth, int maxHeight);

} // namespace engine
