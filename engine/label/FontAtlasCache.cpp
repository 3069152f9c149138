/*
 * Shares font atlases between callers through one map from a text key to an atlas. Both getters
 * build a key from everything that shapes the atlas, return a stored match or create one and pass
 * it to remember. The map owns one reference per entry, which purgeUnused and removeAll give back.
 * The returned pointers are borrowed, so a caller that keeps one must retain it.
 */
#include "engine/label/FontAtlasCache.h"

#include "engine/label/FontAtlas.h"
#include "engine/render/GLContext.h"
#include "engine/storage/FileUtils.h"

#include <map>

namespace engine {

namespace {

// Never destroyed: a context kept in a static may go, and drop the atlases, after every other static.
std::map<std::string, FontAtlas*>& atlases() {
    static auto* s_atlases = new std::map<std::string, FontAtlas*>();
    return *s_atlases;
}

// The atlases' pages are textures of the context that goes; labels that hold an atlas keep it.
void contextGoing(std::uint64_t) { FontAtlasCache::removeAll(); }

FontAtlas* remember(const std::string& key, FontAtlas* atlas) {
    // Failures are not stored, so the next request tries to load the font again.
    if (!atlas) return nullptr;
    GLContext::addGoingHook(&contextGoing);
    atlas->retain();
    atlases()[key] = atlas;
    return atlas;
}

} // namespace

FontAtlas* FontAtlasCache::getFontAtlasTTF(const TTFConfig& config, int shadowBlur) {
    std::string path = FileUtils::getInstance()->fullPathForFilename(config.fontFilePath);
    // The resolved path lets different names for one file share an atlas. The custom glyphs come
    // last because they are free text and may contain the separator.
    std::string key = "ttf|" + (path.empty() ? config.fontFilePath : path) + "|" + std::to_string(config.fontSize) +
                      "|" + std::to_string(config.outlineSize) + "|" + std::to_string(shadowBlur) + "|" +
                      std::to_string(static_cast<int>(config.glyphs)) + "|" +
                      (config.glyphs == GlyphCollection_e::CUSTOM ? config.customGlyphs : std::string());
    auto it = atlases().find(key);
    if (it != atlases().end()) return it->second;
    return remember(key, FontAtlas::createWithTTF(config, shadowBlur));
}

FontAtlas* FontAtlasCache::getFontAtlasFNT(const std::string& fntFile, const Vec2& imageOffset) {
    std::string path = FileUtils::getInstance()->fullPathForFilename(fntFile);
    // The offset is part of the key because it is built into the stored letter rectangles.
    std::string key = "fnt|" + (path.empty() ? fntFile : path) + "|" + std::to_string(imageOffset.x) + "," +
                      std::to_string(imageOffset.y);
    auto it = atlases().find(key);
    if (it != atlases().end()) return it->second;
    return remember(key, FontAtlas::createWithBMFont(fntFile, imageOffset));
}

void FontAtlasCache::purgeUnused() {
    auto& all = atlases();
    for (auto it = all.begin(); it != all.end();) {
        // A count of 1 means the map holds the last reference, so releasing it frees the atlas.
        if (it->second->getReferenceCount() == 1) {
            it->second->release();
            it = all.erase(it);
        } else {
            ++it;
        }
    }
}

void FontAtlasCache::removeAll() {
    auto& all = atlases();
    // Atlases retained elsewhere outlive this, but a later request for the same key builds a new
    // one.
    for (auto& [key, atlas] : all) atlas->release();
    all.clear();
}

std::size_t FontAtlasCache::getAtlasCount() { return atlases().size(); }

} // namespace engine
