/*
 * Hands out seeds from a generator that restarts its sequence at each fix, or from the random
 * device; the shared state has no lock.
 */
#include "engine/base/RandomSeed.h"

#include <cstdlib>
#include <random>

namespace engine {

namespace {

bool s_fixed = false;
std::mt19937 s_seeds;

} // namespace

void RandomSeed::fix(std::uint32_t seed) {
    s_fixed = true;
    s_seeds.seed(seed);
    std::srand(seed);
}

void RandomSeed::release() { s_fixed = false; }

bool RandomSeed::isFixed() { return s_fixed; }

std::uint32_t RandomSeed::next() {
    if (s_fixed) return static_cast<std::uint32_t>(s_seeds());
    return std::random_device{}();
}

} // namespace engine
