/*
 * Runs each preload request through a request queue, a worker thread, a result queue and a timer
 * on the render thread. A result with skeletons makes the trip twice: first to collect and load
 * its pictures, then, wrapped in a new request, to load its skeleton data. The request queue, stop
 * flag and busy count are guarded by m_requestMutex and the result queue by m_resultMutex; the two
 * are never held together. The task count, texture count and current result have no lock, because
 * the workers do not touch them. Requests and results are raw pointers with one owner at a time,
 * ending in doCallback or stop.
 */
#include "MVFramework/preload/KXLayerJsonPreload.h"

#include "MVFramework/layout/KXLayerJson.h"
#include "MVFramework/layout/KXParsedLayouts.h"
#include "MVFramework/preload/KXLayerJsonPreloadCollector.h"
#include "MVFramework/preload/PreloadJsonResourceInfo.h"
#include "MVFramework/skeleton/KXSkeletonDataCache.h"
#include "engine/base/Log.h"
#include "engine/base/ThreadName.h"
#include "engine/events/EventDispatcher.h"
#include "engine/platform/Director.h"
#include "engine/platform/LoaderLockstep.h"
#include "engine/render/TextureCache.h"
#include "engine/scheduler/Scheduler.h"

#include <algorithm>

namespace {
const char* kTag = "KXLayerJsonPreload";
// The two timers share the target but have different keys, so unscheduling the check timer leaves
// a pending completion in place.
const char* kTimerKey = "KXLayerJsonPreload.check";
const char* kCompletedKey = "KXLayerJsonPreload.completed";
} // namespace

KXLayerJsonPreload* KXLayerJsonPreload::s_instance = nullptr;
int KXLayerJsonPreload::s_workerCount = 2;

// Zero and negative counts become 1. An instance that already exists keeps its threads, since only
// the constructor reads the count.
void KXLayerJsonPreload::setWorkerCount(int count) { s_workerCount = std::max(1, count); }

KXLayerJsonPreload* KXLayerJsonPreload::getInstance() {
    if (s_instance == nullptr) s_instance = new KXLayerJsonPreload();
    return s_instance;
}

void KXLayerJsonPreload::destroyInstance() {
    KXParsedLayouts::clear();
    if (s_instance == nullptr) return;
    KXLayerJsonPreload* instance = s_instance;
    // Cleared before stopping, so the static pointer never refers to an instance being torn down.
    s_instance = nullptr;
    instance->stop();
    instance->release();
}

KXLayerJsonPreload::KXLayerJsonPreload() : m_alive(std::make_shared<int>(0)) {
    // The threads start in the constructor body, when all the members they use are already
    // initialised.
    for (int i = 0; i < s_workerCount; ++i) m_workers.emplace_back([this] { parseJsonThreadRun(); });
}

KXLayerJsonPreload::~KXLayerJsonPreload() { stop(); }

// Can run twice, as destroyInstance calls it and so does the destructor: the second pass finds no
// threads, empty queues and null pointers.
void KXLayerJsonPreload::stop() {
    {
        std::lock_guard<std::mutex> lock(m_requestMutex);
        // Set under the mutex, so a worker that has just tested its wait condition cannot miss the
        // notification.
        m_stopping = true;
    }
    m_requestCondition.notify_all();
    // Joined without holding a lock, because a busy worker needs both mutexes to queue its result
    // and finish. Once all are joined, the queues can be emptied without locking.
    for (std::thread& worker : m_workers) {
        if (worker.joinable()) worker.join();
    }
    m_workers.clear();
    // Expires the weak copies held by texture callbacks, which capture this as a plain pointer.
    m_alive.reset();
    if (m_scheduler != nullptr) {
        m_scheduler->unscheduleAllForTarget(this);
        m_scheduler = nullptr;
    }
    for (PreloadInfo* info : m_requestQueue) {
        // Set only on a second-stage request, which at this point is the sole owner of its result.
        delete info->resourceInfo;
        delete info;
    }
    m_requestQueue.clear();
    for (PreloadJsonResourceInfo* result : m_resultQueue) delete result;
    m_resultQueue.clear();
    delete m_currentResource;
    m_currentResource = nullptr;
    m_taskCount = 0;
}

