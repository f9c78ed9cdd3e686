// For MotionBlurPostEffect: smears each pixel along the way that it has moved on the screen since the last frame.
@property sampler2D _MainTex
@property float _BlurSize
@property mat4 _PreviousViewProjectionMatrix
@property mat4 _CurrentViewProjectionInverseMatrix
uniform sampler2D _CameraDepthTexture;

@pass
@cull off
@depth_test off
@depth_write off
@vertex
out vec2 uv;
out vec4 earlier_near;  // Where this pixel of the near plane was in the last frame's clip space.
flat out vec4 per_depth;

void main() {
  gl_Position = vec4(a_Position, 1.0);
  uv = a_UV;
  mat4 back = _PreviousViewProjectionMatrix * _CurrentViewProjectionInverseMatrix;
  earlier_near = back * vec4(a_Position.xy, -1.0, 1.0);
  per_depth = 2.0 * back[2];
}

@fragment
in vec2 uv;
in vec4 earlier_near;
flat in vec4 per_depth;

const int kSamples = 4;
const float kFramesPerBlurSize = 20.0;  // The shutter stays open for a frame at a _BlurSize of 0.05.
const float kLongestSmear = 0.04;

void main() {
  vec4 before = earlier_near + per_depth * texture(_CameraDepthTexture, uv).r;
  // The first frame has no earlier view.
  vec2 moved = before.w > 0.0 ? uv - (before.xy / before.w * 0.5 + 0.5) : vec2(0.0);
  vec2 smear = clamp(moved * (_BlurSize * kFramesPerBlurSize), -kLongestSmear, kLongestSmear);
  vec4 sum = vec4(0.0);
  for (int i = 0; i < kSamples; ++i) sum += texture(_MainTex, uv + smear * (float(i) / float(kSamples - 1)));
  o_Color = sum / float(kSamples);
}
