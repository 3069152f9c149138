/*
 * Turns property-list sprite sheets into named frames and keeps them until they are removed,
 * unused or their GL context goes. Loading by file finds the texture, then passes the parsed sheet
 * on to one dictionary reader, which builds the frames and records their names under the sheet.
 * The cache holds one reference to each stored frame. Frames, aliases and sheet records are
 * separate maps, so removing frames in bulk is followed by a pass that forgets sheets no longer
 * complete.
 */
#include "engine/render/SpriteFrameCache.h"

#include "engine/base/Log.h"
#include "engine/render/GLContext.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/storage/FileUtils.h"

#include <cstdlib>
#include <vector>

namespace engine {

namespace {

const char* TAG = "SpriteFrameCache";

// The numbers of "{{x,y},{w,h}}" or "{x,y}", in order.
std::vector<float> numbersOf(const std::string& text) {
    std::vector<float> out;
    const char* p = text.c_str();
    while (*p) {
        if ((*p >= '0' && *p <= '9') || *p == '-' || *p == '+' || *p == '.') {
            char* end = nullptr;
            float v = std::strtof(p, &end);
            // A lone sign or dot starts no number, and strtof then leaves end at p. Without this
            // step the loop would never move on.
            if (end == p) {
                ++p;
                continue;
            }
            out.push_back(v);
            p = end;
        } else {
            ++p;
        }
    }
    return out;
}

// Fewer than four numbers give a zero rectangle, which the sheet reader then skips because of its
// empty size.
Rect rectOf(const Value& v) {
    std::vector<float> n = numbersOf(v.asString());
    return n.size() >= 4 ? Rect(n[0], n[1], n[2], n[3]) : Rect::ZERO;
}

Vec2 pointOf(const Value& v) {
    std::vector<float> n = numbersOf(v.asString());
    return n.size() >= 2 ? Vec2(n[0], n[1]) : Vec2::ZERO;
}

Size sizeOf(const Value& v) {
    Vec2 p = pointOf(v);
    return {p.x, p.y};
}

const Value& field(const ValueMap& map, const char* key) {
    // Static, because a reference to it is returned: a missing key reads as an empty Value, and
    // callers need no null check.
    static const Value s_none;
    auto it = map.find(key);
    return it != map.end() ? it->second : s_none;
}

// Keeps the slash so that a file name can be appended directly: "ui/a.plist" gives "ui/", and a
// bare name gives an empty string.
std::string folderOf(const std::string& path) {
    std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? "" : path.substr(0, slash + 1);
}

} // namespace

SpriteFrameCache* SpriteFrameCache::s_instance = nullptr;

SpriteFrameCache* SpriteFrameCache::getInstance() {
    if (!s_instance) {
        s_instance = new SpriteFrameCache();
        // The hook is a static function without an instance pointer, so it can still be called
        // after destroyInstance. That is why contextGoing checks s_instance first.
        GLContext::addGoingHook(&SpriteFrameCache::contextGoing);
    }
    return s_instance;
}

void SpriteFrameCache::contextGoing(std::uint64_t contextId) {
    if (!s_instance) return;
    auto& frames = s_instance->m_frames;
    for (auto it = frames.begin(); it != frames.end();) {
        // getTexture would load a missing texture, so hasTexture is asked first. Frames without a
        // texture stay, as they are bound to no context yet.
        Texture2D* texture = it->second->hasTexture() ? it->second->getTexture() : nullptr;
        if (texture && texture->getContextId() == contextId) {
            it->second->release();
            it = frames.erase(it);
        } else {
            ++it;
        }
    }
    // A sheet is loaded again when one of its frames went.
    auto& sheets = s_instance->m_sheets;
    for (auto sheet = sheets.begin(); sheet != sheets.end();) {
        bool whole = true;
        // Must run after the frames are erased. One missing name is enough to forget the sheet,
        // and isSpriteFramesWithFileLoaded then reports false; its surviving frames can still be
        // found by name.
        for (const std::string& name : sheet->second) whole = whole && frames.count(name) != 0;
        sheet = whole ? std::next(sheet) : sheets.erase(sheet);
    }
}

void SpriteFrameCache::destroyInstance() {
    // The destructor releases the stored frames. Clearing the pointer lets getInstance build a new
    // cache later.
    delete s_instance;
    s_instance = nullptr;
}

void SpriteFrameCache::purgeUnusedOfInstance() {
    if (s_instance) s_instance->removeUnusedSpriteFrames();
}

SpriteFrameCache::~SpriteFrameCache() { removeSpriteFrames(); }

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist) {
    std::string fullPath = FileUtils::getInstance()->fullPathForFilename(plist);
    if (fullPath.empty()) {
        Log::error(TAG, "no sprite sheet %s", plist.c_str());
        return false;
    }
    ValueMap sheet = FileUtils::getInstance()->getValueMapFromFile(fullPath);
    if (sheet.empty()) {
        Log::error(TAG, "cannot read the sprite sheet %s", plist.c_str());
        return false;
    }
    std::string textureFile;
    const Value& metadata = field(sheet, "metadata");
    if (metadata.getType() == Value::Type_e::MAP) {
        textureFile = field(metadata.asValueMap(), "textureFileName").asString();
        if (textureFile.empty()) textureFile = field(metadata.asValueMap(), "realTextureFileName").asString();
    }
    // With no name in the metadata, "ui/a.plist" leads to "ui/a.png". A relative name from the
    // metadata is taken from the sheet's own folder, so "b.png" becomes "ui/b.png".
    if (textureFile.empty()) {
        std::size_t dot = fullPath.find_last_of('.');
        textureFile = (dot == std::string::npos ? fullPath : fullPath.substr(0, dot)) + ".png";
    } else if (!FileUtils::isAbsolutePath(textureFile)) {
        textureFile = folderOf(fullPath) + textureFile;
    }
    Texture2D* texture = TextureCache::getInstance()->addImage(textureFile);
    if (!texture) {
        Log::error(TAG, "no texture %s for the sprite sheet %s", textureFile.c_str(), plist.c_str());
        return false;
    }
    // Recorded under plist as the caller wrote it, not under fullPath, so later queries and
    // removals must use the same spelling.
    if (!addSpriteFramesWithDictionary(sheet, texture, plist)) return false;
    return true;
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile) {
    Texture2D* texture = TextureCache::getInstance()->addImage(textureFile);
    if (!texture) {
        Log::error(TAG, "no texture %s for the sprite sheet %s", textureFile.c_str(), plist.c_str());
        return false;
    }
    return addSpriteFramesWithFile(plist, texture);
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist, Texture2D* texture) {
    ValueMap sheet = FileUtils::getInstance()->getValueMapFromFile(plist);
    if (sheet.empty()) {
        Log::error(TAG, "cannot read the sprite sheet %s", plist.c_str());
        return false;
    }
    return addSpriteFramesWithDictionary(sheet, texture, plist);
}

