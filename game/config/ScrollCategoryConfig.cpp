/*
 * Builds the table of item categories for the mini-games' choosers and derives each item's index
 * range, key and icon path from its category row. The item count is kept as text because it
 * carries two facts: the highest index and, through a "+1" ending, whether there is an extra item
 * 0. firstIndex and lastIndex read these apart, and the indexes between them, both included, are
 * the ones to pass to itemKey and itemIcon.
 */
#include "game/config/ScrollCategoryConfig.h"

#include <cstdio>
#include <cstdlib>

// The picture of item 0, shared by all categories that have one.
const char* const ScrollCategoryConfig::NONE_ICON = "game/01_common/ui/cancel.png";

namespace {

struct Category {
    const char* key;
    const char* label;
    // Either "N" for items 1 to N, or "N+1" for items 0 to N. The text is never added up: "7+1"
    // means eight items whose last index is 7.
    const char* itemCount;
    bool multiSelect;
    bool clickCancelAble;
    const char* tabIcon;
    // Must end with a slash, since itemIcon appends the file name directly.
    const char* itemIconFolder;
};

// The order here does not reach the readers: the table sorts its rows by key. A changed count must
// match the numbered pictures in the icon folder.
const Category kCategories[] = {
    {"dorra_hat", "Dorra帽子", "11", false, true, "game/03_minigame/p001/icon/hat.png", "game/03_minigame/p001/icon/hat/"},
    {"dorra_hair", "Dorra头发", "15", false, false, "game/03_minigame/p001/icon/hair.png", "game/03_minigame/p001/icon/hair/"},
    {"dorra_dress", "Dorra裙子", "11", false, false, "game/03_minigame/p001/icon/dress.png",
     "game/03_minigame/p001/icon/dress/"},
    {"dorra_mask", "Dorra面妆", "8", false, true, "game/03_minigame/p001/icon/mask.png", "game/03_minigame/p001/icon/mask/"},
    {"dorra_shoes", "Dorra鞋子", "10", false, true, "game/03_minigame/p001/icon/shoes.png",
     "game/03_minigame/p001/icon/shoes/"},
    {"fguest_hat", "女客人皇冠", "10", false, true, "game/03_minigame/p002/icon/hat.png", "game/03_minigame/p002/icon/hat/"},
    {"fguest_dress", "女客人裙子", "10", false, false, "game/03_minigame/p002/icon/dress.png",
     "game/03_minigame/p002/icon/dress/"},
    {"fguest_mask", "女宾客面具", "8", false, true, "game/03_minigame/p002/icon/mask.png", "game/03_minigame/p002/icon/mask/"},
    {"fguest_shoes", "女客人鞋子", "10", false, true, "game/03_minigame/p002/icon/shoes.png",
     "game/03_minigame/p002/icon/shoes/"},
    {"fguest_cancel", "女客人贝拉恢复着装", "1", false, false, "game/01_common/ui/cancel.png", ""},
    {"mguest_hat", "男客人皇冠", "5", false, true, "game/03_minigame/p002/m_icon/hat.png",
     "game/03_minigame/p002/m_icon/hat/"},
    {"mguest_dress", "男客人衣服", "5", false, false, "game/03_minigame/p002/m_icon/dress.png",
     "game/03_minigame/p002/m_icon/dress/"},
    {"mguest_mask", "男客人面具", "8", false, true, "game/03_minigame/p002/m_icon/mask.png",
     "game/03_minigame/p002/m_icon/mask/"},
    {"mguest_shoes", "男客人鞋子", "5", false, true, "game/03_minigame/p002/m_icon/shoes.png",
     "game/03_minigame/p002/m_icon/shoes/"},
    {"p003_eyebrow", "", "7+1", false, false, "game/03_minigame/p003/icon/eyebrow.png",
     "game/03_minigame/p003/icon/eyebrow/"},
    {"p003_eyeshadow", "", "8", false, false, "game/03_minigame/p003/icon/eyeshadow.png",
     "game/03_minigame/p003/icon/eyeshadow/"},
    {"p003_cheek", "", "6", false, false, "game/03_minigame/p003/icon/cheek.png", "game/03_minigame/p003/icon/cheek/"},
    {"p003_mouth", "", "9+1", false, false, "game/03_minigame/p003/icon/mouth.png", "game/03_minigame/p003/icon/mouth/"},
    {"p003_paster", "", "16+1", false, false, "game/03_minigame/p003/icon/paster.png",
     "game/03_minigame/p003/icon/paster/"},
    {"p003_dorraface", "", "5", false, false, "", "game/03_minigame/p003/icon/dorraface/"},
    {"p003_frame", "", "6", false, false, "", "game/03_minigame/p003/icon/frame/"},
    {"p004_deco", "装饰", "22+1", false, false, "game/03_minigame/p004/icon/deco.png", "game/03_minigame/p004/icon/deco/"},
    {"p004_pattern", "花纹", "18+1", false, false, "game/03_minigame/p004/icon/pattern.png",
     "game/03_minigame/p004/icon/pattern/"},
    {"p004_design", "设计好的", "14+1", false, false, "game/03_minigame/p004/icon/design.png",
     "game/03_minigame/p004/icon/design/"},
    {"p004_normalcolor", "甲油", "7", false, false, "game/03_minigame/p004/icon/normalcolor.png",
     "game/03_minigame/p004/icon/normalcolor/"},
    // The key's spelling differs from its folder's.
    {"p004_blinglcolor", "亮油布林", "14", false, false, "game/03_minigame/p004/icon/blingcolor.png",
     "game/03_minigame/p004/icon/blingcolor/"},
    {"p004_style", "甲型", "6", false, false, "", "game/03_minigame/p004/icon/style/"},
    {"p004_bracelet", "手环", "9+1", true, true, "game/03_minigame/p004/icon/bracelet.png",
     "game/03_minigame/p004/icon/bracelet/"},
    {"p005_head", "", "8", false, true, "", "game/03_minigame/p005/icon/head/"},
    {"p005_stars", "", "21", false, true, "", "game/03_minigame/p005/icon/stars/"},
    {"p005_paster", "", "14+1", false, true, "", "game/03_minigame/p005/icon/paster/"},
    {"p006_dorraguitar", "吉他", "4", false, true, "", "game/03_minigame/p006/icon/dorraguitar/"},
    {"p006_bg", "", "6", false, true, "game/03_minigame/p006/icon/bg.png", "game/03_minigame/p006/icon/bg/"},
    {"p006_npc", "", "9", true, true, "game/03_minigame/p006/icon/npc.png", "game/03_minigame/p006/icon/npc/"},
    {"p006_monster", "", "15", true, true, "game/03_minigame/p006/icon/monster.png",
     "game/03_minigame/p006/icon/monster/"},
    {"p006_particle", "", "4", true, true, "game/03_minigame/p006/icon/particle.png",
     "game/03_minigame/p006/icon/particle/"},
};

} // namespace

