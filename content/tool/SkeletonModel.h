#pragma once

#include "Style.h"

#include <optional>
#include <string>
#include <vector>

namespace content {

// A skeleton as its description gives it, before it is written as JSON and atlas.

struct BoneDef {
    std::string name, parent;
    double x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1, shearX = 0, shearY = 0, length = 0;
};

struct SlotDef {
    std::string name, bone, attachment; // attachment: shown in the setup pose, may be empty
    std::string colour;                 // "rrggbbaa" or empty for white
    std::string blend;                  // "normal", "additive", "multiply" or "screen"
};

// A picture packed into the atlas.
struct RegionDef {
    std::string name;
    int width = 0, height = 0;
    Style style;
    std::string where;
};

struct AttachmentDef {
    std::string slot, name, region;
    double x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
    int width = 0, height = 0; // filled from the region
    std::vector<double> polygon; // a bounding box (x, y pairs in the bone's space): no region, not drawn
    std::string where;
};

struct SkinDef {
    std::string name;
    std::vector<AttachmentDef> attachments;
};

struct EventDef {
    std::string name;
    int intValue = 0;
    double floatValue = 0;
    std::string stringValue;
};

struct CurveDef {
    enum class Type_e { LINEAR, STEPPED, BEZIER } type = Type_e::LINEAR;
    double c1 = 0, c2 = 0, c3 = 1, c4 = 1;
};

struct KeyDef {
    double time = 0;
    std::vector<double> values; // angle; x, y; or colour r, g, b, a
    std::string text;           // attachment name ("" for none), event name, or colour "rrggbbaa"
    CurveDef curve;
};

struct TimelineDef {
    std::string type;   // rotate, translate, scale, shear (bones); attachment, color (slots)
    std::string target; // bone or slot name
    std::vector<KeyDef> keys;
    std::string where;
};

struct AnimationDef {
    std::string name;
    std::vector<TimelineDef> timelines;
    std::vector<KeyDef> events; // text = event name
    std::string where;
};

struct SkeletonDef {
    std::string base;  // output path without extension
    std::string where;
    int maxPage = 2048;
    int padding = 2;
    std::vector<BoneDef> bones;
    std::vector<SlotDef> slots;
    std::vector<RegionDef> regions;
    std::vector<SkinDef> skins;
    std::vector<EventDef> events;
    std::vector<AnimationDef> animations;
};

} // namespace content
