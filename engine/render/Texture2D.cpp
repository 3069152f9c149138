/*
 * Uploads decoded pixels into a GL texture and keeps the size, format and alpha flag that describe
 * them. The image-based entry points end in initWithData, which allocates storage, or in
 * updateWithData, which rewrites pixels in place. A name is valid in one context, so m_contextId
 * is stored with it and compared with the current context before the name is deleted or given new
 * storage. Successful uploads and rewrites raise m_generation.
 */
#include "engine/render/Texture2D.h"

#include "engine/base/Log.h"
#include "engine/render/GLContext.h"
#include "engine/render/GLStateCache.h"
#include "engine/render/TextureCache.h"

namespace engine {

namespace {

const char* TAG = "Texture2D";

GLenum glFormat(Image::PixelFormat_e format) { return format == Image::PixelFormat_e::RGBA8888 ? GL_RGBA : GL_RGB; }

} // namespace

Texture2D* Texture2D::createWithImage(Image* image) {
    Texture2D* texture = new Texture2D();
    if (!texture->initWithImage(image)) {
        delete texture;
        return nullptr;
    }
    texture->autorelease();
    return texture;
}

Texture2D::~Texture2D() {
    // The cache's name registry holds no reference, so its entries for this object must go now or
    // they would dangle.
    TextureCache::forgetDestroyedTexture(this);
    // A name of a context that is gone went with it; another context's name must not be deleted here.
    if (m_name && m_contextId == GLContext::getCurrentId()) {
        // GL may hand the same number out again after deletion, so the state cache has to drop it
        // first.
        GLStateCache::forgetTexture(m_name);
        glDeleteTextures(1, &m_name);
    }
}

bool Texture2D::initWithImage(Image* image) {
    if (!image || image->getDataLen() == 0) {
        Log::error(TAG, "no image to make a texture of");
        return false;
    }
    return initWithData(image->getData(), image->getPixelFormat(), image->getWidth(), image->getHeight(),
                        image->hasPremultipliedAlpha());
}

int Texture2D::getMaxTextureSize() {
    GLint maxSize = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
    return static_cast<int>(maxSize);
}

bool Texture2D::initWithData(const void* data, Image::PixelFormat_e format, int pixelsWide, int pixelsHigh,
                             bool premultiplied) {
    GLint maxSize = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
    if (pixelsWide <= 0 || pixelsHigh <= 0 || pixelsWide > maxSize || pixelsHigh > maxSize) {
        Log::error(TAG, "texture size %dx%d is not possible (at most %d)", pixelsWide, pixelsHigh, maxSize);
        return false;
    }
    // Clearing a stale name makes the next test generate one in the current context. A name of
    // this context is kept, so holders of the number see the new contents.
    if (m_name && m_contextId != GLContext::getCurrentId()) m_name = 0;
    if (!m_name) {
        glGenTextures(1, &m_name);
        m_contextId = GLContext::getCurrentId();
    }
    GLStateCache::bindTexture2D(0, m_name);
    // Rows are tightly packed. A 5-pixel RGB row is 15 bytes; with the default alignment of 4, GL
    // would step 16 and skew the following rows.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    GLenum f = glFormat(format);
    glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(f), pixelsWide, pixelsHigh, 0, f, GL_UNSIGNED_BYTE, data);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // A new GL texture defaults to a mipmapped minifying filter; with level 0 alone it would be
    // incomplete when sampled.
    applyFilter();
    m_pixelsWide = pixelsWide;
    m_pixelsHigh = pixelsHigh;
    m_contentSize = Size(static_cast<float>(pixelsWide), static_cast<float>(pixelsHigh));
    m_format = format;
    m_premultiplied = premultiplied;
    ++m_generation;
    return true;
}

bool Texture2D::initWithName(GLuint name, int pixelsWide, int pixelsHigh, Image::PixelFormat_e format,
                             bool premultiplied) {
    // The old name is deleted unless it is the one handed in, since that would destroy the texture
    // being wrapped.
    if (m_name && m_name != name && m_contextId == GLContext::getCurrentId()) {
        GLStateCache::forgetTexture(m_name);
        glDeleteTextures(1, &m_name);
    }
    m_name = name;
    m_contextId = GLContext::getCurrentId();
    m_pixelsWide = pixelsWide;
    m_pixelsHigh = pixelsHigh;
    m_contentSize = Size(static_cast<float>(pixelsWide), static_cast<float>(pixelsHigh));
    m_format = format;
    m_premultiplied = premultiplied;
    GLStateCache::bindTexture2D(0, m_name);
    applyFilter();
    ++m_generation;
    return true;
}

bool Texture2D::updateWithImage(Image* image) {
    if (!image || image->getDataLen() == 0) {
        Log::error(TAG, "no image to update the texture with");
        return false;
    }
    // Same size and format: rewrite the existing storage. Otherwise initWithImage allocates
    // storage anew and takes over the new size and format.
    if (m_name && image->getWidth() == m_pixelsWide && image->getHeight() == m_pixelsHigh &&
        image->getPixelFormat() == m_format) {
        m_premultiplied = image->hasPremultipliedAlpha();
        return updateWithData(image->getData(), 0, 0, m_pixelsWide, m_pixelsHigh);
    }
    return initWithImage(image);
}

bool Texture2D::updateWithData(const void* data, int x, int y, int width, int height) {
    if (!m_name || !data || x < 0 || y < 0 || width <= 0 || height <= 0 || x + width > m_pixelsWide ||
        y + height > m_pixelsHigh) {
        Log::error(TAG, "sub-image %d,%d %dx%d is outside the %dx%d texture", x, y, width, height, m_pixelsWide,
                   m_pixelsHigh);
        return false;
    }
    GLStateCache::bindTexture2D(0, m_name);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    GLenum f = glFormat(m_format);
    glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, width, height, f, GL_UNSIGNED_BYTE, data);
    ++m_generation;
    return true;
}

void Texture2D::setAntiAliasTexParameters() {
    m_antiAlias = true;
    // Before a name exists the flag alone is stored; initWithData or initWithName applies it
    // later.
    if (!m_name) return;
    GLStateCache::bindTexture2D(0, m_name);
    applyFilter();
}

void Texture2D::setAliasTexParameters() {
    m_antiAlias = false;
    if (!m_name) return;
    GLStateCache::bindTexture2D(0, m_name);
    applyFilter();
}

// Acts on whatever texture is bound to the active unit, so callers bind m_name first.
void Texture2D::applyFilter() {
    GLint filter = m_antiAlias ? GL_LINEAR : GL_NEAREST;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
}

} // namespace engine
