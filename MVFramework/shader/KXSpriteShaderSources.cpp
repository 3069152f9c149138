/*
 * Holds the fragment sources the effect sprites compile. The mask and HSL effects are joined at
 * compile time from shared pieces, declarations first, then any helper functions, then main,
 * because GLSL needs a function declared before it is called; the blurs and the mosaic are single
 * texts. No text declares u_texture, so whatever compiles them has to supply it.
 */
#include "MVFramework/shader/KXSpriteShaderSources.h"

#include <array>
#include <cstddef>

namespace {

// The texts one after the other, as one constant.
template <std::size_t... N>
constexpr std::array<char, (N + ...) - sizeof...(N) + 1> join(const char (&... texts)[N]) {
    // Each N counts its text's terminator: "abc" and "ab" have N of 4 and 3, so 4 + 3 - 2 + 1 = 6
    // characters hold "abcab" and one terminator.
    std::array<char, (N + ...) - sizeof...(N) + 1> out{};
    std::size_t at = 0;
    auto append = [&](const char* text, std::size_t length) {
        // Stops short of each terminator, since one in the middle would cut the shader text off
        // there.
        for (std::size_t i = 0; i + 1 < length; ++i) out[at++] = text[i];
    };
    (append(texts, N), ...);
    out[at] = '\0';
    return out;
}

// RGB <-> HSL, all three in [0, 1].
constexpr char kHsl[] = R"(
vec3 kxRgbToHsl(vec3 c) {
    float hi = max(max(c.r, c.g), c.b);
    float lo = min(min(c.r, c.g), c.b);
    float l = (hi + lo) * 0.5;
    if (hi == lo) return vec3(0.0, 0.0, l);
    float d = hi - lo;
    float s = l < 0.5 ? d / (hi + lo) : d / (2.0 - hi - lo);
    float h;
    if (hi == c.r) h = (c.g - c.b) / d;
    else if (hi == c.g) h = (c.b - c.r) / d + 2.0;
    else h = (c.r - c.g) / d + 4.0;
    return vec3(fract(h / 6.0), s, l);
}
float kxHueToChannel(float p, float q, float t) {
    t = fract(t);
    if (t < 1.0 / 6.0) return p + (q - p) * 6.0 * t;
    if (t < 0.5) return q;
    if (t < 2.0 / 3.0) return p + (q - p) * (2.0 / 3.0 - t) * 6.0;
    return p;
}
vec3 kxHslToRgb(vec3 hsl) {
    if (hsl.y == 0.0) return vec3(hsl.z);
    float q = hsl.z < 0.5 ? hsl.z * (1.0 + hsl.y) : hsl.z + hsl.y - hsl.z * hsl.y;
    float p = 2.0 * hsl.z - q;
    return vec3(kxHueToChannel(p, q, hsl.x + 1.0 / 3.0), kxHueToChannel(p, q, hsl.x),
                kxHueToChannel(p, q, hsl.x - 1.0 / 3.0));
}
)";

constexpr char kMaskHead[] = R"(
varying lowp vec4 v_color;
varying mediump vec2 v_texCoord;
uniform sampler2D u_mask;
)";

// The HSL mix of texel and mask: the HSL of the result is built from hs (texel) and hm (mask).
constexpr char kMixStart[] = R"(
void main() {
    vec4 s = texture2D(u_texture, v_texCoord);
    vec4 m = texture2D(u_mask, v_texCoord);
    if (m.a == 0.0 || s.a == 0.0) {
        gl_FragColor = v_color * s;
        return;
    }
    vec3 hs = kxRgbToHsl(s.rgb);
    vec3 hm = kxRgbToHsl(m.rgb);
    gl_FragColor = v_color * vec4(kxHslToRgb()";
// Closes the kxHslToRgb call that kMixStart leaves open, so exactly one vec3 expression of hs and
// hm goes between them; the alpha is the texel's.
constexpr char kMixEnd[] = R"(), s.a);
}
)";

// A grey mask has hue 0 in kxRgbToHsl, so an opaque grey over pure green (1/3, 1, 0.5) gives (0,
// 1, 0.5), which is red.
constexpr auto kHue = join(kMaskHead, kHsl, kMixStart, "vec3(hm.x, hs.y, hs.z)", kMixEnd);
constexpr auto kSaturation = join(kMaskHead, kHsl, kMixStart, "vec3(hs.x, hm.y, hs.z)", kMixEnd);
constexpr auto kLuminosity = join(kMaskHead, kHsl, kMixStart, "vec3(hs.x, hs.y, hm.z)", kMixEnd);
constexpr auto kColor = join(kMaskHead, kHsl, kMixStart, "vec3(hm.x, hm.y, hs.z)", kMixEnd);

constexpr char kScreenMain[] = R"(
void main() {
    vec4 s = texture2D(u_texture, v_texCoord);
    vec4 m = texture2D(u_mask, v_texCoord);
    gl_FragColor = v_color * vec4(vec3(1.0) - (vec3(1.0) - s.rgb) * (vec3(1.0) - m.rgb), s.a);
}
)";
constexpr auto kScreen = join(kMaskHead, kScreenMain);

// The mask's alpha multiplies too, so a transparent mask texel gives alpha 0; screen and overlay
// leave the mask's alpha out.
constexpr char kMultiplyMain[] = R"(
void main() {
    gl_FragColor = v_color * texture2D(u_texture, v_texCoord) * texture2D(u_mask, v_texCoord);
}
)";
constexpr auto kMultiply = join(kMaskHead, kMultiplyMain);

