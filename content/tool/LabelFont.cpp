#include "LabelFont.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

namespace content {

namespace {

FT_Library s_library = nullptr;
cairo_font_face_t* s_face = nullptr;
const cairo_user_data_key_t s_faceKey = {};

void releaseFace(void* face)
{
    FT_Done_Face(static_cast<FT_Face>(face));
}

} // namespace

bool LabelFont::load(const std::string& path)
{
    if (s_face)
        return true;
    if (!s_library && FT_Init_FreeType(&s_library) != 0)
        return false;
    FT_Face ftFace = nullptr;
    if (FT_New_Face(s_library, path.c_str(), 0, &ftFace) != 0)
        return false;
    s_face = cairo_ft_font_face_create_for_ft_face(ftFace, 0);
    // The FreeType face lives as long as Cairo keeps the font face.
    if (cairo_font_face_set_user_data(s_face, &s_faceKey, ftFace, releaseFace) != CAIRO_STATUS_SUCCESS) {
        cairo_font_face_destroy(s_face);
        s_face = nullptr;
        FT_Done_Face(ftFace);
        return false;
    }
    return true;
}

cairo_font_face_t* LabelFont::face()
{
    return s_face;
}

void LabelFont::unload()
{
    if (s_face)
        cairo_font_face_destroy(s_face);
    s_face = nullptr;
    // Cairo's font caches hold the face until they are reset.
    cairo_debug_reset_static_data();
    if (s_library)
        FT_Done_FreeType(s_library);
    s_library = nullptr;
}

} // namespace content
