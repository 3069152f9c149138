#pragma once

// Once per run, a benchmark that reports a frame on Mesa checks that the frame holds what it drew:
// a frame in which nothing is drawn is fast and wrong.
#include "engine/base/AutoreleasePool.h"
#include "engine/image/Image.h"
#include "engine/render/FrameCapture.h"
#include "engine/render/GLContext.h"

#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace bench_support {

// The share of the context's frame whose RGBA pixels satisfy pick(const std::uint8_t* rgba).
template <typename Pick>
double frameShare(engine::GLContext* context, Pick pick) {
    engine::Image* frame = engine::FrameCapture::captureFrame(context);
    double share = 0.0;
    if (frame && frame->getDataLen() >= 4) {
        const std::uint8_t* p = frame->getData();
        const std::size_t pixels = frame->getDataLen() / 4;
        std::size_t picked = 0;
        for (std::size_t i = 0; i < pixels; ++i, p += 4)
            if (pick(p)) ++picked;
        share = static_cast<double>(picked) / static_cast<double>(pixels);
    }
    engine::AutoreleasePool::current().clear();
    return share;
}

// Pixels that are not the given colour.
inline auto notColour(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    return [r, g, b](const std::uint8_t* p) { return p[0] != r || p[1] != g || p[2] != b; };
}

// False, with the run marked as failed and a line on stderr, when less than minShare of the frame's
// pixels pass pick. The share is reported as the counter "drawn_share". The program then ends with
// status 1 after its other benchmarks have run.
template <typename Pick>
bool checkFrameDrawn(benchmark::State& state, const char* what, engine::GLContext* context, Pick pick,
                     double minShare) {
    const double share = frameShare(context, pick);
    state.counters["drawn_share"] = share;
    if (share >= minShare) return true;
    std::string why = "the frame does not hold what was drawn: " + std::to_string(share * 100.0) + "% of its pixels, " +
                      std::to_string(minShare * 100.0) + "% expected";
    std::fprintf(stderr, "FRAME CHECK FAILED in %s: %s\n", what, why.c_str());
    state.SkipWithError(why.c_str());
    static const bool s_exitFailed = std::atexit([] { std::_Exit(1); }) == 0;
    (void)s_exitFailed;
    return false;
}

} // namespace bench_support
