// Box blur of a covered screen: fragment stage.
//
// Every output pixel is the plain average of the (2 * RADIUS + 1)^2 texels
// around it, taken one texel apart, then tinted with the sprite's colour
// and opacity. A radius of 4 texels softens the screen under a dialog
// without smearing it into a single colour. The runtime performs the same
// average on the CPU as two passes of a one-dimensional box (rows, then
// columns), which gives the identical result.

#ifdef GL_ES
precision mediump float;
#endif

const int RADIUS = 4;

uniform sampler2D u_texture;
uniform vec2 u_texelSize;  // 1 / target size in pixels

varying vec2 v_texCoord;
varying vec4 v_fragmentColor;

void main() {
    vec4 sum = vec4(0.0);
    for (int dy = -RADIUS; dy <= RADIUS; ++dy) {
        for (int dx = -RADIUS; dx <= RADIUS; ++dx) {
            sum += texture2D(u_texture, v_texCoord + vec2(float(dx), float(dy)) * u_texelSize);
        }
    }
    float count = float((2 * RADIUS + 1) * (2 * RADIUS + 1));
    gl_FragColor = v_fragmentColor * (sum / count);
}
