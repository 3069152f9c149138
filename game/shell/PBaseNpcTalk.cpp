/*
 * Shows the talk between a game's two speakers and loads their skeletons ahead of it. Preloading
 * goes from the game number to its talk row, from there to the two speaker names, and from each
 * name to a model row with the skeleton's path.
 */
#include "game/shell/PBase.h"

#include "game/config/AnimeTemplate.h"
#include "game/config/ModelConfig.h"
#include "game/widgets/NpcTalking.h"

#include "MVFramework/preload/KXLayerJsonPreload.h"
#include "MVFramework/skeleton/KXSkeletonDataCache.h"

void PBase::showNpcTalking(const std::function<void()>& callback) {
    NpcTalking::show(m_sceneJson, getGameNumber(), [callback] {
        // Calling an empty std::function throws, so a missing callback is skipped here.
        if (callback) callback();
    });
}

std::vector<std::string> PBase::npcTalkingSpeakers(GameNumber number) {
    const AnimeTemplate* talk = ConfigDataTemplate<AnimeTemplate>::row(NpcTalking::getConfigKey(number));
    // An empty list makes the preload loop do nothing.
    if (!talk) return {};
    return {talk->speaker1, talk->speaker2};
}

void PBase::preloadNPCTalkingSkeletonResource(GameNumber number) {
    for (const std::string& speaker : npcTalkingSpeakers(number)) {
        const ModelConfig* row = ConfigDataTemplate<ModelConfig>::row(speaker);
        // A speaker without a model row is passed over; the other one still loads.
        if (!row) continue;
        KXSkeletonDataCache::getInstance()->addSkeletonDataAsync(row->skeleton + ".json", row->skeleton + ".atlas",
                                                                 nullptr, nullptr);
    }
    KXLayerJsonPreload::getInstance()->asyncPreload("game/json/stars.json", nullptr, nullptr);
}
