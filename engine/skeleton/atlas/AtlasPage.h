#pragma once

#include <memory>
#include <string>

namespace engine {
class Ref;
}

namespace engine::skeleton {

class AtlasTextureLoader;

// One page (picture) of an atlas. Reading fills the description; the texture is bound later, on the
// render thread, through the process-wide AtlasTextureLoader (see ensureTexture).
class AtlasPage {
public:
    enum class Format_e { ALPHA, INTENSITY, LUMINANCE_ALPHA, RGB565, RGBA4444, RGB888, RGBA8888 };
    enum class Filter_e {
        NEAREST, LINEAR, MIPMAP, MIPMAP_NEAREST_NEAREST, MIPMAP_LINEAR_NEAREST, MIPMAP_NEAREST_LINEAR,
        MIPMAP_LINEAR_LINEAR
    };
    enum class Wrap_e { CLAMP_TO_EDGE, REPEAT };

    AtlasPage(std::string name, std::string path);
    ~AtlasPage();
    AtlasPage(const AtlasPage&) = delete;
    AtlasPage& operator=(const AtlasPage&) = delete;

    // The file name as written in the atlas, and that name joined to the atlas folder.
    const std::string& getName() const { return m_name; }
    const std::string& getPath() const { return m_path; }

    Format_e getFormat() const { return m_format; }
    Filter_e getMinFilter() const { return m_minFilter; }
    Filter_e getMagFilter() const { return m_magFilter; }
    Wrap_e getUWrap() const { return m_uWrap; }
    Wrap_e getVWrap() const { return m_vWrap; }
    void setFormat(Format_e f) { m_format = f; }
    void setFilters(Filter_e minFilter, Filter_e magFilter) { m_minFilter = minFilter; m_magFilter = magFilter; }
    void setWraps(Wrap_e u, Wrap_e v) { m_uWrap = u; m_vWrap = v; }

    // Pixel size: from the "size:" line, replaced by the texture's size when one is bound.
    int getWidth() const { return m_width; }
    int getHeight() const { return m_height; }
    // Changes the size; texture coordinates of the page's regions follow.
    void setSize(int width, int height);
    // Incremented at every size change, so cached texture coordinates know to refresh.
    unsigned getGeneration() const { return m_generation; }

    // Render thread only. Binds the page's texture through the process-wide loader on the first call;
    // returns the texture, or null when none could be bound (tried once).
    Ref* ensureTexture();
    Ref* getTexture() const { return m_texture; }
    // For texture loaders: the page retains the texture; a size > 0 replaces the page size.
    void setTexture(Ref* texture, int width = 0, int height = 0);
    // Render thread only. Hands the texture back to the loader that bound it and drops it.
    void unloadTexture();

private:
    std::string m_name;
    std::string m_path;
    Format_e m_format = Format_e::RGBA8888;
    Filter_e m_minFilter = Filter_e::NEAREST;
    Filter_e m_magFilter = Filter_e::NEAREST;
    Wrap_e m_uWrap = Wrap_e::CLAMP_TO_EDGE;
    Wrap_e m_vWrap = Wrap_e::CLAMP_TO_EDGE;
    int m_width = 0;
    int m_height = 0;
    unsigned m_generation = 0;
    Ref* m_texture = nullptr;
    bool m_loadTried = false;
    std::shared_ptr<AtlasTextureLoader> m_loader;
};

} // namespace engine::skeleton
