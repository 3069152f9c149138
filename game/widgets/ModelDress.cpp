/*
 * Dresses a character by turning a category and an item index into a skin or into pictures on the
 * skeleton's slots, and keeps the choice in a property list. changeDressUp is the centre: default
 * outfits and whole maps go through it entry by entry, and it picks the skin or picture way from
 * the category's DressConfig row. Two maps must stay in step with the skeleton: m_outfit holds the
 * index per category, m_slotFiles the picture last written to each slot. Loading only checks and
 * repairs the saved map and hands it back; putting it on is a separate refreshWithDataMap call.
 */
#include "game/widgets/Model.h"

#include "MVFramework/skeleton/KXSkeletonAnimation.h"
#include "MVFramework/utils/KXUtils.h"
#include "engine/base/Log.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/PropertyList.h"
#include "engine/skeleton/Skeleton.h"
#include "game/config/DressConfig.h"
#include "game/config/ScrollCategoryConfig.h"

#include <cstdio>
#include <utility>

namespace {

constexpr const char* kTag = "Model";

struct Call {
    const char* category;
    int index;
};

struct DefaultOutfit {
    const char* name;
    bool guest; // the calls pass the save flag (else false)
    std::vector<Call> calls;
};

// Searched by exact model name. The table serves twice: showWithDefaultConfig applies the calls in
// order, and defaultIndex takes single entries from it as replacements for bad saved indices.
const DefaultOutfit kDefaultOutfits[] = {
    {"dorra", false, {{"dorra_hair", 1}, {"dorra_dress", 1}}},
    {"nina", true, {{"fguest_hat", 0}, {"fguest_dress", 1}, {"fguest_shoes", 1}, {"fguest_mask", 0}}},
    {"fguest_a", true, {{"fguest_hat", 0}, {"fguest_dress", 4}, {"fguest_shoes", 8}, {"fguest_mask", 0}}},
    {"fguest_b", true, {{"fguest_hat", 0}, {"fguest_dress", 3}, {"fguest_shoes", 9}, {"fguest_mask", 0}}},
    {"fguest_c", true, {{"fguest_hat", 0}, {"fguest_dress", 2}, {"fguest_shoes", 2}, {"fguest_mask", 0}}},
    {"bella", true, {{"fguest_hat", 0}, {"fguest_dress", 5}, {"fguest_shoes", 5}, {"fguest_mask", 0}}},
    {"mguest_a", true, {{"mguest_hat", 0}, {"mguest_dress", 1}, {"mguest_shoes", 1}, {"mguest_mask", 0}}},
    {"mguest_b", true, {{"mguest_hat", 0}, {"mguest_dress", 2}, {"mguest_shoes", 2}, {"mguest_mask", 0}}},
};

// The format must hold exactly one %s. Results longer than 511 characters are cut.
std::string format1(const char* format, const std::string& a) {
    char buffer[512];
    std::snprintf(buffer, sizeof(buffer), format, a.c_str());
    return buffer;
}

} // namespace

// ---- paths

const DressConfig* Model::dressRow(const std::string& category) {
    if (category.empty()) return nullptr;
    return ConfigDataTemplate<DressConfig>::row(category);
}

const char* Model::clothesFolderFormat() const {
    if (m_name == "dorra") return "game/03_minigame/p001/clothes/%s";
    if (m_name == "mguest_a" || m_name == "mguest_b") return "game/03_minigame/p002/m_clothes/%s";
    return "game/03_minigame/p002/clothes/%s";
}

const char* Model::attachmentPrefixFormat() const {
    if (m_name == "dorra") return "dorra/%s";
    if (m_name == "mguest_a" || m_name == "mguest_b") return "%s";
    return "guest/%s";
}

// With several slots the part of the category after its last underscore becomes an extra folder:
// for fguest_dress, slot "body" and file "cloth004_body.png" the relative path is
// "dress/body/cloth004_body.png". A category without an underscore is used whole.
std::string Model::clothesPath(const std::string& category, const std::string& slot, const std::string& file,
                               bool severalSlots) const {
    std::string relative = slot + "/" + file;
    if (severalSlots) {
        const std::size_t cut = category.rfind('_');
        relative = category.substr(cut == std::string::npos ? 0 : cut + 1) + "/" + relative;
    }
    return format1(clothesFolderFormat(), relative);
}

