// Grey look: the tinted texel's luminance, keeping its alpha.
varying lowp vec4 v_color;
varying mediump vec2 v_texCoord;

void main()
{
    vec4 c = v_color * texture2D(u_texture, v_texCoord);
    float grey = dot(c.rgb, vec3(0.299, 0.587, 0.114));
    gl_FragColor = vec4(grey, grey, grey, c.a);
}
