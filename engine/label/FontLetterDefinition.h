#pragma once

namespace engine {

// Where a letter is in its atlas page and how it sits on a line. Pixel rectangle (u, v from the top left
// of the page); offsets from the pen position and from the top of the line (downwards) to the top left
// of the rectangle; the pen's advance.
struct FontLetterDefinition {
    float u = 0.0f;
    float v = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
    float offsetX = 0.0f;
    float offsetY = 0.0f;
    float xAdvance = 0.0f;
    int page = 0;
    // False for letters without pixels (spaces); they still advance.
    bool visible = false;
};

} // namespace engine
