// Hue-turning brush stamps: the sprite vertex stage. Queued stamps come in world space (the model-view
// is the identity); stamps drawn at once into a canvas bring their own model-view.
attribute vec4 a_position;
attribute vec4 a_color;
attribute vec2 a_texCoord;

varying lowp vec4 v_color;
varying mediump vec2 v_texCoord;

void main()
{
    gl_Position = u_MVPMatrix * a_position;
    v_color = a_color;
    v_texCoord = a_texCoord;
}
