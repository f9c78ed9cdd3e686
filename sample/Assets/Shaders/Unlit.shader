// A tinted texture that takes no light. With the keyword CUTOUT, what is less than half opaque is left out.
@property vec4 _Color = 1 1 1 1
@property sampler2D _MainTex
@keywords CUTOUT

@pass
@vertex
out vec2 uv;

void main() {
  gl_Position = _ViewProjection * (_ObjectToWorld * vec4(a_Position, 1.0));
  uv = a_UV;
}

@fragment
in vec2 uv;

void main() {
  vec4 color = texture(_MainTex, uv) * _Color;
#ifdef CUTOUT
  if (color.a < 0.5) discard;
#endif
  o_Color = vec4(color.rgb, 1.0);
}
