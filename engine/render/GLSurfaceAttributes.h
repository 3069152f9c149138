#pragma once

namespace engine {

// The bits a drawing surface asks for per colour channel and for its depth and stencil buffers.
struct GLSurfaceAttributes {
    int red = 8;
    int green = 8;
    int blue = 8;
    int alpha = 8;
    int depth = 24;
    int stencil = 8;
};

} // namespace engine
