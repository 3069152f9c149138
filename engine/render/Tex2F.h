#pragma once

namespace engine {

// A texture coordinate.
struct Tex2F {
    float u = 0.0f;
    float v = 0.0f;

    constexpr Tex2F() = default;
    constexpr Tex2F(float au, float av) : u(au), v(av) {}
};

} // namespace engine
