// For BurningAblation: lit and whole at a _Threshold of 0, and burnt away from glowing edges until nothing is left at 1.
@queue 2450
@property vec4 _Color = 1 1 1 1
@property sampler2D _MainTex
@property float _Threshold
@property vec4 _EdgeColor = 1 0.45 0.08 1
@property float _Grain = 22  // Blotches to a unit of length.

@pass
@cull off
@vertex
out vec2 uv;
out vec3 shade;
out vec3 place;

void main() {
  mat3 axes = mat3(_ObjectToWorld);
  gl_Position = _ViewProjection * (_ObjectToWorld * vec4(a_Position, 1.0));
  place = a_Position * vec3(length(axes[0]), length(axes[1]), length(axes[2])) * _Grain;
  shade = Lighting(WorldNormal(_ObjectToWorld, a_Normal)) * a_Color.rgb * _Color.rgb;
  uv = a_UV;
}

@fragment
in vec2 uv;
in vec3 shade;
in vec3 place;

const float kEdgeWidth = 0.08;

// Between 0 and 1, and never either.
float Blotches(vec3 at) {
  vec3 waves = sin(at * 2.0 + 1.9 * sin(at.yzx * 1.3 + at.zxy * 0.7));
  return 0.5 + 0.165 * (waves.x + waves.y + waves.z);
}

void main() {
  float left = Blotches(place) - _Threshold;
  if (left < 0.0) discard;
  float glow = _Threshold > 0.0 ? 1.0 - smoothstep(0.0, kEdgeWidth, left) : 0.0;
  o_Color = vec4(mix(texture(_MainTex, uv).rgb * shade, _EdgeColor.rgb * (1.0 + glow), glow), 1.0);
}
