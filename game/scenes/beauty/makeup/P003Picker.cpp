// Step 2: the make-up picker, the choice of category and item, the tool in hand and the drag from the picker.

#include "game/scenes/beauty/makeup/P003.h"

#include "game/common/Common.h"
#include "game/common/helpers/PUtils.h"
#include "game/common/motion/TNActionHelper.h"
#include "game/widgets/ScrollDoubleLayer.h"
#include "game/widgets/VScrollLayer.h"

#include "MVFramework/base/KXTouchEvent.h"
#include "MVFramework/canvas/KXCanvas.h"
#include "MVFramework/layout/KXLayerJson.h"
#include "MVFramework/skeleton/KXSkeletonAnimation.h"
#include "MVFramework/sprite/KXSprite.h"
#include "engine/actions/composite/Sequence.h"
#include "engine/actions/instant/CallFunc.h"
#include "engine/actions/interval/DelayTime.h"
#include "engine/actions/interval/FadeTo.h"
#include "engine/actions/interval/MoveTo.h"
#include "engine/events/Touch.h"

#include <algorithm>
#include <cstdio>

namespace {

// Listed in the order of TOOL_PICTURES, with stickers last; the drag methods treat index 4 as
// stickers.
const char* const CATEGORY_KEYS[5] = {"p003_eyebrow", "p003_eyeshadow", "p003_cheek", "p003_mouth", "p003_paster"};
const char* const TOOL_PICTURES[4] = {"game/03_minigame/p003/icon/eyebrow/%03d_b.png",
                                      "game/03_minigame/p003/icon/eyeshadow/%03d_b.png",
                                      "game/03_minigame/p003/icon/cheek/%03d_b.png",
                                      "game/03_minigame/p003/icon/mouth/%03d_b.png"};
constexpr float TOOL_TILT = -17.0f;

// Reads the number that fills the picture paths. The tap and drag handlers take 0 as the "none"
// item, and a null item counts as 0 too.
int itemNumber(KXSprite* item) { return item ? static_cast<int>(item->getUserTag()) : 0; }

} // namespace

void P003::initStep2() {
    initCanvas();
    initScrollLayer();
    initMakeUpRenderTexture();
    initPasterLayer();
    m_partUsed.fill(false);
}

// Wires the picker to this scene and shows it half a second later. A click goes to onItemDragEnd,
// a pull out of the bar to onScrollItemTouchMove, motion after that to onScrollItemTouchMoveTo,
// and the release to onScrollItemTouchEnd.
void P003::initScrollLayer() {
    m_makeupPicker = ScrollDoubleLayer::create(DIRECTION_RIGHT, this);
    if (!m_makeupPicker) return;
    m_makeupPicker->initCategoryIcons(5, 30, 0, {CATEGORY_KEYS[0], CATEGORY_KEYS[1], CATEGORY_KEYS[2], CATEGORY_KEYS[3], CATEGORY_KEYS[4]});
    m_makeupPicker->m_onCategoryTouch = [this](engine::Node* icon, KXTouchEvent* event) { onScrollTouchCallbackEvent(icon, event); };
    m_makeupPicker->m_onItemClick = [this](engine::Node* item, KXTouchEvent* event) { onItemDragEnd(item, event); };
    m_makeupPicker->m_onItemDragOut = [this](engine::Node* item, KXTouchEvent* event) { onScrollItemTouchMove(item, event); };
    m_makeupPicker->m_onItemDragMoving = [this](engine::Node* item, KXTouchEvent* event) { onScrollItemTouchMoveTo(item, event); };
    m_makeupPicker->m_onItemTouchEnded = [this](engine::Node* item, KXTouchEvent* event) { onScrollItemTouchEnd(item, event); };
    m_makeupPicker->m_onClose = [] {};
    m_makeupPicker->updataCloseBtn();
    runAction(engine::Sequence::create(engine::DelayTime::create(0.5f), engine::CallFunc::create([this] {
                                           // The picker is checked again because half a second has
                                           // passed. The scroll demo is timed half a second beyond
                                           // what show returns: 1.0 gives 1.5.
                                           if (!m_makeupPicker) return;
                                           const float shown = m_makeupPicker->show(true, 1.0f, true);
                                           if (m_makeupPicker->getItemList())
                                               TNActionHelper::playScrollBarDemoAction(m_makeupPicker->getItemList(), shown + 0.5f,
                                                                                       "P003_make_decoScroll");
                                       })));
}

