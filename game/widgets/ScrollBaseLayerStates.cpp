/*
 * Keeps the state, look and selection of the picker's items in step with the save, and answers
 * taps on them. A repeating refresh works out each cell's state from its config row and the save,
 * and refreshItem acts only where that differs from m_itemStates. A tap goes through clickedItem,
 * which reads the same map and either selects the item or opens a dialog. A purchase writes to the
 * save and refreshes, which turns the item owned and repeats the tap on it. Selections live per
 * category in m_selections as text entries, matched against entries rebuilt from the cells.
 */
#include "game/widgets/ScrollBaseLayer.h"

#include "game/common/Common.h"
#include "game/common/DialogType.h"
#include "game/common/flow/Loading.h"
#include "game/common/helpers/GameUtils.h"
#include "game/common/helpers/TNUtils.h"
#include "game/common/motion/TNActionHelper.h"
#include "game/common/save/GameSaveData.h"
#include "game/config/ScrollCategoryConfig.h"
#include "game/config/items/ScrollItemsConfig.h"
#include "game/widgets/VScrollLayer.h"

#include "MVFramework/dialog/MVModalDialog.h"
#include "MVFramework/layout/KXLayerJson.h"
#include "MVFramework/sprite/KXSprite.h"
#include "MVFramework/utils/KXUtils.h"
#include "engine/actions/Actions.h"
#include "engine/label/Label.h"
#include "engine/particles/ParticleSystemQuad.h"
#include "engine/storage/FileUtils.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr const char* REFRESH_KEY = "ScrollBaseLayer_refresh";
constexpr int PARTICLE_Z = 200;
constexpr int FIRST_PICK_PARTICLE_Z = 999999;

// Only the first match is replaced, and text without a match comes back unchanged, which
// refreshItemsSelectState uses to tell that there is no picture to swap.
std::string replaceFirst(std::string text, const std::string& from, const std::string& to) {
    const auto at = text.find(from);
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

// Pads the number to three digits: ("dress", 7) gives "dress_007". The save keys built in
// clickedItem have no padding ("dress_7"), so the two forms must not be mixed.
std::string selectionEntry(const std::string& group, int index) {
    char number[16];
    std::snprintf(number, sizeof(number), "_%03i", index);
    return group + number;
}

std::string bonusPicture(const std::string& category) {
    char file[256];
    std::snprintf(file, sizeof(file), ScrollBaseLayer::BONUS_PICTURE, category.c_str());
    return file;
}

bool fileExists(const std::string& file) { return engine::FileUtils::getInstance()->isFileExist(file); }

// The special look of an item still to be won: its "_n" picture, else the icon greyed.
void showToWinLook(KXSprite* icon) {
    const std::string file = replaceFirst(icon->getSpriteFileName(), ".png", "_n.png");
    if (fileExists(file)) {
        icon->loadSpriteTexture(file, false, true);
    } else {
        icon->setOpacity(180);
        icon->setColor(engine::Color3B::GRAY);
    }
}

// The icon's own picture of the category, opaque and untinted.
void showNormalLook(KXSprite* icon, int index) {
    // Without a config row the icon keeps its present picture, but opacity and tint are still
    // reset, which undoes the greying done by showToWinLook.
    const ScrollCategoryConfig* row = ConfigDataTemplate<ScrollCategoryConfig>::row(icon->getUserString());
    if (row) icon->loadSpriteTexture(row->itemIcon(index), false, true);
    icon->setOpacity(255);
    icon->setColor(engine::Color3B::WHITE);
}

// A mini-game other than the last one played.
GameNumber randomMiniGame() {
    static const GameNumber s_games[] = {GameNumber_PrincessDress, GameNumber_Makeup, GameNumber_Nail,
                                         GameNumber_GuitarChoice, GameNumber_MusicStage, GameNumber_GuestDress};
    // At most one of the six games is left out, so the list drawn from below cannot be empty.
    const GameNumber last = GameSaveData::getInstance()->getLastGame();
    std::vector<GameNumber> games;
    for (GameNumber game : s_games)
        if (game != last) games.push_back(game);
    return games[static_cast<std::size_t>(KXUtils::randomInt(static_cast<int>(games.size())))];
}

} // namespace

// ---- the 0.5 s refresh

void ScrollBaseLayer::setIsRefresh(bool on, float delay) {
    // Removing the old timer first means a repeated call restarts the refresh with the new delay.
    // With on false this is all that happens.
    unschedule(REFRESH_KEY);
    if (on) schedule([this](float dt) { refreshItems(dt); }, REFRESH_INTERVAL, engine::Scheduler::REPEAT_FOREVER, delay,
                     REFRESH_KEY);
}

