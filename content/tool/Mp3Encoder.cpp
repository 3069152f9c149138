/*
 * Turns float samples into MP3 bytes through a LAME handle that lives for one call. Setup and
 * closing run under a shared mutex while the encoding between them runs unlocked, so several
 * threads can encode at once. LAME failures become SourceError, thrown after a handle that was
 * created is closed.
 */
#include "Mp3Encoder.h"

#include "SourceError.h"

#include <lame/lame.h>

#include <mutex>

namespace content {

namespace {

std::mutex s_setupMutex;

} // namespace

std::string Mp3Encoder::encode(const std::vector<float>& samples, int rate, int kbps)
{
    lame_global_flags* lame = nullptr;
    {
        std::lock_guard<std::mutex> lock(s_setupMutex);
        lame = lame_init();
        if (!lame)
            throw SourceError("LAME: cannot start the encoder");
        lame_set_num_channels(lame, 1);
        lame_set_mode(lame, MONO);
        lame_set_in_samplerate(lame, rate);
        lame_set_out_samplerate(lame, rate);
        lame_set_VBR(lame, vbr_off);
        lame_set_brate(lame, kbps);
        lame_set_quality(lame, 5);
        lame_set_bWriteVbrTag(lame, 0);
        lame_set_write_id3tag_automatic(lame, 0);
        if (lame_init_params(lame) < 0) {
            lame_close(lame);
            throw SourceError("LAME: bad encoder settings");
        }
    }
    // LAME's worst case is 1.25 times the sample count plus 7200 bytes; the rest leaves room for
    // the flush. 1152 samples give 1440 + 7200 + 16384 = 25024 bytes.
    std::vector<unsigned char> buffer(samples.size() * 5 / 4 + 7200 + 16384);
    int size = lame_encode_buffer_ieee_float(lame, samples.data(), samples.data(), int(samples.size()), buffer.data(),
                                             int(buffer.size()));
    // A negative size is an error code, so it is passed on as tail and not used as an offset.
    int tail = size < 0 ? size : lame_encode_flush(lame, buffer.data() + size, int(buffer.size()) - size);
    {
        std::lock_guard<std::mutex> lock(s_setupMutex);
        lame_close(lame);
    }
    if (size < 0 || tail < 0)
        throw SourceError("LAME: encoding failed (" + std::to_string(size < 0 ? size : tail) + ")");
    return std::string(reinterpret_cast<const char*>(buffer.data()), size_t(size + tail));
}

void Mp3Encoder::warmUp()
{
    (void)encode(std::vector<float>(1152, 0.0f), 44100, 64);
}

} // namespace content
