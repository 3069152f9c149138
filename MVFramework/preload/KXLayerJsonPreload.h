#pragma once

#include "MVFramework/preload/PreloadInfo.h"
#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace engine {
class Scheduler;
class Texture2D;
} // namespace engine

struct PreloadJsonResourceInfo;

// Prepares layout files and skeletons in the background. Two workers parse the files and collect the
// pictures, skeletons and nested layout files they need; the render thread takes one parsed result a
// frame and loads its pictures through the texture cache's asynchronous loader (the pictures of the
// results still waiting are decoded meanwhile, without becoming textures yet); skeleton data is then
// added to the skeleton cache on a worker; last, on the render thread, the callback runs and
// "AsyncPreloadCompleteNotification" is posted. Every request is announced by
// "AsyncPreloadStartNotification"; both events carry the request's user data. Workers touch neither
// GL nor the texture cache. A layout's parsed document is kept (KXParsedLayouts) for the KXLayerJson::create
// that follows its callback.
class KXLayerJsonPreload : public engine::Ref {
public:
    static constexpr const char* kStartEvent = "AsyncPreloadStartNotification";
    static constexpr const char* kCompleteEvent = "AsyncPreloadCompleteNotification";

    // Made on first use (render thread); starts the two workers.
    static KXLayerJsonPreload* getInstance();
    // Stops and joins the workers and drops the requests still waiting (no callbacks or events) and the
    // parsed layouts kept for creation.
    static void destroyInstance();
    // Workers of the next instance made (2 unless set; for measurements).
    static void setWorkerCount(int count);

    void asyncPreload(const char* jsonFile, void* userData, PreloadInfo::Callback callback);
    // spare: the data goes to the cache's spare holders of the file, not to its one entry.
    void asyncPreloadSpine(const char* jsonFile, const char* atlasFile, void* userData, PreloadInfo::Callback callback,
                           bool spare = false);
    // The pictures a layout file names (not those of the files it nests), read on the calling thread.
    static std::set<std::string> pictureFiles(const std::string& layoutFile);
    // Requests queued or parsed and not yet taken by the render thread.
    int getTaskCount() const { return m_taskCount; }

private:
    KXLayerJsonPreload();
    ~KXLayerJsonPreload() override;

    void asyncPreload(PreloadInfo* info);
    void parseJsonThreadRun();
    static void parseJson(PreloadJsonResourceInfo* resourceInfo);
    void parseSpineJson(PreloadJsonResourceInfo* resourceInfo);
    void onCheckPreloadTimer(float dt);
    // Has the pictures of the parsed results not taken yet decoded ahead (render thread).
    void requestWaitingTextures(bool inRequestOrder);
    void onAsyncLoadImageCallback(engine::Texture2D* texture);
    void onAsyncLoadImageFailCallback(const std::string& file);
    void onAsyncLoadImageAllCompleted(float dt);
    void doCallback(PreloadJsonResourceInfo* resourceInfo);
    void stop();

    std::deque<PreloadInfo*> m_requestQueue;
    std::mutex m_requestMutex;
    std::condition_variable m_requestCondition;
    std::deque<PreloadJsonResourceInfo*> m_resultQueue;
    std::mutex m_resultMutex;
    // Workers between taking a request and queuing its result (guarded by m_requestMutex).
    int m_busyWorkers = 0;
    std::condition_variable m_idleCondition;
    std::uint64_t m_nextSequence = 0;
    std::vector<std::thread> m_workers;
    bool m_stopping = false;

    int m_taskCount = 0;
    bool m_isLoadingTextures = false;
    int m_loadedTextureCount = 0;
    PreloadJsonResourceInfo* m_currentResource = nullptr;
    engine::RefPtr<engine::Scheduler> m_scheduler;
    // Texture callbacks hold a weak copy, so loads finishing after shutdown are ignored.
    std::shared_ptr<int> m_alive;

    static KXLayerJsonPreload* s_instance;
    static int s_workerCount;
};