void P003::onScrollTouchCallbackEvent(engine::Node* icon, KXTouchEvent*) {
    auto* base = dynamic_cast<KXBase*>(icon);
    if (!base) return;
    chooseCategory(base->getUserString());
}

// Switches the category without putting a tool in hand. Adding the index to MODE_EYEBROW needs the
// mode numbers to follow one another in category order: index 2 gives MODE_EYEBROW + 2.
void P003::chooseCategory(const std::string& key) {
    const int index = StringName(key);
    if (index < 0) return; // not a make-up category
    m_mode = index + MODE_EYEBROW;
    hideCurTool();
    stopMoveFingerTips();
    unscheduleHint(1);
    scheduleHint(1);
    // The same value ChangeFunction gives item 1 (1 + 1 = 2).
    m_colourIndex = 2;
    unscheduleAreaRefresh();
    m_category = key;
    if (m_makeupPicker) m_makeupPicker->setItemIsSelected(key, 0, true, nullptr);
}

// Handles a tap on an item, despite its name. Item 0 takes make-up off; for the others
// ChangeFunction prepares pen and canvas, then ChangeWritten shows the tool or adds the sticker.
// Locked tools or an unknown key make it do nothing.
void P003::onItemDragEnd(engine::Node* node, KXTouchEvent* event) {
    auto* item = dynamic_cast<KXSprite*>(node);
    if (!item || m_toolsLocked) return;
    const int index = StringName(item->getUserString());
    if (index < 0) return;
    m_busy = true;
    stopStandbySound();
    m_mode = index + MODE_EYEBROW;
    m_category = item->getUserString();
    if (itemNumber(item) == 0) {
        onClickCancelItem(item);
    } else {
        ChangeFunction(item, event);
        ChangeWritten(item);
    }
    m_busy = false;
    StandbySound();
}

// Readies drawing for the item: a sticker needs no pen, lipstick gets a pen but leaves the canvas
// alone because lips change by skin, and the rest start on a cleared canvas with the area refresh
// running.
void P003::ChangeFunction(KXSprite* item, KXTouchEvent* event) {
    m_eraserActive = false;
    m_colourIndex = itemNumber(item) + 1;
    stopMoveFingerTips();
    unscheduleHint(1);
    if (m_mode == MODE_STICKER) return;
    KXSprite* shape = KXSprite::create(Change(item), true);
    if (m_mode == MODE_LIPSTICK) {
        changePen(shape);
        return;
    }
    if (m_makeupCanvas) m_makeupCanvas->clear(0, 0, 0, 0);
    changePen(shape);
    scheduleAreaRefresh();
    if (event && event->touch && m_makeupCanvas) m_makeupCanvas->doTouchBegan(event->touch);
}

// Comes after ChangeFunction and stops the area refresh that one started; onScrollItemTouchMove
// therefore schedules it again for a drag.
void P003::ChangeWritten(KXSprite* item) {
    hideCurTool();
    stopMoveFingerTips();
    unscheduleHint(1);
    unscheduleAreaRefresh();
    if (m_mode == MODE_STICKER) {
        addPaster(item, true, engine::Vec2::ZERO);
        return;
    }
    Common::sound.play("P007:019");
    showCurTool(item);
    if (!m_curTool) return;
    // The endless scaling is held back by d, the value the bounce returns, so that it follows the
    // bounce.
    const float d = PUtils::playItemBounceEffect(m_curTool, 0.15f);
    KXSprite* tool = m_curTool;
    tool->runAction(engine::Sequence::create(engine::DelayTime::create(d), engine::CallFunc::create([tool] {
                                                 PUtils::playNodeScaleAniForever(tool, 1);
                                             })));
    scheduleHint(1);
}

