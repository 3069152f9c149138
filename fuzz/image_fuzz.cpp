// Decodes arbitrary bytes as PNG and as JPEG: no crash, no leak, no read outside the input.
#include "engine/base/Log.h"
#include "engine/image/Image.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static bool quiet = [] {
        engine::Log::setSink([](engine::Log::Level_e, const std::string&, const std::string&) {});
        return true;
    }();
    (void)quiet;
    engine::Image image;
    std::string error;
    if (image.loadData(data, size, size % 2 == 0, error)) {
        // Whatever decodes must be whole and encodable again.
        if (image.getDataLen() !=
            static_cast<std::size_t>(image.getWidth()) * image.getHeight() * image.getBytesPerPixel())
            __builtin_trap();
        std::vector<std::uint8_t> out;
        if (image.getWidth() * image.getHeight() <= 256 * 256) image.encode(engine::Image::FileType_e::PNG, false, out);
    }
    // The same bytes behind a forced signature reach the other decoder's error paths.
    static const std::uint8_t PNG_SIGNATURE[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    static const std::uint8_t JPEG_SIGNATURE[3] = {0xFF, 0xD8, 0xFF};
    for (int kind = 0; kind < 2; ++kind) {
        const std::uint8_t* signature = kind == 0 ? PNG_SIGNATURE : JPEG_SIGNATURE;
        std::size_t n = kind == 0 ? sizeof(PNG_SIGNATURE) : sizeof(JPEG_SIGNATURE);
        std::vector<std::uint8_t> bytes(signature, signature + n);
        bytes.insert(bytes.end(), data, data + size);
        engine::Image other;
        other.loadData(bytes.data(), bytes.size(), false, error);
    }
    return 0;
}
