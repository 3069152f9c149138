/*
 * Dresses the wrist with bracelets and the nails with a shared design, and lets the wrist be
 * dragged to a bin to clear it. A tap and a drop both end in onClickWristStyleScrollItem, which
 * toggles bracelets through putWristIntoHand or sets the design on every nail. m_bracelets lists
 * what counts as worn, while the sprites are children of m_wristLayer, and the two can differ:
 * forgetting a bracelet does not remove its sprite. The first design pick also arms a tip that
 * PopWindowsButton shows once.
 */
#include "game/scenes/beauty/nails/HandLayer.h"

#include "game/common/Common.h"
#include "game/common/helpers/PUtils.h"
#include "game/common/helpers/TNUtils.h"
#include "game/scenes/beauty/nails/HandHost.h"
#include "game/scenes/beauty/nails/NailLayer.h"
#include "game/scenes/beauty/nails/TipDialog.h"
#include "MVFramework/layout/KXLayerJson.h"
#include "game/widgets/ScrollDoubleLayer.h"

#include "MVFramework/base/KXTouchEvent.h"
#include "MVFramework/sprite/KXSprite.h"
#include "MVFramework/utils/KXUtils.h"
#include "engine/actions/Actions.h"
#include "engine/platform/Director.h"
#include "engine/scene/Scene.h"

#include <algorithm>
#include <cmath>

namespace {

int itemTag(engine::Node* item) {
    KXBase* base = KXBase::convertToKXBase(item);
    return base ? static_cast<int>(base->getUserTag()) : -1;
}

} // namespace

// The design number ends the folder name and the part number the file name, so each design is a
// folder with one image per nail.
std::string HandLayer::designFile(int design, int part) {
    return KXUtils::stringAddInt("game/03_minigame/p004/design/", design, 3) + KXUtils::stringAddInt("/00", part, 1) +
           ".png";
}

// Lays the bracelet template exactly over the layout's band and hides the band. New bracelets copy
// their scale and place from the template, so this has to run before any is put on.
void HandLayer::resetBandSpritePosition() {
    engine::Node* layout = getParent();
    engine::Node* band = layout ? layout->getChildByName("band") : nullptr;
    if (!band && m_sceneBin && m_sceneBin->getParent()) band = m_sceneBin->getParent()->getChildByName("band");
    if (!band || !m_braceletTemplate) return;
    band->setVisible(false);
    m_braceletTemplate->setScaleX(band->getScaleX());
    m_braceletTemplate->setScaleY(band->getScaleY());
    m_braceletTemplate->setWorldPosition(band->getWorldPosition());
    // The wrist is dragged by the band as drawn as well as by the palm.
    if (!m_wristLayer) return;
    // The box is in the template's parent space and is converted from this layer's space, so the
    // template must be a direct child of this layer.
    const engine::Rect box = m_braceletTemplate->getBoundingBox();
    const engine::Vec2 a = m_wristLayer->convertToNodeSpace(convertToWorldSpace(box.origin));
    const engine::Vec2 b = m_wristLayer->convertToNodeSpace(convertToWorldSpace(engine::Vec2(box.getMaxX(), box.getMaxY())));
    // Conversion can flip the corners, so the rectangle is rebuilt from minimum and distance.
    // Corners (300, 80) and (100, 200) give origin (100, 80) and size 200 by 120.
    const engine::Rect drawn(std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y));
    m_wristLayer->setCustomizeTouchRect(PALM_TOUCH_RECT.unionWithRect(drawn), true);
}

// Tag 0 is "none" in both categories, but it differs in reach: for bracelets it takes off only the
// one put on last, for designs it clears all nails. With bracelets 3 and 5 worn in that order,
// "none" takes off 5.
void HandLayer::onClickWristStyleScrollItem(engine::Node* item, KXTouchEvent* event) {
    KXBase* base = KXBase::convertToKXBase(item);
    if (!base) return;
    StopSound();
    SoundFor();
    if (!m_nextButtonShown) {
        m_nextButtonShown = true;
        if (HandHost* scene = host()) scene->showButtonNext();
    }
    const std::string category = base->getUserString();
    const int t = itemTag(item);
    if (category == BRACELET) {
        if (m_chooseWristCallBack) m_chooseWristCallBack(item, event);
        if (t != 0) {
            Common::sound.play("P004:007");
            putWristIntoHand(item, 0);
        } else if (!m_bracelets.empty()) {
            Common::sound.play("P004:007");
            KXSprite* last = m_bracelets.back();
            PUtils::playParticle("bracelet.plist", this,
                                 convertToNodeSpace(last->getWorldPosition()) +
                                     engine::Vec2(150, -50),
                                 1000, -1);
            // It stays on the wrist, hidden; the zoom-out shows only the bracelets of the list.
            last->setVisible(false);
            if (m_wristScroll) m_wristScroll->setItemIsSelected(BRACELET, last->getTag(), false, nullptr);
            m_bracelets.popBack();
        }
    } else if (category == DESIGN) {
        if (t != 0) {
            // Only the step from 0 to 1 arms the tip. PopWindowsButton moves the state on to 3, so
            // later picks cannot arm it again.
            if (m_designTipState == 0) m_designTipState = 1;
            int j = 1;
            // Parts are numbered from the end of the nail list. With five nails, index 4 gets part
            // 1 and index 0 gets part 5.
            for (auto it = m_nails.raw().rbegin(); it != m_nails.raw().rend(); ++it, ++j) {
                (*it)->visitPatternTextureT(designFile(t, j), false);
                (*it)->visitPatternT();
            }
        } else {
            for (NailLayer* nail : m_nails) {
                nail->visitPatternTextureT(NONE_FILE, true);
                nail->visitPatternT();
            }
            if (m_wristScroll) m_wristScroll->setItemIsSelected(DESIGN, 0, true, nullptr);
        }
    }
}

