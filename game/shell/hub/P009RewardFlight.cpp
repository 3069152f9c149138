/*
 * Sends a won reward node into the area that receives it. The node is first made a child of the
 * area, then moves, shrinks and spins to its middle, where particles, a sound and a bounce mark
 * the arrival. It then fades and hides, and the caller's callback closes the same sequence.
 */
#include "game/shell/hub/P009.h"

#include "game/common/Common.h"
#include "game/common/helpers/TNUtils.h"
#include "game/common/motion/TNActionHelper.h"

#include "engine/actions/composite/Sequence.h"
#include "engine/actions/composite/Spawn.h"
#include "engine/actions/instant/CallFunc.h"
#include "engine/actions/instant/Hide.h"
#include "engine/actions/interval/DelayTime.h"
#include "engine/actions/interval/FadeOut.h"
#include "engine/actions/interval/MoveTo.h"
#include "engine/actions/interval/RotateBy.h"
#include "engine/actions/interval/ScaleTo.h"

#include <utility>
#include <vector>

void P009::flyRewardIntoArea(engine::Node* reward, KXLayer* area, GameNumber number, float pause, std::function<void()> done) {
    TNUtils::reorderNodeToOtherParent(reward, area, 10);
    reward->setGlobalZOrder(10);
    scrollGameIconToVisible(number, 0.5f);
    const engine::Size size = area->getContentSize();
    std::vector<engine::FiniteTimeAction*> steps;
    // The target is in the area's own space, which holds because the node was re-parented above.
    // The 720 degrees are two full turns, so the reward lands at its starting angle.
    steps.push_back(engine::Spawn::create(engine::MoveTo::create(0.5f, engine::Vec2(size.width / 2, size.height / 2)),
                                         engine::ScaleTo::create(0.5f, 0.5f), engine::RotateBy::create(0.5f, 720)));
    steps.push_back(engine::CallFunc::create([area] {
        TNUtils::playParticle("particles/circle001.plist", area, 200);
        Common::sound.play("Common:011");
        TNActionHelper::playBounceAction(area, 1, false);
    }));
    steps.push_back(engine::FadeOut::create(0.3f));
    steps.push_back(engine::Hide::create());
    if (pause > 0) steps.push_back(engine::DelayTime::create(pause));
    // Runs last, after the optional pause: with a pause of 0.5 it comes 0.5 + 0.3 + 0.5 = 1.3
    // seconds after the start.
    steps.push_back(engine::CallFunc::create([done = std::move(done)] {
        if (done) done();
    }));
    reward->runAction(engine::Sequence::create(steps));
}