void ScrollCategoryConfig::InitData() {
    using Table = ConfigDataTemplate<ScrollCategoryConfig>;
    if (!Table::beginBuild()) return;
    // The values are given by position, so a field added to ScrollCategoryConfig must be placed
    // here too. The literals false and 30.0f are the same for every category and therefore have no
    // column in the list.
    for (const Category& c : kCategories)
        Table::addRow(new ScrollCategoryConfig{c.key, c.label, c.itemCount, c.multiSelect, c.clickCancelAble, false,
                                               c.tabIcon, c.itemIconFolder, 30.0f});
}

int ScrollCategoryConfig::firstIndex() const {
    // The size test comes first because size() is unsigned: for a one-character count such as "8",
    // size() - 2 would wrap to a huge position and compare would throw. "16+1" ends in "+1" and
    // gives 0; "16" would give 1.
    return itemCount.size() >= 2 && itemCount.compare(itemCount.size() - 2, 2, "+1") == 0 ? 0 : 1;
}

// atoi stops at the first character that is not a digit, so "22+1" gives 22 and "11" gives 11. An
// empty count gives 0, which is below firstIndex's 1, so a loop from first to last runs no pass.
int ScrollCategoryConfig::lastIndex() const { return std::atoi(itemCount.c_str()); }

// The index is not padded here, unlike in the icon's file name: item 3 of "p004_deco" has the key
// "p004_deco_3" but the picture "003.png". The category key is used as spelled in the list, even
// where its folder is spelled differently.
std::string ScrollCategoryConfig::itemKey(int index) const { return key + "_" + std::to_string(index); }

std::string ScrollCategoryConfig::itemIcon(int index) const {
    // Item 0 has no numbered picture in the category's folder, so it is answered before a path is
    // built.
    if (index == 0) return NONE_ICON;
    char number[16];
    // Pads to at least three digits: index 12 of "p004_deco" gives
    // "game/03_minigame/p004/icon/deco/012.png". Larger numbers are not cut, and 16 bytes hold any
    // 32-bit int with its sign. The index is not checked against lastIndex, so the caller keeps it
    // in range.
    std::snprintf(number, sizeof(number), "%03i", index);
    return itemIconFolder + number + ".png";
}
