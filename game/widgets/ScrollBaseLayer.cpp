/*
 * Builds the side bar from a layout file, parks it just outside its edge of the screen and slides
 * it in and out. init clears the hooks and calls initUI, which moves the bar under this layer and
 * saves its resting position. show and hide both reckon from that saved position, so neither can
 * run before a successful init. The picture on the handle doubles as state: onHandleClick reads
 * its file name to choose between closing, collapsing and expanding. The auto-hide timer is an
 * action on this layer that show arms and that ends in hide.
 */
#include "game/widgets/ScrollBaseLayer.h"

#include "game/common/Common.h"
#include "game/common/helpers/TNUtils.h"
#include "game/common/motion/TNActionHelper.h"
#include "game/common/save/GameSaveData.h"
#include "game/widgets/VScrollLayer.h"

#include "MVFramework/layout/KXLayerJson.h"
#include "MVFramework/scroll/KXVScrollLayer.h"
#include "MVFramework/sprite/KXSprite.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"

#include <cstdio>
#include <string>

namespace {

// The format must take a string and then an int: "%s_shrink_%i" with "right" and 3 gives
// "right_shrink_3". Names longer than 63 characters are cut off.
std::string nodeName(const char* format, const char* side, int style) {
    char name[64];
    std::snprintf(name, sizeof(name), format, side, style);
    return name;
}

// The size test comes first because the subtraction would wrap around for a text shorter than the
// ending.
bool endsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// A node counts as inside itself, and a null node is inside nothing.
bool isInside(const engine::Node* node, const engine::Node* ancestor) {
    for (const engine::Node* n = node; n; n = n->getParent())
        if (n == ancestor) return true;
    return false;
}

} // namespace

ScrollBaseLayer::~ScrollBaseLayer() = default;

// ---- life and layout

bool ScrollBaseLayer::init(int style, _eDirection direction, engine::Node* parent) {
    if (!KXLayer::init()) return false;
    // The hooks below are cleared on each init, so a scene has to set them after init, not before.
    m_categoryCount = 0;
    m_itemTouchAbleOverride = nullptr;
    m_itemWillMoveToOverride = nullptr;
    m_itemTouchEndOverride = nullptr;
    m_onItemClick = nullptr;
    m_onItemDragOut = nullptr;
    m_onItemDragMoving = nullptr;
    m_onItemTouchEnded = nullptr;
    m_onClose = nullptr;
    m_onCollapse = nullptr;
    m_onExpand = nullptr;
    m_createDragoutNode = nullptr;
    m_categoryBg = nullptr;
    m_delegate = nullptr;
    m_categoryList = nullptr;
    m_style = style;
    m_direction = direction;
    m_createCorners = false;
    m_lastClickedItem = nullptr;
    m_autoHide = false;
    m_autoHideRepeat = false;
    // A negative spacing makes loadItems use its default of 1.
    m_itemSpacing = -1;
    initUI(parent);
    // initUI reports failure through the members it leaves null; the item list is created last of
    // these four.
    if (!m_barLayer || !m_itemsBg || !m_handle || !m_itemList) return false;
    setVisible(false);
    return true;
}

