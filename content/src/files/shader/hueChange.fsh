// Hue-turning brush stamps. u_hue is the colour rotation about the grey axis with the stamp's opacity
// multiplied in, uploaded row by row without transposing, so the rows arrive as columns: the row vector
// times the matrix is the rotation of the colour. u_alpha is the opacity for the alpha channel. The
// vertex colour tints the texel (its opacity is already in u_hue).
uniform mat3 u_hue;
uniform float u_alpha;

varying lowp vec4 v_color;
varying mediump vec2 v_texCoord;

void main()
{
    vec4 texel = texture2D(u_texture, v_texCoord);
    vec3 tint = v_color.rgb / max(v_color.a, 1.0 / 255.0);
    vec3 turned = clamp(texel.rgb * u_hue, 0.0, 1.0);
    gl_FragColor = vec4(turned * tint, texel.a * u_alpha);
}
