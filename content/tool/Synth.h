#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace content {

enum class SoundKind_e { EFFECT, VOICE, MUSIC };
enum class Wave_e { SINE, SQUARE, TRIANGLE, SAW };

// What to synthesise; the seed (a hash of the file name) varies everything not given.
struct SoundRecipe {
    SoundKind_e kind = SoundKind_e::EFFECT;
    uint32_t seed = 0;
    double length = 0; // seconds; music is rounded to whole bars
    double pitch = 0;  // Hz: effect tone, voice base pitch, or music key note
    Wave_e wave = Wave_e::SINE;
    int variant = -1;  // effects: which of the effect shapes, -1 = by seed
    double tempo = 0;  // music, beats per minute
};

// Simple synthesis: effects are blips, chirps, arpeggios and swishes; voices are babbled
// syllables with vowel formants; music is a looping tune with bass, chords and drums
// whose last bar runs seamlessly into the first.
class Synth {
public:
    static constexpr int kRate = 44100;
    static std::vector<float> render(const SoundRecipe& recipe);
    static bool parseWave(const std::string& name, Wave_e& wave);
};

} // namespace content
