#pragma once

#include "engine/render/V3F_C4B_T2F.h"

namespace engine {

// Four vertices of a rectangle; drawn as the triangles (tl, bl, tr) and (tr, bl, br).
struct V3F_C4B_T2F_Quad {
    V3F_C4B_T2F tl;
    V3F_C4B_T2F bl;
    V3F_C4B_T2F tr;
    V3F_C4B_T2F br;
};

} // namespace engine