// An item counts as owned unless its row names one of the three locked states and the save does
// not hold it yet. A priced row absent from the save stays Priced; once the save has it, the same
// row gives Owned.
void ScrollBaseLayer::refreshItems(float) {
    // Scene callbacks run inside the loop: the cells are held, and a change of category ends it.
    engine::RefPtr<ScrollBaseLayer> hold(this);
    const engine::RefVector<KXScrollItem*> cells = m_itemList->getItems();
    const std::string category = m_category;
    GameSaveData* save = GameSaveData::getInstance();
    for (KXScrollItem* cell : cells) {
        if (m_category != category) break;
        KXSprite* sprite = cellSpriteOf(cell);
        KXSprite* icon = iconOf(cell);
        if (!sprite || !icon || sprite->getUserTag() <= 0.1f) continue;
        const ScrollItemsConfig row = getItemConfig(icon);
        // Rows with state 0 are passed over and get no entry in m_itemStates here; clickedItem
        // files a missing entry as Owned on the first tap.
        if (row.state == 0) continue;
        _eItemState state = ItemState_Owned;
        if (row.state == ItemState_Priced || row.state == ItemState_DailyGift || row.state == ItemState_ToWin) {
            // A row name longer than two characters replaces the item's own key in the save, so
            // rows sharing such a name become owned together. clickedItem applies the same length
            // test and has to stay in step.
            const std::string savedKey = row.name.size() > 2 ? row.name : getItemConfigKey(icon);
            const bool owned = save->isItemGetted(savedKey);
            if (!owned) {
                state = static_cast<_eItemState>(row.state);
            } else if (row.state != ItemState_Priced && !save->isPlayItemAni(savedKey)) {
                // Reached by owned gifts and won items whose effect is not yet marked as played;
                // bought items are left out by the state test.
                playFirstPickEffect(icon, savedKey, static_cast<int>(sprite->getUserTag()),
                                    row.state == ItemState_ToWin);
            }
        }
        refreshItem(sprite, state, row.stateParam, m_createCorners);
    }
}

// Puts the locked picture back first, so that the player sees it change: particles after 0.2 s,
// then 1.0 s later the sound, the burst and the normal picture.
void ScrollBaseLayer::playFirstPickEffect(KXSprite* icon, const std::string& savedKey, int index, bool won) {
    if (won) showToWinLook(icon);
    else icon->loadSpriteTexture(bonusPicture(icon->getUserString()), false, true);
    if (!m_itemsBg->getParent() || !icon->getParent()) return;
    const engine::Vec2 at =
        m_itemsBg->getParent()->convertToNodeSpace(icon->getWorldPosition());
    // Leaving here keeps the effect unmarked, so an item outside the visible background, or in a
    // paused list, gets another try at a later refresh.
    if (!GameUtils::isPointInsideNode(at, m_itemsBg) || m_itemList->isScrollPaused()) return;
    // Marked before the sequence starts: it lasts 1.2 s, longer than the refresh interval, and a
    // later pass would otherwise start it again on the same icon.
    GameSaveData::getInstance()->setPlayedItemAni(savedKey);
    icon->runAction(engine::Sequence::create(
        engine::DelayTime::create(0.2f), engine::CallFunc::create([icon] {
            GameUtils::playParticle(icon, "particles/unlock.plist", engine::Vec2::ZERO, FIRST_PICK_PARTICLE_Z, true);
        }),
        engine::DelayTime::create(1.0f), engine::CallFunc::create([icon, index] {
            Common::sound.play("Common:016");
            GameUtils::playParticle(icon, "particles/unlockend.plist", engine::Vec2::ZERO, FIRST_PICK_PARTICLE_Z, true);
            TNActionHelper::playBounceAction(icon, 1, false);
            showNormalLook(icon, index);
        })));
}

