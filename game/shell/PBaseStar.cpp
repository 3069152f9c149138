/*
 * Rewards a finished game with one to three stars. showStar adds them to the saved hearts first,
 * then starts the sounds and the star layout, whose timelines run in a chain that receives the
 * callback. The saved reward therefore does not depend on the animation, and a missing layout
 * still lets the game go on.
 */
#include "game/shell/PBase.h"

#include "game/common/Common.h"
#include "game/common/save/GameSaveData.h"
#include "game/config/SoundTemplate.h"
#include "game/shell/PBaseZOrder.h"
#include "game/shell/TimelineChain.h"

#include "MVFramework/button/KXButton.h"
#include "MVFramework/layout/KXLayerJson.h"
#include "MVFramework/skeleton/KXSkeletonAnimation.h"
#include "engine/actions/composite/Sequence.h"
#include "engine/actions/instant/CallFunc.h"
#include "engine/actions/interval/DelayTime.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace {
constexpr int MAX_STARS = 3;
// The most hearts the counter holds.
constexpr int MAX_HEARTS = 9999;
constexpr float STAR_SOUND_START = 0.3f;
constexpr float STAR_SOUND_STEP = 0.5f;
constexpr float CHEER_DELAY = 1.2f;

// n is passed twice so that a format may hold one or two %d: "star%d_%d" with 2 gives "star2_2".
// Arguments beyond those the format uses are ignored.
std::string numbered(const char* format, int n) {
    char text[32];
    std::snprintf(text, sizeof text, format, n, n);
    return text;
}

// The layer of n shown, the other two hidden.
void showOnlyLayer(KXLayerJson* layout, const char* format, int n) {
    for (int i = 1; i <= MAX_STARS; ++i)
        if (KXLayer* layer = layout->getSubLayer(numbered(format, i))) layer->setVisible(i == n);
}

void playStarAnimation(KXSkeletonAnimation* skeleton, int n) {
    if (!skeleton) return;
    skeleton->playAnimation(numbered("aniStar%d", n), false, 0);
    // Queued behind the star animation, so the looping idle starts when that one has ended.
    skeleton->addAnimation(numbered("aniIdle%d", n), true, 0, 0);
}

// The sound's row with a start delay of its own.
void playDelayed(const char* key, float delay) {
    const SoundTemplate* row = ConfigDataTemplate<SoundTemplate>::row(key);
    // Without a row there is no duration, loop or volume to play with, so the sound is dropped.
    if (!row) return;
    Common::sound.play(key, row->duration, delay, row->loop, nullptr, row->volume);
}
} // namespace

// A count of 0 still earns one star and 5 earns three, which also keeps the layer and animation
// names within the numbers 1 to 3.
int PBase::clampStarCount(int count) { return std::clamp(count, 1, MAX_STARS); }

void PBase::showStar(int count, std::function<void()> callback) {
    // Input is switched off before anything is counted, so the scene cannot be used during the
    // reward.
    setEnabled(false, true);
    if (m_photoNextButton) m_photoNextButton->setVisible(false);
    if (m_photoHomeButton) m_photoHomeButton->setVisible(false);

    const int n = clampStarCount(count);
    sendUmengEventMiniGameFinish(n);

    // The stars are hearts at once, saved, so that nothing is lost before the hub has shown them come in.
    GameSaveData* save = GameSaveData::getInstance();
    // The old count is capped before adding: 9998 hearts and 3 stars give 9996 + 3 = 9999.
    save->setGameHeartCnt(std::min(save->getGameHeartCnt(), MAX_HEARTS - n) + n, false); // never past the largest int
    save->setMiniGameHeartCount(n);
    save->setClickMiniGameNumber(getStarGameNumber());
    save->setIsShowGuitarDialog(false);

    Common::sound.play("Common:019");
    // One sound per star: three stars ring after 0.3, 0.8 and 1.3 seconds.
    for (int k = 0; k < n; ++k)
        runAction(engine::Sequence::create(engine::DelayTime::create(STAR_SOUND_START + STAR_SOUND_STEP * k),
                                           engine::CallFunc::create([] { Common::sound.play("Common:012"); })));
    playDelayed("Common:028", CHEER_DELAY);

    KXLayerJson* layout = initJson(STARS_FILE);
    if (!layout) {
        // The caller waits for this callback to go on, so it is run at once when there is nothing
        // to show.
        if (callback) callback();
        return;
    }
    layout->setClickAble(true);
    layout->noClickMoveEffect();
    layout->setTouchSwallowsTouches(true);
    // The touch area covers the whole window and swallows touches, so none reach the layers below
    // the reward.
    layout->setCustomizeTouchRect(engine::Rect(0, 0, m_winSize.width, m_winSize.height), false);
    addChild(layout, PBaseZOrder::STARS);

    showOnlyLayer(layout, "donutLayer%d", n);
    showOnlyLayer(layout, "star_layer_%d", n);
    playStarAnimation(layout->getSubSkeleton("MVSpine_tovi"), n);
    playStarAnimation(layout->getSubSkeleton(numbered("star%d_%d", n)), n);

    // The callback is moved, not copied, and must not be used after this line.
    TimelineChain::play(layout, {"in", "idle", "out"}, std::move(callback));
}
