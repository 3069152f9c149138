#pragma once

#include "engine/base/Value.h"

#include <cstdint>
#include <string>
#include <unordered_map>
#include <unordered_set>

namespace engine {

class SpriteFrame;
class Texture2D;

// Sprite frames by name, read from property-list sheets (formats 0 to 3 of the common sheet layout,
// turned frames included).
class SpriteFrameCache {
public:
    static SpriteFrameCache* getInstance();
    static void destroyInstance();
    // removeUnusedSpriteFrames() of the instance, when there is one.
    static void purgeUnusedOfInstance();

    // The texture is named by the sheet's metadata, else the sheet's name with ".png". False with a log
    // line when the sheet or its texture cannot be read.
    bool addSpriteFramesWithFile(const std::string& plist);
    bool addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile);
    bool addSpriteFramesWithFile(const std::string& plist, Texture2D* texture);
    bool addSpriteFramesWithDictionary(const ValueMap& sheet, Texture2D* texture, const std::string& sourceName = "");
    bool isSpriteFramesWithFileLoaded(const std::string& plist) const;

    void addSpriteFrame(SpriteFrame* frame, const std::string& name);
    // Null when unknown (aliases of format 3 are followed).
    SpriteFrame* getSpriteFrameByName(const std::string& name) const;
    void removeSpriteFrameByName(const std::string& name);
    void removeSpriteFramesFromFile(const std::string& plist);
    // Frames nothing else holds.
    void removeUnusedSpriteFrames();
    void removeSpriteFrames();
    std::size_t getSpriteFrameCount() const { return m_frames.size(); }

    ~SpriteFrameCache();

private:
    SpriteFrameCache() = default;
    // Drops the frames whose textures belong to a context that goes.
    static void contextGoing(std::uint64_t contextId);

    std::unordered_map<std::string, SpriteFrame*> m_frames;
    std::unordered_map<std::string, std::string> m_aliases;
    // Sheet file -> the names it added.
    std::unordered_map<std::string, std::unordered_set<std::string>> m_sheets;
    static SpriteFrameCache* s_instance;
};

} // namespace engine
