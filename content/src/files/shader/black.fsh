// Black silhouette: the picture's shape in black at the sprite's opacity (premultiplied).
varying lowp vec4 v_color;
varying mediump vec2 v_texCoord;

void main()
{
    float a = texture2D(u_texture, v_texCoord).a * v_color.a;
    gl_FragColor = vec4(0.0, 0.0, 0.0, a);
}