// The order matters here: the list goes in while the bar still belongs to the layout, then the bar
// moves under this layer, then the layer is placed on the screen edge, and last the bar is saved
// at rest and shifted out of sight.
void ScrollBaseLayer::initUI(engine::Node* parent) {
    const char* side = m_direction == DIRECTION_LEFT ? "left" : "right";
    const bool right = m_direction != DIRECTION_LEFT;
    engine::RefPtr<KXLayerJson> layout(KXLayerJson::create(LAYOUT_FILE));
    if (!layout) {
        engine::Log::error("ScrollBaseLayer", "cannot read the layout %s", LAYOUT_FILE);
        return;
    }
    m_barLayer = layout->getSubLayer(nodeName("%s_uilayer_%i", side, m_style));
    m_itemsBg = layout->getSubSprite(nodeName("%s_items_bg_%i", side, m_style));
    m_handle = layout->getSubSprite(nodeName("%s_shrink_%i", side, m_style));
    m_categoryBg = layout->getSubSprite(std::string(side) + "_cate_bg");
    if (!m_barLayer || !m_itemsBg || !m_handle) {
        engine::Log::error("ScrollBaseLayer", "the layout lacks the %s bar of style %i", side, m_style);
        // init tests the bar, so clearing it makes init fail whichever piece was missing.
        m_barLayer = nullptr;
        return;
    }
    // Only what lies in the bar outlives the layout.
    if (m_categoryBg && !isInside(m_categoryBg, m_barLayer)) m_categoryBg = nullptr;
    m_handle->setLocalZOrder(99);

    // Other styles leave m_categoryList null, which is why the code that resumes it tests it
    // first.
    if (m_style == 2 && m_categoryBg) {
        m_categoryList = KXVScrollLayer::create();
        m_categoryBg->addChild(m_categoryList);
    }
    const engine::Size itemsSize = m_itemsBg->getContentSize();
    // The list keeps 10 free at the left and right, 15 below and 13 above: a background of 200 by
    // 600 gives a list of 180 by 572.
    m_itemListRect = engine::Rect(10, 15, itemsSize.width - 20, itemsSize.height - 28);
    m_itemList = VScrollLayer::create();
    // Style 1 puts the list beside the background, one layer above it, instead of inside it. The
    // holder copies the background's anchor, size and position so that m_itemListRect fits both
    // cases.
    if (m_style == 1) {
        KXLayer* holder = KXLayer::create();
        holder->setIgnoreAnchorPointForPosition(false);
        holder->setAnchorPoint(m_itemsBg->getAnchorPoint());
        holder->setContentSize(itemsSize);
        holder->setPosition(m_itemsBg->getPosition());
        m_itemsBg->getParent()->addChild(holder, m_itemsBg->getLocalZOrder() + 1);
        holder->addChild(m_itemList);
    } else {
        m_itemsBg->addChild(m_itemList);
    }

    m_waitGetItems = GameSaveData::getInstance()->getWaitGetItems();
    if (!m_waitGetItems.empty()) m_itemList->setOnScrollStoped([this](KXScrollLayer*) { onItemListStopped(); });
    setIsRefresh(true, 0);

    // Read before the bar changes parent and anchor, because this height becomes the world y of
    // the whole layer.
    const float layoutY = m_barLayer->getPositionY();
    TNUtils::reorderNodeToOtherParent(m_barLayer, this);
    m_barLayer->setIgnoreAnchorPointForPosition(false);
    m_barLayer->setAnchorPoint(engine::Vec2(right ? 1.0f : 0.0f, 0.5f));
    const engine::Size barSize = m_barLayer->getContentSize();
    // With the anchor at half height this centres the bar in the layer, which takes the bar's own
    // size below.
    m_barLayer->setPositionY(barSize.height / 2);

    setIgnoreAnchorPointForPosition(false);
    setContentSize(barSize);
    setAnchorPoint(engine::Vec2(right ? 1.0f : 0.0f, 0.5f));
    if (parent) parent->addChild(this, PICKER_Z);
    const engine::Vec2 origin = Common::getVisibleOrigin();
    const engine::Size visible = Common::getVisibleSize();
    const engine::Vec2 world(right ? origin.x + visible.width : origin.x, layoutY);
    setWorldPosition(world);

    // The resting place is saved before the bar is shifted by one width. With a width of 200, a
    // right bar rests at x 200 and waits at 400, and a left bar rests at 0 and waits at -200.
    m_barLayer->setPositionX(right ? barSize.width : 0);
    m_barLayer->saveCurrentPosition();
    m_barLayer->setPositionX(m_barLayer->getPositionX() + (right ? barSize.width : -barSize.width));

    m_handle->noClickMoveEffect();
    m_handle->setOnClick([this](engine::Node*, KXTouchEvent*) { onHandleClick(); });
}

