#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace content {

enum class SoundKind_e { EFFECT, VOICE, MUSIC, PLUCK, STRUM };
// How a strum plays its chord: a guitar sweeps it, a harp rolls it over two octaves, a bass walks root,
// fifth and octave.
enum class Instrument_e { GUITAR, HARP, BASS };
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
    std::vector<int> chord; // strum: the chord's notes (MIDI numbers), root first
    Instrument_e instrument = Instrument_e::GUITAR;
};

// Simple synthesis: effects are blips, chirps, arpeggios and swishes; voices are babbled
// syllables with vowel formants; music is a looping tune with bass, chords and drums
// whose last bar runs seamlessly into the first; plucks are one plucked string (a Karplus-Strong
// delay line) holding one pitch; strums pluck a chord's strings the way their instrument does.
class Synth {
public:
    static constexpr int kRate = 44100;
    static std::vector<float> render(const SoundRecipe& recipe);
    static bool parseWave(const std::string& name, Wave_e& wave);
    // "C4", "F#3", "Bb2" -> MIDI number; false for anything else.
    static bool parseNote(const std::string& name, int& midi);
    // "C", "Am", "F#m" (a major or minor triad, root in octave 3) -> MIDI numbers; false otherwise.
    static bool parseChord(const std::string& name, std::vector<int>& notes);
    static bool parseInstrument(const std::string& name, Instrument_e& instrument);
};

} // namespace content