bool SpriteFrameCache::addSpriteFramesWithDictionary(const ValueMap& sheet, Texture2D* texture,
                                                     const std::string& sourceName) {
    const Value& framesValue = field(sheet, "frames");
    if (!texture || framesValue.getType() != Value::Type_e::MAP) {
        Log::error(TAG, "sprite sheet %s has no frames", sourceName.c_str());
        return false;
    }
    int format = 0;
    const Value& metadata = field(sheet, "metadata");
    // Without a metadata map the format stays 0.
    if (metadata.getType() == Value::Type_e::MAP) format = field(metadata.asValueMap(), "format").asInt();
    if (format < 0 || format > 3) {
        Log::error(TAG, "sprite sheet %s has the unknown format %d", sourceName.c_str(), format);
        return false;
    }
    // Reached only after the checks above, so a rejected sheet isn't recorded as loaded. Reading
    // the same source again adds to its existing set.
    std::unordered_set<std::string>& names = m_sheets[sourceName];
    for (const auto& entry : framesValue.asValueMap()) {
        if (entry.second.getType() != Value::Type_e::MAP) continue;
        const ValueMap& f = entry.second.asValueMap();
        Rect rect;
        bool rotated = false;
        Vec2 offset;
        Size original;
        // Format 0 stores plain numbers under separate keys and has no turned frames. Formats 1
        // and 2 share string fields, with the turned flag read only for 2. Format 3 has its own
        // key names and adds aliases.
        if (format == 0) {
            rect = Rect(field(f, "x").asFloat(), field(f, "y").asFloat(), field(f, "width").asFloat(),
                        field(f, "height").asFloat());
            offset = Vec2(field(f, "offsetX").asFloat(), field(f, "offsetY").asFloat());
            original = Size(std::abs(field(f, "originalWidth").asFloat()), std::abs(field(f, "originalHeight").asFloat()));
        } else if (format == 3) {
            rect = rectOf(field(f, "textureRect"));
            rotated = field(f, "textureRotated").asBool();
            offset = pointOf(field(f, "spriteOffset"));
            original = sizeOf(field(f, "spriteSourceSize"));
            const Value& aliases = field(f, "aliases");
            // Each alias maps to the frame's main name, not to the frame, so it follows a later
            // replacement under that name.
            if (aliases.getType() == Value::Type_e::VECTOR)
                for (const Value& alias : aliases.asValueVector()) m_aliases[alias.asString()] = entry.first;
        } else {
            rect = rectOf(field(f, "frame"));
            rotated = format == 2 && field(f, "rotated").asBool();
            offset = pointOf(field(f, "offset"));
            original = sizeOf(field(f, "sourceSize"));
        }
        // A missing or empty original size means nothing was cut: a 30 by 20 rectangle then counts
        // as a 30 by 20 picture.
        if (original.width <= 0 || original.height <= 0) original = rect.size;
        // Skipped before its name is recorded; a recorded name without a frame would make the
        // sheet look incomplete to the later passes.
        if (rect.size.width <= 0 || rect.size.height <= 0) continue;
        SpriteFrame* frame = SpriteFrame::createWithTexture(texture, rect, rotated, offset, original);
        addSpriteFrame(frame, entry.first);
        names.insert(entry.first);
    }
    return true;
}

