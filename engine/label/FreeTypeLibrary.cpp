/*
 * Starts FreeType inside a static initializer, so a failed start is logged once and later calls
 * return the same null without trying again.
 */
#include "engine/label/FreeTypeLibrary.h"

#include "engine/base/Log.h"

#include <ft2build.h>
#include FT_FREETYPE_H

namespace engine {

FT_LibraryRec_* FreeTypeLibrary::get() {
    static FT_Library s_library = [] {
        FT_Library library = nullptr;
        if (FT_Init_FreeType(&library) != 0) {
            Log::error("FreeType", "cannot start the FreeType library");
            return static_cast<FT_Library>(nullptr);
        }
        return library;
    }();
    return s_library;
}

} // namespace engine