void KXLayerJsonPreload::asyncPreload(const char* jsonFile, void* userData, PreloadInfo::Callback callback) {
    // Posted before the request is queued, so listeners see the start ahead of any completion.
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(kStartEvent, userData);
    auto* info = new PreloadInfo();
    info->jsonFile = jsonFile != nullptr ? jsonFile : "";
    info->userData = userData;
    info->callback = std::move(callback);
    asyncPreload(info);
}

void KXLayerJsonPreload::asyncPreloadSpine(const char* jsonFile, const char* atlasFile, void* userData,
                                           PreloadInfo::Callback callback, bool spare) {
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(kStartEvent, userData);
    auto* info = new PreloadInfo();
    info->jsonFile = jsonFile != nullptr ? jsonFile : "";
    info->atlasFile = atlasFile != nullptr ? atlasFile : "";
    info->spare = spare;
    info->userData = userData;
    info->callback = std::move(callback);
    asyncPreload(info);
}

void KXLayerJsonPreload::asyncPreload(PreloadInfo* info) {
    // Numbered before it is queued, because a worker may take the request as soon as the lock is
    // released.
    info->sequence = ++m_nextSequence;
    {
        std::lock_guard<std::mutex> lock(m_requestMutex);
        m_requestQueue.push_back(info);
    }
    m_requestCondition.notify_one();
    // The check timer runs only while there are tasks: the first one starts it, and
    // onCheckPreloadTimer removes it when the count returns to 0.
    if (++m_taskCount == 1) {
        m_scheduler = engine::Director::getInstance()->getScheduler();
        m_scheduler->schedule([this](float dt) { onCheckPreloadTimer(dt); }, this, 0.0f, false, kTimerKey);
    }
}

void KXLayerJsonPreload::parseJsonThreadRun() {
    engine::setCurrentThreadName("loader-layout");
    for (;;) {
        PreloadInfo* info = nullptr;
        {
            std::unique_lock<std::mutex> lock(m_requestMutex);
            m_requestCondition.wait(lock, [this] { return m_stopping || !m_requestQueue.empty(); });
            // Requests still queued are left for stop to delete.
            if (m_stopping) return;
            info = m_requestQueue.front();
            m_requestQueue.pop_front();
            // Counted under the same lock as the removal; otherwise the lockstep wait could see an
            // empty queue and no busy worker while this request was still in hand.
            ++m_busyWorkers;
        }
        PreloadJsonResourceInfo* result = info->resourceInfo;
        // Copied now because info may be deleted below. A second-stage result thus takes the later
        // number of its second request.
        const std::uint64_t sequence = info->sequence;
        if (result != nullptr) {
            const bool spare = result->preloadInfo && result->preloadInfo->spare;
            for (const auto& [json, atlas] : result->skeletonFiles) {
                if (spare)
                    KXSkeletonDataCache::getInstance()->addSpareSkeletonData(json, atlas);
                else
                    KXSkeletonDataCache::getInstance()->addSkeletonData(json, atlas);
            }
            result->skeletonDataLoaded = true;
            // Only the wrapper goes; the original request, with its callback and user data, lives
            // on in result->preloadInfo.
            delete info;
        } else {
            result = new PreloadJsonResourceInfo();
            result->preloadInfo.reset(info);
            if (!info->atlasFile.empty()) {
                parseSpineJson(result);
            } else {
                parseJson(result);
            }
        }
        result->sequence = sequence;
        {
            std::lock_guard<std::mutex> lock(m_resultMutex);
            m_resultQueue.push_back(result);
        }
        std::lock_guard<std::mutex> lock(m_requestMutex);
        // Lowered only after the result is queued, so an idle state means every result is already
        // in m_resultQueue.
        --m_busyWorkers;
        m_idleCondition.notify_all();
    }
}

