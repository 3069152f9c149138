/*
 * Fills the guitar picker and puts the chosen guitar on the dorra character's skeleton. An item's
 * index decides what a tap does: 1 asks about a new guitar, 2 to 4 are stock pictures, and 5
 * upward are pictures from the writable folder. A tap or a finished drag goes through
 * guitarUIClickedOrDrag to chooseGuitar, which stores the picture path in m_guitarPicture and
 * swaps the slot texture. The path is kept apart from the character, so it can be stored while
 * dorra is not on stage.
 */
#include "game/scenes/music/stage/P006.h"

#include "game/common/Common.h"
#include "game/common/flow/Loading.h"
#include "game/common/helpers/TNUtils.h"
#include "game/config/ConfigDataTemplateXml.h"
#include "game/config/MessageTemplate.h"
#include "game/widgets/MVModalDialogEx.h"
#include "game/widgets/Model.h"
#include "game/widgets/ScrollLayer.h"

#include "MVFramework/layout/KXLayerJson.h"
#include "MVFramework/scroll/KXScrollItem.h"
#include "MVFramework/skeleton/KXSkeletonAnimation.h"
#include "MVFramework/sprite/KXSprite.h"
#include "engine/label/Label.h"
#include "engine/particles/ParticleSystemQuad.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/UserDefault.h"

#include <algorithm>
#include <cstdio>

namespace {

constexpr int NEW_GUITAR_INDEX = 1;
// Saved guitars follow the three stock ones, so 15 of them take the indices 5 to 19. The index
// arithmetic in getGuitarPicture and initGuitarUI relies on this start.
constexpr int FIRST_SAVED_INDEX = 5;
constexpr int MAX_SAVED_GUITARS = 15;
constexpr float SAVED_ICON_FILL = 0.85f;

// An item's index is its user tag.
int itemIndex(engine::Node* item) {
    // An item that is no KXBase gives 0, an index without a picture, so chooseGuitar ignores it.
    KXBase* kx = KXBase::convertToKXBase(item);
    return kx ? static_cast<int>(kx->getUserTag()) : 0;
}

std::string numbered(const char* format, int n) {
    char text[128];
    std::snprintf(text, sizeof text, format, n);
    return text;
}

} // namespace

// The stored count is clamped to 0..15, so a missing, negative or oversized value cannot stretch
// the loop that fills the picker.
int P006::getSavedGuitarCount() {
    const int count = engine::UserDefault::getInstance()->getIntegerForKey(GUITAR_COUNT_KEY, 0);
    return std::clamp(count, 0, MAX_SAVED_GUITARS);
}

// Maps an index to a picture path: 2 to 4 become stock pictures 1 to 3, and 5 becomes
// guitar001.png in the writable folder. Indices below 2 give an empty string, which callers treat
// as no guitar.
std::string P006::getGuitarPicture(int index) {
    if (index >= 2 && index < FIRST_SAVED_INDEX) return numbered(STOCK_GUITAR_PICTURE, index - 1);
    if (index < FIRST_SAVED_INDEX) return {};
    return engine::FileUtils::getInstance()->getWritablePath() + numbered("guitar%03d.png", index - 4);
}

void P006::initGuitarUI() {
    ScrollLayer* picker = ScrollLayer::create(DIRECTION_RIGHT, GUITAR_CATEGORY, this);
    if (!picker) return;
    m_guitarPicker = picker;
    picker->updataCloseBtn();
    engine::FileUtils* files = engine::FileUtils::getInstance();
    const std::string folder = files->getWritablePath();
    const int count = getSavedGuitarCount();
    for (int i = 0; i < count; ++i) {
        // A slot whose pictures are not both there is left out.
        const std::string icon = folder + numbered("guitaricon%03d.png", i + 1);
        if (!files->isFileExist(icon) || !files->isFileExist(getGuitarPicture(i + FIRST_SAVED_INDEX))) continue;
        KXScrollItem* item = picker->createScrollItem(GUITAR_CATEGORY, icon, i + FIRST_SAVED_INDEX);
        if (!item) continue;
        // With a cell 200 high and an icon 50 high, the scale is 200 * 0.85 / 50 = 3.4. An icon of
        // height 0 keeps its scale, which avoids a division by zero.
        if (engine::Node* content = item->getContentNode()) {
            content->setAnchorPoint(engine::Vec2(0.5f, 1.0f));
            // The saved icon is a tenth of the guitar: it is shown as tall as the cell allows.
            if (engine::Node* shown = content->getChildByName("item_icon"); shown && shown->getContentSize().height > 0)
                shown->setScale(content->getContentSize().height * SAVED_ICON_FILL / shown->getContentSize().height);
        }
        picker->addItem(i + FIRST_SAVED_INDEX, item);
    }
    // Named for scripted runs.
    for (KXScrollItem* item : picker->getItems())
        if (item->getContentNode() && item->getContentBase())
            item->getContentNode()->setName(numbered("guitar_%d", static_cast<int>(item->getContentBase()->getUserTag())));
    // A click and the end of a touch share one handler, so both ways of picking a guitar have the
    // same effect.
    picker->m_onItemClick = [this](engine::Node* n, KXTouchEvent* e) { guitarUIClickedOrDrag(n, e); };
    picker->m_onItemTouchEnded = [this](engine::Node* n, KXTouchEvent* e) { guitarUIClickedOrDrag(n, e); };
    picker->m_onItemDragOut = [this](engine::Node* n, KXTouchEvent*) { guitarDraggedOut(n); };
}

