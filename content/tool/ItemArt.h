#pragma once

#include "ArtKit.h"
#include "Canvas.h"

#include <string>

namespace content {

// Drawings of the game's items by kind: crowns, dresses, stickers, nail colours, guitars, pets
// and the rest. A drawing fills its box; what it shows follows from the kind, the item's family
// (the category it belongs to) and its number, so one item looks the same on its icon and in
// every picture of it that a character wears.
class ItemArt {
public:
    using Draw = void (*)(cairo_t* cr, const ArtItem& item);

    // False when name is no drawing.
    static bool find(const std::string& name, Draw& draw);
    static std::string names();
    // The parts a drawing knows beside the whole item (empty: only the whole item).
    static bool knowsPart(const std::string& name, const std::string& part);
    static void paint(Canvas& canvas, Draw draw, const ArtItem& item, double x, double y, double w, double h);
};

} // namespace content
