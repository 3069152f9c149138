/*
 * Keeps the scene's layout clear of the advert banner. A transparent layer of the advert's size
 * stands in for it, and a repeating check compares the advert's real visibility with the last
 * state seen. On a change the layer slides in or out at the top or bottom edge, and the top or
 * bottom layer with its buttons moves away or back.
 */
#include "game/shell/PBase.h"

#include "game/common/Common.h"
#include "game/shell/PBaseZOrder.h"

#include "MVFramework/utils/KXUtils.h"
#include "engine/actions/composite/RepeatForever.h"
#include "engine/actions/composite/Sequence.h"
#include "engine/actions/instant/CallFunc.h"
#include "engine/actions/interval/DelayTime.h"
#include "engine/actions/interval/MoveTo.h"
#include "engine/scene/LayerColor.h"

namespace {

// The banner's last position code when it stands at the top.
constexpr int s_bannerAtTop = -1;
constexpr float s_bannerGap = 5.0f;
constexpr float s_layerGap = 10.0f;

// The earlier move is stopped first, or two moves would pull the same node when the advert changes
// again before the slide ends.
void moveTagged(engine::Node* node, float duration, const engine::Vec2& to) {
    node->stopActionByTag(PBaseActionTag::BANNER_MOVE);
    engine::Action* move = engine::MoveTo::create(duration, to);
    move->setTag(PBaseActionTag::BANNER_MOVE);
    node->runAction(move);
}

} // namespace

// The first refresh may already move the top or bottom layer, so both must exist with their
// resting positions saved before this is called.
void PBase::initAdsBanner() {
    if (m_adBanner) return;
    const float height = Common::getAdsSize().height;
    m_adBanner = engine::LayerColor::create(engine::Color4B(0, 0, 0, 0), m_winSize.width, height);
    if (!m_adBanner) return;
    m_adBanner->setIgnoreAnchorPointForPosition(false);
    // With the anchor at the top left, y is the layer's upper edge: top + height + gap puts it
    // wholly above the visible area, and bottom - gap wholly below.
    m_adBanner->setAnchorPoint(engine::Vec2(0.0f, 1.0f));
    m_adBanner->setPosition(0.0f, m_visibleRect.getMaxY() + height + s_bannerGap);
    addChild(m_adBanner, PBaseZOrder::AD_BANNER);
    m_adBannerShown = false;
    refreshAdBanner(0.0f);
    // The slide lasts as long as the pause between two checks. The action runs on the banner
    // layer, so it ends with that layer.
    engine::Action* check = engine::RepeatForever::create(engine::Sequence::create(
        engine::DelayTime::create(BANNER_CHECK_SECONDS),
        engine::CallFunc::create([this] { refreshAdBanner(BANNER_CHECK_SECONDS); })));
    check->setTag(PBaseActionTag::BANNER_CHECK);
    m_adBanner->runAction(check);
}

void PBase::refreshAdBanner(float duration) {
    if (!m_adBanner) return;
    const float h = m_adBanner->getContentSize().height;
    const float top = m_visibleRect.getMaxY();
    const float bottom = m_visibleRect.getMinY();
    const bool visible = KXUtils::isAdsReallyVisible();
    const bool atTop = KXUtils::getAdsLastPosY() == s_bannerAtTop;
    if (visible && !m_adBannerShown) {
        m_adBannerShown = true;
        if (atTop) {
            m_adBanner->setPosition(0.0f, top + h + s_bannerGap);
            moveTagged(m_adBanner, duration, engine::Vec2(0.0f, top));
            const engine::Vec2 saved = m_topLayer->getSavedPosition();
            // The target is counted from the saved position, not the current one, so repeated
            // adverts do not add up. A banner 90 high lowers the top layer by 100.
            moveTagged(m_topLayer, duration, engine::Vec2(saved.x, saved.y - (h + s_layerGap)));
        } else {
            m_adBanner->setPosition(0.0f, bottom - s_bannerGap);
            moveTagged(m_adBanner, duration, engine::Vec2(0.0f, bottom + h));
            const engine::Vec2 saved = m_bottomLayer->getSavedPosition();
            moveTagged(m_bottomLayer, duration, engine::Vec2(saved.x, saved.y + h + s_layerGap));
        }
    } else if (!visible && m_adBannerShown) {
        m_adBannerShown = false;
        if (atTop) {
            moveTagged(m_adBanner, duration, engine::Vec2(0.0f, top + h + s_bannerGap));
            moveTagged(m_topLayer, duration, m_topLayer->getSavedPosition());
        } else {
            moveTagged(m_adBanner, duration, engine::Vec2(0.0f, bottom - s_bannerGap));
            moveTagged(m_bottomLayer, duration, m_bottomLayer->getSavedPosition());
        }
    }
}

void PBase::showGameAds() {
    // Asks for the advert only once initAdsBanner has made the layer that follows it.
    if (m_adBanner) Common::showAds(false);
}
