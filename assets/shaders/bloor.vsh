// Box blur of a covered screen: vertex stage.
//
// The covered screen is drawn into an off-screen target of the design size;
// the target's sprite is drawn with this program. The vertex stage passes the
// texture coordinate through and places the quad with the usual
// model-view-projection matrix.

attribute vec4 a_position;
attribute vec2 a_texCoord;
attribute vec4 a_color;

uniform mat4 u_MVPMatrix;

varying vec2 v_texCoord;
varying vec4 v_fragmentColor;

void main() {
    gl_Position = u_MVPMatrix * a_position;
    v_texCoord = a_texCoord;
    v_fragmentColor = a_color;
}