std::string Model::getSlotFile(const std::string& category, const std::string& slot, int index,
                               bool severalSlots) const {
    char file[300];
    std::snprintf(file, sizeof(file), "cloth%03i_%s.png", index, slot.c_str());
    std::string path = clothesPath(category, slot, file, severalSlots);
    // Only the item's own picture is looked up on disk; the blank path is returned unchecked, so
    // changeDressItem tests the file again before its fallback.
    if (engine::FileUtils::getInstance()->isFileExist(path)) return path;
    return getSlotEmputyFile(category, slot, severalSlots);
}

std::string Model::getSlotEmputyFile(const std::string& category, const std::string& slot, bool severalSlots) const {
    return clothesPath(category, slot, "clothes000.png", severalSlots);
}

// The category plays no part. Slot "body" gives "dorra/body/clothes000" for dorra,
// "body/clothes000" for mguest_a and "guest/body/clothes000" for fguest_a.
std::string Model::getSlotAttchmentName(const std::string&, const std::string& slot) const {
    return format1(attachmentPrefixFormat(), slot + "/clothes000");
}

// ---- the outfit

int Model::getCategorySelectedIndex(const std::string& category) {
    auto it = m_outfit.find(category);
    if (it == m_outfit.end()) return 0;
    const int index = it->second.asInt();
    // A lookup can shrink m_outfit, so don't call this while iterating over that map. The index is
    // read first because erase invalidates the iterator.
    if (index <= 0) m_outfit.erase(it);
    return index;
}

void Model::changeDressUp(const std::string& category, int index, bool save) {
    if (KXUtils::endWith(category, "dress") && index < 1) return;
    const DressConfig* row = dressRow(category);
    if (!row) {
        engine::Log::debug(kTag, "changeDressUp: %s: no dress category '%s'", m_name.c_str(), category.c_str());
        return;
    }
    m_lastDressCategory = category;

    // A prefix of up to two characters counts as none, and the category is then worn by pictures.
    if (row->skinPrefix.size() > 2) {
        // The same index again leaves the skeleton alone, since a skin switch resets every slot.
        // Without a skeleton nothing is drawn, but the choice is still recorded below.
        if (getCategorySelectedIndex(category) != index && m_skeleton) {
            char skin[128];
            // The index is padded to two digits: prefix "abc" with index 3 names the skin "abc03".
            std::snprintf(skin, sizeof(skin), "%s%02i", row->skinPrefix.c_str(), index);
            m_skeleton->getSkeleton()->setSkin(std::string());
            m_skeleton->setBonesToSetupPose();
            m_skeleton->setSlotsToSetupPose();
            m_skeleton->setSkin(skin);
            // Every slot shows its setup attachment again: the other categories are written anew.
            m_slotFiles.clear();
            // A copy is needed because refreshWithDataMap comes back to changeDressUp, which
            // inserts into and erases from m_outfit during the walk. The category itself is left
            // out so that its old index is not applied again.
            engine::ValueMap others = m_outfit;
            others.erase(category);
            refreshWithDataMap(others);
            // The nested calls have each set this field to their own category.
            m_lastDressCategory = category;
        }
    } else {
        // Only putting something on removes the conflicting categories; index 0 leaves them as
        // they are. They are blanked before the new pictures are written, so a slot used by both
        // ends up with the new item.
        if (index > 0 && row->takeOffCategories.size() > 2) {
            std::vector<std::string> takeOff;
            KXUtils::split(row->takeOffCategories, "#", takeOff);
            for (const std::string& other : takeOff) {
                m_outfit.erase(other);
                changeDressItem(other, 0);
            }
        }
        changeDressItem(category, index);
    }
    // Recorded last, because the skin comparison above needs the previous index, and before
    // saving, so that the file includes this item.
    m_outfit[category] = engine::Value(index);
    if (save) saveDataToFile();
}

void Model::changeDressItem(const std::string& category, int index) {
    const DressConfig* row = dressRow(category);
    if (!row || !m_skeleton) return;
    std::vector<std::string> slots;
    if (!row->slots.empty()) KXUtils::split(row->slots, "#", slots);
    const bool several = slots.size() >= 2;
    for (const std::string& slot : slots) {
        if (slot.empty()) continue;
        std::string file = getSlotFile(category, slot, index, several);
        auto recorded = m_slotFiles.find(slot);
        // A slot that already shows this file is skipped. That holds only while m_slotFiles
        // matches the skeleton, so code that resets the slots must clear the map as well.
        if (recorded != m_slotFiles.end() && recorded->second == file) continue;
        // The pixels of the named attachment are replaced if possible; otherwise the whole slot
        // gets the picture, or the blank one when the file does not exist. The file finally used
        // is what gets recorded.
        if (!m_skeleton->setSlotAttachmentTexture(slot, getSlotAttchmentName(category, slot), file)) {
            if (!engine::FileUtils::getInstance()->isFileExist(file)) file = NONE_PICTURE;
            m_skeleton->setSlotTexture(slot, file, "RGBA8888", false);
        }
        m_slotFiles[slot] = file;
    }
}

