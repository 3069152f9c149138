/*
 * Turns a SoundRecipe into one channel of samples at kRate. render sizes a buffer, seeds one
 * Random from the recipe and passes both to the builder for the kind; builders add layers through
 * addTone, addNoise or addPluck, while voice sums its own harmonics. Layers may pile up past 1,
 * because normalise scales the finished buffer last. Random draws come from one sequence, so
 * adding or moving a draw changes the later ones for the same seed.
 */
#include "Synth.h"

#include "Random.h"

#include <algorithm>
#include <cmath>

namespace content {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kTwoPi = 2 * kPi;

double waveAt(Wave_e wave, double phase)
{
    switch (wave) {
    case Wave_e::SINE:
        return std::sin(phase);
    case Wave_e::SQUARE: // a few odd harmonics: bright without harsh aliasing
        return (std::sin(phase) + std::sin(3 * phase) / 3 + std::sin(5 * phase) / 5 + std::sin(7 * phase) / 7) * 0.9;
    case Wave_e::TRIANGLE:
        return (std::sin(phase) - std::sin(3 * phase) / 9 + std::sin(5 * phase) / 25) * 0.95;
    case Wave_e::SAW:
        return (std::sin(phase) + std::sin(2 * phase) / 2 + std::sin(3 * phase) / 3 + std::sin(4 * phase) / 4) * 0.6;
    }
    return 0;
}

double midiToHz(double note)
{
    return 440.0 * std::pow(2.0, (note - 69) / 12.0);
}

// Adds a tone with a linear pitch glide and an attack-decay envelope; with wrap, samples past
// the end continue at the start (loops).
void addTone(std::vector<float>& out, double start, double duration, double from, double to, Wave_e wave, double gain,
             double attack, double decay, bool wrap)
{
    const int n = int(duration * Synth::kRate);
    const int first = int(start * Synth::kRate);
    double phase = 0;
    for (int i = 0; i < n; ++i) {
        double t = double(i) / Synth::kRate;
        double f = from + (to - from) * (double(i) / n);
        // Adding up phase steps keeps the wave continuous during a glide; computing the phase from
        // f * t would bend the pitch wrongly.
        phase += kTwoPi * f / Synth::kRate;
        double env = t < attack ? t / attack : std::exp(-(t - attack) / decay);
        // Ramps the last 4 ms (176 samples) down, as the decay may still be loud at the cut and
        // would click.
        double release = std::min(1.0, double(n - i) / (0.004 * Synth::kRate));
        long at = first + i;
        // Without wrap an overrunning tone is cut at the end; with it the index folds, so sample
        // size + 10 lands on 10.
        if (at >= long(out.size())) {
            if (!wrap)
                break;
            at %= long(out.size());
        }
        out[size_t(at)] += float(gain * env * release * waveAt(wave, phase));
    }
}

// Noise through a one-pole low-pass: low moves the share smooth towards each random value, so 1 is
// raw noise and less is duller. No ramp ends it, so decay should be short against duration: the
// snare in music, 0.16 s with decay 0.05, ends at exp(-3.2), about 0.04.
void addNoise(std::vector<float>& out, Random& random, double start, double duration, double gain, double decay,
              double smooth, bool wrap)
{
    const int n = int(duration * Synth::kRate);
    const int first = int(start * Synth::kRate);
    double low = 0;
    for (int i = 0; i < n; ++i) {
        double t = double(i) / Synth::kRate;
        low += (random.range(-1, 1) - low) * smooth;
        long at = first + i;
        if (at >= long(out.size())) {
            if (!wrap)
                break;
            at %= long(out.size());
        }
        out[size_t(at)] += float(gain * std::exp(-t / decay) * low);
    }
}

void effect(std::vector<float>& out, const SoundRecipe& recipe, Random& random)
{
    const double len = double(out.size()) / Synth::kRate;
    const double f = recipe.pitch;
    // A variant below 0 becomes seed % 6, so 0 to 5; 5 and above reach the default case.
    int variant = recipe.variant >= 0 ? recipe.variant : int(recipe.seed % 6);
    switch (variant) {
    case 0: // blip
        addTone(out, 0, len, f * 1.1, f * 0.9, recipe.wave, 0.8, 0.005, len / 4, false);
        break;
    case 1: // chirp up
        addTone(out, 0, len, f * 0.7, f * 2.0, recipe.wave, 0.7, 0.01, len / 2, false);
        break;
    case 2: // chirp down
        addTone(out, 0, len, f * 2.0, f * 0.6, recipe.wave, 0.7, 0.005, len / 2.5, false);
        break;
    case 3: // two notes
        addTone(out, 0, len / 2, f, f, recipe.wave, 0.7, 0.004, len / 6, false);
        addTone(out, len / 2, len / 2, f * 1.5, f * 1.5, recipe.wave, 0.7, 0.004, len / 5, false);
        break;
    case 4: // rising triad
        for (int k = 0; k < 3; ++k) {
            const double ratio[] = {1.0, 1.26, 1.5};
            addTone(out, k * len / 3, len - k * len / 3, f * ratio[k], f * ratio[k], recipe.wave, 0.5, 0.004, len / 4, false);
        }
        break;
    default: // swish with a tone under it
        addNoise(out, random, 0, len, 0.6, len / 3, 0.25, false);
        addTone(out, 0, len, f * 0.5, f, Wave_e::SINE, 0.3, 0.02, len / 3, false);
        break;
    }
}

// Fills the buffer with syllables and short gaps. A syllable is a stack of harmonics of one
// gliding pitch, louder near the two formants of a random vowel. A sound shorter than 0.2 s gets
// no syllable and stays silent.
void voice(std::vector<float>& out, const SoundRecipe& recipe, Random& random)
{
    struct Vowel {
        double f1, f2;
    };
    const Vowel vowels[] = {{800, 1200}, {500, 1900}, {320, 2300}, {500, 900}, {360, 800}};
    const double len = double(out.size()) / Synth::kRate;
    double t = 0.05;
    while (t < len - 0.15) {
        // The loop test leaves more than 0.15 s, so even a syllable cut to stop 0.05 s before the
        // end lasts over 0.1 s.
        double syllable = std::min(random.range(0.12, 0.28), len - 0.05 - t);
        Vowel vowel = vowels[random.integer(0, 4)];
        double f0 = recipe.pitch * random.range(0.9, 1.15);
        double glide = t + syllable > len - 0.4 ? 0.8 : random.range(0.92, 1.1); // phrases fall at the end
        int n = int(syllable * Synth::kRate);
        int first = int(t * Synth::kRate);
        double phase = 0;
        for (int i = 0; i < n && first + i < int(out.size()); ++i) {
            double u = double(i) / n;
            double pitch = f0 * (1 + (glide - 1) * u) * (1 + 0.015 * std::sin(kTwoPi * 5.5 * i / Synth::kRate));
            phase += kTwoPi * pitch / Synth::kRate;
            double env = std::min(1.0, u / 0.12) * std::min(1.0, (1 - u) / 0.25);
            double sample = 0;
            // At a pitch of 200 this adds 20 harmonics. The limit also ends the loop, so pitch
            // must be above 0.
            for (int k = 1; k * pitch < 4200; ++k) {
                double h = k * pitch;
                // A floor of 0.15 plus a bell around each formant: for the vowel 800/1200, a
                // harmonic at 800 Hz gets 0.15 + 1 + 0.02, about 1.17.
                double a = 0.15 + std::exp(-std::pow((h - vowel.f1) / 160, 2)) + 0.6 * std::exp(-std::pow((h - vowel.f2) / 220, 2));
                sample += a / std::sqrt(double(k)) * std::sin(k * phase);
            }
            out[size_t(first + i)] += float(0.25 * env * sample);
        }
        t += syllable + random.range(0.03, 0.09);
    }
}

// The buffer must last bars * 4 * beat seconds, as render makes it, so that tails wrapped past the
// end fall on the first bar in time. The tune is drawn before the drums use random, so a change to
// the drum loops leaves a seed's melody as it was.
void music(std::vector<float>& out, const SoundRecipe& recipe, Random& random, double beat, int bars)
{
    const int scale[] = {0, 2, 4, 7, 9, 12, 14, 16, 19, 21};
    const int chordSets[3][4] = {{0, 7, 9, 5}, {0, 5, 7, 5}, {9, 5, 0, 7}};
    const int* chords = chordSets[recipe.seed % 3];
    // The inverse of midiToHz: 220 Hz gives 57. It stays a double, so a pitch between two notes is
    // not rounded.
    const double root = 12 * std::log2(recipe.pitch / 440.0) + 69;
    const double bar = 4 * beat;

    // A four-bar phrase, played as A A' B A.
    std::vector<int> phrase(32, -1);
    int degree = random.integer(2, 5);
    for (int i = 0; i < 32; ++i) {
        // The first eighth of a bar always sounds, as i % 8 is 0 there; a skipped eighth keeps -1,
        // a rest. degree survives a rest, so the walk goes on from the last note played.
        if (random.uniform() < 0.22 && i % 8 != 0)
            continue;
        // Moves at most two scale steps; the clamp keeps degree a valid index into the ten entries
        // of scale.
        degree = std::clamp(degree + random.integer(-2, 2), 0, 9);
        phrase[size_t(i)] = degree;
    }
    std::vector<int> bridge = phrase;
    for (int& d : bridge)
        if (d >= 0)
            d = std::clamp(d + 2, 0, 9);

    for (int b = 0; b < bars; ++b) {
        double barStart = b * bar;
        int chord = chords[b % 4];
        // Bass on beats one and three.
        for (int k = 0; k < 2; ++k)
            addTone(out, barStart + k * 2 * beat, beat * 1.8, midiToHz(root + chord - 24), midiToHz(root + chord - 24),
                    Wave_e::TRIANGLE, 0.35, 0.01, beat, true);
        // Broken chord in eighths.
        const int triad[] = {0, 4, 7, 12};
        for (int e = 0; e < 8; ++e) {
            double note = root + chord + triad[(e * 3) % 4] - 12;
            addTone(out, barStart + e * beat / 2, beat * 0.6, midiToHz(note), midiToHz(note), Wave_e::SINE, 0.12, 0.01,
                    beat / 3, true);
        }
        // Melody.
        int section = (b / 4) % 4;
        const std::vector<int>& line = section == 2 ? bridge : phrase;
        for (int e = 0; e < 8; ++e) {
            int d = line[size_t((b % 4) * 8 + e)];
            if (section == 1 && b % 4 == 3 && e >= 6)
                d = 5; // A' ends on the key note

            if (d < 0)
                continue;
            double note = root + scale[d];
            addTone(out, barStart + e * beat / 2, beat * 0.55, midiToHz(note), midiToHz(note), recipe.wave, 0.22, 0.01,
                    beat / 2.5, true);
        }
        // Drums: kick on one and three, snare on two and four, hats on eighths.
        for (int k = 0; k < 4; ++k) {
            double at = barStart + k * beat;
            if (k % 2 == 0)
                addTone(out, at, 0.18, 110, 45, Wave_e::SINE, 0.55, 0.002, 0.06, true);
            else
                addNoise(out, random, at, 0.16, 0.25, 0.05, 0.5, true);
        }
        for (int e = 0; e < 8; ++e)
            addNoise(out, random, barStart + e * beat / 2, 0.05, 0.07, 0.012, 0.9, true);
    }
}

// One plucked string: a noise burst circulating in a delay line of one period, averaged (and so
// darkened) on every pass. brightness (0..1) shapes the burst, ring is the time to fall by 60 dB.
void addPluck(std::vector<float>& out, Random& random, double start, double hz, double gain, double brightness,
              double ring)
{
    const double period = double(Synth::kRate) / hz - 0.5; // the averaging adds half a sample
    // The feedback loop starts at i = length and reads back to i - whole - 2, so two extra samples
    // keep that index from falling below 0.
    const int length = int(period) + 2;
    // The sound goes round hz * ring times in ring seconds, and 0.001 is -60 dB, so one pass takes
    // the matching root: 440 Hz with ring 1.2 makes 528 passes at about 0.987 each.
    const double loss = std::pow(0.001, 1.0 / (hz * ring));
    // The string has its own buffer, so the feedback does not pick up sounds already in out. It
    // reaches from start to the end of out; a start beyond the end leaves it empty and nothing is
    // added.
    std::vector<double> line(out.size() - std::min(out.size(), size_t(start * Synth::kRate)), 0.0);
    // The string as the finger leaves it, pulled aside a fifth of the way along (a triangle, which
    // gives a strong fundamental), with a little noise for the scratch of the pluck.
    const double pick = period / 5;
    double mean = 0;
    double low = 0;
    const int burst = std::min(length, int(line.size()));
    for (int i = 0; i < burst; ++i) {
        const double shape = i < pick ? i / pick : std::max(0.0, (period - i) / (period - pick));
        low += (random.range(-1, 1) - low) * (0.15 + 0.85 * brightness);
        line[size_t(i)] = shape + 0.35 * brightness * low;
        mean += line[size_t(i)];
    }
    // Averaging passes a constant offset unchanged, so it would linger in the line; the burst is
    // centred on zero first.
    for (int i = 0; i < burst; ++i)
        line[size_t(i)] -= mean / std::max(1, burst);
    const int whole = int(period);
    const double part = period - whole;
    for (size_t i = size_t(length); i < line.size(); ++i) {
        // a reads period samples back and b one further, each interpolated by part, so their
        // average lies period + 0.5 back, which is kRate / hz. At 440 Hz period is about 99.73,
        // giving whole 99 and part 0.73; whole samples alone would put the string out of tune.
        const double a = line[i - size_t(whole)] * (1 - part) + line[i - size_t(whole) - 1] * part;
        const double b = line[i - size_t(whole) - 1] * (1 - part) + line[i - size_t(whole) - 2] * part;
        line[i] = loss * 0.5 * (a + b);
    }
    const size_t first = size_t(start * Synth::kRate);
    for (size_t i = 0; i < line.size(); ++i)
        out[first + i] += float(gain * line[i]);
}

// Needs a chord of at least three notes, root first, as parseChord gives it. For C, {48, 52, 55},
// the guitar plays 48, 55, 60, 64, 67, 72 and the bass 24, 31, 36. Strings due after the buffer's
// end add nothing.
void strum(std::vector<float>& out, const SoundRecipe& recipe, Random& random)
{
    const std::vector<int>& chord = recipe.chord;
    switch (recipe.instrument) {
    case Instrument_e::GUITAR: { // six strings swept down in 20 ms steps, from the root up two octaves
        const int strings[] = {chord[0], chord[2], chord[0] + 12, chord[1] + 12, chord[2] + 12, chord[0] + 24};
        for (int k = 0; k < 6; ++k)
            addPluck(out, random, 0.005 + k * 0.02, midiToHz(strings[k]), 0.5 - k * 0.03, 0.55, 1.4);
        break;
    }
    case Instrument_e::HARP: // rolled upwards over two octaves above the guitar's, bright and ringing
        for (int k = 0; k < 7; ++k) {
            const int note = chord[size_t(k % 3)] + 12 + 12 * (k / 3);
            addPluck(out, random, 0.005 + k * 0.07, midiToHz(note), 0.45, 0.9, 2.2);
        }
        break;
    case Instrument_e::BASS: { // root, fifth, octave, deep and soft
        const int walk[] = {chord[0] - 24, chord[2] - 24, chord[0] - 12};
        for (int k = 0; k < 3; ++k)
            addPluck(out, random, 0.005 + k * 0.22, midiToHz(walk[k]), 0.8, 0.25, 1.0);
        break;
    }
    }
}

// Scales the loudest sample to peak; silence is left alone, which avoids dividing by zero. With
// fade both ends ramp over 4 ms, or over a quarter of a very short sound, and the outermost
// samples become 0. Music goes without it, as the dip would be heard where the loop closes.
void normalise(std::vector<float>& out, double peak, bool fade)
{
    float largest = 0;
    for (float s : out)
        largest = std::max(largest, std::fabs(s));
    if (largest > 0) {
        float gain = float(peak / largest);
        for (float& s : out)
            s *= gain;
    }
    if (fade) {
        int ramp = std::min(int(out.size() / 4), int(0.004 * Synth::kRate));
        for (int i = 0; i < ramp; ++i) {
            float g = float(i) / float(ramp);
            out[size_t(i)] *= g;
            out[out.size() - 1 - size_t(i)] *= g;
        }
    }
}

} // namespace

