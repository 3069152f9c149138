/*
 * Turns taps, long drags and drops on the picker lists into colour, pattern or decoration on the
 * selected nail. A touch first stores the touched category and calls SwitchHandLayerState, and the
 * handlers after it choose their tool by m_state. A tap is applied at once through
 * onScrollItemTouchAble, while a long drag starts in onScrollItemLTouchAble, sends its moves to
 * onScrollItemMovingCollision and is settled in onScrollItemLTouchEnd. Taps and drops share the
 * once-only voice flags. The selected nail can also be copied onto the others, after which the
 * back button handler runs.
 */
#include "game/scenes/beauty/nails/HandLayer.h"

#include "game/common/Common.h"
#include "game/scenes/beauty/nails/NailLayer.h"
#include "game/scenes/beauty/nails/TipDialog.h"
#include "MVFramework/layout/KXLayerJson.h"
#include "game/widgets/ScrollDoubleLayer.h"

#include "MVFramework/button/KXButton.h"
#include "MVFramework/canvas/KXCanvas.h"
#include "MVFramework/sprite/KXSprite.h"
#include "MVFramework/utils/KXUtils.h"
#include "engine/actions/Actions.h"
#include "engine/platform/Director.h"
#include "engine/scene/Scene.h"

namespace {

// Returns -1 for a node that is not a KXBase, so such a node is not mistaken for tag 0, the "none"
// item of a list.
int itemTag(engine::Node* item) {
    KXBase* base = KXBase::convertToKXBase(item);
    return base ? static_cast<int>(base->getUserTag()) : -1;
}

std::string itemCategory(engine::Node* item) {
    KXBase* base = KXBase::convertToKXBase(item);
    return base ? base->getUserString() : std::string();
}

// A used colour item shows its colour icon from then on.
void showColorIcon(engine::Node* item) {
    auto* sprite = dynamic_cast<KXSprite*>(item);
    if (!sprite) return;
    const std::string category = sprite->getUserString();
    const char* folder = nullptr;
    if (category == HandLayer::NORMAL_COLOR) folder = "game/03_minigame/p004/icon/normalcolor/";
    else if (category == HandLayer::BLING_COLOR) folder = "game/03_minigame/p004/icon/blingcolor/";
    if (!folder) return;
    sprite->loadSpriteTexture(KXUtils::stringAddInt(folder, itemTag(item), 3) + ".png", false, true);
}

} // namespace

std::string HandLayer::patternFile(int tag) {
    return KXUtils::stringAddInt("game/03_minigame/p004/pattern/", tag, 3) + ".png";
}

void HandLayer::onScrollTouchCallbackEvent(engine::Node* icon, KXTouchEvent* event) {
    StopSound();
    const std::string category = itemCategory(icon);
    onClickMenuScrollItemCallBack(icon, event, category);
    if (m_mainScroll && !category.empty()) m_mainScroll->setItemIsSelected(category, 0, true, nullptr);
    SoundFor();
}

// Clears the nail's pattern when the item is the pattern list's "none" entry, tag 0 in category
// PATTERN, and reports whether it was. The selection mark moves to "none" even when no nail is
// selected.
bool HandLayer::UndoEnd(engine::Node* item) {
    if (itemCategory(item) != PATTERN || itemTag(item) != 0) return false;
    if (m_mainScroll) m_mainScroll->setItemIsSelected(PATTERN, 0, true, nullptr);
    if (NailLayer* nail = getSelectNailLayer()) {
        nail->visitPatternTexture(NONE_FILE, true);
        nail->visitPattern();
    }
    return true;
}

void HandLayer::onScrollItemTouchAble(engine::Node* item, KXTouchEvent* event) {
    // The result is not needed: a "none" pattern item also has tag 0, so it skips the block below
    // and goes on to the sticker removal as well.
    UndoEnd(item);
    StopSound();
    const std::string category = itemCategory(item);
    // Kept in a member because the colour stroke's move and end handlers pass this index on and no
    // longer look at the item's category.
    m_touchedCategoryIndex = NameIndex(category);
    if (itemTag(item) != 0) {
        SwitchHandLayerState(item, event, category);
        // A tap only loads the colour; a stroke starts when the brush or a dragged item touches down.
        if (m_state == HandLayerState_Color) onScrollColorTouchAble(item, nullptr);
        onClickScrollItemCallBack(item, event);
        showColorIcon(item);
        SoundFor();
        return;
    }
    // Any "none" item also takes the nail's last sticker off; the idle voice waits for the next action.
    if (m_mainScroll) m_mainScroll->setItemIsSelected(DECO, 0, true, nullptr);
    if (NailLayer* nail = getSelectNailLayer()) nail->RemoveDecoration(item);
}