void Model::refreshWithDataMap(const engine::ValueMap& map) {
    if (KXUtils::startWith(m_name, "fguest")) {
        changeDressUp("fguest_hat", 0, false);
        changeDressUp("fguest_mask", 0, false);
    } else if (KXUtils::startWith(m_name, "mguest")) {
        changeDressUp("mguest_hat", 0, false);
        changeDressUp("mguest_mask", 0, false);
    }
    // The map passed in must not be m_outfit itself, which changes on each step. Hats and masks in
    // the map are put on again after the removal above. Nothing is saved here; that is left to the
    // caller.
    for (const auto& [key, value] : map) {
        // Only categories of the dress table reach the picture paths.
        if (!dressRow(key)) {
            engine::Log::debug(kTag, "%s: skipping the unknown category '%s'", m_name.c_str(), key.c_str());
            continue;
        }
        changeDressUp(key, value.asInt(), false);
    }
}

// For bella and fguest_shoes this gives 5. A result of 0 can also be a listed entry, such as a
// guest's hat.
int Model::defaultIndex(const std::string& category) const {
    for (const DefaultOutfit& outfit : kDefaultOutfits) {
        if (m_name != outfit.name) continue;
        for (const Call& call : outfit.calls)
            if (category == call.category) return call.index;
    }
    return 0;
}

void Model::showWithDefaultConfig(bool save) {
    for (const DefaultOutfit& outfit : kDefaultOutfits) {
        if (m_name != outfit.name) continue;
        // A guest's file is rewritten after each call when save is set; dorra's default outfit is
        // not written from here. A name outside the table changes nothing.
        for (const Call& call : outfit.calls) changeDressUp(call.category, call.index, outfit.guest && save);
        return;
    }
}

// ---- the outfit file

std::string Model::getDressFilePath() const {
    return engine::FileUtils::getInstance()->getWritablePath() + format1("dress_%s.plist", m_name);
}

void Model::saveDataToFile() {
    const std::string path = getDressFilePath();
    if (!engine::FileUtils::writeValueMapToFile(m_outfit, path))
        engine::Log::error(kTag, "cannot write the outfit file %s", path.c_str());
}

bool Model::loadDataFromFile(engine::ValueMap& out) const {
    const std::string path = getDressFilePath();
    const std::string text = engine::FileUtils::getInstance()->getStringFromFile(path, engine::ReadLimit::DOCUMENT);
    engine::Value root;
    if (!engine::PropertyList::parse(text.data(), text.size(), root) || root.getType() != engine::Value::Type_e::MAP) {
        engine::Log::error(kTag, "damaged outfit file %s: wearing the default outfit", path.c_str());
        return false;
    }
    // Repairs are made in this local map, and out is assigned only on success, so a failed load
    // leaves the caller's map untouched.
    engine::ValueMap map = root.asValueMap();
    bool usable = false;
    for (auto& [category, value] : map) {
        if (!dressRow(category)) continue;
        // A known category makes the file usable even if its index has to be replaced. Unknown
        // ones stay in the map and are skipped by refreshWithDataMap.
        usable = true;
        const ScrollCategoryConfig* items = ConfigDataTemplate<ScrollCategoryConfig>::row(category);
        const int index = value.asInt();
        // Both ends of the range are allowed: with a last index of 8, 0 to 8 pass while -1 and 9
        // are replaced. A category without a ScrollCategoryConfig row keeps whatever index it has.
        if (!items || (index >= 0 && index <= items->lastIndex())) continue;
        const int fallback = defaultIndex(category);
        engine::Log::warn(kTag, "outfit file %s: %s has no item %s, wearing item %d", path.c_str(), category.c_str(),
                          value.asString().c_str(), fallback);
        value = engine::Value(fallback);
    }
    if (!usable) {
        engine::Log::error(kTag, "outfit file %s holds no outfit: wearing the default outfit", path.c_str());
        return false;
    }
    out = std::move(map);
    return true;
}
