#pragma once

#include "Colour.h"
#include "ItemArt.h"
#include "Options.h"
#include "Shape.h"

#include <string>

namespace content {

enum class Kind_e {
    BLANK,      // fully transparent
    SOLID,      // filled with the colour, nothing else
    BACKGROUND, // opaque scene background with a soft pattern
    SKY,        // opaque sky: a plain gradient toward a light horizon, nothing else
    PANEL,      // board with rounded corners, label near the top
    BUTTON,     // glossy button
    ROUND,      // glossy round button
    ICON,       // glossy rounded square
    FRAME,      // border with a transparent hole
    DOT,        // soft glowing dot (particle textures)
    ITEM,       // cut-out of a shape chosen by the name (or shape=)
    SHAPE,      // cut-out of the named shape
    EYES,       // two open eyes
    EYES_CLOSED,
    MOUTH,      // closed mouth
    MOUTH_OPEN,
    SMILE,
    ART,        // an item drawn as what it is (draw=, family=, part=, n=)
};

// The language folder of the Chinese twins of pictures with words.
constexpr const char* kChineseFolder = "zh-cn/";

// How one picture, or one part of a skeleton's atlas, is drawn.
struct Style {
    Kind_e kind = Kind_e::SHAPE;
    Shape_e shape = Shape_e::ROUND;
    Colour colour;
    std::string label;
    std::string zhLabel;   // zh=: the label of the picture's twin in the "zh-cn/" folder
    bool shine = false;
    bool cross = false;    // a diagonal stroke, for "off" looks
    double hole = 0.86;    // frames: the hole's share of the picture
    std::string name;      // the resource or region name, shown on backgrounds
    // Item drawings: the drawing, the family whose colours it takes, the worn part ("" for
    // the whole item; "auto" takes the file name's text after its last '_') and the number
    // (below 0: the number in the file name).
    ItemArt::Draw draw = nullptr;
    std::string drawName, family, part;
    int number = -1;

    // Settles part=auto and a missing number from the picture's path.
    void takePath(const std::string& path);

    // kindWord is a kind ("button", ...) or a shape name ("star", ...); the seed picks "auto"
    // colours and item shapes. Reads the options shape=, shine=, cross= and hole=, and
    // for the kind "art" draw=, family=, part= and n=, and zh=.
    static Style parse(Options& options, const std::string& kindWord, const std::string& colourWord,
                       const std::string& label, uint32_t seed);
    static const char* kinds();
};

// The number in a picture's file name ("cloth004_hath.png" gives 4), 0 when it has none.
int pathNumber(const std::string& path);

} // namespace content
