/*
 * Shares textures by key, so later requests reuse what was already uploaded. A synchronous load
 * runs entirely in addImage. An asynchronous one passes from addImageAsync through m_requests to a
 * loader thread, whose pixels come back in m_decoded; update() then makes the texture and runs the
 * waiters collected in m_pending. Prefetched pixels wait in m_prefetched until a load takes them
 * or a purge drops them. m_queueMutex guards the queues and m_mutex the texture maps; where both
 * are held, the queue lock is taken first.
 */
#include "engine/render/TextureCache.h"

#include "engine/platform/LoaderLockstep.h"

#include "engine/base/Log.h"
#include "engine/base/ThreadName.h"
#include "engine/image/Image.h"
#include "engine/render/GLContext.h"
#include "engine/render/Texture2D.h"
#include "engine/storage/ResourceReader.h"

#include <algorithm>

namespace engine {

namespace {
const char* TAG = "TextureCache";
}

TextureCache* TextureCache::s_instance = nullptr;

TextureCache* TextureCache::getInstance() {
    if (!s_instance) {
        s_instance = new TextureCache();
        // The hook lets the cache drop textures when their context goes. It is not removed by
        // destroyInstance, so contextGoing tests for a null instance.
        GLContext::addGoingHook(&TextureCache::contextGoing);
    }
    return s_instance;
}

// Textures of other contexts stay. Entries are erased under the lock but released after it, so
// destructors do not hold up lookups on other threads.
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
    // Loaders stop first, so nothing new is queued behind the cleanup. s_instance stays set while
    // the textures go, so their destructors can still erase their entries in m_named.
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
    // Once the loaders are joined, the queues can be emptied without the lock. Waiters left in
    // m_pending are dropped without a call.
    stopLoader();
    for (Decoded& d : m_decoded) safeRelease(d.image);
    dropPrefetchedLocked();
    for (auto& entry : m_textures) entry.second->release();
}

// Tries the key as given, which finds chosen keys and full paths, then resolves it as a file path.
// The caller holds m_mutex.
Texture2D* TextureCache::findLocked(const std::string& key) const {
    auto it = m_textures.find(key);
    if (it != m_textures.end()) return it->second;
    it = m_textures.find(ResourceReader::fullPath(key));
    return it != m_textures.end() ? it->second : nullptr;
}

