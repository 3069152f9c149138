#pragma once

#include "engine/base/Color.h"
#include "engine/base/Vec3.h"
#include "engine/render/Tex2F.h"

namespace engine {

// The vertex of every batched draw: position, colour (premultiplied when the texture is), texture
// coordinate. 24 bytes, attributes a_position, a_color and a_texCoord.
struct V3F_C4B_T2F {
    Vec3 vertices;
    Color4B colors;
    Tex2F texCoords;
};

static_assert(sizeof(V3F_C4B_T2F) == 24, "the vertex layout is shared with the shaders");

} // namespace engine
