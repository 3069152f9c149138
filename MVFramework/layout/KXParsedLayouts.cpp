/*
 * Holds parsed documents in one static map that is bound to the scene it was filled under. The
 * first keep adds a frame hook to the director, which compares the running scene with the
 * remembered one and clears the map when they differ. Taking the last document or clearing removes
 * the hook, so an empty store has no work per frame.
 */
#include "MVFramework/layout/KXParsedLayouts.h"

#include "engine/platform/Director.h"
#include "engine/storage/FileUtils.h"

#include <map>

namespace {

struct Store {
    std::map<std::string, std::unique_ptr<Json>> documents;
    // The scene running when the first document was kept; a change of it drops them all.
    const void* scene = nullptr;
    // The frame hook that watches for the change, while documents are kept.
    engine::Director* director = nullptr;
    int hookId = 0;
};

Store& store() {
    static Store s;
    return s;
}

std::string fullPath(const std::string& file) {
    return file.empty() ? std::string() : engine::FileUtils::getInstance()->fullPathForFilename(file);
}

// A hook id means something only to the director that gave it out, so the hook is removed only
// while that director is still the current one. The id 0 stands for no hook.
void unwatch() {
    Store& s = store();
    if (s.hookId != 0 && s.director == engine::Director::getInstance()) s.director->removeFrameHook(s.hookId);
    s.hookId = 0;
    s.director = nullptr;
    s.scene = nullptr;
}

void dropOnSceneChange() {
    if (engine::Director::getInstance()->getRunningScene() != store().scene) KXParsedLayouts::clear();
}

} // namespace

void KXParsedLayouts::keep(const std::string& file, std::unique_ptr<Json> document) {
    const std::string path = fullPath(file);
    if (path.empty() || !document) return;
    Store& s = store();
    engine::Director* director = engine::Director::getInstance();
    // The scene is remembered only when watching starts; later documents join under the same one.
    if (s.documents.empty() || s.director != director) {
        unwatch();
        s.director = director;
        s.scene = director->getRunningScene();
        s.hookId = director->addFrameHook([](float) { dropOnSceneChange(); });
    }
    s.documents[path] = std::move(document);
}

std::unique_ptr<Json> KXParsedLayouts::take(const std::string& file) {
    Store& s = store();
    if (s.documents.empty()) return nullptr;
    auto found = s.documents.find(fullPath(file));
    if (found == s.documents.end()) return nullptr;
    std::unique_ptr<Json> document = std::move(found->second);
    s.documents.erase(found);
    if (s.documents.empty()) unwatch();
    return document;
}

void KXParsedLayouts::clear() {
    store().documents.clear();
    unwatch();
}

std::size_t KXParsedLayouts::size() { return store().documents.size(); }
