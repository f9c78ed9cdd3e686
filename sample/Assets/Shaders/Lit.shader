// A tinted texture under the ambient and directional lights.
@property vec4 _Color = 1 1 1 1
@property sampler2D _MainTex

@pass
@vertex
out vec2 uv;
out vec3 tint;

void main() {
  gl_Position = _ViewProjection * (_ObjectToWorld * vec4(a_Position, 1.0));
  uv = a_UV;
  tint = _Color.rgb * a_Color.rgb * Lighting(WorldNormal(_ObjectToWorld, a_Normal));
}

@fragment
in vec2 uv;
in vec3 tint;

void main() { o_Color = vec4(texture(_MainTex, uv).rgb * tint, 1.0); }