// Takes a letter, an optional # or b and one octave digit that must end the name; midi is written
// on success only. F#3 gives 12 * (3 + 1) + 6 = 54.
bool Synth::parseNote(const std::string& name, int& midi)
{
    const int steps[] = {9, 11, 0, 2, 4, 5, 7}; // A to G
    if (name.size() < 2 || name[0] < 'A' || name[0] > 'G')
        return false;
    int semitone = steps[name[0] - 'A'];
    size_t at = 1;
    if (name[at] == '#' || name[at] == 'b')
        semitone += name[at++] == '#' ? 1 : -1;
    if (at + 1 != name.size() || name[at] < '0' || name[at] > '8')
        return false;
    midi = 12 * (name[at] - '0' + 1) + semitone;
    return true;
}

// Drops a final m and lets parseNote check the rest with octave 3 added: F#m becomes F#3 and gives
// 54, 57, 61. A name with its own octave fails, as C4 turns into C43.
bool Synth::parseChord(const std::string& name, std::vector<int>& notes)
{
    bool minor = !name.empty() && name.back() == 'm';
    int root = 0;
    if (!parseNote(name.substr(0, name.size() - (minor ? 1 : 0)) + "3", root))
        return false;
    notes = {root, root + (minor ? 3 : 4), root + 7};
    return true;
}