void ScrollBaseLayer::updataCloseBtn() {
    // Set before the early returns, so the handle toggles even when the layout has no model sprite
    // to copy from.
    m_handleToggles = true;
    if (!m_handle || !m_handle->getParent()) return;
    // The sibling named here serves as a pattern: the handle takes over its picture, scale and
    // position, and the pattern is then hidden so that the two don't show together.
    auto* model = dynamic_cast<KXSprite*>(m_handle->getParent()->getChildByName("right_shrink_3"));
    if (!model) return;
    m_handle->loadSpriteTexture(model->getSpriteFileName(), false, true);
    m_handle->setScaleX(model->getScaleX());
    m_handle->setScaleY(model->getScaleY());
    m_handle->setPosition(model->getPosition());
    m_handle->saveCurrentProperties();
    model->setVisible(false);
}

// ---- showing

void ScrollBaseLayer::playSlideSound(bool playSound) {
    if (playSound && !Common::sound.isPlaying("Common:006")) Common::sound.play("Common:006");
}

float ScrollBaseLayer::show(bool animated, float delay, bool playSound) {
    // Drops a slide still under way together with its callbacks; otherwise the end of an earlier
    // full hide could make the bar invisible again.
    m_barLayer->stopAllActions();
    const bool toggles = m_handleToggles && m_direction != DIRECTION_LEFT;
    m_handle->loadSpriteTexture(toggles ? COLLAPSE_PICTURE : CLOSE_PICTURE, false, true);
    float time = delay;
    if (animated) {
        // The bar takes no input while it slides; the last step of the sequence enables it and
        // starts the auto-hide countdown, so the countdown doesn't include the slide.
        m_barLayer->setEnabled(false, true);
        m_barLayer->runAction(engine::Sequence::create(
            engine::DelayTime::create(delay), engine::CallFunc::create([this, playSound] {
                setVisible(true);
                playSlideSound(playSound);
            }),
            engine::EaseBackInOut::create(engine::MoveTo::create(SLIDE_DURATION, m_barLayer->getSavedPosition())),
            engine::CallFunc::create([this] {
                m_barLayer->setEnabled(true, true);
                dealAutoHide();
            })));
        // A delay of 0.5 gives 1.1 seconds with the slide.
        time = delay + SLIDE_DURATION;
    } else {
        m_barLayer->setEnabled(true, true);
        m_barLayer->setPosition(m_barLayer->getSavedPosition());
        // Shown at once means seen at once.
        setVisible(true);
        dealAutoHide();
    }
    // Style 1 goes on with the scroll demo half a second after the slide and returns the demo's
    // time instead. Style 2 plays its demo from loadItems.
    if (m_style == 1) return TNActionHelper::playScrollBarDemoAction(m_itemList, time + 0.5f, m_category.c_str());
    return time;
}

// The offset is a share of the bar's width from its resting place, positive to the right and
// negative to the left. For a right bar of style 1 and width 200 resting at 200, a partial hide
// goes to 200 + 0.58 * 200 = 316, which leaves 84 on the screen. A full hide goes to 440, so the
// near edge is 40 past the screen's edge.
float ScrollBaseLayer::hideTargetX(bool fully) const {
    const float w = m_barLayer->getContentSize().width;
    const bool right = m_direction != DIRECTION_LEFT;
    float factor;
    if (fully) factor = right ? 1.2f : -1.2f;
    else if (m_style == 1) factor = right ? 0.58f : -0.82f;
    else factor = right ? 0.84f : -0.92f;
    return m_barLayer->getSavedPosition().x + factor * w;
}

