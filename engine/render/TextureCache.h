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
// on the calling thread, or on the loader thread for asynchronous loads; GL work and the callbacks
// happen on the render thread in update(). Lookups may come from any thread.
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
    // Decodes on the loader thread; exactly one callback runs later, on the render thread, in update().
    void addImageAsync(const std::string& path, SuccessCallback success, FailureCallback failure = nullptr,
                       bool premultiply = true);
    // Render thread, once a frame: makes the textures of finished loads and runs their callbacks.
    void update();
    // Blocks until the loader has decoded every queued file, then runs update().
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
        std::string path;
        Image* image = nullptr;
        std::string error;
    };
    struct Request {
        std::string path;
        bool premultiply = true;
    };

    void startLoader();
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
    bool m_loaderBusy = false;
    bool m_quit = false;
    std::thread m_loader;

    static TextureCache* s_instance;
};

} // namespace engine