bool Synth::parseInstrument(const std::string& name, Instrument_e& instrument)
{
    if (name == "guitar")
        instrument = Instrument_e::GUITAR;
    else if (name == "harp")
        instrument = Instrument_e::HARP;
    else if (name == "bass")
        instrument = Instrument_e::BASS;
    else
        return false;
    return true;
}

bool Synth::parseWave(const std::string& name, Wave_e& wave)
{
    if (name == "sine")
        wave = Wave_e::SINE;
    else if (name == "square")
        wave = Wave_e::SQUARE;
    else if (name == "triangle")
        wave = Wave_e::TRIANGLE;
    else if (name == "saw")
        wave = Wave_e::SAW;
    else
        return false;
    return true;
}

std::vector<float> Synth::render(const SoundRecipe& recipe)
{
    Random random(recipe.seed);
    std::vector<float> out;
    if (recipe.kind == SoundKind_e::MUSIC) {
        double beat = 60.0 / recipe.tempo;
        // Whole bars, at least two, let the loop close on a bar line: 15 s at tempo 100 is 6.25
        // bars of 2.4 s, so 6 bars or 14.4 s. The tempo must be above 0.
        int bars = std::max(2, int(std::lround(recipe.length / (4 * beat))));
        out.assign(size_t(bars * 4 * beat * kRate), 0.0f);
        music(out, recipe, random, beat, bars);
        normalise(out, 0.7, false);
        return out;
    }
    out.assign(size_t(recipe.length * kRate), 0.0f);
    // Starts 5 ms in, after the 4 ms fade-in of normalise, which would otherwise blunt the attack.
    if (recipe.kind == SoundKind_e::PLUCK)
        addPluck(out, random, 0.005, recipe.pitch, 0.8, 0.6, 1.2);
    else if (recipe.kind == SoundKind_e::STRUM)
        strum(out, recipe, random);
    else if (recipe.kind == SoundKind_e::EFFECT)
        effect(out, recipe, random);
    else
        voice(out, recipe, random);
    normalise(out, 0.75, true);
    return out;
}

} // namespace content
