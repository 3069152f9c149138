// MP3 sounds: any bytes as a sound file decode to a sound or fail with a reason; a decoded sound is
// consistent, and its length without the samples is the same.
#include "engine/audio/Mp3Decoder.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string path = fuzz_support::folder() + fuzz_support::writeInput("fuzz.mp3", data, size);
    engine::Mp3Decoder::Result kept = engine::Mp3Decoder::decode(path, true);
    engine::Mp3Decoder::Result counted = engine::Mp3Decoder::decode(path, false);
    if (!kept.sound != !counted.sound) std::abort();
    if (!kept.sound) {
        if (kept.error.empty()) std::abort();
        return 0;
    }
    const engine::DecodedSound& sound = *kept.sound;
    if (sound.rate <= 0 || sound.channels < 1 || sound.channels > 2 || sound.frames <= 0) std::abort();
    if (static_cast<std::int64_t>(sound.samples.size()) / sound.channels != sound.frames) std::abort();
    if (counted.sound->frames != sound.frames) std::abort();
    return 0;
}
