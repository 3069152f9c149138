#pragma once

#include "engine/particles/ParticleSystemQuad.h"

#include <string>

// The engine's quad particle system that can play the sound belonging to its file: the sound key is
// "Effect:" followed by the file's base name ("particles/deco001.plist" plays "Effect:deco001").
class ParticleSystemQuadEx : public engine::ParticleSystemQuad {
public:
    // Null when the file cannot be loaded (and then nothing sounds); with playSound the file's effect
    // sound plays.
    static ParticleSystemQuadEx* create(const std::string& file, bool playSound);

    // The effect key of a file path: "Effect:" + the text between the last "/" and the last "." after
    // it; empty when either is missing.
    static std::string effectKey(const std::string& file);
    // Plays the file's effect key through Common::sound when the sound table holds it.
    static void playSoundEffect(const std::string& file);

    ~ParticleSystemQuadEx() override = default;

protected:
    ParticleSystemQuadEx() = default;
};
