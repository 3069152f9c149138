#include "game/shell/TimelineChain.h"

#include "MVFramework/layout/KXLayerJson.h"
#include "MVFramework/layout/timeline/KXActionTimeline.h"

void TimelineChain::play(KXLayerJson* layout, std::vector<std::string> names, std::function<void()> done) {
    playFrom(layout, names, 0, done);
}

void TimelineChain::playFrom(KXLayerJson* layout, const std::vector<std::string>& names, std::size_t index,
                             const std::function<void()>& done) {
    for (; layout && index < names.size(); ++index) {
        const KXActionTimeline* stored = layout->getActionTimeline();
        if (!stored || !stored->getAnimationInfo(names[index])) continue;
        KXActionTimeline* play = layout->playAnimation(names[index].c_str(), false, false, nullptr, {});
        if (!play) continue;
        play->setLastFrameCallFunc([layout, names, index, done] { playFrom(layout, names, index + 1, done); });
        return;
    }
    if (done) done();
}
