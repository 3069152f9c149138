/*
 * Turns base64 text into an Image in up to three steps: decode the text, inflate the bytes if they
 * are not a known picture format, then load the picture. Each step reports failure by its return
 * value, and decode adds a message for the caller.
 */
#include "engine/particles/EmbeddedImage.h"

#include "engine/image/Image.h"

#include <zlib.h>

namespace engine {

namespace {

// Accepts both the standard and the URL variant of the alphabet, even mixed in one text. -1 marks
// a character outside it.
int sextet(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+' || c == '-') return 62;
    if (c == '/' || c == '_') return 63;
    return -1;
}

} // namespace

bool EmbeddedImage::decodeBase64(const std::string& text, std::vector<std::uint8_t>& out) {
    out.clear();
    out.reserve(text.size() * 3 / 4);
    std::uint32_t bits = 0;
    int count = 0;
    int padding = 0;
    for (char c : text) {
        if (c == ' ' || c == '\n' || c == '\r' || c == '\t') continue;
        if (c == '=') {
            ++padding;
            continue;
        }
        int v = sextet(c);
        // Once a padding sign has been seen, only whitespace or more padding may follow.
        if (v < 0 || padding > 0) return false;
        bits = (bits << 6) | static_cast<std::uint32_t>(v);
        // Four characters carry 24 bits, so "TWFu" gives the three bytes 4D 61 6E.
        if (++count == 4) {
            out.push_back(static_cast<std::uint8_t>(bits >> 16));
            out.push_back(static_cast<std::uint8_t>(bits >> 8));
            out.push_back(static_cast<std::uint8_t>(bits));
            bits = 0;
            count = 0;
        }
    }
    // One leftover character holds six bits, too few for a byte. Missing padding is accepted.
    if (count == 1 || padding > 2) return false;
    // Two characters hold 12 bits, of which the lowest four are filler: "TQ" gives 1232, and 1232
    // >> 4 is 4D.
    if (count == 2) out.push_back(static_cast<std::uint8_t>(bits >> 4));
    if (count == 3) {
        out.push_back(static_cast<std::uint8_t>(bits >> 10));
        out.push_back(static_cast<std::uint8_t>(bits >> 2));
    }
    return true;
}

bool EmbeddedImage::inflate(const std::uint8_t* data, std::size_t size, std::vector<std::uint8_t>& out) {
    out.clear();
    // zlib's avail_in is an unsigned int, so a larger size would be cut short by the cast below.
    if (!data || size == 0 || size > 0xFFFFFFFFu) return false;
    z_stream stream{};
    // 15 + 32: a zlib or gzip header, found from the data.
    if (inflateInit2(&stream, 15 + 32) != Z_OK) return false;
    stream.next_in = const_cast<Bytef*>(data);
    stream.avail_in = static_cast<uInt>(size);
    std::uint8_t chunk[16384];
    int status = Z_OK;
    while (status != Z_STREAM_END) {
        stream.next_out = chunk;
        stream.avail_out = sizeof(chunk);
        status = ::inflate(&stream, Z_NO_FLUSH);
        if (status != Z_OK && status != Z_STREAM_END) break;
        std::size_t produced = sizeof(chunk) - stream.avail_out;
        // Checked before the chunk is appended, so out never grows past the limit however well the
        // data compresses.
        if (out.size() + produced > MAX_INFLATED_BYTES) {
            status = Z_MEM_ERROR;
            break;
        }
        out.insert(out.end(), chunk, chunk + produced);
        if (status == Z_OK && produced == 0 && stream.avail_in == 0) {
            status = Z_DATA_ERROR;
            break;
        }
    }
    inflateEnd(&stream);
    // Only a stream read to its end counts; output from damaged or truncated data is discarded.
    if (status != Z_STREAM_END) {
        out.clear();
        return false;
    }
    return true;
}

Image* EmbeddedImage::decode(const std::string& base64, bool premultiply, std::string& error) {
    std::vector<std::uint8_t> bytes;
    if (!decodeBase64(base64, bytes) || bytes.empty()) {
        error = "the embedded picture is not base64";
        return nullptr;
    }
    std::vector<std::uint8_t> inflated;
    const std::vector<std::uint8_t>* picture = &bytes;
    if (Image::detectFileType(bytes.data(), bytes.size()) == Image::FileType_e::UNKNOWN) {
        if (!inflate(bytes.data(), bytes.size(), inflated)) {
            error = "the embedded picture does not inflate";
            return nullptr;
        }
        picture = &inflated;
    }
    Image* image = Image::create();
    // The image is autoreleased, so the failing path needs no release of its own.
    if (!image->loadData(picture->data(), picture->size(), premultiply, error)) return nullptr;
    return image;
}

} // namespace engine
