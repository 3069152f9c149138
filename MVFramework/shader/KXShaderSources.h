#pragma once

// Fragment sources of the framework's sprite programs; they pair with the engine's sprite vertex
// shader (vertices already transformed, v_color and v_texCoord).

// Luminance (0.299, 0.587, 0.114) of texel × vertex colour, alpha kept.
extern const char* const kxshader_sprite_gray_frag;
