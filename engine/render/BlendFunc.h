#pragma once

#include "engine/render/GL.h"

namespace engine {

// A source and destination blend factor pair, applied to colour and alpha alike.
struct BlendFunc {
    GLenum src = GL_ONE;
    GLenum dst = GL_ONE_MINUS_SRC_ALPHA;

    constexpr bool operator==(const BlendFunc& o) const { return src == o.src && dst == o.dst; }
    constexpr bool operator!=(const BlendFunc& o) const { return !(*this == o); }

    // {ONE, ZERO}: no blending.
    static const BlendFunc DISABLE;
    // {ONE, ONE_MINUS_SRC_ALPHA}: the default, for premultiplied colours.
    static const BlendFunc ALPHA_PREMULTIPLIED;
    // {SRC_ALPHA, ONE_MINUS_SRC_ALPHA}: for straight alpha.
    static const BlendFunc ALPHA_NON_PREMULTIPLIED;
    // {SRC_ALPHA, ONE}.
    static const BlendFunc ADDITIVE;
};

} // namespace engine
