/*
 * Turns one MPEG audio file into interleaved 16-bit samples, or into a bare length when the
 * samples are not wanted. decode checks the path and the size before it opens the file, requests
 * 16-bit output, then reads to the end and counts what came out. Each failure returns a null sound
 * with a reason. The decoder handle is local to the call, and the library initialisation shared
 * between threads runs once.
 */
#include "engine/audio/Mp3Decoder.h"

#include "engine/storage/ReadLimit.h"

#include <mpg123.h>

#include <filesystem>
#include <mutex>

namespace engine {

namespace {

std::once_flag s_initOnce;

// Ties both clean-up calls to the handle, so each early return in decode closes the file and frees
// the decoder.
struct HandleCloser {
    void operator()(mpg123_handle* h) const {
        mpg123_close(h);
        mpg123_delete(h);
    }
};

Mp3Decoder::Result failure(std::string why) { return {nullptr, std::move(why)}; }

} // namespace

Mp3Decoder::Result Mp3Decoder::decode(const std::string& path, bool keepSamples) {
    std::error_code ec;
    if (path.empty() || !std::filesystem::is_regular_file(path, ec)) return failure("file not found");
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    if (ec) return failure("file not readable");
    if (size > ReadLimit::SOUND.bytes)
        return failure(ReadLimit::SOUND.refusal(std::to_string(size) + " bytes"));

    std::call_once(s_initOnce, [] { mpg123_init(); });
    int err = MPG123_OK;
    std::unique_ptr<mpg123_handle, HandleCloser> handle(mpg123_new(nullptr, &err));
    if (!handle) return failure("decoder unavailable");
    mpg123_handle* mh = handle.get();
    mpg123_param(mh, MPG123_ADD_FLAGS, MPG123_QUIET, 0.0);

    if (mpg123_open_fixed(mh, path.c_str(), MPG123_MONO | MPG123_STEREO, MPG123_ENC_SIGNED_16) != MPG123_OK)
        return failure("not a readable MP3 file");
    long rate = 0;
    int channels = 0;
    int encoding = 0;
    if (mpg123_getformat(mh, &rate, &channels, &encoding) != MPG123_OK || rate <= 0 || channels < 1 ||
        channels > 2 || encoding != MPG123_ENC_SIGNED_16)
        return failure("unsupported audio format");

    auto sound = std::make_shared<DecodedSound>();
    sound->rate = static_cast<int>(rate);
    sound->channels = channels;
    // The reported length just sizes the reservation; the frame count comes from the samples
    // really read.
    const off_t expected = mpg123_length(mh);
    if (keepSamples && expected > 0) sound->samples.reserve(static_cast<std::size_t>(expected) * channels);

    std::int16_t buffer[8192];
    std::int64_t samples = 0;
    for (;;) {
        size_t done = 0;
        err = mpg123_read(mh, reinterpret_cast<unsigned char*>(buffer), sizeof(buffer), &done);
        // The data is counted and kept before err is examined, because a read can deliver samples
        // together with its final status.
        const std::size_t count = done / sizeof(std::int16_t);
        samples += static_cast<std::int64_t>(count);
        if (keepSamples) sound->samples.insert(sound->samples.end(), buffer, buffer + count);
        if (err == MPG123_DONE) break;
        if (err == MPG123_NEW_FORMAT) return failure("audio format changes inside the file");
        if (err != MPG123_OK) return failure(std::string("decoding failed: ") + mpg123_strerror(mh));
    }
    // The count covers all channels: 88200 stereo samples make 44100 frames, one second at 44100
    // Hz.
    sound->frames = samples / channels;
    if (sound->frames == 0) return failure("no audio frames");
    return {std::move(sound), {}};
}

} // namespace engine
