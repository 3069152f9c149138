#pragma once

// Fragment sources of the effect sprites; they pair with the engine's sprite vertex shader (vertices
// already transformed, v_color and v_texCoord). s is the sprite's texel, m the texel of "u_mask" at the
// same coordinate, v the vertex colour.

// HSL of (hue of m, saturation of s, lightness of s); v × s where m or s is transparent.
extern const char* const kxshader_sprite_hue_frag;
// HSL of (hue of s, saturation of m, lightness of s).
extern const char* const kxshader_sprite_saturation_frag;
// HSL of (hue of s, saturation of s, lightness of m).
extern const char* const kxshader_sprite_luminosity_frag;
// HSL of (hue of m, saturation of m, lightness of s).
extern const char* const kxshader_sprite_color_frag;
// 1 - (1 - s)(1 - m) per colour channel.
extern const char* const kxshader_sprite_screen_frag;
// s × m.
extern const char* const kxshader_sprite_multiply_frag;
// 2 s m below s = 0.5, else 1 - 2 (1 - s)(1 - m).
extern const char* const kxshader_sprite_overlay_frag;
// Hue of "c_mask", saturations multiplied and scaled by "s_scale", lightnesses by "l_scale".
extern const char* const kxshader_sprite_color_hsl_frag;
// Tent-weighted mean over "blurRadius" pixels in steps of "sampleStep" ("resolution" = 1 / pixel size).
extern const char* const kxshader_sprite_blur_frag;
// The blur at radius 5 with 3 samples: 5 × 5 texels.
extern const char* const kxshader_sprite_blurquick_frag;
// Means of "mosaic" × "mosaic" cells aligned to window pixels ("resolution" = pixel size).
extern const char* const kxshader_sprite_mosaic_frag;
