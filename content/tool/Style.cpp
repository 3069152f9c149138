/*
 * Turns the words of a picture line into a style: kind, shape, colour, label and finish. parse()
 * works from the line and a seed that settles what the line leaves open; takePath() then completes
 * an art style for one file, reading the number and part from its name. A word that cannot be
 * understood fails on its source line.
 */
#include "Style.h"

#include <cctype>

namespace content {

namespace {

struct NamedKind {
    const char* name;
    Kind_e kind;
};

// The list in kinds() repeats these names for error messages, so a new entry belongs in both.
const NamedKind kKinds[] = {
    {"blank", Kind_e::BLANK},   {"solid", Kind_e::SOLID},         {"bg", Kind_e::BACKGROUND},
    {"panel", Kind_e::PANEL},   {"button", Kind_e::BUTTON},       {"round", Kind_e::ROUND},
    {"icon", Kind_e::ICON},     {"frame", Kind_e::FRAME},         {"dot", Kind_e::DOT},
    {"item", Kind_e::ITEM},     {"eyes", Kind_e::EYES},           {"eyes_closed", Kind_e::EYES_CLOSED},
    {"mouth", Kind_e::MOUTH},   {"mouth_open", Kind_e::MOUTH_OPEN}, {"smile", Kind_e::SMILE},
    {"sky", Kind_e::SKY},       {"art", Kind_e::ART},
};

// The seed picks by position, so adding or reordering entries changes the shape of existing items.
const Shape_e kItemShapes[] = {Shape_e::STAR,    Shape_e::HEART, Shape_e::FLOWER, Shape_e::CROWN,  Shape_e::DROP,
                               Shape_e::DIAMOND, Shape_e::CLOUD, Shape_e::ROUND,  Shape_e::ELLIPSE};

} // namespace

const char* Style::kinds()
{
    return "blank, solid, bg, sky, panel, button, round, icon, frame, dot, item, eyes, eyes_closed, mouth, mouth_open, "
           "smile, art, or a shape";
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
    // Shapes are tried only after the kinds, so a word found in both would be a kind.
    if (!found) {
        if (!Shape::parse(kindWord, style.shape))
            options.line().fail("'" + kindWord + "' is neither a kind (" + kinds() + ") nor a shape (" + Shape::names() + ")");
        style.kind = Kind_e::SHAPE;
    }
    // The low three bits are dropped: seed 20 gives 2, the flower.
    if (style.kind == Kind_e::ITEM)
        style.shape = kItemShapes[(seed >> 3) % (sizeof kItemShapes / sizeof kItemShapes[0])];
    // Read after the seeded pick, so a shape named on the line wins over it.
    std::string shapeName = options.text("shape");
    if (!shapeName.empty() && !Shape::parse(shapeName, style.shape))
        options.line().fail("unknown shape '" + shapeName + "' (" + Shape::names() + ")");

    style.colour = Colour::parse(options.line(), colourWord, seed);
    // A lone dash in the label's place means no label.
    style.label = label == "-" ? "" : label;
    style.zhLabel = options.text("zh");
    // These kinds shine unless the line says otherwise.
    bool glossy = style.kind == Kind_e::BUTTON || style.kind == Kind_e::ROUND || style.kind == Kind_e::ICON ||
                  style.kind == Kind_e::ITEM;
    style.shine = options.flag("shine", glossy);
    style.cross = options.flag("cross", false);
    style.hole = options.number("hole", 0.86);
    if (style.kind == Kind_e::ART) {
        style.drawName = options.text("draw");
        if (!ItemArt::find(style.drawName, style.draw))
            options.line().fail("art wants draw= one of " + ItemArt::names());
        style.family = options.text("family", style.drawName);
        style.part = options.text("part");
        // "auto" can't be checked yet, because the part depends on the file name; takePath()
        // settles it.
        if (style.part != "auto" && !ItemArt::knowsPart(style.drawName, style.part))
            options.line().fail("the drawing " + style.drawName + " has no part '" + style.part + "'");
        // -1 marks the number as open, to be taken from the path.
        style.number = options.integer("n", -1);
    }
    if (style.hole <= 0 || style.hole >= 1)
        options.line().fail("hole= wants a share between 0 and 1");
    return style;
}

// Joins all digits of the file name, leaving out folders and extension: "set2/item_012.png" gives
// 12 and "a2_b3.png" gives 23. A name without digits gives 0.
int pathNumber(const std::string& path)
{
    size_t slash = path.rfind('/');
    std::string file = slash == std::string::npos ? path : path.substr(slash + 1);
    std::string digits;
    for (char c : file.substr(0, file.rfind('.')))
        if (std::isdigit(static_cast<unsigned char>(c)))
            digits += c;
    // Nine digits are at most 999999999, which fits an int; further digits are cut off.
    return digits.empty() ? 0 : int(std::stoll(digits.substr(0, 9)));
}

// Fills in only what is still open, and so closes it: a second call with another path changes
// nothing. Files that share a line each need their own copy of the parsed style.
void Style::takePath(const std::string& path)
{
    if (kind != Kind_e::ART)
        return;
    if (number < 0)
        number = pathNumber(path);
    if (part == "auto") {
        size_t slash = path.rfind('/');
        std::string stem = path.substr(slash == std::string::npos ? 0 : slash + 1);
        stem = stem.substr(0, stem.rfind('.'));
        size_t underscore = stem.rfind('_');
        // The part is the text after the last underscore, so "kitty_tail.png" gives "tail". It is
        // cleared when the drawing has no such part, so an ordinary name with an underscore is no
        // error.
        part = underscore == std::string::npos ? "" : stem.substr(underscore + 1);
        if (!ItemArt::knowsPart(drawName, part))
            part.clear();
    }
}

} // namespace content
