// The music stage's sounds as a child hears them: the notes are plucked notes up a scale, each
// holding one pitch, and the instruments ring and die away like plucked strings, the bass lowest.

#include "tests/content/ResourceChecks.h"

#include "engine/audio/Mp3Decoder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using namespace resource_audit;

namespace {

// Holds a sound mixed down to one channel, with samples between about -1 and 1. A rate of 0 marks
// a sound that could not be decoded; the tests assert on it before they measure or divide.
struct Mono {
    int rate = 0;
    std::vector<double> samples;
    // Gives a fractional sample index; callers cut it to a whole one and clamp the window's end to
    // the samples there are.
    double at(double seconds) const { return seconds * rate; }
};

Mono decode(const std::string& name)
{
    Mono mono;
    const std::string full = resolve(name);
    EXPECT_FALSE(full.empty()) << name;
    auto result = engine::Mp3Decoder::decode(full, true);
    EXPECT_NE(result.sound, nullptr) << name << ": " << result.error;
    // EXPECT does not leave the function, and ASSERT cannot be used where a value is returned, so
    // the null sound is caught here and an empty Mono goes back.
    if (!result.sound)
        return mono;
    const auto& sound = *result.sound;
    mono.rate = sound.rate;
    for (std::int64_t f = 0; f < sound.frames; ++f) {
        double sum = 0;
        // Samples are interleaved, so frame f of a stereo sound sits at 2f and 2f + 1; the
        // channels are averaged.
        for (int c = 0; c < sound.channels; ++c)
            sum += sound.samples[size_t(f * sound.channels + c)];
        mono.samples.push_back(sum / sound.channels / 32768.0);
    }
    return mono;
}

// The fundamental of the window (seconds) by autocorrelation, the shortest strong period winning over
// its multiples; 0 without a clear one.
double pitchOf(const Mono& sound, double from, double to)
{
    const size_t a = size_t(sound.at(from)), b = std::min(sound.samples.size(), size_t(sound.at(to)));
    if (b <= a + 2000)
        return 0;
    // Lags for pitches from 1500 Hz down to 50 Hz: at 44100 samples a second, 29 to 882.
    const int shortest = sound.rate / 1500, longest = sound.rate / 50;
    // Two entries beyond longest, so that the peak search can look at the right-hand neighbour of
    // the last lag.
    std::vector<double> r(size_t(longest + 2), 0.0);
    double energy = 0;
    // Stopping longest + 2 samples early keeps i + lag inside the window and gives every lag the
    // same number of terms.
    for (size_t i = a; i + size_t(longest) + 2 < b; ++i)
        energy += sound.samples[i] * sound.samples[i];
    if (energy <= 0)
        return 0;
    double best = 0;
    for (int lag = shortest; lag <= longest + 1; ++lag) {
        double sum = 0;
        for (size_t i = a; i + size_t(longest) + 2 < b; ++i)
            sum += sound.samples[i] * sound.samples[i + size_t(lag)];
        r[size_t(lag)] = sum / energy;
        best = std::max(best, r[size_t(lag)]);
    }
    if (best < 0.5)
        return 0;
    // A tone with a period of 100 samples also peaks at 200 and 300. Taking the first local peak
    // within 85% of the best keeps the answer from falling an octave or more.
    for (int lag = shortest + 1; lag <= longest; ++lag)
        if (r[size_t(lag)] > 0.85 * best && r[size_t(lag)] >= r[size_t(lag - 1)] && r[size_t(lag)] >= r[size_t(lag + 1)]) {
            const double y0 = r[size_t(lag - 1)], y1 = r[size_t(lag)], y2 = r[size_t(lag + 1)];
            // A parabola through three points places the peak between whole lags: 0.8, 1.0, 0.9
            // shift it by +0.17. A flat top divides by zero, and the whole lag is then used.
            const double shift = (y0 - y2) / (2 * (y0 - 2 * y1 + y2));
            return sound.rate / (lag + (std::isfinite(shift) ? shift : 0));
        }
    return 0;
}

// Root mean square of the window; an empty window, such as one past the sound's end, counts as
// silence.
double loudness(const Mono& sound, double from, double to)
{
    const size_t a = size_t(sound.at(from)), b = std::min(sound.samples.size(), size_t(sound.at(to)));
    double sum = 0;
    for (size_t i = a; i < b; ++i)
        sum += sound.samples[i] * sound.samples[i];
    return b > a ? std::sqrt(sum / double(b - a)) : 0;
}

// Crossings of zero per second: higher for brighter, higher sounds.
double crossings(const Mono& sound, double from, double to)
{
    const size_t a = size_t(sound.at(from)), b = std::min(sound.samples.size(), size_t(sound.at(to)));
    int count = 0;
    for (size_t i = a + 1; i < b; ++i)
        count += (sound.samples[i - 1] < 0) != (sound.samples[i] < 0);
    return count / (to - from);
}

TEST(StageSounds, TheNotesClimbTheScaleEachOnOnePitch)
{
    // Semitones above the first note.
    const double major[] = {0, 2, 4, 5, 7, 9, 11, 12};
    double first = 0;
    for (int n = 1; n <= 8; ++n) {
        const std::string name = "sound/P006_" + std::to_string(n) + ".mp3";
        SCOPED_TRACE(name);
        const Mono note = decode(name);
        ASSERT_GT(note.rate, 0);
        const double early = pitchOf(note, 0.05, 0.2), late = pitchOf(note, 0.35, 0.5);
        ASSERT_GT(early, 0) << "no pitch";
        EXPECT_NEAR(late / early, 1.0, 0.01) << "the pitch glides: " << early << " Hz, then " << late << " Hz";
        EXPECT_LT(loudness(note, 0.8, 1.0), 0.5 * loudness(note, 0.02, 0.2)) << "a plucked note dies away";
        if (n == 1)
            first = early;
        // The distance in semitones is 12 times the log2 of the ratio: 293.7 Hz over 261.6 Hz
        // gives 2.0, the second step. The tolerance of 0.3 is too narrow for a neighbouring
        // semitone to pass.
        EXPECT_NEAR(12 * std::log2(early / first), major[n - 1], 0.3) << early << " Hz";
    }
    // The scale is checked only relative to its first note, so this pins the register.
    EXPECT_GT(first, 200);
    EXPECT_LT(first, 600);
}

TEST(StageSounds, TheInstrumentsRingAndDieAwayTheBassLowest)
{
    const struct {
        const char* name;
        int rank; // 0 the lowest
    } instruments[] = {
        {"sound/P006_024.mp3", 0}, {"sound/key1.mp3", 1}, {"sound/key2.mp3", 1},
        {"sound/key3.mp3", 1},     {"sound/P006_023.mp3", 2},
    };
    // Starting values that the first sound of each rank replaces.
    double lowest[3] = {1e9, 1e9, 1e9}, highest[3] = {0, 0, 0};
    for (const auto& instrument : instruments) {
        SCOPED_TRACE(instrument.name);
        const Mono sound = decode(instrument.name);
        ASSERT_GT(sound.rate, 0);
        const double seconds = double(sound.samples.size()) / sound.rate;
        EXPECT_GT(seconds, 0.8) << "an instrument rings";
        EXPECT_LT(loudness(sound, seconds - 0.15, seconds), 0.3 * loudness(sound, 0.02, 0.4)) << "and dies away";
        const double bright = crossings(sound, 0.02, 0.6);
        lowest[instrument.rank] = std::min(lowest[instrument.rank], bright);
        highest[instrument.rank] = std::max(highest[instrument.rank], bright);
    }
    // Comparing the highest of one rank with the lowest of the next orders every pair across the
    // two.
    EXPECT_LT(highest[0], lowest[1]) << "the bass lies below the guitars";
    EXPECT_LT(highest[1], lowest[2]) << "the guitars lie below the harp";
}

} // namespace