void HandLayer::onScrollWristCollisonEndedEvent(engine::Node* item, KXTouchEvent* event) {
    onClickWristStyleScrollItem(item, event);
    StopSound();
    SoundFor();
    if (m_wristScroll) m_wristScroll->resumeScroll(item);
}

// Puts on the bracelet with the item's tag, or takes it off if it is already worn. Mode 1 leaves a
// worn one alone, so it never takes anything off.
void HandLayer::putWristIntoHand(engine::Node* item, int mode) {
    const int t = itemTag(item);
    for (KXSprite* worn : m_bracelets) {
        if (static_cast<int>(worn->getUserTag()) != t) continue;
        if (mode == 1) return;
        // Keeps the sprite alive while it is erased from the list. Erasing inside the loop is
        // allowed only because the method returns straight after, before the iterator is used
        // again.
        engine::RefPtr<KXSprite> off(worn);
        PUtils::playParticle("bracelet.plist", this,
                             convertToNodeSpace(off->getWorldPosition()) +
                                 engine::Vec2(150, -50),
                             1000, -1);
        if (m_wristScroll) m_wristScroll->setItemIsSelected(BRACELET, t, false, nullptr);
        off->runAction(engine::RemoveSelf::create());
        m_bracelets.eraseObject(off.get());
        return;
    }
    if (!m_braceletTemplate || !m_wristLayer) return;
    auto* bracelet = dynamic_cast<KXSprite*>(m_braceletTemplate->clone(false, true));
    if (!bracelet) return;
    bracelet->setVisible(true);
    // Both tags are set because both are read: the user tag decides whether a bracelet is worn,
    // and the plain tag finds its list entry when it is unselected.
    bracelet->setUserTag(static_cast<float>(t));
    bracelet->setTag(t);
    bracelet->setScaleX(m_braceletTemplate->getScaleX());
    bracelet->setScaleY(m_braceletTemplate->getScaleY());
    bracelet->setPosition(m_wristLayer->convertToNodeSpace(m_braceletTemplate->getWorldPosition()));
    bracelet->loadSpriteTexture(KXUtils::stringAddInt("game/03_minigame/p004/bracelet/", t, 3) + ".png", false, true);
    m_bracelets.pushBack(bracelet);
    // The z order grows with each bracelet, so a later one is drawn over those put on before.
    m_wristLayer->addChild(bracelet, m_nextBraceletZ++);
    ++m_braceletsPutOn;
    if (!m_firstBraceletVoice) {
        m_firstBraceletVoice = true;
        Common::sound.play("P004:016");
    }
    PUtils::playParticle("bracelet.plist", this,
                         convertToNodeSpace(bracelet->getWorldPosition()) +
                             engine::Vec2(150, -50),
                         1000, -1);
    setGameStarNum();
}

// The wrist can be dragged only in the overview and only with something on it. The test looks at
// the layer's children, so a bracelet hidden by "none" counts too.
bool HandLayer::onWristLayerTouchAble(engine::Node*, KXTouchEvent*) {
    StopSound();
    return m_state == HandLayerState_Overview && m_wristLayer && !m_wristLayer->getChildren().empty();
}

// Watches the drag for contact with the bin. It returns false only when the bin takes the
// bracelets; otherwise the move goes on.
bool HandLayer::onWristLayerWillMoveTo(engine::Node*, KXTouchEvent* event) {
    if (!m_wristLayer || !m_sceneBin || !m_sceneBin->getParent() || !getParent()) return true;
    const engine::Vec2 wrist = m_wristLayer->getWorldPosition();
    const engine::Vec2 bin = m_sceneBin->getWorldPosition();
    // A bracelet carried onto the bin counts as well as the wrist's middle.
    bool near = PUtils::isOneCollideWithOne(wrist, bin, BIN_REACH);
    for (KXSprite* bracelet : m_bracelets)
        near = near || PUtils::isOneCollideWithOne(bracelet->getWorldPosition(), bin, BIN_REACH);
    // throwBraceletsInto disables the wrist layer while sprites fly, and this check keeps the bin
    // from being triggered again in that time.
    if (!near || !m_wristLayer->isEnabled()) return true;
    if (event && event->touch) m_wristLayer->cancelThisTouch(event->touch);
    if (HandHost* scene = host()) scene->onClickBandrecycle(m_sceneBin.get());
    forgetBracelets();
    m_wristLayer->restoreSavedPosition(0);
    return false;
}

