#pragma once

#include "engine/base/Vec2.h"
#include "engine/label/TTFConfig.h"

#include <cstddef>
#include <string>

namespace engine {

class FontAtlas;

// Font atlases shared by labels: one per font file, size, outline, shadow blur and glyph set, and one
// per bitmap font and image offset. Render thread.
class FontAtlasCache {
public:
    // Null (with the font's log line) when the font cannot be loaded.
    static FontAtlas* getFontAtlasTTF(const TTFConfig& config, int shadowBlur = 0);
    static FontAtlas* getFontAtlasFNT(const std::string& fntFile, const Vec2& imageOffset = Vec2::ZERO);
    // Drops the atlases no label uses (the director's purge of cached data).
    static void purgeUnused();
    // Drops every atlas (at shutdown, or when the GL context goes); labels keep theirs.
    static void removeAll();
    static std::size_t getAtlasCount();
};

} // namespace engine