void ScrollBaseLayer::refreshItem(KXSprite* cell, _eItemState state, const std::string& price, bool createCorner) {
    if (!cell) return;
    auto* icon = dynamic_cast<KXSprite*>(cell->getChildByName("item_icon"));
    if (!icon || cell->getUserTag() <= 0) return;
    const std::string key = getItemConfigKey(icon);
    // An unchanged state ends the work here, so pictures, sounds and particles follow a change and
    // are not repeated at each refresh.
    if (getItemState(key) == state) return;
    // Must be stored before the switch: becameOwned may call clickedItem, which reads this map and
    // with the old state would open the purchase dialog again instead of selecting the item.
    m_itemStates[key] = state;
    switch (state) {
    case ItemState_Priced:
        break;
    case ItemState_DailyGift:
        icon->loadSpriteTexture(bonusPicture(icon->getUserString()), false, true);
        break;
    case ItemState_ToWin:
        showToWinLook(icon);
        break;
    default:
        becameOwned(cell, icon);
        return;
    }
    if (state == ItemState_Priced) setPriceCorner(cell, price, createCorner);
}

void ScrollBaseLayer::becameOwned(KXSprite* cell, KXSprite* icon) {
    // The repeated tap below can run the scene's m_onItemClick, so the cell is held for the steps
    // that still use it afterwards.
    engine::RefPtr<KXSprite> holdCell(cell);
    if (TNUtils::canClick("Common:017", 500)) Common::sound.play("Common:016");
    // If this was the last item tapped, the tap is repeated and a freshly bought item is selected
    // without a second touch. The callback then gets a null event, and the waiting list is read
    // anew from the save.
    if (m_lastClickedItem.get() == icon) {
        clickedItem(m_lastClickedItem.get(), nullptr);
        m_waitGetItems = GameSaveData::getInstance()->getWaitGetItems();
    }
    if (isIconVisible(cell)) playOnCellCentre(cell, "particles/unlock.plist");
    engine::Node* corner = cell->getChildByName("acc_node");
    if (corner) {
        // An item with a corner has it slide 25 units right while fading for 0.3 s, then removed.
        // An item without one goes straight to its normal picture instead.
        corner->stopAllActions();
        // The corner holds nothing: at its end it finds its cell and the picker above it, if any.
        corner->runAction(engine::Sequence::create(
            engine::Spawn::create(engine::FadeTo::create(0.3f, 0), engine::MoveBy::create(0.3f, engine::Vec2(25, 0))),
            engine::CallFunc::create([corner] {
                // This callback has to come before RemoveSelf in the sequence, while the corner
                // still has a parent to start the climb from. If the cell has been detached from
                // the picker, the climb ends with null and no burst is shown.
                engine::Node* owner = corner->getParent();
                ScrollBaseLayer* picker = nullptr;
                for (engine::Node* n = owner ? owner->getParent() : nullptr; n && !picker; n = n->getParent())
                    picker = dynamic_cast<ScrollBaseLayer*>(n);
                if (picker && picker->isIconVisible(owner)) picker->playOnCellCentre(owner, "particles/unlockend.plist");
            }),
            engine::RemoveSelf::create()));
    } else {
        showNormalLook(icon, static_cast<int>(cell->getUserTag()));
    }
}

void ScrollBaseLayer::playOnCellCentre(engine::Node* cell, const char* particle) {
    // The particle is a child of the picker, not of the cell, so the centre goes from cell to
    // world to picker coordinates. A 100 by 80 cell starts from (50, 40) in its own space.
    const engine::Size size = cell->getContentSize();
    const engine::Vec2 centre =
        convertToNodeSpace(cell->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2)));
    if (engine::Node* system = TNUtils::playParticle(particle, this, PARTICLE_Z)) system->setPosition(centre);
}

void ScrollBaseLayer::setPriceCorner(KXSprite* cell, const std::string& price, bool createCorner) {
    auto* corner = dynamic_cast<KXSprite*>(cell->getChildByName("acc_node"));
    if (!corner) {
        // Without permission to create a corner, only a cell that already has one gets its price
        // updated.
        if (!createCorner) return;
        corner = KXSprite::create(CORNER_PICTURE, true);
        if (!corner) return;
        corner->setAnchorPoint(engine::Vec2(1, 0));
        // becameOwned and later calls of this method find the corner by this name.
        corner->setName("acc_node");
        cell->addChild(corner);
    } else {
        corner->loadSpriteTexture(CORNER_PICTURE, false, true);
    }
    // With the anchor at the bottom right, this places the corner's right edge 12 units inside the
    // cell: a cell 150 wide gives x = 138.
    corner->setPosition(cell->getContentSize().width - 12, 0);
    // Clears the earlier label, so a second call replaces the price instead of stacking another on
    // top.
    corner->removeAllChildren();
    engine::Label* label = engine::Label::createWithTTF(price, PRICE_FONT, 40);
    // The system font stands in when the font file gives no label; if that fails too, the corner
    // stays without a price.
    if (!label) label = engine::Label::createWithSystemFont(price, "", 40);
    if (!label) return;
    label->setHorizontalAlignment(engine::TextHAlignment_e::CENTER);
    label->enableOutline(engine::Color4B(255, 255, 255, 255), 2);
    label->setScale(0.5f);
    label->setPosition(28.5f, 14.3f);
    label->setTextColor(engine::Color4B(255, 0, 0, 255));
    corner->addChild(label);
}

