#pragma once

#include "engine/base/Ref.h"
#include "engine/skeleton/atlas/AtlasPage.h"
#include "engine/skeleton/atlas/AtlasRegion.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine::skeleton {

// A texture atlas read from the atlas text format: pages and their regions. Reading touches no GL and
// no shared state, so it may run on any thread; page textures are bound later on the render thread
// (AtlasPage::ensureTexture or bindTextures). An atlas whose pages were bound must be released on the
// render thread.
class Atlas : public Ref {
public:
    // Autoreleased; null with one log line when the file is missing or damaged.
    static Atlas* create(const std::string& file);
    // From text in memory; page paths are `folder` + "/" + page name (the name alone for "").
    static Atlas* createWithText(const std::string& text, const std::string& folder);

    // The same, but the caller owns the one reference (nothing is autoreleased): for worker threads.
    // On failure `error` (when given) receives the reason. A text that looks cut short is read and logged.
    static Atlas* loadFile(const std::string& file, std::string* error = nullptr);
    static Atlas* loadText(const std::string& text, const std::string& folder, std::string* error = nullptr);

    const std::vector<std::unique_ptr<AtlasPage>>& getPages() const { return m_pages; }
    const std::vector<std::unique_ptr<AtlasRegion>>& getRegions() const { return m_regions; }
    // The first region of that name, or null.
    AtlasRegion* findRegion(const std::string& name) const;

    // Render thread only: binds every page's texture now.
    void bindTextures();

    // For readers.
    AtlasPage* addPage(std::string name, std::string path);
    AtlasRegion* addRegion(std::unique_ptr<AtlasRegion> region);

protected:
    Atlas() = default;

private:
    // Parses text; a text that looks cut short is kept but logged (one line naming source).
    static Atlas* read(const std::string& text, const std::string& folder, const std::string& source,
                       std::string* error);

    std::vector<std::unique_ptr<AtlasPage>> m_pages;
    std::vector<std::unique_ptr<AtlasRegion>> m_regions;
    std::unordered_map<std::string, AtlasRegion*> m_byName;
};

} // namespace engine::skeleton
