/*
 * Loads, holds, changes and saves pictures in memory. The file and memory loaders all end in
 * loadData, which picks a decoder by the first bytes, not by the file name, and replaces the held
 * pixels only once decoding has worked. Saving runs the other way: the extension picks the format,
 * encode makes the bytes, and only then is the file written. The pixel format fixes the bytes per
 * pixel, and the premultiplied flag tells whether colours were already scaled by alpha, so both
 * must change together with the pixels.
 */
#include "engine/image/Image.h"

#include "engine/base/Log.h"
#include "engine/image/ImageCodec.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/FileUtils.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <mutex>

namespace engine {

namespace {

const char* TAG = "Image";

std::string lowerExtension(const std::string& path) {
    std::size_t dot = path.find_last_of('.');
    std::size_t slash = path.find_last_of('/');
    // A dot before the last slash belongs to a directory: "a.b/c" has no extension, while
    // "a/c.PNG" gives "png".
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return "";
    std::string ext = path.substr(dot + 1);
    // The parameter is unsigned char because tolower is undefined for negative values, which a
    // plain char can hold for non-ASCII bytes.
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    return ext;
}

} // namespace

Image* Image::create() {
    Image* image = new Image();
    image->autorelease();
    return image;
}

// Null or short data gives UNKNOWN, since the length is checked before any byte is read. Eight
// bytes are enough to decide, which is what loadFile relies on.
Image::FileType_e Image::detectFileType(const std::uint8_t* data, std::size_t length) {
    static const std::uint8_t PNG_SIGNATURE[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (data && length >= 8 && std::memcmp(data, PNG_SIGNATURE, 8) == 0) return FileType_e::PNG;
    if (data && length >= 3 && data[0] == 0xFF && data[1] == 0xD8 && data[2] == 0xFF) return FileType_e::JPEG;
    return FileType_e::UNKNOWN;
}

bool Image::initWithImageFile(const std::string& path, bool premultiply) {
    std::string error;
    if (loadFile(path, premultiply, error)) return true;
    Log::error(TAG, "%s: %s", path.c_str(), error.c_str());
    return false;
}

namespace {
// Guards s_fileObserver, which may be set on one thread while others are loading.
std::mutex s_observerMutex;
Image::FileObserver s_fileObserver;
} // namespace

void Image::setFileObserver(FileObserver observer) {
    std::lock_guard<std::mutex> lock(s_observerMutex);
    s_fileObserver = std::move(observer);
}

bool Image::loadFile(const std::string& path, bool premultiply, std::string& error) {
    {
        std::lock_guard<std::mutex> lock(s_observerMutex);
        // Called with the lock held, so observers run one at a time and must not call
        // setFileObserver or load another picture from inside the call.
        if (s_fileObserver) s_fileObserver(path);
    }
    const std::string full = FileUtils::getInstance()->fullPathForFilename(path);
    if (full.empty()) {
        error = "cannot read the file";
        return false;
    }
    // The type is known from the head before the whole file is read, and its size is bounded.
    std::vector<std::uint8_t> bytes;
    // Eight bytes cover the longer of the two signatures, the PNG one. A file of another type is
    // turned away here without being read in full.
    if (!FileUtils::getHeadOfFile(full, 8, bytes, error)) return false;
    if (detectFileType(bytes.data(), bytes.size()) == FileType_e::UNKNOWN) {
        error = "neither PNG nor JPEG";
        return false;
    }
    if (!FileUtils::readRegularFile(full, ReadLimit::PICTURE, bytes, error)) return false;
    if (!loadData(bytes.data(), bytes.size(), premultiply, error)) return false;
    if (!m_loadWarning.empty()) Log::warn(TAG, "%s: %s", path.c_str(), m_loadWarning.c_str());
    // Set only after a successful load, so a failed one does not change the stored path.
    m_filePath = path;
    return true;
}

bool Image::initWithImageData(const std::uint8_t* data, std::size_t length, bool premultiply,
                              const std::string& name) {
    std::string error;
    if (loadData(data, length, premultiply, error)) {
        if (!m_loadWarning.empty()) Log::warn(TAG, "%s: %s", name.c_str(), m_loadWarning.c_str());
        return true;
    }
    Log::error(TAG, "cannot decode %s: %s", name.c_str(), error.c_str());
    return false;
}

// Decodes into a local first: on failure the method returns before touching any member, and the
// earlier picture stays. The reason is left in error without logging, so the caller decides where
// it goes.
bool Image::loadData(const std::uint8_t* data, std::size_t length, bool premultiply, std::string& error) {
    image_codec::Decoded decoded;
    FileType_e type = detectFileType(data, length);
    bool ok = false;
    switch (type) {
    case FileType_e::PNG: ok = image_codec::decodePng(data, length, decoded, error); break;
    case FileType_e::JPEG: ok = image_codec::decodeJpeg(data, length, decoded, error); break;
    default: error = "neither PNG nor JPEG"; break;
    }
    if (!ok) return false;
    m_loadWarning = std::move(decoded.warning);
    m_data = std::move(decoded.pixels);
    m_width = decoded.width;
    m_height = decoded.height;
    m_format = decoded.hasAlpha ? PixelFormat_e::RGBA8888 : PixelFormat_e::RGB888;
    m_fileType = type;
    // The decoders deliver colours not multiplied by alpha. The flag must be cleared before
    // premultiplyAlpha, which would otherwise return at once if the previous picture had been
    // premultiplied.
    m_premultiplied = false;
    if (premultiply) premultiplyAlpha();
    return true;
}

bool Image::initWithRawData(const std::uint8_t* data, std::size_t length, int width, int height,
                            PixelFormat_e format, bool premultiplied) {
    std::size_t bpp = format == PixelFormat_e::RGBA8888 ? 4 : 3;
    if (width <= 0 || height <= 0 || width > MAX_DIMENSION || height > MAX_DIMENSION ||
        length != std::size_t(width) * height * bpp || !data) {
        Log::error(TAG, "raw pixels of %dx%d do not match %zu bytes", width, height, length);
        return false;
    }
    m_data.assign(data, data + length);
    m_width = width;
    m_height = height;
    m_format = format;
    m_premultiplied = premultiplied;
    m_fileType = FileType_e::RAW;
    return true;
}

bool Image::initWithSize(int width, int height, PixelFormat_e format) {
    if (width <= 0 || height <= 0 || width > MAX_DIMENSION || height > MAX_DIMENSION) {
        Log::error(TAG, "invalid size %dx%d", width, height);
        return false;
    }
    m_width = width;
    m_height = height;
    m_format = format;
    // m_format must already be set here, since getBytesPerPixel reads it.
    m_data.assign(std::size_t(width) * height * getBytesPerPixel(), 0);
    // Zero stays zero whatever the alpha, so the blank picture counts as premultiplied. Pixels
    // later written through getData are then expected in premultiplied form, as premultiplyAlpha
    // will skip them.
    m_premultiplied = true;
    m_fileType = FileType_e::RAW;
    return true;
}

// toRGB matters only for a PNG from RGBA pixels; JPEG drops the alpha in any case. Dropping means
// leaving out the fourth byte: colours are neither blended with a background nor divided by alpha.
bool Image::encode(FileType_e type, bool toRGB, std::vector<std::uint8_t>& out) const {
    if (m_data.empty()) {
        Log::error(TAG, "nothing to encode");
        return false;
    }
    std::string error;
    int channels = getBytesPerPixel();
    bool ok = false;
    if (type == FileType_e::PNG) {
        if (toRGB && channels == 4) {
            std::vector<std::uint8_t> rgb(std::size_t(m_width) * m_height * 3);
            for (std::size_t i = 0, n = std::size_t(m_width) * m_height; i < n; ++i)
                std::memcpy(&rgb[i * 3], &m_data[i * 4], 3);
            ok = image_codec::encodePng(rgb.data(), m_width, m_height, 3, out, error);
        } else {
            ok = image_codec::encodePng(m_data.data(), m_width, m_height, channels, out, error);
        }
    } else if (type == FileType_e::JPEG) {
        ok = image_codec::encodeJpeg(m_data.data(), m_width, m_height, channels, 90, out, error);
    } else {
        error = "unknown format";
    }
    if (!ok) Log::error(TAG, "cannot encode a %dx%d picture: %s", m_width, m_height, error.c_str());
    return ok;
}

// With the default toRGB a PNG loses its alpha; pass false to keep it. The picture is encoded
// completely before the file is touched, so an encoding error leaves an existing file as it was.
bool Image::saveToFile(const std::string& path, bool toRGB) const {
    std::string ext = lowerExtension(path);
    FileType_e type = FileType_e::UNKNOWN;
    if (ext == "png") type = FileType_e::PNG;
    else if (ext == "jpg" || ext == "jpeg") type = FileType_e::JPEG;
    if (type == FileType_e::UNKNOWN) {
        Log::error(TAG, "cannot save %s: the extension names neither PNG nor JPEG", path.c_str());
        return false;
    }
    std::vector<std::uint8_t> bytes;
    if (!encode(type, toRGB, bytes)) return false;
    // Replaced as a whole; a write cut short leaves a temporary that the next write of the file removes.
    if (!AtomicFile::write(path, bytes.data(), bytes.size())) {
        Log::error(TAG, "cannot write %s", path.c_str());
        return false;
    }
    return true;
}

namespace {

// (c * a + 127) / 255 for every c, a in 0..255, without the division.
inline std::uint32_t scaleByAlpha(std::uint32_t c, std::uint32_t a) {
    // For c = 200 and a = 128, t is 25728, t >> 8 is 100, and 25828 >> 8 gives 100, the rounded
    // value of 100.39. The largest input, 255 * 255, gives 255, so the result fits a byte.
    const std::uint32_t t = c * a + 128;
    return (t + (t >> 8)) >> 8;
}

} // namespace

void Image::premultiplyAlpha() {
    if (m_premultiplied) return;
    // Set before the format check so that RGB pictures are marked too. The flag also makes a
    // second call harmless; scaling twice would darken the colours.
    m_premultiplied = true;
    if (m_format != PixelFormat_e::RGBA8888) return;
    // Most pixels of a picture are opaque or clear: those stay as they are or become zero.
    std::uint8_t* p = m_data.data();
    for (std::size_t i = 0, n = m_data.size(); i < n; i += 4) {
        const std::uint32_t a = p[i + 3];
        if (a == 255) continue;
        if (a == 0) {
            // Colours under zero alpha are lost for good here, as the product with zero would be.
            p[i] = p[i + 1] = p[i + 2] = 0;
            continue;
        }
        p[i + 0] = static_cast<std::uint8_t>(scaleByAlpha(p[i + 0], a));
        p[i + 1] = static_cast<std::uint8_t>(scaleByAlpha(p[i + 1], a));
        p[i + 2] = static_cast<std::uint8_t>(scaleByAlpha(p[i + 2], a));
    }
}

void Image::flipVertical() {
    std::size_t stride = std::size_t(m_width) * getBytesPerPixel();
    std::vector<std::uint8_t> row(stride);
    // Swaps rows from the outside in through a one-row buffer. With 5 rows it swaps 0 with 4 and 1
    // with 3, and the middle row stays; with no rows bottom starts at -1 and nothing happens.
    for (int top = 0, bottom = m_height - 1; top < bottom; ++top, --bottom) {
        std::uint8_t* a = m_data.data() + stride * top;
        std::uint8_t* b = m_data.data() + stride * bottom;
        std::memcpy(row.data(), a, stride);
        std::memcpy(a, b, stride);
        std::memcpy(b, row.data(), stride);
    }
}

// The premultiplied flag is left alone: with alpha 255 the colours are the same in either form, so
// it stays true to the pixels.
void Image::convertToRGBA8888() {
    if (m_format == PixelFormat_e::RGBA8888) return;
    std::size_t n = std::size_t(m_width) * m_height;
    std::vector<std::uint8_t> rgba(n * 4);
    for (std::size_t i = 0; i < n; ++i) {
        std::memcpy(&rgba[i * 4], &m_data[i * 3], 3);
        rgba[i * 4 + 3] = 255;
    }
    // Pixels and format change together; readers of m_data take the pixel step from m_format.
    m_data.swap(rgba);
    m_format = PixelFormat_e::RGBA8888;
}

} // namespace engine