void KXLayerJsonPreload::parseJson(PreloadJsonResourceInfo* resourceInfo) {
    const std::string& file = resourceInfo->preloadInfo->jsonFile;
    std::unique_ptr<Json> document(KXLayerJson::readJsonFromFile(file.c_str(), nullptr));
    // A layout that cannot be read leaves the result empty, but the result still travels on, so
    // its callback and completion event still come.
    if (document == nullptr) return;
    if (KXLayerJson::isJson1x(document.get())) {
        KXLayerJsonPreloadCollector::parseJson1xRoot(document.get(), file, resourceInfo);
    } else {
        KXLayerJsonPreloadCollector::parseJson2xRoot(document.get(), resourceInfo);
    }
    resourceInfo->document = std::move(document);
}

std::set<std::string> KXLayerJsonPreload::pictureFiles(const std::string& layoutFile) {
    PreloadJsonResourceInfo result;
    result.preloadInfo = std::make_unique<PreloadInfo>();
    result.preloadInfo->jsonFile = layoutFile;
    parseJson(&result);
    return result.textureFiles;
}

void KXLayerJsonPreload::parseSpineJson(PreloadJsonResourceInfo* resourceInfo) {
    const PreloadInfo& info = *resourceInfo->preloadInfo;
    KXLayerJsonPreloadCollector::parseAtlasFile(info.atlasFile, resourceInfo);
    // Only the pair is noted here. Having an entry in skeletonFiles is what sends the result to
    // the second stage once its pictures are loaded.
    resourceInfo->skeletonFiles.emplace(info.jsonFile, info.atlasFile);
}

void KXLayerJsonPreload::onCheckPreloadTimer(float) {
    const bool lockstep = engine::LoaderLockstep::isEnabled();
    if (lockstep) {
        // Every request made so far is parsed, and the oldest result is taken first.
        std::unique_lock<std::mutex> lock(m_requestMutex);
        m_idleCondition.wait(lock, [this] { return m_stopping || (m_requestQueue.empty() && m_busyWorkers == 0); });
    }
    // Done before the early return below, so prefetching goes on while another result's pictures
    // load.
    requestWaitingTextures(lockstep);
    // Results load one at a time, as m_currentResource and m_loadedTextureCount describe a single
    // result.
    if (m_isLoadingTextures) return;
    PreloadJsonResourceInfo* result = nullptr;
    {
        std::lock_guard<std::mutex> lock(m_resultMutex);
        if (m_resultQueue.empty()) return;
        // Normally results are taken in the order the workers finished. With sequences 5, 3, 4
        // queued, this takes 5, while lockstep takes 3.
        auto taken = m_resultQueue.begin();
        if (lockstep)
            taken = std::min_element(m_resultQueue.begin(), m_resultQueue.end(),
                                     [](const PreloadJsonResourceInfo* a, const PreloadJsonResourceInfo* b) {
                                         return a->sequence < b->sequence;
                                     });
        result = *taken;
        m_resultQueue.erase(taken);
    }

    if (result->preloadInfo) {
        const PreloadInfo& owner = *result->preloadInfo;
        std::vector<std::string> chain = owner.nestingChain;
        // The chain covers one path of nesting, not all files seen. If A nests B and B nests A,
        // the chain at B is A, B and the second A is skipped; two siblings may still nest the same
        // file.
        chain.push_back(owner.jsonFile);
        for (const std::string& nested : result->nestedJsonFiles) {
            if (std::find(chain.begin(), chain.end(), nested) != chain.end()) {
                engine::Log::warn(kTag, "%s nests itself through %s; skipped", nested.c_str(), owner.jsonFile.c_str());
                continue;
            }
            engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(kStartEvent, nullptr);
            auto* info = new PreloadInfo();
            info->jsonFile = nested;
            info->nestingChain = chain;
            asyncPreload(info);
        }
    }
    // A result with skeletons comes through here again, and would otherwise request its nested
    // files twice.
    result->nestedJsonFiles.clear();

    if (result->skeletonDataLoaded) {
        doCallback(result);
    } else {
        m_loadedTextureCount = 0;
        m_isLoadingTextures = true;
        m_currentResource = result;
        if (result->textureFiles.empty()) {
            // With no pictures there is no callback to wait for, so one is simulated: the count
            // becomes 1, which is at least 0, and completion is scheduled.
            onAsyncLoadImageCallback(nullptr);
        } else {
            std::weak_ptr<int> alive = m_alive;
            for (const std::string& file : result->textureFiles) {
                engine::TextureCache::getInstance()->addImageAsync(
                    file,
                    [this, alive](engine::Texture2D* texture) {
                        if (!alive.expired()) onAsyncLoadImageCallback(texture);
                    },
                    [this, alive, file] {
                        if (!alive.expired()) onAsyncLoadImageFailCallback(file);
                    });
            }
        }
    }

    // Lowered last, after nested requests have raised the count: a lone layout with two nested
    // files goes from 1 to 3 to 2, and the timer stays.
    if (--m_taskCount == 0) m_scheduler->unschedule(kTimerKey, this);
}