// Builds the path of the tool picture and, as a side effect, records the category index, even when
// it returns an empty string for a null item, an unknown key or a sticker. Index 1 with item 7
// gives the eyeshadow picture 007_b.png.
std::string P003::Change(KXSprite* item) {
    const int index = item ? StringName(item->getUserString()) : -1;
    m_curCategoryIndex = index;
    if (index < 0 || index > 3) return "";
    char path[128];
    std::snprintf(path, sizeof path, TOOL_PICTURES[index], itemNumber(item));
    return path;
}

void P003::showCurTool(KXSprite* item) {
    const std::string path = Change(item);
    // An empty path also covers a null item, so item can be used below without a check.
    if (path.empty() || !m_sceneJson) return;
    // A tool that exists is reused: its picture is swapped and it fades to full opacity, while the
    // handlers set at its creation stay.
    if (m_curTool) {
        m_curTool->loadSpriteTexture(path, false, true);
        m_curTool->runAction(engine::FadeTo::create(0.3f, 255));
        m_curTool->setUserTag(static_cast<float>(item->getTag()));
    } else {
        m_curTool = KXSprite::create(path, true);
        if (!m_curTool) return;
        m_curTool->setVisible(true);
        m_curTool->setEnabled(true, true);
        m_curTool->setRotation(TOOL_TILT);
        m_curTool->setEffect(false);
        engine::Vec2 at(m_visibleRect.getMaxX() - 400, m_visibleRect.getMidY());
        if (m_makeupPicker && m_makeupPicker->getParent()) {
            const engine::Rect box = m_makeupPicker->getBoundingBox();
            const engine::Vec2 world = m_makeupPicker->getWorldPosition();
            // Takes off about 95 percent of the bar's width and 40 percent of its height: a bar of
            // 210 by 500 gives 200 left and 200 down.
            at = world - engine::Vec2(box.size.width / 1.05f, box.size.height / 2.5f);
            if (at.x < m_visibleRect.getMinX() || at.x > m_visibleRect.getMaxX()) at.x = m_visibleRect.getMaxX() - 420;
            if (at.y < m_visibleRect.getMinY() || at.y > m_visibleRect.getMaxY()) at.y = m_visibleRect.getMidY();
            // Wholly on screen and clear of the bar, below the corner buttons: where a child takes it.
            const engine::Size tool = m_curTool->getContentSize();
            // A little over half the longer side, kept free around the tool: 100 by 300 gives 180.
            // With the bar at x 1000 and 200 wide, x then stays at 620 or less.
            const float reach = std::max(tool.width, tool.height) * 0.6f;
            at.x = std::min(at.x, world.x - box.size.width - reach);
            // clamp needs its lower bound not above the upper, so the visible height must be at
            // least twice the reach plus 160, or 520 for a reach of 180.
            at.y = std::clamp(at.y, m_visibleRect.getMinY() + reach + 20, m_visibleRect.getMaxY() - 140 - reach);
        }
        m_curTool->setPosition(m_sceneJson->convertToNodeSpace(at));
        m_curTool->saveCurrentProperties();
        // The home is taken from the first tool and kept; onScrollItemTouchEnd sends the tool back
        // there after a drag.
        if (!m_toolHomeSet) {
            m_toolHome = m_curTool->getPosition();
            m_toolHomeSet = true;
        }
        m_sceneJson->addChild(m_curTool, 100);
        m_curTool->setOnTouchAble([this](engine::Node* n, KXTouchEvent* e) { return onCurToolTouchAble(n, e); });
        m_curTool->setOnWillMoveTo([this](engine::Node* n, KXTouchEvent* e) { return onCurToolTouchMove(n, e); });
        m_curTool->setOnTouchEnded([this](engine::Node* n, KXTouchEvent* e) { onCurToolTouchEnd(n, e); });
        m_curTool->setTag(m_curCategoryIndex);
    }
    m_curTool->setUserString(path);
    m_curTool->setUserRef(item);
}

