// For FogPostEffect. Pass 0 is the fog: _Intensity thickens it with the square of the distance, so that 0.05 leaves
// what is near clear and hides what is 40 units away; _LinearIntensity adds its share for each unit. The sky is fogged
// only near the horizon. Pass 1 is a blur towards the middle of the picture.
@property sampler2D _MainTex
@property vec4 _FogColor = 0.75 0.82 0.9 1
@property float _Intensity
@property float _LinearIntensity
@property float _BlurSize
@cull off
@depth_test off
@depth_write off

@pass
uniform mat4 _CameraUnproject;

@vertex
out vec4 on_near_plane;

void main() {
  gl_Position = vec4(a_Position, 1.0);
  on_near_plane = _CameraUnproject * vec4(a_Position.xy, -1.0, 1.0);
}

@fragment
uniform sampler2D _CameraDepthTexture;
in vec4 on_near_plane;

const float kClearSky = 0.22;  // The sine of the angle above which there is no haze.

void main() {
  float depth = texelFetch(_CameraDepthTexture, ivec2(gl_FragCoord.xy), 0).r;
  vec4 place = on_near_plane + _CameraUnproject[2] * (2.0 * depth);
  float span = length(place.xyz);
  float away = span / place.w;
  float thickness = away * _Intensity;
  float fog = clamp(1.0 - exp(-thickness * thickness) + away * _LinearIntensity, 0.0, 1.0);
  if (depth == 1.0) fog *= 1.0 - smoothstep(0.0, kClearSky, place.y / span);
  vec4 color = texelFetch(_MainTex, ivec2(gl_FragCoord.xy), 0);
  o_Color = vec4(mix(color.rgb, _FogColor.rgb, fog), color.a);
}

@pass
@vertex
out vec2 uv;

void main() {
  gl_Position = vec4(a_Position, 1.0);
  uv = a_UV;
}

@fragment
in vec2 uv;

void main() {
  vec2 inwards = (0.5 - uv) * (min(_BlurSize, 0.2) / 3.0);
  vec4 sum = vec4(0.0);
  for (int i = 0; i < 4; ++i) sum += texture(_MainTex, uv + inwards * float(i));
  o_Color = sum / 4.0;
}
