/*
 * Sells scene items for hearts. initlockItem ties an item to a marker that holds its price, save
 * key and badge; RvClickItem reads that marker on a click, asks the player, takes the hearts and
 * records the purchase. It must have run for an item before a click on it can be charged. The item
 * and key in question are kept in m_lastItemNode and m_lastItemKey while the dialog is open, and
 * enableItemClicked reports how it ended.
 */
#include "game/shell/PBase.h"

#include "game/common/helpers/GameUtils.h"
#include "game/common/helpers/TNUtils.h"
#include "game/common/save/GameSaveData.h"
#include "game/shell/PriceMarker.h"

#include "MVFramework/base/KXBase.h"
#include "engine/base/Log.h"
#include "engine/label/Label.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace {

constexpr const char* kLogTag = "PBase";
constexpr int kUnlockParticleZ = 200;
constexpr float kUnlockEndDelay = 0.3f;
// The user tag of an item whose price label is no number: it can be neither selected nor bought.
constexpr int kNotForSale = -1;

// Names count from one while indices count from zero: index 0 looks for "star001".
std::string badgeName(int index) {
    char name[32];
    std::snprintf(name, sizeof name, "star%03d", index + 1);
    return name;
}

PriceMarker* markerOf(const std::map<KXBase*, KXSprite*>& markers, KXBase* item) {
    // Looked up with find, so asking about an unknown item gives null and adds nothing to the map.
    auto found = markers.find(item);
    return found == markers.end() ? nullptr : dynamic_cast<PriceMarker*>(found->second);
}

} // namespace

// Game 7, parent "layer", item "dress" and index 0 give "P007__layer__dress__1". Purchases are
// saved under this key, so a changed format, or a node renamed in the layout, loses what players
// have bought.
std::string PBase::getPriceItemKey(GameNumber number, const std::string& parentName, const std::string& itemName,
                                   int index) {
    char prefix[16];
    std::snprintf(prefix, sizeof prefix, "P%03d", static_cast<int>(number));
    return std::string(prefix) + "__" + parentName + "__" + itemName + "__" + std::to_string(index + 1);
}

// The price is the text of the badge's first child. The whole text must be a number of zero or
// more: "12" gives 12, while "12a", "-3", " 12" and an empty label give -1, which initlockItem
// treats as not for sale.
int PBase::readPrice(engine::Node* badge) {
    if (!badge || badge->getChildren().empty()) return -1;
    auto* label = dynamic_cast<engine::Label*>(badge->getChildren().at(0));
    if (!label) return -1;
    const std::string& text = label->getString();
    int price = -1;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), price);
    if (error != std::errc() || end != text.data() + text.size() || price < 0) return -1;
    return price;
}

void PBase::initlockItem(int index, KXBase* item) {
    // An item that already has a marker is left alone, so calling this twice does not move and
    // rescale its badge again.
    if (!item || m_itemMarkers.count(item)) return;
    engine::Node* node = item->nodeInstance();
    engine::Node* parent = node->getParent();
    const std::string parentName = parent ? parent->getName() : std::string();
    const std::string key = getPriceItemKey(getGameNumber(), parentName, node->getName(), index);
    engine::Node* badge = parent ? parent->getChildByName(badgeName(index)) : nullptr;

    // A bought item gets no marker, and so RvClickItem lets clicks on it through.
    if (badge && GameSaveData::getInstance()->isItemGetted(key)) {
        badge->setVisible(false);
        return;
    }
    PriceMarker* marker = PriceMarker::create(parentName, index + 1);
    if (!marker) return;
    // Stays free unless a badge is found below; a free item gets no key either.
    marker->setUserTag(PriceMarker::FREE);
    if (badge) {
        const int price = readPrice(badge);
        if (price < 0) {
            engine::Log::warn(kLogTag, "item %s: the price label is no number, not for sale", key.c_str());
            marker->setUserTag(kNotForSale);
        } else {
            marker->setUserTag(PriceMarker::PRICED);
            marker->setTag(price);
        }
        // The key is set even when the price is unreadable, because RvClickItem gives up on an
        // empty key before it looks at the tag.
        marker->setUserString(key);
        marker->setUserRef(badge);
    }
    node->addChild(marker);
    m_itemMarkers.emplace(item, marker);
    m_priceItems.push_back(item);
    if (!badge) return;

    GameUtils::layerChange(badge, node, 0);
    if (KXBase* badgeBase = KXBase::convertToKXBase(badge)) {
        // The item's own rotation and scale are cancelled out so that the badge keeps its look: at
        // an item scale of 0.5 the badge's saved scale is doubled. A scale of zero is left out to
        // avoid dividing by it.
        badge->setRotation(badgeBase->getSavedRotation() - node->getRotation());
        const float sx = node->getScaleX();
        const float sy = node->getScaleY();
        badge->setScaleX(badgeBase->getSavedScaleX() * (sx != 0 ? std::fabs(1.0f / sx) : 1.0f));
        badge->setScaleY(badgeBase->getSavedScaleY() * (sy != 0 ? std::fabs(1.0f / sy) : 1.0f));
        badgeBase->saveCurrentScale();
        badgeBase->saveCurrentRotation();
    }
}

