#pragma once

#include <cstdint>
#include <string>

// One item template: an icon, an image (a picture, a skeleton path or nothing) and numeric and flag
// columns. Keyed by "P", the three-digit group, "_", the category word, "_" and the three-digit number.
struct ScrollItemTemplate {
    std::string key{};
    float numberA = 0.0f;
    float numberB = 0.0f;
    std::string iconPath{};
    float numberC = 0.0f;
    bool flagA = false;
    bool flagB = false;
    bool flagC = false;
    int32_t intA = 0;
    std::string imagePath{};
    float numberD = 0.0f;
    float numberE = 0.0f;
    float numberF = 0.0f;
    float numberG = 0.0f;
    int32_t intB = 0;
    bool flagD = false;
    bool flagE = false;
    int32_t intC = 0;

    // Builds the table for the current language name unless it stands built for it.
    static void InitData();
};
