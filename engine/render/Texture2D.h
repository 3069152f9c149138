#pragma once

#include "engine/base/Ref.h"
#include "engine/base/Size.h"
#include "engine/image/Image.h"
#include "engine/render/GL.h"

#include <cstdint>

namespace engine {

// A GL texture: RGBA8888 or RGB888, clamped at the edges, linear or nearest filtering.
class Texture2D : public Ref {
public:
    static Texture2D* createWithImage(Image* image);
    // The largest width and height the current context takes (0 without a context).
    static int getMaxTextureSize();
    Texture2D() = default;
    ~Texture2D() override;

    bool initWithImage(Image* image);
    // data holds pixelsWide × pixelsHigh pixels, rows from the top (row 0 becomes v = 0).
    bool initWithData(const void* data, Image::PixelFormat_e format, int pixelsWide, int pixelsHigh,
                      bool premultiplied);
    // Replaces the whole contents; the size and format may change.
    bool updateWithImage(Image* image);
    // Rewrites a rectangle of pixels (x, y from the first row) in the texture's own format.
    bool updateWithData(const void* data, int x, int y, int width, int height);

    GLuint getName() const { return m_name; }
    // The context the name was made in (GLContext::getId).
    std::uint64_t getContextId() const { return m_contextId; }
    int getPixelsWide() const { return m_pixelsWide; }
    int getPixelsHigh() const { return m_pixelsHigh; }
    // In points; the same as the pixel size here.
    Size getContentSize() const { return m_contentSize; }
    Size getContentSizeInPixels() const {
        return Size(static_cast<float>(m_pixelsWide), static_cast<float>(m_pixelsHigh));
    }
    Image::PixelFormat_e getPixelFormat() const { return m_format; }
    bool hasPremultipliedAlpha() const { return m_premultiplied; }
    void setPremultipliedAlpha(bool premultiplied) { m_premultiplied = premultiplied; }

    // Linear filtering (the default).
    void setAntiAliasTexParameters();
    // Nearest filtering.
    void setAliasTexParameters();
    bool isAntiAlias() const { return m_antiAlias; }

    // Wraps an existing GL texture (a render target's colour); the object deletes it.
    bool initWithName(GLuint name, int pixelsWide, int pixelsHigh, Image::PixelFormat_e format, bool premultiplied);

    // Bumped by every content change, so holders can tell.
    std::uint32_t getGeneration() const { return m_generation; }

private:
    void applyFilter();

    GLuint m_name = 0;
    // The context the name belongs to.
    std::uint64_t m_contextId = 0;
    int m_pixelsWide = 0;
    int m_pixelsHigh = 0;
    Size m_contentSize;
    Image::PixelFormat_e m_format = Image::PixelFormat_e::RGBA8888;
    bool m_premultiplied = false;
    bool m_antiAlias = true;
    std::uint32_t m_generation = 0;
};

} // namespace engine
