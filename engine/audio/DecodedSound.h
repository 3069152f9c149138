#pragma once

#include <cstdint>
#include <vector>

namespace engine {

// A decoded sound file: interleaved signed 16-bit samples (empty when only the length was kept).
struct DecodedSound {
    int rate = 0;
    int channels = 0;
    std::int64_t frames = 0;
    std::vector<std::int16_t> samples;

    double duration() const { return rate > 0 ? static_cast<double>(frames) / rate : 0.0; }
};

} // namespace engine