bool SpriteFrameCache::isSpriteFramesWithFileLoaded(const std::string& plist) const {
    return m_sheets.find(plist) != m_sheets.end();
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
    if (!frame) return;
    // Retaining comes before releasing the old entry, because both may be the same frame: its
    // count goes from 1 to 2 and back to 1 instead of reaching 0.
    frame->retain();
    auto it = m_frames.find(name);
    if (it != m_frames.end()) it->second->release();
    m_frames[name] = frame;
}

// Real names win over aliases, and an alias is followed one step only. If its target has been
// removed, the result is null. The pointer is borrowed, so a caller that keeps it must retain it.
SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) const {
    auto it = m_frames.find(name);
    if (it != m_frames.end()) return it->second;
    auto alias = m_aliases.find(name);
    if (alias == m_aliases.end()) return nullptr;
    it = m_frames.find(alias->second);
    return it != m_frames.end() ? it->second : nullptr;
}

// An unknown name is ignored, so removeSpriteFramesFromFile can pass names whose frames have
// already been removed.
void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) {
    auto it = m_frames.find(name);
    if (it == m_frames.end()) return;
    it->second->release();
    m_frames.erase(it);
}

void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& plist) {
    auto sheet = m_sheets.find(plist);
    if (sheet == m_sheets.end()) return;
    for (const std::string& name : sheet->second) removeSpriteFrameByName(name);
    m_sheets.erase(sheet);
}

void SpriteFrameCache::removeUnusedSpriteFrames() {
    for (auto it = m_frames.begin(); it != m_frames.end();) {
        // A count of 1 is the cache's own reference from addSpriteFrame, so nobody else holds the
        // frame and releasing it frees it.
        if (it->second->getReferenceCount() == 1) {
            it->second->release();
            it = m_frames.erase(it);
        } else {
            ++it;
        }
    }
    // A sheet is loaded again when one of its frames went.
    for (auto sheet = m_sheets.begin(); sheet != m_sheets.end();) {
        bool whole = true;
        for (const std::string& name : sheet->second) whole = whole && m_frames.count(name) != 0;
        sheet = whole ? std::next(sheet) : m_sheets.erase(sheet);
    }
}

void SpriteFrameCache::removeSpriteFrames() {
    // Gives up only the cache's references, so frames retained elsewhere live on. The releases
    // must come before clear, which drops the raw pointers without touching their counts.
    for (auto& entry : m_frames) entry.second->release();
    m_frames.clear();
    m_aliases.clear();
    m_sheets.clear();
}

} // namespace engine