// What "none" undoes depends on the mode: lipstick goes back to skin000, stickers lose the newest
// one, eyebrows are redrawn from the base in areas 0 and 1. Other modes just restart the hint.
void P003::onClickCancelItem(KXSprite*) {
    stopMoveFingerTips();
    unscheduleHint(1);
    scheduleHint(1);
    if (m_mode == MODE_LIPSTICK) {
        // The face's user string records its current skin, so a second tap on "none" plays no
        // effect. It has to change together with the skin, as below.
        if (!m_face || m_face->getUserString() == "skin000") return;
        Common::sound.play("Effect:magic002");
        PUtils::playParticle("particles/mouth.plist", m_face.get(), m_face->getBonePosition("kouhong"), 100, -1);
        m_face->setSkin("skin000");
        m_face->setAttachment("mouth", "lips");
        Common::sound.play("P007:016");
        m_face->setUserString("skin000");
    } else if (m_mode == MODE_STICKER) {
        ereasePaster(nullptr, false);
    } else if (m_mode == MODE_EYEBROW) {
        redrawAreaFromBase(0);
        redrawAreaFromBase(1);
    }
}

// Starts a drag out of the bar. The node kept in the item's user object becomes m_dragNode, and
// its position is saved so that dropPasterItem can slide it back.
void P003::onScrollItemTouchMove(engine::Node* node, KXTouchEvent* event) {
    auto* item = dynamic_cast<KXSprite*>(node);
    if (!item || m_toolsLocked) return;
    const int index = StringName(item->getUserString());
    if (index < 0) return;
    m_busy = true;
    m_dragItem = item;
    stopStandbySound();
    unscheduleHint(1);
    m_dragNode = item->getUserObject() ? dynamic_cast<engine::Node*>(item->getUserObject()) : nullptr;
    if (auto* base = dynamic_cast<KXBase*>(m_dragNode)) base->saveCurrentPosition();
    // The dragged node takes the picture the sticker will have, and the tool is hidden until
    // onScrollItemTouchEnd brings it back.
    if (index == 4) {
        if (auto* picture = itemNumber(item) > 0 ? dynamic_cast<KXSprite*>(m_dragNode) : nullptr) {
            char path[96];
            std::snprintf(path, sizeof path, PASTER_PICTURE, itemNumber(item));
            picture->loadSpriteTexture(path, false, true);
        }
        if (m_curTool) {
            m_curTool->setVisible(false);
            m_curTool->setEnabled(false, true);
        }
        m_dragging = true;
        return;
    }
    // For make-up the dragged node turns invisible yet still follows the finger; the tool copies
    // its world position.
    if (m_dragNode) m_dragNode->setVisible(false);
    if (itemNumber(item) == 0) return;
    m_mode = index + MODE_EYEBROW;
    m_category = item->getUserString();
    stopMoveFingerTips();
    ChangeFunction(item, event);
    ChangeWritten(item);
    if (m_curTool && m_dragNode && m_dragNode->getParent() && m_curTool->getParent())
        m_curTool->setWorldPosition(m_dragNode->getWorldPosition());
    changePen(nullptr, true);
    if (m_makeupCanvas && m_mode != MODE_LIPSTICK) {
        m_makeupCanvas->clear(0, 0, 0, 0);
        if (event && event->touch) m_makeupCanvas->doTouchBegan(event->touch);
        scheduleAreaRefresh();
    }
    m_dragging = true;
}

