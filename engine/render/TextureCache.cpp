#include "engine/render/TextureCache.h"

#include "engine/platform/LoaderLockstep.h"

#include "engine/base/Log.h"
#include "engine/image/Image.h"
#include "engine/render/GLContext.h"
#include "engine/render/Texture2D.h"
#include "engine/storage/ResourceReader.h"

namespace engine {

namespace {
const char* TAG = "TextureCache";
}

TextureCache* TextureCache::s_instance = nullptr;

TextureCache* TextureCache::getInstance() {
    if (!s_instance) {
        s_instance = new TextureCache();
        GLContext::addGoingHook(&TextureCache::contextGoing);
    }
    return s_instance;
}

void TextureCache::contextGoing(std::uint64_t contextId) {
    if (!s_instance) return;
    std::vector<Texture2D*> gone;
    {
        std::lock_guard<std::recursive_mutex> lock(s_instance->m_mutex);
        auto& textures = s_instance->m_textures;
        for (auto it = textures.begin(); it != textures.end();) {
            if (it->second->getContextId() == contextId) {
                gone.push_back(it->second);
                it = textures.erase(it);
            } else {
                ++it;
            }
        }
    }
    for (Texture2D* texture : gone) texture->release();
}

void TextureCache::destroyInstance() {
    if (!s_instance) return;
    TextureCache* cache = s_instance;
    cache->stopLoader();
    cache->removeAllTextures();
    s_instance = nullptr;
    cache->release();
}

void TextureCache::updateInstance() {
    if (!s_instance) return;
    if (LoaderLockstep::isEnabled()) s_instance->finishAsyncLoads();
    else s_instance->update();
}

void TextureCache::purgeUnusedOfInstance() {
    if (s_instance) s_instance->removeUnusedTextures();
}

TextureCache::~TextureCache() {
    stopLoader();
    for (Decoded& d : m_decoded) safeRelease(d.image);
    for (auto& entry : m_textures) entry.second->release();
}

Texture2D* TextureCache::findLocked(const std::string& key) const {
    auto it = m_textures.find(key);
    if (it != m_textures.end()) return it->second;
    it = m_textures.find(ResourceReader::fullPath(key));
    return it != m_textures.end() ? it->second : nullptr;
}

Texture2D* TextureCache::addImage(const std::string& path, bool premultiply) {
    std::string fullPath = ResourceReader::fullPath(path);
    {
        std::lock_guard<std::recursive_mutex> lock(m_mutex);
        auto it = m_textures.find(fullPath);
        if (it != m_textures.end()) return it->second;
    }
    Image* image = new Image();
    Texture2D* texture = nullptr;
    if (image->initWithImageFile(fullPath, premultiply)) {
        texture = new Texture2D();
        if (texture->initWithImage(image)) {
            std::lock_guard<std::recursive_mutex> lock(m_mutex);
            m_textures[fullPath] = texture;
        } else {
            Log::error(TAG, "cannot make a texture of %s", fullPath.c_str());
            texture->release();
            texture = nullptr;
        }
    }
    image->release();
    return texture;
}

Texture2D* TextureCache::addImage(Image* image, const std::string& key) {
    {
        std::lock_guard<std::recursive_mutex> lock(m_mutex);
        auto it = m_textures.find(key);
        if (it != m_textures.end()) return it->second;
    }
    Texture2D* texture = new Texture2D();
    if (!texture->initWithImage(image)) {
        Log::error(TAG, "cannot make a texture for the key %s", key.c_str());
        texture->release();
        return nullptr;
    }
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    m_textures[key] = texture;
    return texture;
}

void TextureCache::addImageAsync(const std::string& path, SuccessCallback success, FailureCallback failure,
                                 bool premultiply) {
    std::string fullPath = ResourceReader::fullPath(path);
    auto pending = m_pending.find(fullPath);
    if (pending != m_pending.end()) {
        pending->second.waiters.push_back({std::move(success), std::move(failure)});
        return;
    }
    Pending& entry = m_pending[fullPath];
    entry.premultiply = premultiply;
    entry.waiters.push_back({std::move(success), std::move(failure)});
    std::lock_guard<std::mutex> lock(m_queueMutex);
    if (getTextureForKey(fullPath)) {
        // Already there: delivered with the next update like any other load.
        m_decoded.push_back({fullPath, nullptr, {}});
        return;
    }
    startLoader();
    m_requests.push_back({fullPath, premultiply});
    m_queueChanged.notify_all();
}

void TextureCache::startLoader() {
    if (m_loader.joinable()) return;
    m_quit = false;
    m_loader = std::thread([this] { loaderMain(); });
}

void TextureCache::stopLoader() {
    {
        std::lock_guard<std::mutex> lock(m_queueMutex);
        m_quit = true;
        m_requests.clear();
        m_queueChanged.notify_all();
    }
    if (m_loader.joinable()) m_loader.join();
}

void TextureCache::loaderMain() {
    std::unique_lock<std::mutex> lock(m_queueMutex);
    for (;;) {
        m_queueChanged.wait(lock, [this] { return m_quit || !m_requests.empty(); });
        if (m_quit) return;
        Request request = std::move(m_requests.front());
        m_requests.pop_front();
        m_loaderBusy = true;
        lock.unlock();
        Decoded result;
        result.path = request.path;
        Image* image = new Image();
        if (image->loadFile(request.path, request.premultiply, result.error))
            result.image = image;
        else
            delete image;
        lock.lock();
        m_decoded.push_back(std::move(result));
        m_loaderBusy = false;
        m_queueChanged.notify_all();
    }
}

void TextureCache::finishAsyncLoads() {
    {
        std::unique_lock<std::mutex> lock(m_queueMutex);
        m_queueChanged.wait(lock, [this] { return m_quit || (m_requests.empty() && !m_loaderBusy); });
    }
    update();
}

void TextureCache::update() {
    {
        // Most frames have nothing: return before making a queue (an empty deque allocates).
        std::lock_guard<std::mutex> lock(m_queueMutex);
        if (m_decoded.empty()) return;
    }
    std::deque<Decoded> done;
    {
        std::lock_guard<std::mutex> lock(m_queueMutex);
        done.swap(m_decoded);
    }
    for (Decoded& d : done) {
        Texture2D* texture = getTextureForKey(d.path);
        if (!texture && d.image) {
            texture = addImage(d.image, d.path);
        } else if (!texture) {
            Log::error(TAG, "cannot load %s: %s", d.path.c_str(), d.error.c_str());
        }
        safeRelease(d.image);
        auto it = m_pending.find(d.path);
        if (it == m_pending.end()) continue;
        std::vector<Waiter> waiters = std::move(it->second.waiters);
        m_pending.erase(it);
        // A callback may drop the texture; hold it until all have run.
        safeRetain(texture);
        for (Waiter& w : waiters) {
            if (texture) {
                if (w.success) w.success(texture);
            } else if (w.failure) {
                w.failure();
            }
        }
        safeRelease(texture);
    }
}

std::size_t TextureCache::getPendingAsyncCount() const { return m_pending.size(); }

void TextureCache::unbindAllImageAsync() {
    for (auto& entry : m_pending) entry.second.waiters.clear();
}

Texture2D* TextureCache::getTextureForKey(const std::string& key) const {
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    return findLocked(key);
}

std::string TextureCache::getKeyForTexture(const Texture2D* texture) const {
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    for (const auto& entry : m_textures)
        if (entry.second == texture) return entry.first;
    return {};
}

bool TextureCache::removeTexture(Texture2D* texture) {
    if (!texture) return false;
    Texture2D* removed = nullptr;
    {
        std::lock_guard<std::recursive_mutex> lock(m_mutex);
        for (auto it = m_textures.begin(); it != m_textures.end(); ++it) {
            if (it->second == texture) {
                removed = it->second;
                m_textures.erase(it);
                break;
            }
        }
    }
    if (removed) removed->release();
    return removed != nullptr;
}

bool TextureCache::removeTextureForKey(const std::string& key) {
    Texture2D* removed = nullptr;
    {
        std::lock_guard<std::recursive_mutex> lock(m_mutex);
        auto it = m_textures.find(key);
        if (it == m_textures.end()) it = m_textures.find(ResourceReader::fullPath(key));
        if (it != m_textures.end()) {
            removed = it->second;
            m_textures.erase(it);
        }
    }
    if (removed) removed->release();
    return removed != nullptr;
}

void TextureCache::removeUnusedTextures() {
    std::vector<Texture2D*> unused;
    {
        std::lock_guard<std::recursive_mutex> lock(m_mutex);
        for (auto it = m_textures.begin(); it != m_textures.end();) {
            if (it->second->getReferenceCount() == 1 && !m_keptWhenUnused.count(it->first)) {
                unused.push_back(it->second);
                it = m_textures.erase(it);
            } else {
                ++it;
            }
        }
    }
    for (Texture2D* t : unused) t->release();
}

void TextureCache::keepWhenUnused(const std::string& path) {
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    m_keptWhenUnused.insert(ResourceReader::fullPath(path));
}

void TextureCache::removeAllTextures() {
    std::unordered_map<std::string, Texture2D*> all;
    {
        std::lock_guard<std::recursive_mutex> lock(m_mutex);
        all.swap(m_textures);
    }
    for (auto& entry : all) entry.second->release();
}

std::size_t TextureCache::getTextureCount() const {
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    return m_textures.size();
}

void TextureCache::addNamedTexture(const std::string& name, Texture2D* texture) {
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    if (texture)
        m_named[name] = texture;
    else
        m_named.erase(name);
}

Texture2D* TextureCache::getNamedTexture(const std::string& name) const {
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    auto it = m_named.find(name);
    return it != m_named.end() ? it->second : nullptr;
}

void TextureCache::removeNamedTexture(const std::string& name) {
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    m_named.erase(name);
}

void TextureCache::forgetDestroyedTexture(const Texture2D* texture) {
    TextureCache* cache = s_instance;
    if (!cache) return;
    std::lock_guard<std::recursive_mutex> lock(cache->m_mutex);
    for (auto it = cache->m_named.begin(); it != cache->m_named.end();) {
        if (it->second == texture)
            it = cache->m_named.erase(it);
        else
            ++it;
    }
}

} // namespace engine