// The texel picks the branch; at s = 0.5 both give m, so there is no jump between them.
constexpr char kOverlayMain[] = R"(
float kxOverlay(float s, float m) {
    return s < 0.5 ? 2.0 * s * m : 1.0 - 2.0 * (1.0 - s) * (1.0 - m);
}
void main() {
    vec4 s = texture2D(u_texture, v_texCoord);
    vec4 m = texture2D(u_mask, v_texCoord);
    gl_FragColor = v_color * vec4(kxOverlay(s.r, m.r), kxOverlay(s.g, m.g), kxOverlay(s.b, m.b), s.a);
}
)";
constexpr auto kOverlay = join(kMaskHead, kOverlayMain);

constexpr char kColorHslHead[] = R"(
varying lowp vec4 v_color;
varying mediump vec2 v_texCoord;
uniform float s_scale;
uniform float l_scale;
uniform vec3 c_mask;
)";
// Lightnesses of 0.5 and 0.5 give 0.25, and an l_scale of 2 brings back 0.5. The clamps keep
// larger scales within the range kxHslToRgb works on.
constexpr char kColorHslMain[] = R"(
void main() {
    vec4 s = texture2D(u_texture, v_texCoord);
    vec3 c = kxRgbToHsl(c_mask);
    vec3 t = kxRgbToHsl(s.rgb);
    vec3 hsl = vec3(c.x, clamp(c.y * t.y * s_scale, 0.0, 1.0), clamp(t.z * c.z * l_scale, 0.0, 1.0));
    gl_FragColor = v_color * vec4(kxHslToRgb(hsl), s.a);
}
)";
constexpr auto kColorHsl = join(kColorHslHead, kHsl, kColorHslMain);

} // namespace

const char* const kxshader_sprite_hue_frag = kHue.data();
const char* const kxshader_sprite_saturation_frag = kSaturation.data();
const char* const kxshader_sprite_luminosity_frag = kLuminosity.data();
const char* const kxshader_sprite_color_frag = kColor.data();
const char* const kxshader_sprite_screen_frag = kScreen.data();
const char* const kxshader_sprite_multiply_frag = kMultiply.data();
const char* const kxshader_sprite_overlay_frag = kOverlay.data();
const char* const kxshader_sprite_color_hsl_frag = kColorHsl.data();

// GLSL ES 1.00 wants a constant loop bound, so the breaks set the real count. Radius 5 with step
// 1.67 visits -3.33, -1.67, 0, 1.67 and 3.33, and the next offset, 5, ends the loop. A radius of 0
// takes no samples, so total stays 0 and the plain texel is drawn.
const char* const kxshader_sprite_blur_frag = R"(
varying lowp vec4 v_color;
varying mediump vec2 v_texCoord;
uniform vec2 resolution;
uniform float blurRadius;
uniform float sampleNum;
uniform float sampleStep;
const int MAX_SAMPLES = 64;
void main() {
    vec4 sum = vec4(0.0);
    float total = 0.0;
    for (int i = 1; i <= MAX_SAMPLES; ++i) {
        float y = -blurRadius + sampleStep * float(i);
        if (y >= blurRadius) break;
        for (int j = 1; j <= MAX_SAMPLES; ++j) {
            float x = -blurRadius + sampleStep * float(j);
            if (x >= blurRadius) break;
            float w = (blurRadius - abs(x)) * (blurRadius - abs(y));
            sum += texture2D(u_texture, v_texCoord + vec2(x, y) * resolution) * w;
            total += w;
        }
    }
    gl_FragColor = (total > 0.0 ? sum / total : texture2D(u_texture, v_texCoord)) * v_color;
}
)";

// The weights along one axis are 1.67, 3.33, 5, 3.33 and 1.67, which add up to 15, so the 25
// products add up to 15 × 15 = 225.
const char* const kxshader_sprite_blurquick_frag = R"(
varying lowp vec4 v_color;
varying mediump vec2 v_texCoord;
uniform vec2 resolution;
void main() {
    float offsets[5];
    offsets[0] = -3.333333;
    offsets[1] = -1.666667;
    offsets[2] = 0.0;
    offsets[3] = 1.666666;
    offsets[4] = 3.333333;
    vec4 sum = vec4(0.0);
    for (int i = 0; i < 5; ++i) {
        for (int j = 0; j < 5; ++j) {
            float w = (5.0 - abs(offsets[j])) * (5.0 - abs(offsets[i]));
            sum += texture2D(u_texture, v_texCoord + vec2(offsets[j], offsets[i]) * resolution) * w;
        }
    }
    gl_FragColor = sum / 225.0 * v_color;
}
)";

// The offset o is the window pixel's place in its cell: with mosaic 12, pixel 30 gives 6. Dividing
// by the samples actually taken keeps the mean right for a fractional size: 2.5 takes 3 per axis,
// 9 in all.
const char* const kxshader_sprite_mosaic_frag = R"(
varying mediump vec2 v_texCoord;
uniform vec2 resolution;
uniform float mosaic;
const int MAX_CELL = 64;
void main() {
    vec2 o = mod(floor(gl_FragCoord.xy), mosaic);
    vec4 sum = vec4(0.0);
    float count = 0.0;
    for (int y = 0; y < MAX_CELL; ++y) {
        if (float(y) >= mosaic) break;
        for (int x = 0; x < MAX_CELL; ++x) {
            if (float(x) >= mosaic) break;
            sum += texture2D(u_texture, v_texCoord - (o + vec2(float(x), float(y))) / resolution);
            count += 1.0;
        }
    }
    gl_FragColor = sum / count;
}
)";