void ScrollBaseLayer::hide(bool animated, bool fully, float delay, bool playSound, bool hideSecond) {
    stopDragTip();
    // Also drops the callbacks of an unfinished show, which would enable the bar again and arm the
    // auto-hide timer.
    m_barLayer->stopAllActions();
    const bool toggles = m_handleToggles && m_direction != DIRECTION_LEFT;
    m_handle->loadSpriteTexture(toggles ? EXPAND_PICTURE : CLOSE_PICTURE, false, true);
    const engine::Vec2 target(hideTargetX(fully), m_barLayer->getSavedPosition().y);
    m_barLayer->setEnabled(false, true);
    // Both paths end here. The bar was disabled above and just its handle is enabled again, so a
    // partly hidden bar can still be pulled back by the handle while its items stay out of reach
    // until show.
    auto finish = [this, fully, hideSecond] {
        if (hideSecond) hideSecendMenu();
        m_handle->setEnabled(true, true);
        if (fully) setVisible(false);
    };
    if (animated) {
        m_barLayer->runAction(engine::Sequence::create(
            engine::DelayTime::create(delay), engine::CallFunc::create([this, playSound] { playSlideSound(playSound); }),
            engine::EaseBackInOut::create(engine::MoveTo::create(SLIDE_DURATION, target)),
            engine::CallFunc::create(finish)));
    } else {
        // Without animation the move is immediate, and neither the delay nor the sound applies.
        m_barLayer->setPosition(target);
        finish();
    }
}

void ScrollBaseLayer::onHandleClick() {
    if (!TNUtils::canClick("scroll_shrink", 500)) return;
    // The hooks called below belong to the scene and may release the picker, so this reference
    // keeps it alive until the method returns.
    engine::RefPtr<ScrollBaseLayer> hold(this);
    auto close = [this] {
        hide(true, true, 0, false, false);
        if (m_onClose) m_onClose();
    };
    if (m_direction == DIRECTION_LEFT) {
        close();
        return;
    }
    if (m_direction != DIRECTION_RIGHT) return;
    // The picture tells what a right bar does next: close.png closes it, down.png collapses it,
    // and a picture with another ending expands it.
    const std::string& picture = m_handle->getSpriteFileName();
    if (endsWith(picture, "close.png")) {
        close();
    } else if (endsWith(picture, "down.png")) {
        if (m_onCollapse) m_onCollapse();
        // hide picks the handle's picture again from m_handleToggles, so the picture that stays is
        // the one hide loads. The same holds for show in the branch below.
        m_handle->loadSpriteTexture(EXPAND_PICTURE, false, true);
        hide(true, false, 0, false, false);
    } else {
        if (m_onExpand) m_onExpand();
        m_handle->loadSpriteTexture(COLLAPSE_PICTURE, false, true);
        show(true, 0, true);
    }
}

// ---- auto-hide

void ScrollBaseLayer::setAutoHide(float delay, bool repeat) {
    m_autoHideRepeat = repeat;
    m_autoHide = true;
    m_autoHideDelay = delay;
    // Starts counting at once, even if the bar is not shown at this moment; show starts the count
    // afresh.
    dealAutoHide();
}

void ScrollBaseLayer::dealAutoHide() {
    if (!m_autoHide) return;
    // Dropping the old timer first keeps a single one running. With a delay of 5 seconds, a call
    // made 3 seconds into the wait moves the hide to second 8.
    cancelAutoHide();
    engine::Action* action = engine::Sequence::create(engine::DelayTime::create(m_autoHideDelay),
                                                      engine::CallFunc::create([this] {
                                                          hide(true, false, 0, false, false);
                                                          // Without repeat the timer is spent after one hide;
                                                          // with repeat the flag stays on and the next show
                                                          // arms it again.
                                                          m_autoHide = m_autoHideRepeat;
                                                      }));
    action->setTag(AUTO_HIDE_TAG);
    runAction(action);
}

// The tag singles out the timer, so other actions on this layer, such as the wait for the drag
// tip, go on.
void ScrollBaseLayer::cancelAutoHide() { stopActionByTag(AUTO_HIDE_TAG); }

bool ScrollBaseLayer::isInScene() const { return isRunning() && getParent(); }
