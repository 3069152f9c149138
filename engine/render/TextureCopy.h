#pragma once

namespace engine {

class Texture2D;

// A texture of its own with the source's pixels, format, alpha and filtering, copied on the GPU
// (autoreleased); null, with one log line, when the source is not of the current context or cannot be
// read as a render target. Render thread only.
Texture2D* copyTexture(const Texture2D* source);

} // namespace engine
