/*
 * Decodes and encodes PNG through libpng's simplified png_image interface, which reports errors by
 * return value and message, so no jumps are needed here. Rows are packed without padding, from the
 * top, in 8-bit RGB or RGBA.
 */
#include "engine/image/Image.h"
#include "engine/image/ImageCodec.h"

#include <png.h>

#include <cstring>

namespace engine::image_codec {

bool decodePng(const std::uint8_t* data, std::size_t length, Decoded& out, std::string& error) {
    png_image image;
    // libpng requires the struct to be zeroed and its version set before the first call.
    std::memset(&image, 0, sizeof(image));
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, data, length)) {
        error = image.message;
        png_image_free(&image);
        return false;
    }
    // At this point only the header has been read, so an oversized picture is refused before its
    // pixels are allocated.
    if (image.width == 0 || image.height == 0 || image.width > static_cast<png_uint_32>(Image::MAX_DIMENSION) ||
        image.height > static_cast<png_uint_32>(Image::MAX_DIMENSION) ||
        std::size_t(image.width) * image.height > Image::MAX_PIXELS) {
        error = "picture too large (" + std::to_string(image.width) + "x" + std::to_string(image.height) + ")";
        png_image_free(&image);
        return false;
    }
    out.hasAlpha = (image.format & PNG_FORMAT_FLAG_ALPHA) != 0;
    // Setting the format asks libpng to convert, so palette, grey and 16-bit files also arrive as
    // 8-bit RGB or RGBA. It must precede PNG_IMAGE_SIZE, which depends on it: 10x4 needs 120 bytes
    // as RGB, 160 as RGBA.
    image.format = out.hasAlpha ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
    out.width = static_cast<int>(image.width);
    out.height = static_cast<int>(image.height);
    out.pixels.resize(PNG_IMAGE_SIZE(image));
    // The null background is fine because alpha is kept whenever the file has it; stride 0 means
    // packed rows. On success libpng frees its own data.
    if (!png_image_finish_read(&image, nullptr, out.pixels.data(), 0, nullptr)) {
        error = image.message;
        png_image_free(&image);
        out.pixels.clear();
        return false;
    }
    return true;
}

bool encodePng(const std::uint8_t* pixels, int width, int height, int channels, std::vector<std::uint8_t>& out,
               std::string& error) {
    png_image image;
    std::memset(&image, 0, sizeof(image));
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = channels == 4 ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
    png_alloc_size_t size = 0;
    // With a null buffer this call only works out the size needed; the second one writes the
    // bytes.
    if (!png_image_write_to_memory(&image, nullptr, &size, 0, pixels, 0, nullptr)) {
        error = image.message;
        return false;
    }
    out.resize(size);
    if (!png_image_write_to_memory(&image, out.data(), &size, 0, pixels, 0, nullptr)) {
        error = image.message;
        out.clear();
        return false;
    }
    // The second call stores the number of bytes really written in size, and the vector is set to
    // that.
    out.resize(size);
    return true;
}

} // namespace engine::image_codec
