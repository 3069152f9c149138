#pragma once

#include <cstdint>
#include <string_view>

namespace content {

// FNV-1a, 32 bits: stable across runs and machines, used to vary colours and sounds by name.
inline uint32_t hashName(std::string_view text)
{
    uint32_t h = 2166136261u;
    for (unsigned char c : text) {
        h ^= c;
        h *= 16777619u;
    }
    return h;
}

} // namespace content