// Applies a tapped item with the tool in m_state, so SwitchHandLayerState has to run first. States
// without a tool, such as the overview or the zooms, fall to the default and do nothing.
void HandLayer::onClickScrollItemCallBack(engine::Node* item, KXTouchEvent* event) {
    switch (m_state) {
    case HandLayerState_Color:
        Common::sound.play("P008:025");
        onClickScrollColorItem(item, event, true);
        break;
    case HandLayerState_Pattern: onClickScrollPatternItem(item); break;
    case HandLayerState_Decor:
        playFirstDecorSpriteSound();
        if (NailLayer* nail = getSelectNailLayer()) nail->onClickScrollDecorItem(item, event, nullptr);
        break;
    default: break;
    }
}

void HandLayer::onClickScrollPatternItem(engine::Node* item) {
    Common::sound.play("P004:010");
    // The flag is shared with onScrollPatternCollisonEndedEvent, so the extra voice is heard once
    // whether the first pattern is tapped or dropped.
    if (!m_firstPatternVoice) {
        m_firstPatternVoice = true;
        Common::sound.play("P004:016");
    }
    // The sounds have already played at this point; only the change of texture depends on the
    // category index, as it does for a dropped pattern.
    if (m_currentCategoryIndex != 1) return;
    if (NailLayer* nail = getSelectNailLayer()) nail->visitPatternTexture(patternFile(itemTag(item)), false);
}

void HandLayer::playFirstDecorSpriteSound() {
    if (m_decorVoiceSaid) return;
    m_decorVoiceSaid = true;
    Common::sound.play("P008:007");
}

// Prepares a long drag: the drag copy takes the brush's saved rotation, the probe is moved to it
// and the brush is hidden. Unlike a tap, the colour tool gets the real event here, so the stroke
// begins with this touch.
void HandLayer::onScrollItemLTouchAble(engine::Node* item, KXTouchEvent* event) {
    StopSound();
    const std::string category = itemCategory(item);
    m_touchedCategoryIndex = NameIndex(category);
    engine::Node* dragNode = ScrollBaseLayer::dragNodeOf(item);
    if (dragNode) {
        if (m_colorBrush) dragNode->setRotation(m_colorBrush->getSavedRotation());
        // The copy stays hidden until onScrollItemLTouchMoveTo shows it on the first move, so a
        // press without movement shows no copy.
        dragNode->setVisible(false);
        moveDragProbeTo(dragNode);
    }
    if (m_colorBrush) m_colorBrush->setVisible(false);
    SwitchHandLayerState(item, event, category);
    onClickMenuScrollItemCallBack(item, event, category);
    if (m_state == HandLayerState_Color) onScrollColorTouchAble(item, event);
}

bool HandLayer::onScrollItemLTouchMoveTo(engine::Node* item, KXTouchEvent* event) {
    if (engine::Node* dragNode = ScrollBaseLayer::dragNodeOf(item)) dragNode->setVisible(true);
    return onScrollItemMovingCollision(item, event, nullptr);
}

// Passes a drag move to the current tool and returns its answer. Colour answers false every time
// because it paints during the move, while patterns and decorations take effect when they are
// dropped.
bool HandLayer::onScrollItemMovingCollision(engine::Node* item, KXTouchEvent* event, ScrollDoubleLayer* list) {
    NailLayer* nail = getSelectNailLayer();
    switch (m_state) {
    case HandLayerState_Color:
        // Colour tests the drag probe placed at the start of the drag, not the list item, and
        // without a probe or a nail only the sound is skipped; the stroke below still gets the
        // move.
        if (nail && m_dragProbe && nail->JudgeAarea(m_dragProbe.get(), event, true)) Common::sound.play("P003:006");
        return onScrollColorMovingCollision(item, event, list);
    case HandLayerState_Pattern: return onScrollPatternMovingCollision(item, event, list);
    case HandLayerState_Decor: return onScrollDecorMovingCollision(item, event, list);
    default: return false;
    }
}

bool HandLayer::onScrollDecorMovingCollision(engine::Node* item, KXTouchEvent* event, ScrollDoubleLayer* list) {
    NailLayer* nail = getSelectNailLayer();
    return nail && nail->onScrollDecorMovingCollision(item, event, list);
}

bool HandLayer::onScrollColorMovingCollision(engine::Node* item, KXTouchEvent* event, ScrollDoubleLayer*) {
    onNailCanvasTouchMoved(m_touchedCategoryIndex, event, item);
    return false;
}

