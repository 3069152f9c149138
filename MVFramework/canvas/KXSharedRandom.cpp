#include "MVFramework/canvas/KXSharedRandom.h"

#include "engine/base/RandomSeed.h"

#include <random>

namespace {

std::mt19937& generator() {
    static std::mt19937 s_generator(engine::RandomSeed::next());
    return s_generator;
}

} // namespace

float KXSharedRandom::random01() {
    // Computed in double so that the largest draw stays below 1 in float as well.
    double u = static_cast<double>(generator()()) / 4294967296.0;
    float f = static_cast<float>(u);
    return f < 1.0f ? f : 0.99999994f;
}

void KXSharedRandom::seed(std::uint32_t value) { generator().seed(value); }
