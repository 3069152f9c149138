/*
 * Takes the star panel out of a picker layout, makes it the content of a layer of its own and
 * keeps its fill and stars in line with m_starCount. init docks the bar, builds the fill and the
 * grey copies, saves the docked position and then moves the bar outwards; show brings it back to
 * that saved position. The lighting methods change m_starCount first and then call updateStarLight
 * with the old count, so that just the stars above it are touched.
 */
#include "game/widgets/StarProgressBar.h"

#include "game/common/Common.h"
#include "game/common/helpers/GameUtils.h"
#include "game/common/helpers/TNUtils.h"
#include "game/common/motion/TNActionHelper.h"

#include "MVFramework/layout/KXLayerJson.h"
#include "MVFramework/sprite/KXSprite.h"
#include "engine/actions/ProgressTo.h"
#include "engine/actions/ease/EaseCurve.h"
#include "engine/actions/instant/CallFunc.h"
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/platform/Director.h"
#include "engine/scene/ProgressTimer.h"

#include <cstdio>

namespace {
constexpr const char* kTag = "StarProgressBar";
} // namespace

StarProgressBar* StarProgressBar::create(engine::Node* parent, _eDirection side) {
    auto* bar = new StarProgressBar();
    // init can fail only before it adds the bar to the parent, so deleting is enough.
    if (!bar->init(parent, side)) {
        delete bar;
        return nullptr;
    }
    bar->autorelease();
    return bar;
}

float StarProgressBar::getStarPercentage(int n) {
    switch (n) {
    case 1: return 25.0f;
    case 2: return 55.0f;
    case 3: return 100.0f;
    default: return 0.0f;
    }
}

bool StarProgressBar::init(engine::Node* parent, _eDirection side) {
    if (!KXLayer::init()) return false;
    if (!parent) {
        engine::Log::error(kTag, "no parent");
        return false;
    }
    m_direction = side;
    m_starCount = 0;

    KXLayerJson* layout = KXLayerJson::create(LAYOUT_FILE);
    KXLayer* panel = layout ? layout->getSubLayer(PANEL_NAME) : nullptr;
    if (!panel) {
        engine::Log::error(kTag, "no \"%s\" in %s: no star bar", PANEL_NAME, LAYOUT_FILE);
        return false;
    }
    m_progressLayer = panel;
    const bool right = side == DIRECTION_RIGHT;
    if (KXSprite* frame = layout->getSubSprite(FRAME_NAME)) frame->setFlippedX(right);

    setContentSize(panel->getContentSize());
    setIgnoreAnchorPointForPosition(false);
    // The anchor lies on the outer edge, so the position below is the point where the bar touches
    // its side of the screen.
    setAnchorPoint(engine::Vec2(right ? 1.0f : 0.0f, 0.5f));
    const engine::Vec2 origin = Common::getVisibleOrigin();
    const engine::Size visible = Common::getVisibleSize();
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    // With a visible area from 0 to 1024 and a window 768 high, the right bar docks at (1024, 314)
    // and the left one at (-8, 314).
    const engine::Vec2 world(right ? origin.x + visible.width : origin.x - LEFT_OVERHANG,
                             window.height / 2 - BELOW_MIDDLE);
    setPosition(parent->convertToNodeSpace(world));
    parent->addChild(this, Z_ORDER);

    // Leaving the old parent may drop the panel's last reference; this one keeps it alive until
    // addChild takes its own.
    engine::RefPtr<KXLayer> held(panel);
    panel->removeFromParentAndCleanup(false);
    panel->setAnchorPoint(engine::Vec2::ZERO);
    panel->setPosition(engine::Vec2::ZERO);
    addChild(panel);

    makeFill();
    // The grey copies are cloned while the stars still have their layout scale. updateStarLight
    // then sets the stars to 0, so running it first could shrink the copies as well.
    findStars(layout);
    updateStarLight(0, false);

    // The saved place is the shown one; the bar waits a width further out.
    saveCurrentProperties();
    // A left bar 90 wide docked at x -8 waits at x -98, a right one docked at 1024 waits at 1114.
    const float width = getContentSize().width;
    setPositionX(getPositionX() + (right ? width : -width));
    return true;
}