void HandLayer::onWristLayerTouchEnded(engine::Node*, KXTouchEvent*) {
    if (m_wristLayer && m_wristLayer->isMoveAble()) m_wristLayer->restoreSavedPosition(0.3f, false, true, true);
    SoundFor();
}

// Unselects the worn bracelets and empties the list, in that order because the tags come from the
// list. The sprites stay on the wrist layer.
void HandLayer::forgetBracelets() {
    if (m_wristScroll)
        for (KXSprite* bracelet : m_bracelets)
            m_wristScroll->setItemIsSelected(BRACELET, bracelet->getTag(), false, nullptr);
    m_bracelets.clear();
}

void HandLayer::throwBraceletsInto(engine::Node* bin) {
    if (!bin || !bin->getParent()) return;
    if (m_wristScroll)
        for (int i = 0; i <= 9; ++i) m_wristScroll->setItemIsSelected(BRACELET, i, false, nullptr);
    // Done before the checks below, so the bracelets no longer count as worn even when there is
    // nothing to animate.
    m_bracelets.clear();
    engine::Node* layout = getParent();
    // The check for children also protects the controls: they are disabled below and enabled again
    // by the last child, so with no child they would stay disabled.
    if (m_state != HandLayerState_Overview || !m_wristLayer || !layout || m_wristLayer->getChildren().empty()) return;

    engine::RefPtr<engine::Node> target(bin);
    auto enableAll = [this, target](bool on) {
        setEnabled(on, true);
        if (KXBase* base = KXBase::convertToKXBase(target.get())) base->setEnabled(on, true);
        m_wristLayer->setEnabled(on, true);
        if (m_wristScroll) m_wristScroll->setEnabled(on, true);
    };
    enableAll(false);
    Common::sound.play("P008:024");
    const engine::Vec2 binAt = layout->convertToNodeSpace(bin->getWorldPosition());
    // A copy is needed because moving each sprite to the layout changes the wrist layer's own
    // child list during the loop.
    const std::vector<engine::Node*> children(m_wristLayer->getChildren().begin(), m_wristLayer->getChildren().end());
    const std::size_t n = children.size();
    for (std::size_t i = 0; i < n; ++i) {
        engine::Node* child = children[i];
        const int z = child->getLocalZOrder() + 500;
        TNUtils::reorderNodeToOtherParent(child, layout, z);
        if (KXBase* base = KXBase::convertToKXBase(child)) base->setUserTag(static_cast<float>(i));
        child->stopAllActions();
        const bool last = i + 1 == n;
        child->runAction(engine::Sequence::create(
            engine::DelayTime::create(std::min(0.02f * static_cast<float>(i), 1.5f)),
            engine::Spawn::create(engine::ScaleTo::create(0.25f, 0.01f), engine::MoveTo::create(0.25f, binAt), nullptr),
            engine::CallFunc::create([enableAll, last] {
                if (last) enableAll(true);
            }),
            engine::DelayTime::create(0.1f), engine::RemoveSelf::create(), nullptr));
    }
}

// Shows the design tip once, when a design pick has set the state to 1. The timer closes it after
// DESIGN_TIP_SECONDS unless a button did so earlier.
void HandLayer::PopWindowsButton() {
    if (m_designTipState != 1) return;
    StopSound();
    m_designTipState = 3;
    m_designTip = TipDialog::create(DESIGN_TIP_FILE);
    if (m_designTip) {
        if (engine::Scene* scene = engine::Director::getInstance()->getRunningScene())
            scene->addChild(m_designTip.get(), 1000);
        m_designTip->show(2);
        m_designTip->setOnCloseCallBack([this](TipDialog* dialog) { OnCloseCallBack(dialog); });
        m_designTip->setOnOkCallBack([this](TipDialog* dialog) { OnCloseCallBack(dialog); });
    }
    Common::sound.play("P004:018");
    runAction(engine::Sequence::create(engine::DelayTime::create(DESIGN_TIP_SECONDS), engine::CallFunc::create([this] {
        if (!m_designTipClosed && m_designTip && m_designTip->getParent()) m_designTip->closeMySelf();
        m_designTipClosed = true;
        SoundFor();
    }), nullptr));
    SoundFor();
}

// Tells the pending timer that the tip is already closed, so it does not close it a second time.
void HandLayer::OnCloseCallBack(TipDialog*) { m_designTipClosed = true; }
