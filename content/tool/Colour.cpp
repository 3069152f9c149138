/*
 * Turns colour texts from source lines into components, and mixes and prints colours. Parsing
 * tries auto first, then the names, then hex digits, and reports other texts through the line they
 * came from. Auto goes through the HSV conversion, so the same seed gives the same colour.
 */
#include "Colour.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace content {

namespace {

struct Named {
    const char* name;
    uint32_t rgb;
};

const Named kNames[] = {
    {"white", 0xffffff}, {"black", 0x000000}, {"red", 0xe84a4a},   {"green", 0x5cc46a},
    {"blue", 0x4a8ee8},  {"yellow", 0xffd84a}, {"pink", 0xf58fc0}, {"purple", 0xa47ae0},
    {"orange", 0xf5a040}, {"grey", 0x9a9a9a},  {"gray", 0x9a9a9a}, {"brown", 0x8a5a3a},
    {"skin", 0xf8d8c0},
};

double hexByte(const std::string& text, size_t at, size_t digits)
{
    // A single digit is doubled by multiplying with 17: f becomes 15 * 17 = 255, and 8 becomes
    // 136, the same as 88.
    unsigned value = std::strtoul(text.substr(at, digits).c_str(), nullptr, 16);
    return digits == 1 ? (value * 17) / 255.0 : value / 255.0;
}

} // namespace

Colour Colour::parse(const Line& line, const std::string& text, uint32_t autoSeed)
{
    if (text == "auto") {
        // The three components read the seed from different bits on, within hue 0 to 359,
        // saturation 0.45 to 0.74 and value 0.80 to 0.97. Seed 1000 gives 280, 0.46 and 0.80.
        double hue = (autoSeed % 360);
        double saturation = 0.45 + ((autoSeed >> 9) % 30) / 100.0;
        double value = 0.80 + ((autoSeed >> 17) % 18) / 100.0;
        return fromHsv(hue, saturation, value);
    }
    for (const Named& named : kNames)
        if (text == named.name)
            return Colour{((named.rgb >> 16) & 255) / 255.0, ((named.rgb >> 8) & 255) / 255.0, (named.rgb & 255) / 255.0, 1};
    if (text.empty() || text[0] != '#')
        line.fail("'" + text + "' is not a colour (#rrggbb, #rrggbbaa, a name or auto)");
    for (size_t i = 1; i < text.size(); ++i)
        if (!std::isxdigit(static_cast<unsigned char>(text[i])))
            line.fail("'" + text + "' is not a colour");
    size_t n = text.size() - 1;
    if (n == 3)
        return Colour{hexByte(text, 1, 1), hexByte(text, 2, 1), hexByte(text, 3, 1), 1};
    if (n == 6 || n == 8)
        return Colour{hexByte(text, 1, 2), hexByte(text, 3, 2), hexByte(text, 5, 2), n == 8 ? hexByte(text, 7, 2) : 1};
    line.fail("'" + text + "' is not a colour");
}

Colour Colour::fromHsv(double hue, double saturation, double value, double alpha)
{
    // The hue is cut into six sectors of 60 degrees. Hue 90 gives h = 1.5, so green takes the full
    // c, red takes half of it, and m then lifts all three.
    double h = std::fmod(hue, 360.0) / 60.0;
    double c = value * saturation;
    double x = c * (1 - std::fabs(std::fmod(h, 2.0) - 1));
    double m = value - c;
    double r = 0, g = 0, b = 0;
    switch (int(h)) {
    case 0: r = c, g = x; break;
    case 1: r = x, g = c; break;
    case 2: g = c, b = x; break;
    case 3: g = x, b = c; break;
    case 4: r = x, b = c; break;
    default: r = c, b = x; break;
    }
    return Colour{r + m, g + m, b + m, alpha};
}

Colour Colour::mixed(const Colour& other, double t) const
{
    return Colour{r + (other.r - r) * t, g + (other.g - g) * t, b + (other.b - b) * t, a + (other.a - a) * t};
}

std::string Colour::hex() const
{
    // Clamping comes before rounding so that each value fits two digits; 0.5 becomes 128, printed
    // as 80.
    auto byte = [](double v) { return unsigned(std::lround(std::fmin(1.0, std::fmax(0.0, v)) * 255)); };
    char text[9];
    std::snprintf(text, sizeof text, "%02x%02x%02x%02x", byte(r), byte(g), byte(b), byte(a));
    return text;
}

} // namespace content