void ScrollBaseLayer::onItemListStopped() {
    if (!m_itemList->isScrollPaused()) refreshWaitGetItems();
}

// Hands over waiting items once their cells can be seen. For each match the save is written, the
// refresh turns the item owned and a tap selects it, in that order, since a tap before the refresh
// would still meet the locked state.
void ScrollBaseLayer::refreshWaitGetItems() {
    engine::RefPtr<ScrollBaseLayer> hold(this);
    const engine::RefVector<KXScrollItem*> cells = m_itemList->getItems();
    const std::string category = m_category;
    for (KXScrollItem* cell : cells) {
        if (m_category != category) break;
        KXSprite* sprite = cellSpriteOf(cell);
        KXSprite* icon = iconOf(cell);
        if (!sprite || !icon) continue;
        const int n = static_cast<int>(sprite->getUserTag());
        // Only item numbers 1 to 49 can be handed over here; a cell numbered 50 or more is passed
        // over.
        if (n < 1 || n > 49) continue;
        const std::string savedKey = savedKeyOf(sprite->getUserString() + "_" + std::to_string(n));
        auto it = std::find(m_waitGetItems.begin(), m_waitGetItems.end(), savedKey);
        if (it == m_waitGetItems.end() || !isIconVisible(sprite)) continue;
        // Erased before refreshItems, because becameOwned may replace the whole of m_waitGetItems
        // and leave this iterator invalid.
        m_waitGetItems.erase(it);
        GameSaveData::getInstance()->setItemGetted(savedKey);
        refreshItems();
        // A callback during the refresh may have switched category; the icon then belongs to the
        // former list and must not be tapped.
        if (m_category != category) break;
        clickedItem(icon, nullptr);
    }
}

// ---- selection

void ScrollBaseLayer::setItemIsSelected(const std::string& category, int index, bool selected, const char* group) {
    const ScrollCategoryConfig* row = ConfigDataTemplate<ScrollCategoryConfig>::row(category);
    // Categories marked removeOnDragOut keep no selection, so the call changes nothing for them.
    if (row && row->removeOnDragOut) return;
    const std::string entry = selectionEntry(group ? group : category, index);
    std::vector<std::string> list = getSelections(category);
    // With "ring_001" selected, adding 4 gives both entries in a multiSelect category and just
    // "ring_004" in others. An entry already present is not added twice. In a single-choice
    // category, deselecting one index empties the list even if another was chosen.
    if (row && row->multiSelect) {
        auto it = std::find(list.begin(), list.end(), entry);
        if (it != list.end()) {
            if (!selected) list.erase(it);
        } else if (selected) {
            list.push_back(entry);
        }
    } else {
        list.clear();
        if (selected) list.push_back(entry);
    }
    m_selections[category] = list;
    refreshItemsSelectState(category);
}

void ScrollBaseLayer::refreshItemsSelectState(const std::string& category) {
    // Other categories have no cells on show; their stored entries are left for when they are
    // loaded.
    if (category != m_category) return;
    const std::vector<std::string>& list = getSelections(category);
    for (KXScrollItem* cell : m_items) {
        KXSprite* sprite = cellSpriteOf(cell);
        KXSprite* icon = iconOf(cell);
        if (!sprite || !icon) continue;
        const std::string entry = selectionEntry(sprite->getUserString(), static_cast<int>(sprite->getUserTag()));
        const bool selected = std::find(list.begin(), list.end(), entry) != list.end();
        sprite->setIsSelected(selected);
        icon->setIsSelected(selected);
        const std::string& file = icon->getSpriteFileName();
        // "a.png" becomes "a_s.png" on selection and goes back on deselection, provided the target
        // exists. An icon already showing "a_s.png" would ask for "a_s_s.png", so it keeps its
        // picture unless there is such a file.
        const std::string swapped = selected ? replaceFirst(file, ".png", "_s.png") : replaceFirst(file, "_s.png", ".png");
        if (swapped != file && fileExists(swapped)) icon->loadSpriteTexture(swapped, false, true);
    }
}