// A new index is just recorded. When the same index comes again, as when a drag out is followed by
// its drop, the item is marked selected once more.
void P006::rememberGuitar(engine::Node* item) {
    const int index = itemIndex(item);
    if (index != m_lastGuitarTag) {
        m_lastGuitarTag = index;
    } else if (m_guitarPicker) {
        m_guitarPicker->setItemIsSelected(GUITAR_CATEGORY, index, true, nullptr);
    }
}

void P006::guitarDraggedOut(engine::Node* item) {
    if (!item) return;
    hideHint();
    auto* icon = dynamic_cast<KXSprite*>(item);
    // The dragged node takes the picture of the icon it came from. The guitar itself is not
    // changed here but in guitarUIClickedOrDrag.
    if (auto* drag = dynamic_cast<KXSprite*>(ScrollBaseLayer::dragNodeOf(item)); drag && icon)
        drag->loadSpriteTexture(icon->getSpriteFileName(), false, true);
    rememberGuitar(item);
}

void P006::guitarUIClickedOrDrag(engine::Node* item, KXTouchEvent* event) {
    (void)event;
    if (!item) return;
    hideHint();
    if (m_guitarPicker) m_guitarPicker->resumeScroll(item);
    rememberGuitar(item);
    const int index = itemIndex(item);
    if (index == NEW_GUITAR_INDEX) {
        showNewGuitarDialog();
        return;
    }
    chooseGuitar(index);
}

void P006::chooseGuitar(int index) {
    const std::string picture = getGuitarPicture(index);
    if (picture.empty()) return;
    onGuitarChosen();
    // Stored before the check for dorra, so that addModelAnimation can apply the guitar when she
    // is added later.
    m_guitarPicture = picture;
    if (!m_dorra) return;
    if (KXSkeletonAnimation* skeleton = m_dorra->getSkeleton())
        skeleton->setSlotTexture("jita", m_guitarPicture, "RGBA8888", false);
    Common::sound.play("P006:005");
    if (engine::ParticleSystemQuad* particle = TNUtils::playParticle("magic", this, PARTICLE_Z))
        particle->setWorldPosition(m_dorra->getWorldPosition());
    m_dorra->playAnimation("aniGuitaridle", true, 0);
    m_dorra->setClickAnimationEnable(false, 0);
    // Sets the tap handler anew after the built-in click animation has been turned off, so a tap
    // strums.
    addOnclickedEvent4Model(m_dorra);
}

void P006::showNewGuitarDialog() {
    // The picker's tap sound gives way to the dialog's.
    Common::sound.setVolumeFadeTo("Common:010", 0, 0, 0, true, nullptr);
    KXLayerJson* layout = initJson(NEW_GUITAR_LAYOUT);
    if (!layout) return;
    if (engine::Label* label = layout->getSubLabel("text")) {
        MessageTemplate::InitData();
        if (const MessageTemplate* row = ConfigDataTemplateXml<MessageTemplate>::row("getitem_guitar:text"))
            label->setString(row->text);
    }
    MVModalDialogEx* dialog = MVModalDialogEx::create(layout, true);
    if (!dialog) return;
    m_newGuitarDialog = dialog;
    addChild(dialog, (m_topLayer ? m_topLayer->getLocalZOrder() : 0) + 9999);
    dialog->setKeyEscapeClose(false);
    dialog->show(2, true);
    engine::Node* buttons = layout->getSubNode("loading");
    if (!buttons) return;
    if (KXBase* yes = KXBase::convertToKXBase(buttons->getChildByName("yes"))) {
        yes->setOnClick([layout](engine::Node*, KXTouchEvent*) {
            // One switch only: the dialog takes no second tap.
            layout->setEnabled(false, true);
            Loading::gotoScene(GameNumber_GuitarChoice, nullptr);
        });
    }
    if (KXBase* no = KXBase::convertToKXBase(buttons->getChildByName("no"))) {
        no->setOnClick([this, dialog](engine::Node*, KXTouchEvent*) {
            // The member is cleared only while it still points at this dialog, so closing an old
            // one cannot drop the pointer to a newer one.
            dialog->close(2);
            if (m_newGuitarDialog == dialog) m_newGuitarDialog = nullptr;
        });
    }
}
