#include "game/shell/TimelineChain.h"

#include "MVFramework/layout/KXLayerJson.h"
#include "MVFramework/layout/timeline/KXActionTimeline.h"
#include "engine/actions/composite/Sequence.h"
#include "engine/actions/instant/CallFunc.h"
#include "engine/actions/interval/DelayTime.h"

#include <algorithm>
#include <memory>

namespace {

// How much longer than its range a play may take before the chain goes on without its last frame.
constexpr float WAIT_FACTOR = 1.25f;
constexpr float WAIT_SLACK = 0.25f;

} // namespace

void TimelineChain::play(KXLayerJson* layout, std::vector<std::string> names, std::function<void()> done) {
    playFrom(layout, names, 0, done);
}

void TimelineChain::playFrom(KXLayerJson* layout, const std::vector<std::string>& names, std::size_t index,
                             const std::function<void()>& done) {
    for (; layout && index < names.size(); ++index) {
        const KXActionTimeline* stored = layout->getActionTimeline();
        const engine::AnimationInfo* range = stored ? stored->getAnimationInfo(names[index]) : nullptr;
        if (!range) continue;
        KXActionTimeline* play = layout->playAnimation(names[index].c_str(), false, false, nullptr, {});
        if (!play) continue;
        // The last frame goes on, or the range's duration with some slack does when the play never gets there.
        auto next = [layout, names, index, done, moved = std::make_shared<bool>(false)] {
            if (*moved) return;
            *moved = true;
            playFrom(layout, names, index + 1, done);
        };
        play->setLastFrameCallFunc(next);
        const float frames = static_cast<float>(std::max(range->endIndex - range->startIndex, 0));
        const float seconds = frames * play->getFrameInterval() / play->getTimeSpeed();
        layout->runAction(engine::Sequence::create(engine::DelayTime::create(seconds * WAIT_FACTOR + WAIT_SLACK),
                                                   engine::CallFunc::create(next)));
        return;
    }
    if (done) done();
}
