#pragma once

#include "SourceFile.h"

#include <cstdint>
#include <string>

namespace content {

// A colour with components in [0, 1].
struct Colour {
    double r = 1, g = 1, b = 1, a = 1;

    // "#rgb", "#rrggbb", "#rrggbbaa", a few names, or "auto" (a pleasant colour picked by the seed).
    static Colour parse(const Line& line, const std::string& text, uint32_t autoSeed);
    static Colour fromHsv(double hue, double saturation, double value, double alpha = 1);

    Colour mixed(const Colour& other, double t) const;
    Colour lighter(double t) const { return mixed(Colour{1, 1, 1, a}, t); }
    Colour darker(double t) const { return mixed(Colour{0, 0, 0, a}, t); }
    Colour withAlpha(double alpha) const { return Colour{r, g, b, alpha}; }
    double luminance() const { return 0.299 * r + 0.587 * g + 0.114 * b; }
    // "rrggbbaa", lower case, as the skeleton format writes colours.
    std::string hex() const;
};

} // namespace content
