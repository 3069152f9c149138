#pragma once

#include <string>
#include <vector>

namespace content {

// Encodes mono samples in [-1, 1] as a constant-bit-rate MP3 with LAME, without tags or a
// VBR header, so the same samples always give the same bytes.
class Mp3Encoder {
public:
    static std::string encode(const std::vector<float>& samples, int rate, int kbps);
    // LAME fills shared tables on first use: call once before encoding on several threads.
    static void warmUp();
};

} // namespace content
