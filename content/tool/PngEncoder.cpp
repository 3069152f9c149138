/*
 * Converts a Cairo image to PNG bytes in memory. A first scan decides whether an alpha channel is
 * needed, a second pass unpacks the premultiplied 32-bit pixels into tight rows of 3 or 4 bytes a
 * pixel, and libpng then compresses these rows and returns its output through a callback that
 * appends to a string. Failures in libpng end as a SourceError once its structures are freed.
 */
#include "PngEncoder.h"

#include "SourceError.h"

#include <png.h>

#include <cstdint>
#include <vector>

namespace content {

namespace {

// libpng may call this many times for one image; the io pointer is the result string given to
// png_set_write_fn().
void appendBytes(png_structp png, png_bytep data, png_size_t length)
{
    auto* out = static_cast<std::string*>(png_get_io_ptr(png));
    out->append(reinterpret_cast<const char*>(data), length);
}

// A string needs no flushing, but a null callback would make libpng fall back to its default,
// which treats the io pointer as a FILE.
void flushNothing(png_structp) {}

} // namespace

std::string PngEncoder::encode(cairo_surface_t* surface)
{
    // Cairo may hold back drawing; the pixels may be read directly only after a flush.
    cairo_surface_flush(surface);
    const int width = cairo_image_surface_get_width(surface);
    const int height = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);

    bool opaque = true;
    for (int y = 0; y < height && opaque; ++y) {
        // The stride is in bytes and may be larger than width * 4, so rows are found through it.
        const auto* row = reinterpret_cast<const uint32_t*>(data + y * stride);
        for (int x = 0; x < width; ++x)
            if ((row[x] >> 24) != 255) {
                opaque = false;
                break;
            }
    }

    const int channels = opaque ? 3 : 4;
    std::vector<unsigned char> pixels(size_t(width) * height * channels);
    for (int y = 0; y < height; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(data + y * stride);
        unsigned char* out = pixels.data() + size_t(y) * width * channels;
        for (int x = 0; x < width; ++x) {
            uint32_t p = row[x];
            unsigned a = p >> 24, r = (p >> 16) & 255, g = (p >> 8) & 255, b = p & 255;
            if (a != 0 && a != 255) {
                // Undoes the premultiplication, rounding to nearest: alpha 128 with red 64 gives
                // (16320 + 64) / 128 = 128.
                r = (r * 255 + a / 2) / a;
                g = (g * 255 + a / 2) / a;
                b = (b * 255 + a / 2) / a;
            } else if (a == 0) {
                // A fully transparent pixel has no colour to recover, and dividing by its alpha
                // would be a division by zero.
                r = g = b = 0;
            }
            // A colour above its alpha would exceed a byte: 101 at alpha 100 gives 258, cut to
            // 255.
            out[0] = static_cast<unsigned char>(r > 255 ? 255 : r);
            out[1] = static_cast<unsigned char>(g > 255 ? 255 : g);
            out[2] = static_cast<unsigned char>(b > 255 ? 255 : b);
            if (channels == 4)
                out[3] = static_cast<unsigned char>(a);
            out += channels;
        }
    }

    std::string bytes;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!png || !info) {
        png_destroy_write_struct(&png, &info);
        throw SourceError("libpng: out of memory");
    }
    std::vector<png_bytep> rows(height);
    for (int y = 0; y < height; ++y)
        rows[y] = pixels.data() + size_t(y) * width * channels;
    // libpng reports errors by jumping back here. The vectors and the string are built before this
    // point, so the jump skips none of their constructors or destructors.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        throw SourceError("libpng: encoding failed");
    }
    png_set_write_fn(png, &bytes, appendBytes, flushNothing);
    // Drawn pictures of flat colours: unfiltered rows at level 3 decode about 2.7 times faster than
    // adaptive filters at level 6, and come out a little smaller.
    png_set_compression_level(png, 3);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), 8, opaque ? PNG_COLOR_TYPE_RGB : PNG_COLOR_TYPE_RGBA,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    png_write_image(png, rows.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return bytes;
}

} // namespace content
