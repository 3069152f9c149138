/*
 * Builds atlases from text and finds their regions by name. The loaders all end in read, which
 * creates the object, lets AtlasParser fill it through addPage and addRegion, and drops it when
 * parsing fails. create and createWithText autorelease the result, while loadFile and loadText
 * leave the one reference to the caller. Textures are not touched until bindTextures or a page's
 * own ensureTexture runs.
 */
#include "engine/skeleton/atlas/Atlas.h"

#include "engine/base/Log.h"
#include "engine/skeleton/TextFile.h"
#include "engine/skeleton/atlas/AtlasParser.h"

namespace engine::skeleton {

Atlas* Atlas::create(const std::string& file) {
    Atlas* atlas = loadFile(file);
    if (atlas) atlas->autorelease();
    return atlas;
}

Atlas* Atlas::createWithText(const std::string& text, const std::string& folder) {
    std::string error;
    Atlas* atlas = read(text, folder, "atlas text", &error);
    if (!atlas) {
        Log::error("skeleton", "atlas text: %s", error.c_str());
        return nullptr;
    }
    atlas->autorelease();
    return atlas;
}

Atlas* Atlas::loadFile(const std::string& file, std::string* error) {
    std::string text;
    std::string reason;
    Atlas* atlas = nullptr;
    if (!readTextFile(file, text)) {
        reason = "cannot read the file";
    } else {
        // "ui/main.atlas" gives the folder "ui"; a name without a slash gives an empty folder, so
        // page paths are the bare page names.
        std::size_t slash = file.find_last_of('/');
        std::string folder = slash == std::string::npos ? std::string() : file.substr(0, slash);
        atlas = read(text, folder, "atlas " + file, &reason);
    }
    if (!atlas) {
        Log::error("skeleton", "atlas %s: %s", file.c_str(), reason.c_str());
        if (error) *error = reason;
    }
    return atlas;
}

// A parse failure is not logged here, only passed out through error; loadFile does both.
Atlas* Atlas::loadText(const std::string& text, const std::string& folder, std::string* error) {
    return read(text, folder, "atlas text", error);
}

Atlas* Atlas::read(const std::string& text, const std::string& folder, const std::string& source,
                   std::string* error) {
    Atlas* atlas = new Atlas();
    std::string reason;
    std::string warning;
    if (!AtlasParser::parse(text, folder, *atlas, reason, warning)) {
        // Frees the atlas together with the pages and regions added before the failing line.
        atlas->release();
        if (error) *error = reason;
        return nullptr;
    }
    if (!warning.empty()) Log::warn("skeleton", "%s: %s", source.c_str(), warning.c_str());
    return atlas;
}

AtlasRegion* Atlas::findRegion(const std::string& name) const {
    auto it = m_byName.find(name);
    return it == m_byName.end() ? nullptr : it->second;
}

void Atlas::bindTextures() {
    for (auto& page : m_pages) page->ensureTexture();
}

AtlasPage* Atlas::addPage(std::string name, std::string path) {
    m_pages.push_back(std::make_unique<AtlasPage>(std::move(name), std::move(path)));
    return m_pages.back().get();
}

AtlasRegion* Atlas::addRegion(std::unique_ptr<AtlasRegion> region) {
    AtlasRegion* r = region.get();
    m_regions.push_back(std::move(region));
    // emplace does not overwrite, so with duplicate names the first region stays the one found;
    // later ones are reachable only through getRegions. The raw pointer survives growth of
    // m_regions because the region itself lives on the heap.
    m_byName.emplace(r->name, r);
    return r;
}

} // namespace engine::skeleton