// Looks only at the cells in m_items, so a stored entry without a cell yields no icon, and the
// result follows cell order rather than the order of selection.
std::vector<KXSprite*> ScrollBaseLayer::getSelectedIcons() const {
    std::vector<KXSprite*> icons;
    const std::vector<std::string>& list = getSelections(m_category);
    for (KXScrollItem* cell : m_items) {
        KXSprite* icon = iconOf(cell);
        if (!icon) continue;
        if (std::find(list.begin(), list.end(), selectionEntry(icon->getUserString(),
                                                               static_cast<int>(icon->getUserTag()))) != list.end())
            icons.push_back(icon);
    }
    return icons;
}

void ScrollBaseLayer::setClickCancelAbleCategories(const std::vector<std::string>& categories) {
    m_clickCancelAbleCategories = categories;
}

void ScrollBaseLayer::setClickCancelAbleCategories(int count, std::initializer_list<const char*> categories) {
    m_clickCancelAbleCategories.clear();
    int taken = 0;
    for (const char* category : categories) {
        // A null name uses up one of the count places: with count 2, {"a", null, "b"} leaves only
        // "a".
        if (taken++ >= count) break;
        if (category) m_clickCancelAbleCategories.emplace_back(category);
    }
}

// ---- a tap on an item

void ScrollBaseLayer::clickedItem(KXSprite* icon, KXTouchEvent* event) {
    if (!icon) return;
    engine::RefPtr<ScrollBaseLayer> hold(this);
    // Remembered before the state is looked at, so that becameOwned can recognise the item after a
    // purchase and repeat the tap.
    m_lastClickedItem = icon;
    const int n = static_cast<int>(icon->getUserTag());
    // An icon without a positive number has no state or selection; the tap is passed straight to
    // the scene.
    if (n <= 0) {
        if (m_onItemClick) m_onItemClick(icon, event);
        return;
    }
    const std::string key = getItemConfigKey(icon);
    const _eItemState state = m_itemStates.try_emplace(key, ItemState_Owned).first->second;
    const std::string itemKey = icon->getUserString() + "_" + std::to_string(n);
    const ScrollItemsConfig row = getItemConfig(icon);
    const std::string savedKey = row.name.size() > 2 ? row.name : itemKey;
    switch (state) {
    case ItemState_Owned: {
        Common::sound.play("Common:010");
        const ScrollCategoryConfig* category = ConfigDataTemplate<ScrollCategoryConfig>::row(icon->getUserString());
        // Either source is enough: the config row of the icon's own group, or the list set for the
        // category now open. The two can differ when a category shows items of another group.
        const bool deselectable =
            (category && category->clickCancelAble) ||
            std::find(m_clickCancelAbleCategories.begin(), m_clickCancelAbleCategories.end(), m_category) !=
                m_clickCancelAbleCategories.end();
        auto* cell = dynamic_cast<KXSprite*>(icon->getParent());
        const bool selected = cell && cell->isSelected();
        // A tap selects the item, except that a selected one in a deselectable category is
        // switched off. The entry is stored under the open category but carries the icon's group.
        setItemIsSelected(m_category, n, !(deselectable && selected), icon->getUserString().c_str());
        TNActionHelper::playBounceAction(icon, 1, false);
        if (m_onItemClick) m_onItemClick(icon, event);
        break;
    }
    case ItemState_Priced:
        buyItem(icon, row, savedKey);
        break;
    case ItemState_DailyGift:
        GameUtils::showDialog(DialogType::DAILY_TIPS, row.stateParam, nullptr, getParent(), icon);
        break;
    case ItemState_ToWin:
        offerPet(icon, n);
        break;
    }
}

void ScrollBaseLayer::buyItem(KXSprite* icon, const ScrollItemsConfig& row, const std::string& savedKey) {
    const int balance = GameSaveData::getInstance()->getGameHeartCnt();
    // Text that is not a number gives 0, which any balance of zero or more covers.
    const int price = std::atoi(row.stateParam.c_str());
    const bool enough = balance >= price;
    // The answer holds the picker; once the picker has left its scene the answer does nothing.
    engine::RefPtr<ScrollBaseLayer> self(this);
    GameUtils::showDialog(
        enough ? DialogType::USE_STAR : DialogType::NO_STAR, savedKey,
        [self, price](const std::string& tag, const std::string& answer) {
            if (answer != "YES" || !self->isInScene()) return;
            GameSaveData* save = GameSaveData::getInstance();
            // The balance is read again because it may have changed while the dialog was open.
            // With 50 hearts and a price of 30, 20 are left; if fewer than 30 remain by now,
            // nothing is charged or given.
            const int now = save->getGameHeartCnt();
            if (now < price) return;
            save->setGameHeartCnt(now - price, true);
            save->setItemGetted(tag);
            // Refreshing at once shows the item as owned without waiting for the timer.
            self->refreshItems();
        },
        getParent(), enough ? icon : nullptr);
}

