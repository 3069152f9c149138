// Hue-turning brush stamps: u_hue turns colours about the grey axis and already carries the
// stamp's opacity (premultiplied); u_alpha is that opacity for the alpha channel.
uniform mat3 u_hue;
uniform float u_alpha;

varying lowp vec4 v_color;
varying mediump vec2 v_texCoord;

void main()
{
    vec4 texel = texture2D(u_texture, v_texCoord);
    gl_FragColor = vec4(clamp(u_hue * texel.rgb, 0.0, 1.0), texel.a * u_alpha);
}
