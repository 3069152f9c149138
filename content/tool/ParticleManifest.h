#pragma once

#include "Job.h"

#include <string>
#include <vector>

namespace content {

// Particle effects, one line each, written as the engine's particle property lists:
//   PATH PRESET COLOUR [texture=PICTURE] [KEY=NUMBER ...]
// PRESET is sparkle, burst, fountain, ring, fall or glow; any key of the format
// (maxParticles=80, duration=-1, gravityy=-200, ...) overrides the preset's value.
class ParticleManifest {
public:
    static void read(const std::string& file, std::vector<Job>& jobs);
};

} // namespace content