// Finishes a long drag in one of two ways. With category index 3 the copy glides to the brush's
// resting place and the stroke is ended; with other indexes the drop goes to the pattern or
// decoration handler. The item's icon is updated first in both cases.
void HandLayer::onScrollItemLTouchEnd(engine::Node* item, KXTouchEvent* event) {
    showColorIcon(item);
    if (m_currentCategoryIndex == 3) {
        engine::Node* dragNode = ScrollBaseLayer::dragNodeOf(item);
        if (dragNode && dragNode->getParent() && m_colorBrush && m_colorBrush->getParent()) {
            // The brush and the copy can have different parents, so the saved position goes
            // through world space before it can be a MoveTo target. Both parents are checked above
            // because each conversion needs one.
            const engine::Vec2 home = dragNode->getParent()->convertToNodeSpace(
                m_colorBrush->getParent()->convertToWorldSpace(m_colorBrush->getSavedPosition()));
            dragNode->runAction(engine::MoveTo::create(0.1f, home));
        }
        // The delayed callbacks run after this method has returned, so the reference keeps the
        // item alive until the list has resumed. The first one is timed to the 0.1 s glide.
        engine::RefPtr<engine::Node> held(item);
        for (float delay : {0.1f, 0.2f}) {
            runAction(engine::Sequence::create(engine::DelayTime::create(delay), engine::CallFunc::create([this, held] {
                if (m_mainScroll) m_mainScroll->resumeScroll(held.get());
            }), nullptr));
        }
        KXSprite* stand = KXSprite::create();
        onColorToolTouchEnded(stand, event);
        onFailedSelectItemCallBack(item, event, nullptr);
        onScrollItemTouchEnded(item, event, nullptr);
    } else {
        onFailedSelectItemCallBack(item, event, nullptr);
        onScrollItemCollisonEnded(item, event, nullptr);
    }
    SoundFor();
}

// Selects the dragged colour 0.1 s after the drop. The list is disabled meanwhile so that another
// pick cannot come in between. Other tools return at once, which is why both branches of
// onScrollItemLTouchEnd can call it.
void HandLayer::onFailedSelectItemCallBack(engine::Node* item, KXTouchEvent*, ScrollDoubleLayer*) {
    if (m_state != HandLayerState_Color || !m_mainScroll) return;
    m_mainScroll->setEnabled(false, true);
    engine::RefPtr<engine::Node> held(item);
    runAction(engine::Sequence::create(engine::DelayTime::create(0.1f), engine::CallFunc::create([this, held] {
        // There is no event to pass by now, and the last argument is false where a tap passes
        // true. The list is enabled again only after this call.
        onClickScrollColorItem(held.get(), nullptr, false);
        if (m_mainScroll) m_mainScroll->setEnabled(true, true);
    }), nullptr));
}

void HandLayer::onScrollItemTouchEnded(engine::Node* item, KXTouchEvent* event, ScrollDoubleLayer*) {
    if (m_state == HandLayerState_Color) setScrollColorTouchEnded(item, event);
}

void HandLayer::setScrollColorTouchEnded(engine::Node*, KXTouchEvent* event) {
    checkNailLayerColor();
    onNailCanvasTouchEnded(m_touchedCategoryIndex, event);
}

// Colour is left out on purpose of the dispatch: its drop is handled by onScrollItemTouchEnded and
// the delayed selection.
void HandLayer::onScrollItemCollisonEnded(engine::Node* item, KXTouchEvent* event, ScrollDoubleLayer* list) {
    if (m_state == HandLayerState_Pattern) onScrollPatternCollisonEndedEvent(item, event);
    else if (m_state == HandLayerState_Decor) onScrollDecorCollisonEndedEvent(item, event, list);
}

namespace {

// Sends the drag copy back over its item in 0.5 s, then lets the list scroll again.
void sendBack(engine::Node* item, ScrollDoubleLayer* picker) {
    // Both references are captured by the callback, so the item and its list outlive the 0.5 s
    // flight even if their owners let go of them.
    engine::RefPtr<engine::Node> held(item);
    engine::RefPtr<ScrollDoubleLayer> list(picker);
    engine::Node* dragNode = ScrollBaseLayer::dragNodeOf(item);
    // Without a copy or a parent there is nothing to move or no space to convert from, so the list
    // resumes immediately instead of staying held.
    if (!dragNode || !dragNode->getParent() || !item->getParent()) {
        if (picker) picker->resumeScroll(item);
        return;
    }
    const engine::Vec2 home =
        dragNode->getParent()->convertToNodeSpace(item->getWorldPosition());
    dragNode->runAction(engine::Sequence::create(engine::MoveTo::create(0.5f, home), engine::CallFunc::create([held, list] {
        if (list) list->resumeScroll(held.get());
    }), nullptr));
}

} // namespace

