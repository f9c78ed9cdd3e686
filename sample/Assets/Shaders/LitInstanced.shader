// As Lit, for one draw of many copies: each takes its place from "positionBuffer".
@property vec4 _Color = 1 1 1 1
@property sampler2D _MainTex

@pass
@vertex
layout(std430, binding = 0) readonly buffer positionBuffer { mat4 placements[]; };
out vec2 uv;
out vec3 tint;

void main() {
  mat4 placement = placements[gl_InstanceID];
  gl_Position = _ViewProjection * (placement * vec4(a_Position, 1.0));
  uv = a_UV;
  tint = _Color.rgb * a_Color.rgb * Lighting(WorldNormal(placement, a_Normal));
}

@fragment
in vec2 uv;
in vec3 tint;

void main() { o_Color = vec4(texture(_MainTex, uv).rgb * tint, 1.0); }
