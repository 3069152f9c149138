/*
 * Turns sound lines into jobs that synthesise and encode an MP3 when they are run. read() handles
 * lines that name a path or a numbered range and sets the fill lines aside; fill() must come after
 * all explicit paths are planned, so that an explicit line wins over a rule. Both build recipes
 * the same way, with open values picked from a hash of the path, so a file keeps its sound from
 * build to build. Bad values are reported while the lines are read, before any sound is made.
 */
#include "SoundManifest.h"

#include "Hash.h"
#include "Mp3Encoder.h"
#include "Numbering.h"
#include "Options.h"
#include "Output.h"
#include "RequiredList.h"
#include "Sources.h"
#include "Synth.h"

#include <cmath>

namespace content {

namespace {

// Picks defaults by kind and seed first, then lets the options replace them. The defaults lie
// inside the permitted ranges, so a range check can fail only on a value the line gave.
SoundRecipe makeRecipe(Options& options, const std::string& kind, uint32_t seed)
{
    const Line& line = options.line();
    SoundRecipe recipe;
    recipe.seed = seed;
    double lo = 0, hi = 0;
    if (kind == "effect") {
        recipe.kind = SoundKind_e::EFFECT;
        // Gives 0.15 to 0.55 s and 500 to 1399 Hz. Seed 1000 leaves 16 over 41, so 0.31 s, and
        // 1000 >> 8 is 3, so 503 Hz.
        recipe.length = 0.15 + (seed % 41) / 100.0;
        recipe.pitch = 500 + (seed >> 8) % 900;
        lo = 0.05, hi = 0.95;
    } else if (kind == "voice") {
        recipe.kind = SoundKind_e::VOICE;
        recipe.length = 1.0 + (seed % 201) / 100.0;
        recipe.pitch = 200 + (seed >> 8) % 220;
        lo = 0.5, hi = 8;
    } else if (kind == "music") {
        recipe.kind = SoundKind_e::MUSIC;
        recipe.length = 12 + (seed % 13);
        // The cast comes before the subtraction because the seed is unsigned and would wrap below
        // zero. Step 9 gives 440 Hz and step 0 about 261.6 Hz.
        recipe.pitch = 440.0 * std::pow(2.0, (double((seed >> 8) % 12) - 9) / 12.0); // a key from C to B
        recipe.tempo = 88 + (seed >> 12) % 45;
        lo = 8, hi = 60;
    } else if (kind == "pluck" || kind == "strum") {
        recipe.kind = kind == "pluck" ? SoundKind_e::PLUCK : SoundKind_e::STRUM;
        recipe.length = kind == "pluck" ? 1.2 : 1.6;
        recipe.pitch = 440;
        lo = 0.3, hi = 4;
    } else {
        line.fail("unknown sound kind '" + kind + "' (effect, voice, music, pluck or strum)");
    }
    const Wave_e waves[] = {Wave_e::SINE, Wave_e::SQUARE, Wave_e::TRIANGLE, Wave_e::SAW};
    recipe.wave = waves[(seed >> 4) % 4];
    recipe.length = options.number("len", recipe.length);
    if (recipe.length < lo || recipe.length > hi)
        line.fail(kind + " length must lie between " + std::to_string(lo) + " and " + std::to_string(hi) + " s");
    recipe.pitch = options.number("pitch", recipe.pitch);
    if (recipe.pitch < 40 || recipe.pitch > 4000)
        line.fail("pitch must lie between 40 and 4000 Hz");
    std::string wave = options.text("wave");
    if (!wave.empty() && !Synth::parseWave(wave, recipe.wave))
        line.fail("unknown wave '" + wave + "' (sine, square, triangle or saw)");
    // -1 stands for no variant given.
    recipe.variant = options.integer("variant", -1);
    if (recipe.variant < -1 || recipe.variant > 5)
        line.fail("variant must lie between 0 and 5");
    std::string note = options.text("note");
    int midi = 0;
    if (!note.empty() && !Synth::parseNote(note, midi))
        line.fail("unknown note '" + note + "' (such as C4, F#3 or Bb2)");
    // A note wins over pitch=, counting semitones from MIDI number 69 at 440 Hz; number 60 gives
    // about 261.6 Hz.
    if (!note.empty())
        recipe.pitch = 440.0 * std::pow(2.0, (midi - 69) / 12.0);
    std::string chord = options.text("chord", "C");
    if (!Synth::parseChord(chord, recipe.chord))
        line.fail("unknown chord '" + chord + "' (such as C, Am or F#m)");
    std::string instrument = options.text("instrument", "guitar");
    if (!Synth::parseInstrument(instrument, recipe.instrument))
        line.fail("unknown instrument '" + instrument + "' (guitar, harp or bass)");
    recipe.tempo = options.number("tempo", recipe.tempo);
    // Only music is held to a tempo range; the other kinds do not set a tempo of their own above.
    if (recipe.kind == SoundKind_e::MUSIC && (recipe.tempo < 40 || recipe.tempo > 240))
        line.fail("tempo must lie between 40 and 240");
    return recipe;
}

void addSound(Options& options, const std::string& kind, int kbps, const std::string& path, std::vector<Job>& jobs)
{
    const Line& line = options.line();
    Output::checkPath(path, line.where());
    // Seeding from the finished path gives the files of one numbered range different sounds.
    SoundRecipe recipe = makeRecipe(options, kind, hashName(path));
    // Everything is captured by value, since the line and its options may be gone when the job
    // runs.
    jobs.push_back(Job{line.where(), [path, recipe, kbps, where = line.where()](Output& output) {
                           output.write(path, Mp3Encoder::encode(Synth::render(recipe), Synth::kRate, kbps), where);
                       }});
}

// An unknown kind passes here with the lower rate and is refused in makeRecipe().
int bitRate(Options& options, const std::string& kind)
{
    int kbps = options.integer("kbps", kind == "music" ? 96 : 64);
    if (kbps < 32 || kbps > 320)
        options.line().fail("kbps must lie between 32 and 320");
    return kbps;
}

} // namespace

void SoundManifest::read(const std::string& file, std::vector<Job>& jobs, std::vector<Line>& fills)
{
    for (const Line& line : SourceFile::read(file)) {
        // The parser drops lines without tokens, so the first token is there.
        const std::string& pattern = line.tokens[0].text;
        if (pattern == "fill") {
            if (line.tokens.size() < 3)
                line.fail("a fill rule is 'fill PATTERN KIND [options]'");
            // Only the token count is checked now; the kind and options of a rule are checked in
            // fill().
            fills.push_back(line);
            continue;
        }
        // Starting both at 0 lets a line without a range go through the loop below once.
        int first = 0, last = 0;
        bool ranged = line.tokens.size() > 1 && Numbering::parseRange(line, line.tokens[1].text, first, last);
        Options options(line, ranged ? 2 : 1);
        // Both or neither must be present: a range without a field would write one path over and
        // over, and a field without a range has no number to put in.
        if (ranged != Numbering::hasField(line, pattern))
            line.fail(ranged ? "a range needs a number field such as %03d in the path"
                             : "a path with a number field needs a range FIRST..LAST after it");
        const std::string& kind = options.word(0, "kind");
        if (options.positional().size() > 1)
            line.fail("unexpected '" + options.positional()[1].text + "'");
        int kbps = bitRate(options, kind);
        for (int number = first; number <= last; ++number) {
            std::string path = ranged ? Numbering::format(line, pattern, number) : pattern;
            // Marking the path as planned is what keeps fill() from making it again.
            Sources::plan(path);
            addSound(options, kind, kbps, path, jobs);
        }
        options.finish();
    }
}

void SoundManifest::fill(const std::vector<Line>& fills, const std::vector<std::string>& required, std::vector<Job>& jobs)
{
    // Rules apply in the order they were read. The first one to match a name plans it, and later
    // rules then skip it, so narrow patterns belong before broad ones.
    for (const Line& line : fills) {
        // The options start after the word "fill" and the pattern.
        Options options(line, 2);
        const std::string& kind = options.word(0, "kind");
        if (options.positional().size() > 1)
            line.fail("unexpected '" + options.positional()[1].text + "'");
        int kbps = bitRate(options, kind);
        for (const std::string& path : required) {
            if (Sources::isPlanned(path) || !RequiredList::matches(line.tokens[1].text, path))
                continue;
            Sources::plan(path);
            addSound(options, kind, kbps, path, jobs);
        }
        makeRecipe(options, kind, 0); // checks the options of a rule that matched nothing
        options.finish();
    }
}

} // namespace content
