#include "Style.h"

namespace content {

namespace {

struct NamedKind {
    const char* name;
    Kind_e kind;
};

const NamedKind kKinds[] = {
    {"blank", Kind_e::BLANK},   {"solid", Kind_e::SOLID},         {"bg", Kind_e::BACKGROUND},
    {"panel", Kind_e::PANEL},   {"button", Kind_e::BUTTON},       {"round", Kind_e::ROUND},
    {"icon", Kind_e::ICON},     {"frame", Kind_e::FRAME},         {"dot", Kind_e::DOT},
    {"item", Kind_e::ITEM},     {"eyes", Kind_e::EYES},           {"eyes_closed", Kind_e::EYES_CLOSED},
    {"mouth", Kind_e::MOUTH},   {"mouth_open", Kind_e::MOUTH_OPEN}, {"smile", Kind_e::SMILE},
    {"sky", Kind_e::SKY},
};

const Shape_e kItemShapes[] = {Shape_e::STAR,    Shape_e::HEART, Shape_e::FLOWER, Shape_e::CROWN,  Shape_e::DROP,
                               Shape_e::DIAMOND, Shape_e::CLOUD, Shape_e::ROUND,  Shape_e::ELLIPSE};

} // namespace

const char* Style::kinds()
{
    return "blank, solid, bg, sky, panel, button, round, icon, frame, dot, item, eyes, eyes_closed, mouth, mouth_open, "
           "smile, or a shape";
}

Style Style::parse(Options& options, const std::string& kindWord, const std::string& colourWord,
                   const std::string& label, uint32_t seed)
{
    Style style;
    bool found = false;
    for (const NamedKind& named : kKinds)
        if (kindWord == named.name) {
            style.kind = named.kind;
            found = true;
        }
    if (!found) {
        if (!Shape::parse(kindWord, style.shape))
            options.line().fail("'" + kindWord + "' is neither a kind (" + kinds() + ") nor a shape (" + Shape::names() + ")");
        style.kind = Kind_e::SHAPE;
    }
    if (style.kind == Kind_e::ITEM)
        style.shape = kItemShapes[(seed >> 3) % (sizeof kItemShapes / sizeof kItemShapes[0])];
    std::string shapeName = options.text("shape");
    if (!shapeName.empty() && !Shape::parse(shapeName, style.shape))
        options.line().fail("unknown shape '" + shapeName + "' (" + Shape::names() + ")");

    style.colour = Colour::parse(options.line(), colourWord, seed);
    style.label = label == "-" ? "" : label;
    bool glossy = style.kind == Kind_e::BUTTON || style.kind == Kind_e::ROUND || style.kind == Kind_e::ICON ||
                  style.kind == Kind_e::ITEM;
    style.shine = options.flag("shine", glossy);
    style.cross = options.flag("cross", false);
    style.hole = options.number("hole", 0.86);
    if (style.hole <= 0 || style.hole >= 1)
        options.line().fail("hole= wants a share between 0 and 1");
    return style;
}

} // namespace content
