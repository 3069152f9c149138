#pragma once

#include "engine/base/Ref.h"

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace engine {

class Image;
class Texture2D;

// Textures by key (the full path of their file, or a chosen key for an image). Files are decoded
// on the calling thread, or on the loader threads for asynchronous loads (several files at a time);
// GL work and the callbacks happen on the render thread in update(), in the order the loads were asked
// for among those finished. Lookups may come from any thread.
class TextureCache : public Ref {
public:
    using SuccessCallback = std::function<void(Texture2D*)>;
    using FailureCallback = std::function<void()>;

    static TextureCache* getInstance();
    // Stops the loader and releases every texture (at shutdown, or when the GL context goes).
    static void destroyInstance();

    // The texture of a file, loaded on first use; null with a log line when the file cannot be decoded.
    // premultiply applies to this load only; a cached texture is returned as it is.
    Texture2D* addImage(const std::string& path, bool premultiply = true);
    // A texture of the image under key; an existing key returns its texture unchanged.
    Texture2D* addImage(Image* image, const std::string& key);
    // Decodes on a loader thread; exactly one callback runs later, on the render thread, in update().
    void addImageAsync(const std::string& path, SuccessCallback success, FailureCallback failure = nullptr,
                       bool premultiply = true);
    // Decodes the file on a loader thread ahead of its use and keeps the pixels, making no texture yet:
    // a later addImageAsync or addImage of the file with the same premultiply takes them. Nothing
    // happens for a file cached or on its way. Prefetched pixels nobody took go with the next purge.
    void prefetchImage(const std::string& path, bool premultiply = true);
    // The prefetched pixels of the file for this premultiply (waiting for the loaders when they are on their
    // way), with one reference for the caller; they stay for other readers until the next purge or a load
    // of the file takes them. Null when the file was not prefetched so. Render thread.
    Image* prefetchedImage(const std::string& path, bool premultiply);
    // Render thread, once a frame: makes the textures of finished loads and runs their callbacks.
    void update();
    // Blocks until the loaders have decoded every queued file, then runs update().
    void finishAsyncLoads();
    // Requests whose callbacks have not run yet.
    std::size_t getPendingAsyncCount() const;
    // Forgets the callbacks of pending loads (the textures are still added).
    void unbindAllImageAsync();

    Texture2D* getTextureForKey(const std::string& key) const;
    std::string getKeyForTexture(const Texture2D* texture) const;
    bool removeTexture(Texture2D* texture);
    bool removeTextureForKey(const std::string& key);
    // Drops the textures that nothing but the cache holds, except the files kept when unused.
    void removeUnusedTextures();
    // The file's texture, once loaded, stays through removeUnusedTextures (a picture every scene shows).
    void keepWhenUnused(const std::string& path);
    void removeAllTextures();
    std::size_t getTextureCount() const;

    // A registry of textures by name, not retained; a texture leaves it when destroyed.
    void addNamedTexture(const std::string& name, Texture2D* texture);
    Texture2D* getNamedTexture(const std::string& name) const;
    void removeNamedTexture(const std::string& name);

    // update() and removeUnusedTextures() of the instance, when there is one (the director's frame and purge).
    static void updateInstance();
    static void purgeUnusedOfInstance();

    // Called by ~Texture2D.
    static void forgetDestroyedTexture(const Texture2D* texture);

    ~TextureCache() override;

    // The most loader threads decoding at a time (fewer on a machine with fewer cores).
    static constexpr unsigned MAX_LOADER_THREADS = 4;

private:
    TextureCache() = default;
    struct Waiter {
        SuccessCallback success;
        FailureCallback failure;
    };
    struct Pending {
        bool premultiply = true;
        std::vector<Waiter> waiters;
    };
    struct Decoded {
        std::uint64_t sequence = 0;
        std::string path;
        Image* image = nullptr;
        std::string error;
    };
    struct Request {
        std::uint64_t sequence = 0;
        std::string path;
        bool premultiply = true;
        bool prefetch = false;
    };
    // A prefetched file: on its way, or decoded and waiting; claimed when a load asked for it meanwhile.
    struct Prefetch {
        bool premultiply = true;
        bool decoded = false;
        Decoded result;
        bool claimed = false;
        std::uint64_t claimSequence = 0;
    };

    void startLoader();
    // The prefetched pixels of a file for this premultiply, taken out; null when there are none. Both with
    // the queue lock held.
    Image* takePrefetchedLocked(const std::string& fullPath, bool premultiply);
    void dropPrefetchedLocked();
    void stopLoader();
    void loaderMain();
    Texture2D* findLocked(const std::string& key) const;
    // Drops the textures of a context that goes.
    static void contextGoing(std::uint64_t contextId);

    mutable std::recursive_mutex m_mutex;
    std::unordered_map<std::string, Texture2D*> m_textures;
    std::unordered_set<std::string> m_keptWhenUnused;
    std::unordered_map<std::string, Texture2D*> m_named;

    // Render thread only.
    std::unordered_map<std::string, Pending> m_pending;

    std::mutex m_queueMutex;
    std::condition_variable m_queueChanged;
    std::deque<Request> m_requests;
    std::deque<Decoded> m_decoded;
    std::unordered_map<std::string, Prefetch> m_prefetched;
    // Loaders between taking a request and queuing its result.
    int m_busyLoaders = 0;
    std::uint64_t m_nextSequence = 0;
    bool m_quit = false;
    std::vector<std::thread> m_loaders;

    static TextureCache* s_instance;
};

} // namespace engine
