// Bitmap-font files: any text gives a font or null; a font that reads answers its glyph and kerning
// lookups for every character it names.
#include "engine/label/BMFontConfiguration.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string& folder = fuzz_support::folder();
    // The page pictures named by the seeds exist beside the file.
    static const bool pages = [&] {
        for (const char* page : {"fuzz.png", "font.png", "font_0.png", "font_1.png"})
            fuzz_support::writeInput(page, reinterpret_cast<const std::uint8_t*>("png"), 3);
        return true;
    }();
    (void)pages;
    engine::BMFontConfiguration* font = engine::BMFontConfiguration::createWithText(
        std::string(reinterpret_cast<const char*>(data), size), folder, "fuzz.fnt");
    if (font != nullptr) {
        font->retain();
        for (const auto& [code, glyph] : font->getChars()) {
            (void)glyph;
            font->getChar(code);
            font->getKerning(code, code + 1);
        }
        font->getLineHeight();
        font->release();
    }
    engine::AutoreleasePool::current().clear();
    return 0;
}
