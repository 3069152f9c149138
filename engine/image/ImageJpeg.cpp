/*
 * Decodes JPEG data into tightly packed RGB rows and encodes RGB or RGBA rows to JPEG, using
 * libjpeg. Its fatal errors arrive as a longjmp back into the function that made the call, which
 * cleans up and returns false. A jump runs no destructors, so whatever owns memory sits in a
 * heap-allocated state struct or in the caller's objects, not in locals. Every way out must
 * destroy the libjpeg object and delete the state.
 */
#include "engine/image/Image.h"
#include "engine/image/ImageCodec.h"

#include <csetjmp>
#include <cstdio>
#include <cstdlib>

#include <jpeglib.h>

namespace engine::image_codec {

namespace {

// libjpeg reports fatal errors through error_exit, which must not return: it jumps back here.
struct ErrorManager {
    // Must stay the first member: onError turns the jpeg_error_mgr pointer into an ErrorManager
    // pointer, which holds only when both have the same address.
    jpeg_error_mgr base;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

void onError(j_common_ptr info) {
    // The text is formatted before the jump, while the libjpeg object it describes still exists.
    ErrorManager* manager = reinterpret_cast<ErrorManager*>(info->err);
    (*info->err->format_message)(info, manager->message);
    std::longjmp(manager->jump, 1);
}

// Warnings (a truncated file, say) are not printed; the picture is still returned, and the last warning
// goes with it.
void onMessage(j_common_ptr) {}

// State that must survive the jump lives here, behind a pointer libjpeg also holds.
struct DecodeState {
    jpeg_decompress_struct info;
    ErrorManager errors;
    Decoded* out = nullptr;
};

struct EncodeState {
    jpeg_compress_struct info;
    ErrorManager errors;
    // Allocated by jpeg_mem_dest with malloc because it starts as null, and owned by us; hence
    // std::free and not delete.
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    // One RGB row. It lives here and not in a local so that deleting the state frees it after a
    // jump too.
    std::vector<std::uint8_t> row;
};

} // namespace

bool decodeJpeg(const std::uint8_t* data, std::size_t length, Decoded& out, std::string& error) {
    // The parentheses zero the whole struct, which gives info a known content even if creating the
    // decompressor fails.
    DecodeState* state = new DecodeState();
    state->out = &out;
    state->info.err = jpeg_std_error(&state->errors.base);
    state->errors.base.error_exit = onError;
    state->errors.base.output_message = onMessage;
    // Returns 0 when set up and 1 after a jump from onError. It has to precede the first libjpeg
    // call that can fail. The state pointer is not changed afterwards, so its value is still valid
    // after the jump.
    if (setjmp(state->errors.jump)) {
        error = state->errors.message;
        jpeg_destroy_decompress(&state->info);
        state->out->pixels.clear();
        delete state;
        return false;
    }
    jpeg_create_decompress(&state->info);
    jpeg_mem_src(&state->info, data, static_cast<unsigned long>(length));
    jpeg_read_header(&state->info, TRUE);
    jpeg_decompress_struct& info = state->info;
    // libjpeg does not convert CMYK or YCCK to RGB, so these are refused before decompression
    // starts.
    if (info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK) {
        error = "CMYK pictures are not supported";
        jpeg_destroy_decompress(&info);
        delete state;
        return false;
    }
    // Checked from the header, before the pixel buffer is allocated. Both limits count: 16384x4096
    // is just within MAX_PIXELS, while 16384x8192 passes the side limit but has too many pixels.
    if (info.image_width == 0 || info.image_height == 0 ||
        info.image_width > static_cast<JDIMENSION>(Image::MAX_DIMENSION) ||
        info.image_height > static_cast<JDIMENSION>(Image::MAX_DIMENSION) ||
        std::size_t(info.image_width) * info.image_height > Image::MAX_PIXELS) {
        error = "picture too large";
        jpeg_destroy_decompress(&info);
        delete state;
        return false;
    }
    // Goes between jpeg_read_header, which sets a default, and jpeg_start_decompress, which fixes
    // the choice. Grey pictures come out as RGB too.
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    state->out->width = static_cast<int>(info.output_width);
    state->out->height = static_cast<int>(info.output_height);
    state->out->hasAlpha = false;
    std::size_t stride = std::size_t(info.output_width) * 3;
    state->out->pixels.resize(stride * info.output_height);
    // jpeg_read_scanlines advances output_scanline, so the loop needs no counter of its own and
    // each row lands at its place in the buffer.
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = state->out->pixels.data() + stride * info.output_scanline;
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    // Warnings do not stop decoding; libjpeg counts them and remembers the last. Its text has to
    // be fetched before the object is destroyed.
    if (info.err->num_warnings > 0) {
        char message[JMSG_LENGTH_MAX];
        (*info.err->format_message)(reinterpret_cast<j_common_ptr>(&info), message);
        state->out->warning = message;
    }
    jpeg_destroy_decompress(&info);
    delete state;
    return true;
}

bool encodeJpeg(const std::uint8_t* pixels, int width, int height, int channels, int quality,
                std::vector<std::uint8_t>& out, std::string& error) {
    EncodeState* state = new EncodeState();
    state->info.err = jpeg_std_error(&state->errors.base);
    state->errors.base.error_exit = onError;
    state->errors.base.output_message = onMessage;
    if (setjmp(state->errors.jump)) {
        error = state->errors.message;
        jpeg_destroy_compress(&state->info);
        std::free(state->buffer);
        delete state;
        return false;
    }
    jpeg_create_compress(&state->info);
    jpeg_mem_dest(&state->info, &state->buffer, &state->size);
    jpeg_compress_struct& info = state->info;
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    // The input layout must be known before jpeg_set_defaults, which derives its settings from the
    // colour space. Quality follows, because the defaults would overwrite it.
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    jpeg_start_compress(&info, TRUE);
    state->row.resize(std::size_t(width) * 3);
    while (info.next_scanline < info.image_height) {
        // The source steps by channels bytes per pixel, so with 4 the alpha byte is skipped; the
        // row handed to libjpeg has 3.
        const std::uint8_t* src = pixels + std::size_t(info.next_scanline) * width * channels;
        for (int x = 0; x < width; ++x) {
            state->row[x * 3 + 0] = src[x * channels + 0];
            state->row[x * 3 + 1] = src[x * channels + 1];
            state->row[x * 3 + 2] = src[x * channels + 2];
        }
        JSAMPROW row = state->row.data();
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    // The buffer pointer and size are final only after jpeg_finish_compress, so the copy comes
    // after it and before the free.
    out.assign(state->buffer, state->buffer + state->size);
    jpeg_destroy_compress(&info);
    std::free(state->buffer);
    delete state;
    return true;
}

} // namespace engine::image_codec
