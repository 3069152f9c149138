#pragma once

// Where a hue pen's advancing hue may land on the colour wheel, relative to the band of 70 to 275 degrees.
enum PenColorHueType : int {
    PEN_HUE_OUTSIDE_BAND = 0,
    PEN_HUE_INSIDE_BAND = 1,
    PEN_HUE_NO_BAND = 2,
};