// Returns true when the click has been dealt with here, by a dialog or because the item is not for
// sale, and false when there is nothing to charge for.
bool PBase::RvClickItem(engine::Node* node) {
    if (m_priceItems.empty()) return false;
    KXBase* item = KXBase::convertToKXBase(node);
    PriceMarker* marker = item ? markerOf(m_itemMarkers, item) : nullptr;
    if (!marker) return false;
    const std::string key = marker->getUserString();
    if (key.empty()) return false;
    m_lastItemKey = key;

    const int tag = static_cast<int>(marker->getUserTag());
    if (tag == kNotForSale) return true;
    if (tag != PriceMarker::PRICED) return false;
    auto* badge = dynamic_cast<engine::Node*>(marker->getUserRef());
    // A hidden badge means the item was bought during this visit, as the marker itself keeps its
    // PRICED tag.
    if (!badge || !badge->isVisible()) return false;

    const int price = marker->getTag();
    // Having exactly the price is enough: 8 hearts buy an item for 8 and leave 0.
    if (GameSaveData::getInstance()->getGameHeartCnt() < price) {
        GameUtils::showDialog(
            DialogType::NO_STAR, "",
            [this](const std::string&, const std::string&) { enableItemClicked(UnlockType_Declined, "", -1); }, this,
            nullptr);
        return true;
    }
    m_lastItemKey = key;
    m_lastItemNode = item;
    GameUtils::showDialog(
        DialogType::USE_STAR, key,
        [this, item, marker](const std::string&, const std::string& answer) {
            if (answer != "YES") {
                m_lastItemKey.clear();
                m_lastItemNode = nullptr;
                enableItemClicked(UnlockType_Declined, "", -1);
                return;
            }
            GameSaveData* save = GameSaveData::getInstance();
            // Price and hearts are read again at the answer, since they may have changed while the
            // dialog was open; this keeps the count from going below zero.
            const int cost = marker->getTag();
            if (static_cast<int>(marker->getUserTag()) != PriceMarker::PRICED || save->getGameHeartCnt() < cost)
                return;
            save->setGameHeartCnt(save->getGameHeartCnt() - cost, true);
            save->setItemGetted(marker->getUserString());
            enableItemClicked(UnlockType_Bought, marker->getParentName(), marker->getNumber());
            auto* badge = dynamic_cast<engine::Node*>(marker->getUserRef());
            if (m_lastItemNode && badge && badge->getParent()) {
                KXBase* badgeBase = KXBase::convertToKXBase(badge);
                // The copy takes the badge's place for the unlock effect, so the badge itself can
                // be hidden at once and mark the item as bought.
                KXBase* copy = badgeBase ? badgeBase->cloneToNode(badge->getParent(), badge->getLocalZOrder()) : nullptr;
                if (copy) copy->nodeInstance()->setPosition(badge->getPosition());
                badge->setVisible(false);
                GameUtils::playUnlockPaticles(item->nodeInstance(), copy ? copy->nodeInstance() : nullptr);
            } else if (badge) {
                badge->setVisible(false);
            }
            m_lastItemKey.clear();
            m_lastItemNode = nullptr;
        },
        this, nullptr);
    return true;
}

// Plays the unlock effect without charging or saving anything; an item without a marker is
// ignored. The second particle follows 0.3 seconds after the first.
void PBase::itemUnlocked(engine::Node* item) {
    KXBase* base = KXBase::convertToKXBase(item);
    PriceMarker* marker = base ? markerOf(m_itemMarkers, base) : nullptr;
    if (!marker) return;
    auto* badge = dynamic_cast<engine::Node*>(marker->getUserRef());
    if (badge) {
        badge->setVisible(false);
        TNUtils::playParticle("unlock.plist", badge, kUnlockParticleZ);
    }
    base->runActionDelay(kUnlockEndDelay, [item] {
        TNUtils::playParticle("unlockend.plist", item, kUnlockParticleZ);
    });
}