// A panel without the picture still makes a working bar: m_progressTimer stays null, and the code
// that moves the fill checks for that.
void StarProgressBar::makeFill() {
    auto* picture = dynamic_cast<engine::Sprite*>(m_progressLayer->getChildByName(FILL_NAME));
    if (!picture) {
        engine::Log::error(kTag, "no \"%s\" in \"%s\": the bar has no fill", FILL_NAME, PANEL_NAME);
        return;
    }
    m_progressTimer = engine::ProgressTimer::create(picture);
    if (!m_progressTimer) return;
    m_progressTimer->setType(engine::ProgressTimer::Type_e::BAR);
    // Midpoint zero with a change rate along y alone makes the bar grow upwards from its lower
    // edge at full width.
    m_progressTimer->setMidpoint(engine::Vec2::ZERO);
    m_progressTimer->setBarChangeRate(engine::Vec2(0, 1));
    // The picture's x is taken as its left edge and the timer is placed by its middle: x 12 and
    // width 30 give 27.
    m_progressTimer->setPosition(picture->getPositionX() + picture->getBoundingBox().size.width / 2,
                                 picture->getPositionY());
    m_progressTimer->setPercentage(0);
    // The timer takes over the picture's z-order, so this has to be read before the picture is
    // removed.
    m_progressLayer->addChild(m_progressTimer, picture->getLocalZOrder());
    picture->removeFromParentAndCleanup(true);
}

void StarProgressBar::findStars(KXLayerJson* layout) {
    for (int i = 0; i < STAR_COUNT; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, STAR_NAME_FORMAT, i + 1);
        KXSprite* star = layout->getSubSprite(name);
        // A missing star leaves its slot null and the numbering of the others unchanged;
        // updateStarLight checks each slot.
        if (!star || !star->getParent()) {
            engine::Log::error(kTag, "no star \"%s\" in \"%s\"", name, PANEL_NAME);
            continue;
        }
        m_stars[static_cast<std::size_t>(i)] = star;
        // The grey copy stays under the star where it is on screen.
        auto* bg = dynamic_cast<KXSprite*>(star->cloneToNode(star->getParent(), star->getLocalZOrder() - 1, false, true));
        if (!bg) continue;
        bg->loadSpriteTexture(STAR_BG_FILE, false, true);
        m_starBgs[static_cast<std::size_t>(i)] = bg;
    }
}

void StarProgressBar::setFill(float percentage) {
    if (m_progressTimer) m_progressTimer->setPercentage(percentage);
}

void StarProgressBar::show(bool animated, float delay, bool withSound) {
    if (!animated) {
        setPosition(getSavedPosition());
        return;
    }
    TNActionHelper::playEaseMoveInScreenAction(this, m_direction, getSavedPosition(), delay, nullptr, false);
    if (withSound) Common::sound.play(SHOW_SOUND, 0, delay, false, nullptr, 1);
}

void StarProgressBar::hide(bool animated) {
    if (animated)
        TNActionHelper::playEaseMoveOutScreenAction(this, m_direction, 0, nullptr, true);
    else
        TNUtils::setNodeOutScreen(this, m_direction);
}

// With from 1 and a count of 2, star 1 is left alone, star 2 is lit and star 3 is scaled to 0.
void StarProgressBar::updateStarLight(int from, bool animated) {
    for (int k = from + 1; k <= STAR_COUNT; ++k) {
        KXSprite* star = m_stars[static_cast<std::size_t>(k - 1)];
        if (k > m_starCount) {
            if (star) star->setScale(0);
            continue;
        }
        if (!animated) {
            if (star) star->setScale(1);
            continue;
        }
        // Fills started together run in order, so the highest star's sets the end.
        if (m_progressTimer)
            m_progressTimer->runAction(
                engine::EaseSineInOut::create(engine::ProgressTo::create(FILL_DURATION, getStarPercentage(k))));
        if (star)
            TNActionHelper::playScaleRotateInAction(star, 0, engine::CallFunc::create([star] {
                GameUtils::playParticle(star, STAR_PARTICLE, engine::Vec2::ZERO, PARTICLE_Z_ORDER, false);
            }));
    }
}

void StarProgressBar::lightToStar(int n, bool animated, bool withSound) {
    if (n < 1 || n > STAR_COUNT || n == m_starCount) return;
    const int old = m_starCount;
    // updateStarLight compares against m_starCount, so the new count must be stored before the
    // call.
    m_starCount = n;
    updateStarLight(old, animated && withSound);
    if (animated && withSound)
        Common::sound.play(LIGHT_SOUND, 0, LIGHT_SOUND_DELAY, false, nullptr, 1);
    else
        setFill(getStarPercentage(n));
}

void StarProgressBar::lightStar(bool animated, bool withSound) {
    if (m_starCount >= STAR_COUNT) return;
    // The old count goes on as from: going from 1 to 2 animated pops in star 2 alone and runs the
    // fill to 55.
    const int old = m_starCount++;
    updateStarLight(old, animated && withSound);
    // Unlike the light sound, this one is played only if the sound table has its key.
    if (animated && withSound && Common::sound.hasKey(ONE_MORE_SOUND)) Common::sound.play(ONE_MORE_SOUND);
}

void StarProgressBar::clearStars() {
    m_starCount = 0;
    setFill(0);
    // Starting from 0 with a count of 0 covers all three stars and hides them.
    updateStarLight(0, false);
}
