#pragma once

#include "engine/base/Ref.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {

// Pixels on the CPU: RGBA8888 or RGB888, rows from the top of the picture, no padding. Decodes and
// encodes PNG and JPEG. Whether colours are premultiplied by alpha is chosen per load.
class Image : public Ref {
public:
    enum class FileType_e { UNKNOWN, PNG, JPEG, RAW };
    enum class PixelFormat_e { RGBA8888, RGB888 };

    static Image* create();
    Image() = default;

    // False, with one log line naming the file, when the file is missing, damaged or not PNG/JPEG.
    bool initWithImageFile(const std::string& path, bool premultiply = false);
    // The same from bytes in memory; name only appears in the log line.
    bool initWithImageData(const std::uint8_t* data, std::size_t length, bool premultiply = false,
                           const std::string& name = "image data");
    // As the two above, but the reason of a failure goes to error, not to the log (for worker threads).
    // A picture decoded from damaged data (a JPEG cut short) is kept, with getLoadWarning saying why;
    // loadFile logs it, naming the file.
    bool loadFile(const std::string& path, bool premultiply, std::string& error);
    // Told the path of every file loadFile is about to decode, on the decoding thread (for tests and
    // measurement); empty for none.
    using FileObserver = std::function<void(const std::string& path)>;
    static void setFileObserver(FileObserver observer);
    bool loadData(const std::uint8_t* data, std::size_t length, bool premultiply, std::string& error);
    const std::string& getLoadWarning() const { return m_loadWarning; }
    // Takes a copy of pixels already in the given layout; length must be width × height × bytes per pixel.
    bool initWithRawData(const std::uint8_t* data, std::size_t length, int width, int height,
                         PixelFormat_e format, bool premultiplied);
    // Transparent black (or black) pixels.
    bool initWithSize(int width, int height, PixelFormat_e format = PixelFormat_e::RGBA8888);

    std::uint8_t* getData() { return m_data.data(); }
    const std::uint8_t* getData() const { return m_data.data(); }
    std::size_t getDataLen() const { return m_data.size(); }
    int getWidth() const { return m_width; }
    int getHeight() const { return m_height; }
    PixelFormat_e getPixelFormat() const { return m_format; }
    int getBytesPerPixel() const { return m_format == PixelFormat_e::RGBA8888 ? 4 : 3; }
    bool hasAlpha() const { return m_format == PixelFormat_e::RGBA8888; }
    bool hasPremultipliedAlpha() const { return m_premultiplied; }
    FileType_e getFileType() const { return m_fileType; }
    const std::string& getFilePath() const { return m_filePath; }

    // The extension picks the format: ".png" (RGBA, or RGB when toRGB), ".jpg"/".jpeg" (always RGB).
    // The pixels are written as they are (premultiplied ones stay premultiplied). The file is written
    // to a temporary name and renamed, so a failed write leaves the old file.
    bool saveToFile(const std::string& path, bool toRGB = true) const;
    bool encode(FileType_e type, bool toRGB, std::vector<std::uint8_t>& out) const;

    // Multiplies colours by alpha once; RGB pictures are only marked.
    void premultiplyAlpha();
    void flipVertical();
    // RGB888 becomes RGBA8888 with opaque alpha.
    void convertToRGBA8888();

    static FileType_e detectFileType(const std::uint8_t* data, std::size_t length);
    // Larger pictures are refused rather than allocated.
    static constexpr int MAX_DIMENSION = 16384;
    static constexpr std::size_t MAX_PIXELS = std::size_t(8192) * 8192;

private:
    std::vector<std::uint8_t> m_data;
    int m_width = 0;
    int m_height = 0;
    PixelFormat_e m_format = PixelFormat_e::RGBA8888;
    bool m_premultiplied = false;
    FileType_e m_fileType = FileType_e::UNKNOWN;
    std::string m_filePath;
    std::string m_loadWarning;
};

} // namespace engine