void ScrollBaseLayer::offerPet(KXSprite* icon, int index) {
    GameUtils::showDialog(
        DialogType::GET_ITEM, std::to_string(index),
        [index](const std::string&, const std::string& answer) {
            if (answer != "YES") return;
            GameSaveData* save = GameSaveData::getInstance();
            // Item numbers start at 1 and pet indexes at 0, so item 3 stores index 2. The item is
            // not marked as owned here.
            save->setCurSelectedPetIndex(index - 1);
            const GameNumber game = randomMiniGame();
            // Stored after the draw, so that the next draw leaves this game out.
            save->setLastGame(game);
            Loading::gotoScene(game, nullptr);
        },
        getParent(), icon);
}

// ---- the picker's own dialogs

void ScrollBaseLayer::showDialog(KXLayerJson* layout, const std::string& tag,
                                 const std::function<void(const std::string&, const std::string&)>& answer,
                                 engine::Node* parent, engine::Node* anchor) {
    if (!layout || !parent) return;
    // With the anchor in the middle and respected for positioning, the layout's centre lands on
    // the parent's centre.
    layout->setIgnoreAnchorPointForPosition(false);
    layout->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    layout->setPosition(parent->getContentSize().width / 2, parent->getContentSize().height / 2);
    MVModalDialog* dialog = MVModalDialog::create(layout, true);
    if (!dialog) return;
    parent->addChild(dialog, 12000);
    dialog->show(2);
    dialog->setClickOutsideClose(true);
    Common::sound.play("Common:popup");
    const std::string& file = layout->getJsonFileName();
    auto endsWith = [&file](const std::string& end) {
        // The length test comes first because the unsigned subtraction would wrap for a name
        // shorter than the ending.
        return file.size() >= end.size() && file.compare(file.size() - end.size(), end.size(), end) == 0;
    };
    // Only these two layouts have their menu moved in relation to the tapped icon, and only when
    // an anchor was given.
    if (anchor && endsWith("usestar.json")) GameUtils::updateMenuPositionInUseStarDialog(anchor, layout, "bg");
    else if (anchor && endsWith("nolevel.json")) GameUtils::updateMenuPositionInUseStarDialog(anchor, layout, "words");
    if (KXSprite* cancel = layout->getSubSprite("cancel")) {
        cancel->setOnClick([dialog](engine::Node*, KXTouchEvent*) {
            Common::sound.play("Common:close");
            dialog->close(-1);
        });
    }
    if (KXSprite* sure = layout->getSubSprite("sure")) {
        sure->setOnClick([dialog, answer, tag](engine::Node*, KXTouchEvent*) {
            Common::sound.play("Common:button");
            // The answer is called only from this button and before the dialog closes; cancelling
            // just closes it, so callers hear nothing then.
            if (answer) answer(tag, "YES");
            dialog->close(-1);
        });
    }
}

void ScrollBaseLayer::showGetFromMinigameDialog(int game, engine::Node* parent) {
    // An odd draw sends the player to the hub in place of the music stage, and the icon and target
    // below follow that choice.
    if (game == GameNumber_MusicStage && KXUtils::randomInt(100) % 2 == 1) game = GameNumber_Hub;
    KXLayerJson* layout = KXLayerJson::create("game/json/getpet.json");
    if (!layout) return;
    char wanted[32];
    // Game 7 looks for the child "p007_icon"; the other sprites in the group are hidden, while
    // children that are not sprites are left as they are.
    std::snprintf(wanted, sizeof(wanted), "p%03i_icon", game);
    if (KXLayer* icons = layout->getSubLayer("games_icon")) {
        for (engine::Node* child : icons->getChildren())
            if (dynamic_cast<KXSprite*>(child)) child->setVisible(child->getName() == wanted);
    }
    // The game number travels as the dialog's tag and is turned back into a number when the player
    // agrees.
    showDialog(layout, std::to_string(game),
               [](const std::string& tag, const std::string&) {
                   Loading::gotoScene(static_cast<GameNumber>(std::atoi(tag.c_str())), nullptr);
               },
               parent, nullptr);
}
