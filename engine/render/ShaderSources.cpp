/*
 * GLSL texts for vertex and fragment stages that meet through their varyings: a fragment text
 * reading v_texCoord needs a vertex text that writes it. The matrices and u_texture are used but
 * not declared here, so the text put ahead of these must declare them.
 */
#include "engine/render/ShaderSources.h"

namespace engine::shader_sources {

const char* const POSITION_TEXTURE_COLOR_VERT = R"(
attribute vec4 a_position;
attribute vec4 a_color;
attribute vec2 a_texCoord;
varying lowp vec4 v_color;
varying mediump vec2 v_texCoord;
void main() {
    gl_Position = u_MVPMatrix * a_position;
    v_color = a_color;
    v_texCoord = a_texCoord;
}
)";

const char* const POSITION_TEXTURE_COLOR_NO_MVP_VERT = R"(
attribute vec4 a_position;
attribute vec4 a_color;
attribute vec2 a_texCoord;
varying lowp vec4 v_color;
varying mediump vec2 v_texCoord;
void main() {
    gl_Position = u_PMatrix * a_position;
    v_color = a_color;
    v_texCoord = a_texCoord;
}
)";

const char* const POSITION_TEXTURE_COLOR_FRAG = R"(
varying lowp vec4 v_color;
varying mediump vec2 v_texCoord;
void main() {
    gl_FragColor = v_color * texture2D(u_texture, v_texCoord);
}
)";

// The test looks at the texture alpha before the vertex colour is applied. With u_alphaValue 0.5,
// a texel of alpha 0.5 is discarded and one of 0.6 is drawn.
const char* const POSITION_TEXTURE_COLOR_ALPHA_TEST_FRAG = R"(
varying lowp vec4 v_color;
varying mediump vec2 v_texCoord;
uniform float u_alphaValue;
void main() {
    vec4 texel = texture2D(u_texture, v_texCoord);
    if (texel.a <= u_alphaValue) discard;
    gl_FragColor = v_color * texel;
}
)";

const char* const POSITION_COLOR_VERT = R"(
attribute vec4 a_position;
attribute vec4 a_color;
varying lowp vec4 v_color;
void main() {
    gl_Position = u_MVPMatrix * a_position;
    v_color = a_color;
}
)";

const char* const POSITION_COLOR_NO_MVP_VERT = R"(
attribute vec4 a_position;
attribute vec4 a_color;
varying lowp vec4 v_color;
void main() {
    gl_Position = u_PMatrix * a_position;
    v_color = a_color;
}
)";

const char* const POSITION_COLOR_FRAG = R"(
varying lowp vec4 v_color;
void main() {
    gl_FragColor = v_color;
}
)";

// The weights add up to 1, so white stays white, while pure red becomes a grey of 0.299. Texture
// alpha passes through unchanged.
const char* const GRAY_SCALE_FRAG = R"(
varying lowp vec4 v_color;
varying mediump vec2 v_texCoord;
void main() {
    vec4 texel = texture2D(u_texture, v_texCoord);
    float grey = dot(texel.rgb, vec3(0.299, 0.587, 0.114));
    gl_FragColor = v_color * vec4(grey, grey, grey, texel.a);
}
)";

// The scalar alpha scales all four components: opaque white at coverage 0.5 gives (0.5, 0.5, 0.5,
// 0.5), a premultiplied result.
const char* const LABEL_NORMAL_FRAG = R"(
varying lowp vec4 v_color;
varying mediump vec2 v_texCoord;
void main() {
    gl_FragColor = v_color * texture2D(u_texture, v_texCoord).a;
}
)";

const char* const LABEL_OUTLINE_FRAG = R"(
varying lowp vec4 v_color;
varying mediump vec2 v_texCoord;
uniform vec4 u_textColor;
uniform vec4 u_effectColor;
void main() {
    vec4 texel = texture2D(u_texture, v_texCoord);
    vec4 fill = vec4(u_textColor.rgb * u_textColor.a, u_textColor.a) * texel.a;
    vec4 line = vec4(u_effectColor.rgb * u_effectColor.a, u_effectColor.a) * texel.r * (1.0 - fill.a);
    gl_FragColor = (fill + line) * v_color.a;
}
)";

} // namespace engine::shader_sources
