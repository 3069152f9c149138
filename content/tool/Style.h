#pragma once

#include "Colour.h"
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
};

// How one picture, or one part of a skeleton's atlas, is drawn.
struct Style {
    Kind_e kind = Kind_e::SHAPE;
    Shape_e shape = Shape_e::ROUND;
    Colour colour;
    std::string label;
    bool shine = false;
    bool cross = false;    // a diagonal stroke, for "off" looks
    double hole = 0.86;    // frames: the hole's share of the picture
    std::string name;      // the resource or region name, shown on backgrounds

    // kindWord is a kind ("button", ...) or a shape name ("star", ...); the seed picks "auto"
    // colours and item shapes. Reads the options shape=, shine=, cross= and hole=.
    static Style parse(Options& options, const std::string& kindWord, const std::string& colourWord,
                       const std::string& label, uint32_t seed);
    static const char* kinds();
};

} // namespace content
