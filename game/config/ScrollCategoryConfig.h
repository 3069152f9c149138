#pragma once

#include "game/config/ConfigDataTemplate.h"

#include <string>

// An item category of the picker: how many items it has, where their icons lie, how selection behaves.
struct ScrollCategoryConfig {
    std::string key;
    std::string label;
    // "N" for items 1 to N, "N+1" when a "none" item 0 leads the list.
    std::string itemCount;
    bool multiSelect = false;
    bool clickCancelAble = false;
    bool removeOnDragOut = false;
    std::string tabIcon;
    // Icon of item i: this prefix + i in three digits + ".png".
    std::string itemIconFolder;
    float floatParam = 0.0f;

    static void InitData();

    // The list a row expands to: indexes firstIndex() to lastIndex().
    int firstIndex() const;
    int lastIndex() const;
    std::string itemKey(int index) const;
    std::string itemIcon(int index) const;

    static const char* const NONE_ICON;
};