// The returned pointer is borrowed: the reference from new belongs to the map, so a caller that
// keeps the texture must retain it. Decoding and upload run outside m_mutex, leaving lookups free
// meanwhile.
Texture2D* TextureCache::addImage(const std::string& path, bool premultiply) {
    std::string fullPath = ResourceReader::fullPath(path);
    {
        std::lock_guard<std::recursive_mutex> lock(m_mutex);
        auto it = m_textures.find(fullPath);
        if (it != m_textures.end()) return it->second;
    }
    Image* image = nullptr;
    {
        std::lock_guard<std::mutex> lock(m_queueMutex);
        image = takePrefetchedLocked(fullPath, premultiply);
    }
    const bool ready = image != nullptr;
    if (!image) image = new Image();
    Texture2D* texture = nullptr;
    // Prefetched pixels skip the decode. A failed prefetch counts as none, so the file is tried
    // again here.
    if (ready || image->initWithImageFile(fullPath, premultiply)) {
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
    // A file already on its way gets another waiter instead of a second decode. The premultiply of
    // the first request stands for all of them.
    if (pending != m_pending.end()) {
        pending->second.waiters.push_back({std::move(success), std::move(failure)});
        return;
    }
    Pending& entry = m_pending[fullPath];
    entry.premultiply = premultiply;
    entry.waiters.push_back({std::move(success), std::move(failure)});
    std::lock_guard<std::mutex> lock(m_queueMutex);
    const std::uint64_t sequence = ++m_nextSequence;
    // The null image makes update() find the texture by its path, so the callback does not run
    // inside this call.
    if (getTextureForKey(fullPath)) {
        // Already there: delivered with the next update like any other load.
        m_decoded.push_back({sequence, fullPath, nullptr, {}});
        return;
    }
    auto prefetched = m_prefetched.find(fullPath);
    if (prefetched != m_prefetched.end() && prefetched->second.premultiply == premultiply) {
        // Decoded ahead: delivered with the next update; still on its way: delivered when it arrives.
        if (prefetched->second.decoded) {
            // The fresh sequence places the result by when it was asked for, not by when it was
            // prefetched: prefetched as 3 and requested as 7, it is delivered as 7.
            Decoded result = std::move(prefetched->second.result);
            result.sequence = sequence;
            m_decoded.push_back(std::move(result));
            m_prefetched.erase(prefetched);
        } else {
            prefetched->second.claimed = true;
            prefetched->second.claimSequence = sequence;
        }
        return;
    }
    startLoader();
    m_requests.push_back({sequence, fullPath, premultiply});
    m_queueChanged.notify_all();
}

void TextureCache::prefetchImage(const std::string& path, bool premultiply) {
    std::string fullPath = ResourceReader::fullPath(path);
    if (m_pending.count(fullPath)) return;
    std::lock_guard<std::mutex> lock(m_queueMutex);
    if (m_prefetched.count(fullPath) || getTextureForKey(fullPath)) return;
    // The entry goes in before the request, under the same lock, because a loader that finds no
    // entry discards its pixels.
    Prefetch& entry = m_prefetched[fullPath];
    entry.premultiply = premultiply;
    startLoader();
    m_requests.push_back({++m_nextSequence, fullPath, premultiply, true});
    m_queueChanged.notify_all();
}

Image* TextureCache::prefetchedImage(const std::string& path, bool premultiply) {
    const std::string fullPath = ResourceReader::fullPath(path);
    std::unique_lock<std::mutex> lock(m_queueMutex);
    auto usable = [&] {
        auto it = m_prefetched.find(fullPath);
        return it != m_prefetched.end() && !it->second.claimed && it->second.premultiply == premultiply ? it : m_prefetched.end();
    };
    // The wait gives up the lock and the map may change meanwhile, so the test looks the entry up
    // again instead of keeping an iterator. A claimed entry ends the wait, since its pixels go to
    // m_decoded.
    m_queueChanged.wait(lock, [&] {
        auto it = usable();
        return m_quit || it == m_prefetched.end() || it->second.decoded;
    });
    auto it = usable();
    if (it == m_prefetched.end() || !it->second.decoded || !it->second.result.image) return nullptr;
    it->second.result.image->retain();
    return it->second.result.image;
}

// The entry's reference passes to the caller. An entry whose decode failed is erased too and gives
// null, so a later prefetch can try the file again.
Image* TextureCache::takePrefetchedLocked(const std::string& fullPath, bool premultiply) {
    auto it = m_prefetched.find(fullPath);
    if (it == m_prefetched.end() || !it->second.decoded || it->second.claimed || it->second.premultiply != premultiply)
        return nullptr;
    Image* image = it->second.result.image;
    m_prefetched.erase(it);
    return image;
}

void TextureCache::dropPrefetchedLocked() {
    for (auto it = m_prefetched.begin(); it != m_prefetched.end();) {
        // Those on their way stay: they are claimed or kept when they arrive.
        if (it->second.decoded) {
            safeRelease(it->second.result.image);
            it = m_prefetched.erase(it);
        } else {
            ++it;
        }
    }
}

// Called with the queue lock held, so new threads wait in loaderMain until the caller has queued
// its request.
void TextureCache::startLoader() {
    if (!m_loaders.empty()) return;
    m_quit = false;
    const unsigned cores = std::thread::hardware_concurrency();
    // One core is left for other work: 8 cores give 7, cut to the limit of 4; 2 cores give 1, and
    // an unknown count (0) also gives 1.
    const unsigned count = std::clamp(cores > 1 ? cores - 1 : 1u, 1u, MAX_LOADER_THREADS);
    for (unsigned i = 0; i < count; ++i) m_loaders.emplace_back([this] { loaderMain(); });
}

void TextureCache::stopLoader() {
    {
        std::lock_guard<std::mutex> lock(m_queueMutex);
        m_quit = true;
        m_requests.clear();
        m_queueChanged.notify_all();
    }
    // The lock must be free during the join, because a loader needs it to see m_quit and return.
    // One in the middle of a decode finishes it and stores the result first.
    for (std::thread& loader : m_loaders)
        if (loader.joinable()) loader.join();
    m_loaders.clear();
}

void TextureCache::loaderMain() {
    setCurrentThreadName("loader-texture");
    std::unique_lock<std::mutex> lock(m_queueMutex);
    for (;;) {
        m_queueChanged.wait(lock, [this] { return m_quit || !m_requests.empty(); });
        if (m_quit) return;
        Request request = std::move(m_requests.front());
        m_requests.pop_front();
        // Counted before the lock is given up; otherwise finishAsyncLoads could see no requests
        // and no busy loader while this file is still being decoded.
        ++m_busyLoaders;
        lock.unlock();
        Decoded result;
        result.sequence = request.sequence;
        result.path = request.path;
        Image* image = new Image();
        if (image->loadFile(request.path, request.premultiply, result.error))
            result.image = image;
        else
            delete image;
        lock.lock();
        // Looked up after the decode, since the entry may have been claimed while the lock was
        // free.
        auto prefetched = request.prefetch ? m_prefetched.find(request.path) : m_prefetched.end();
        if (!request.prefetch) {
            m_decoded.push_back(std::move(result));
        } else if (prefetched == m_prefetched.end() || prefetched->second.decoded) {
            // Dropped while on its way.
            safeRelease(result.image);
        } else if (prefetched->second.claimed) {
            result.sequence = prefetched->second.claimSequence;
            m_decoded.push_back(std::move(result));
            m_prefetched.erase(prefetched);
        } else {
            prefetched->second.decoded = true;
            prefetched->second.result = std::move(result);
        }
        --m_busyLoaders;
        m_queueChanged.notify_all();
    }
}

void TextureCache::finishAsyncLoads() {
    {
        std::unique_lock<std::mutex> lock(m_queueMutex);
        // Waits for prefetches too, since they share the request queue. The lock ends with this
        // block because update() takes the same non-recursive mutex.
        m_queueChanged.wait(lock, [this] { return m_quit || (m_requests.empty() && m_busyLoaders == 0); });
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
        // Swapping the queue out lets callbacks ask for more loads without a deadlock; what they
        // add is delivered by a later update().
        done.swap(m_decoded);
    }
    // The loaders finish in any order; what is delivered together goes in the order it was asked for.
    std::sort(done.begin(), done.end(), [](const Decoded& a, const Decoded& b) { return a.sequence < b.sequence; });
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
        // Taken out and erased before the callbacks run, so one that asks for the same path starts
        // a new entry instead of adding to the list being walked.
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
    // The entries themselves stay, so a later addImageAsync of the same path joins the running
    // load, and getPendingAsyncCount still counts it.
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
    {
        std::lock_guard<std::mutex> lock(m_queueMutex);
        dropPrefetchedLocked();
    }
    std::vector<Texture2D*> unused;
    {
        std::lock_guard<std::recursive_mutex> lock(m_mutex);
        for (auto it = m_textures.begin(); it != m_textures.end();) {
            // A count of 1 is the cache's own reference. Erasing the entry before the release
            // means a lookup cannot hand out a texture about to be destroyed.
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
    // Stored as a full path to match the keys of file textures, so it works before the file is
    // loaded.
    m_keptWhenUnused.insert(ResourceReader::fullPath(path));
}

// Textures kept when unused go as well. Queued loads are untouched and still add their textures in
// a later update().
void TextureCache::removeAllTextures() {
    {
        std::lock_guard<std::mutex> lock(m_queueMutex);
        dropPrefetchedLocked();
    }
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
    // Read directly, because getInstance would create a cache during destruction. The scan does
    // not stop at the first match, as one texture may have several names.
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
