#pragma once

// Sources of the built-in programs (the preamble of GLProgram is added when they compile).
namespace engine::shader_sources {

// Textured, vertex-coloured: a_position, a_color, a_texCoord -> v_color, v_texCoord.
extern const char* const POSITION_TEXTURE_COLOR_VERT;
// The same with vertices already in world space: only u_PMatrix is applied.
extern const char* const POSITION_TEXTURE_COLOR_NO_MVP_VERT;
extern const char* const POSITION_TEXTURE_COLOR_FRAG;
// Discards fragments whose texture alpha is at most u_alphaValue.
extern const char* const POSITION_TEXTURE_COLOR_ALPHA_TEST_FRAG;
extern const char* const POSITION_COLOR_VERT;
extern const char* const POSITION_COLOR_NO_MVP_VERT;
extern const char* const POSITION_COLOR_FRAG;
// The texture's luminance, times the vertex colour.
extern const char* const GRAY_SCALE_FRAG;
// Glyph textures: alpha is the fill coverage, red the outline coverage.
extern const char* const LABEL_NORMAL_FRAG;
extern const char* const LABEL_OUTLINE_FRAG;

} // namespace engine::shader_sources