// A pattern dropped on the selected nail is applied and the list resumes at once. A miss, or
// having no nail selected, sends the copy back, and the list waits for it to arrive.
void HandLayer::onScrollPatternCollisonEndedEvent(engine::Node* item, KXTouchEvent* event) {
    NailLayer* nail = getSelectNailLayer();
    if (nail && nail->JudgeAarea(item, event, false)) {
        Common::sound.play("P004:010");
        if (!m_firstPatternVoice) {
            m_firstPatternVoice = true;
            Common::sound.play("P004:016");
        }
        if (m_currentCategoryIndex == 1) nail->visitPatternTexture(patternFile(itemTag(item)), false);
        if (m_mainScroll) m_mainScroll->resumeScroll(item);
        return;
    }
    sendBack(item, m_mainScroll.get());
}

// Follows the same hit or miss path as a dropped pattern, but the nail itself places the
// decoration, and this happens before the list resumes.
void HandLayer::onScrollDecorCollisonEndedEvent(engine::Node* item, KXTouchEvent* event, ScrollDoubleLayer* list) {
    NailLayer* nail = getSelectNailLayer();
    if (nail && nail->JudgeAarea(item, event, false)) {
        playFirstDecorSpriteSound();
        nail->onScrollDecorCollisonEndedEvent(item, event, list);
        if (m_mainScroll) m_mainScroll->resumeScroll(item);
        return;
    }
    sendBack(item, m_mainScroll.get());
}

void HandLayer::onScrollItemDragOutCallBack(engine::Node* item, KXTouchEvent* event) {
    if (m_state == HandLayerState_Color) onScrollColorDragOutCallBack(item, event);
}

void HandLayer::onClickCancelItemCallBack(engine::Node*, KXTouchEvent*) {
    if (m_state != HandLayerState_Pattern) return;
    if (NailLayer* nail = getSelectNailLayer()) {
        nail->visitPatternTexture(NONE_FILE, true);
        nail->visitPattern();
    }
}

// A nailNo of -1 changes every nail; another value changes only nails with that number. With
// nailNo 2, for example, the rest keep their style. The sound plays even if no number matches.
void HandLayer::changeNewStyleNail(int style, int nailNo) {
    if (m_nails.empty()) return;
    Common::sound.play("P004:012");
    for (NailLayer* nail : m_nails)
        if (nailNo == -1 || nail->getNailNo() == nailNo) nail->changeNewStyleNail(style);
}

void HandLayer::onClickUsedWholeButton(engine::Node*, KXTouchEvent*) {
    StopSound();
    if (m_colorBrush) m_colorBrush->setVisible(false);
    engine::Node* scene = engine::Director::getInstance()->getRunningScene();
    if (TipDialog* dialog = TipDialog::create(APPLY_TIP_FILE)) {
        dialog->setOnOkCallBack([this](TipDialog* tip) { onClickApplyToAll(tip); });
        if (scene) scene->addChild(dialog, 1000);
        dialog->show(2);
    }
    controlHandWristVisible(true);
    SoundFor();
}

// Copies colour, stars, patterns and decorations from the selected nail to each other nail, then
// goes back. With no nail selected nothing is copied, but the dialog still leads to the back
// handler.
void HandLayer::onClickApplyToAll(TipDialog*) {
    Common::sound.play("Common:close");
    for (NailLayer* nail : m_nails) nail->setFingerVisi(false);
    NailLayer* selected = getSelectNailLayer();
    if (selected) {
        const bool done = selected->getIsCompletedDraw();
        for (NailLayer* nail : m_nails) {
            // The source must be skipped: it would otherwise be cloned onto itself, and the
            // pattern names read from it below would be reset while in use.
            if (nail == selected) continue;
            nail->setIsDrawed(true);
            nail->setIsDrawingEach(true);
            if (selected->getNailCanvas() && nail->getNailCanvas())
                selected->getNailCanvas()->cloneTo(nail->getNailCanvas());
            // Comes after the canvas copy so that the nail is redrawn from the new colour and not
            // from its old one.
            nail->visitColor();
            if (selected->getStarCanvas() && nail->getStarCanvas())
                selected->getStarCanvas()->cloneTo(nail->getStarCanvas());
            selected->cloneStarRenderTo(nail);
            const std::string& pattern = selected->getPatternFile();
            const std::string& design = selected->getPatternFileT();
            // An empty name means the source has no pattern. Passing NONE_FILE then clears what
            // the target wore, so the copy matches in what is absent too.
            nail->visitPatternTexture(pattern.empty() ? NONE_FILE : pattern, true);
            nail->visitPattern();
            nail->visitPatternTextureT(design.empty() ? NONE_FILE : design, true);
            nail->visitPatternT();
            selected->cloneDecorToNode(nail);
            // Last: copying the pattern marks a nail done, the copy is as done as the original.
            nail->setIsCompletedDraw(done);
        }
    }
    onClickBackButton(m_backButton.get(), nullptr);
}
