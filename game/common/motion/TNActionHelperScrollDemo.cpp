/*
 * Shows that a list can be scrolled: it jumps to its far end, waits, then glides back to its
 * start. Scrolling stays frozen until the sequence's last step thaws it. Both methods find the
 * running sequence by its tag.
 */
#include "game/common/motion/TNActionHelper.h"

#include "MVFramework/scroll/KXScrollLayer.h"
#include "engine/actions/Actions.h"
#include "game/common/helpers/HelperState.h"

#include <algorithm>
#include <cmath>

float TNActionHelper::playScrollBarDemoAction(KXScrollLayer* layer, float delay, const char* key) {
    if (!layer) return 0;
    const engine::Vec2 start(layer->getPositionX(), layer->getMinPosition());
    layer->stopActionByTag(TAG_SCROLL_DEMO);
    if (key) {
        std::string& mark = helperState().m_scrollDemoMarks[key];
        // Any mark longer than two characters counts as shown.
        if (mark.size() > 2) {
            layer->resumeScroll();
            layer->setPosition(start);
            return delay;
        }
        mark = "demoed";
    }
    layer->pauseScroll();
    layer->showLast(false, false);
    // 600 units per second within limits: 450 units take 0.75 s, 1200 units get 1.5 s instead of
    // 2.
    const float duration = std::clamp(std::fabs(layer->getPositionY() - start.y) / 600.0f, 0.3f, 1.5f);
    using namespace engine;
    auto* demo = Sequence::create(DelayTime::create(delay), EaseOut::create(MoveTo::create(duration, start), 1),
                                  CallFunc::create([layer] { layer->resumeScroll(); }));
    demo->setTag(TAG_SCROLL_DEMO);
    layer->runAction(demo);
    return delay + duration;
}

bool TNActionHelper::stopScrollBarDemoAction(KXScrollLayer* layer) {
    if (!layer || !layer->getActionByTag(TAG_SCROLL_DEMO)) return false;
    layer->stopActionByTag(TAG_SCROLL_DEMO);
    // Stopping the sequence also drops its closing callback, so the thaw must happen here.
    layer->resumeScrollNow();
    return true;
}
