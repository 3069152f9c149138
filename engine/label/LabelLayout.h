#pragma once

#include "engine/base/Size.h"
#include "engine/label/TextAlignment.h"

#include <string>
#include <vector>

namespace engine {

class FontAtlas;
struct FontLetterDefinition;

// Places the letters of a text in lines: explicit line breaks, wrapping at a width (Latin text at
// spaces, CJK text between any two characters, a word longer than the line between its letters),
// alignment across the width and in the height, a line height and a margin round the text (the
// outline's room). No GL.
class LabelLayout {
public:
    struct Options {
        // 0: lines are never wrapped.
        float maxLineWidth = 0.0f;
        // 0: that side of the content fits the text.
        float boxWidth = 0.0f;
        float boxHeight = 0.0f;
        // 0: the font's line height.
        float lineHeight = 0.0f;
        float margin = 0.0f;
        float additionalKerning = 0.0f;
        TextHAlignment_e hAlignment = TextHAlignment_e::LEFT;
        TextVAlignment_e vAlignment = TextVAlignment_e::TOP;
        // Wrap between any two letters, as CJK text does.
        bool breakWithoutSpace = false;
    };
    // A visible letter: its atlas definition and the bottom left of its rectangle in the content (y up).
    struct Letter {
        char32_t codePoint = 0;
        const FontLetterDefinition* definition = nullptr;
        float x = 0.0f;
        float y = 0.0f;
        int line = 0;
    };
    struct Result {
        std::vector<Letter> letters;
        std::vector<float> lineWidths;
        Size contentSize;
        float lineHeight = 0.0f;
    };

    // The atlas must hold the text's letters already (FontAtlas::prepareLetters); letters it lacks are
    // left out.
    static void layout(const std::u32string& text, const FontAtlas& atlas, const Options& options, Result& out);

    // Characters wrapped one by one: CJK ideographs, kana, Hangul, their punctuation and full-width forms.
    static bool isCJK(char32_t c);
    // Spaces a line may break at.
    static bool isBreakingSpace(char32_t c);
};

} // namespace engine
