#pragma once

#include <string>

// Forms the picture and skeleton paths of the item rows.
class ItemPath {
public:
    // The number in three digits with leading zeros ("007").
    static std::string number3(int number);
    // The number in two digits with leading zeros ("07").
    static std::string number2(int number);
    // The folder, the number in three digits and the suffix ("…/hat/" 11 -> "…/hat/011.png").
    static std::string picture(const std::string& folder, int number, const char* suffix = ".png");

    // The cancel picture of the item rows.
    static const char* const CANCEL;
};