void P003::onScrollItemTouchMoveTo(engine::Node* node, KXTouchEvent* event) {
    auto* item = dynamic_cast<KXSprite*>(node);
    if (!item || !event || !event->touch || m_toolsLocked) return;
    // Starts the drag if the drag-out event has not. The flag goes up first, so a "none" item,
    // which leaves m_dragging false, does not start it again on later moves.
    if (!m_dragStarted) {
        m_dragStarted = true;
        if (!m_dragging) onScrollItemTouchMove(node, event);
    }
    const int index = StringName(item->getUserString());
    if (m_dragNode && m_dragNode->getParent())
        m_dragNode->setWorldPosition(event->touch->getLocation());
    if (index < 0 || index == 4 || !m_curTool) return;
    const engine::Vec2 touch = event->touch->getLocation();
    if (m_dragNode && m_dragNode->getParent() && m_curTool->getParent())
        m_curTool->setWorldPosition(m_dragNode->getWorldPosition());
    const bool onFace = isWorldPointOnFace(m_curTool->getPositionWorld());
    if (onFace && m_mode != MODE_CHEEK && m_mode != MODE_LIPSTICK) Common::sound.play("P003:006");
    else if (onFace && m_mode == MODE_CHEEK) Common::sound.play("P003:009");
    if (m_mode == MODE_LIPSTICK) {
        // The lip target is 80 by 80, from 25 left of the bone and upward from it: a bone at (300,
        // 200) gives x 275 to 355 and y 200 to 280.
        const engine::Vec2 lips = boneWorld("kouhong");
        // The point tested is the touch plus the canvas's draw offset, not the finger itself.
        const engine::Vec2 pen = touch + (m_makeupCanvas ? m_makeupCanvas->getTouchDrawOffset() : engine::Vec2::ZERO);
        tryLipSkin(pen, engine::Rect(lips.x - 25, lips.y, 80, 80));
        return;
    }
    if (m_makeupCanvas && m_makeupCanvas->getContentRectInWorld().containsPoint(touch)) markPart(m_mode);
    if (m_makeupCanvas) m_makeupCanvas->doTouchMoved(event->touch);
}

// With a make-up tool in hand the stroke is closed and the tool glides home; otherwise
// dropPasterItem settles the drag. An unknown key skips both and just lets the picker scroll
// again.
void P003::onScrollItemTouchEnd(engine::Node* node, KXTouchEvent* event) {
    auto* item = dynamic_cast<KXSprite*>(node);
    m_dragging = false;
    m_dragStarted = false;
    const int index = item ? StringName(item->getUserString()) : -1;
    if (m_curTool && item && itemNumber(item) != 0 && index >= 0 && index != 4) {
        m_eraserActive = false;
        if (m_mode != MODE_LIPSTICK) updateSlotTexetureFromRender(0);
        if (m_makeupCanvas && event && event->touch) m_makeupCanvas->doTouchEnded(event->touch);
        unscheduleAreaRefresh();
        PUtils::showParticelFromNodeCenter(false, "particles/004clean.plist", m_curTool, 1);
        KXSprite* tool = m_curTool;
        // Disabled for the half second of the glide, and enabled again by the callback. Earlier
        // actions are stopped first, so they do not run on during the glide.
        tool->setEnabled(false, true);
        tool->stopAllActions();
        tool->runAction(engine::Sequence::create(engine::MoveTo::create(0.5f, m_toolHome),
                                                 engine::CallFunc::create([tool] { tool->setEnabled(true, true); })));
        tool->setSavedPosition(m_toolHome);
        m_dragNode = nullptr;
        unscheduleHint(1);
        scheduleHint(1);
    } else if (index >= 0 && !m_toolsLocked) {
        // A sticker, a "none" item or no tool in hand: the drop may put a sticker on the face.
        dropPasterItem(item, event);
        if (m_curTool && index == 4) {
            m_curTool->setVisible(true);
            m_curTool->setEnabled(true, true);
        }
        // Cleared after dropPasterItem, which reads both. The return skips the resume below, since
        // a node sliding back resumes the picker at the end of its slide.
        m_dragNode = nullptr;
        m_dragItem = nullptr;
        return;
    }
    m_busy = false;
    StandbySound();
    if (m_makeupPicker) m_makeupPicker->resumeScroll(node);
    m_dragNode = nullptr;
    m_dragItem = nullptr;
}
