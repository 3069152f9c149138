#pragma once

#include "Job.h"

#include <string>
#include <vector>

namespace content {

// Bitmap fonts (the text .fnt format with one page picture beside it), drawn from the label
// font, one line each:
//   PATH.fnt size=PIXELS chars="0123456789" colour=COLOUR [outline=COLOUR]
class BitmapFontManifest {
public:
    static void read(const std::string& file, std::vector<Job>& jobs);
};

} // namespace content