void KXLayerJsonPreload::requestWaitingTextures(bool inRequestOrder) {
    // The pictures of the results waiting for their turn decode meanwhile, on all the loader threads;
    // they become textures in their own turn, which finds them decoded or on their way.
    std::vector<PreloadJsonResourceInfo*> waiting;
    {
        std::lock_guard<std::mutex> lock(m_resultMutex);
        for (PreloadJsonResourceInfo* result : m_resultQueue)
            if (!result->texturesRequested && !result->skeletonDataLoaded) waiting.push_back(result);
        // Marked under the lock so that each result is prefetched once. The pointers stay valid
        // after unlocking because only the render thread removes results from the queue.
        for (PreloadJsonResourceInfo* result : waiting) result->texturesRequested = true;
    }
    if (inRequestOrder)
        std::sort(waiting.begin(), waiting.end(), [](const PreloadJsonResourceInfo* a, const PreloadJsonResourceInfo* b) {
            return a->sequence < b->sequence;
        });
    engine::TextureCache* textures = engine::TextureCache::getInstance();
    for (const PreloadJsonResourceInfo* result : waiting)
        for (const std::string& file : result->textureFiles) textures->prefetchImage(file);
}

void KXLayerJsonPreload::onAsyncLoadImageCallback(engine::Texture2D*) {
    ++m_loadedTextureCount;
    if (m_currentResource != nullptr &&
        m_loadedTextureCount >= static_cast<int>(m_currentResource->textureFiles.size())) {
        // Completion goes through the scheduler instead of being called here, since it can delete
        // the result while onCheckPreloadTimer is still looping over its textureFiles.
        m_scheduler->schedule([this](float dt) { onAsyncLoadImageAllCompleted(dt); }, this, 0.0f, 0, 0.0f, false,
                              kCompletedKey);
    }
}

void KXLayerJsonPreload::onAsyncLoadImageFailCallback(const std::string& file) {
    engine::Log::warn(kTag, "picture %s could not be loaded", file.c_str());
    // A failed picture counts as finished; otherwise the total would never be reached and later
    // results would stay blocked.
    onAsyncLoadImageCallback(nullptr);
}

void KXLayerJsonPreload::onAsyncLoadImageAllCompleted(float) {
    PreloadJsonResourceInfo* result = m_currentResource;
    m_isLoadingTextures = false;
    m_currentResource = nullptr;
    if (result == nullptr) return;
    if (!result->skeletonFiles.empty()) {
        auto* info = new PreloadInfo();
        info->resourceInfo = result;
        // The result goes back to a worker, now owned by the new request until the worker takes it
        // out.
        asyncPreload(info);
    } else {
        doCallback(result);
    }
}

void KXLayerJsonPreload::doCallback(PreloadJsonResourceInfo* resourceInfo) {
    std::unique_ptr<PreloadJsonResourceInfo> owned(resourceInfo);
    void* userData = nullptr;
    if (resourceInfo->preloadInfo) {
        PreloadInfo& info = *resourceInfo->preloadInfo;
        // Stored before the callback runs, so that a layout created inside the callback can find
        // its parsed document.
        if (resourceInfo->document) KXParsedLayouts::keep(info.jsonFile, std::move(resourceInfo->document));
        userData = info.userData;
        if (info.callback) info.callback(std::string(info.jsonFile), userData);
    }
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(kCompleteEvent, userData);
}
