// A tinted texture that takes no light and lets through what is behind it.
@queue transparent
@property vec4 _Color = 1 1 1 1
@property sampler2D _MainTex

@pass
@blend alpha
@depth_write off
@vertex
out vec2 uv;
out vec4 tint;

void main() {
  gl_Position = _ViewProjection * (_ObjectToWorld * vec4(a_Position, 1.0));
  uv = a_UV;
  tint = _Color * a_Color;
}

@fragment
in vec2 uv;
in vec4 tint;

void main() { o_Color = texture(_MainTex, uv) * tint; }
