#pragma once

#include <cstring>

namespace engine {

// Four floats in one register (SSE on x86-64, NEON on ARM), for the matrix work of the frame's hot path.
// Lanes are combined in the same order as the scalar code they replace, so results are bit for bit the same.
using Float4 = float __attribute__((vector_size(16)));

inline Float4 loadFloat4(const float* p) {
    Float4 v;
    std::memcpy(&v, p, sizeof(v));
    return v;
}

inline void storeFloat4(float* p, Float4 v) { std::memcpy(p, &v, sizeof(v)); }

} // namespace engine
