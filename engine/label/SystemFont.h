#pragma once

#include <string>

namespace engine {

// Finds the font file of a system-font label. A name that is a font file through FileUtils is used
// as it is; otherwise fontconfig picks the best match for the family; when it has none, the CJK font
// the setup installs is used. Results are remembered. Thread-safe.
class SystemFont {
public:
    // The file for a family name ("" for the default family); "" when no font at all is found.
    static std::string resolve(const std::string& family);
    // The CJK font: WenQuanYi Micro Hei, "" when it is not installed. Also the fallback for letters
    // a label's own font lacks.
    static const std::string& fallbackFontPath();
};

} // namespace engine
