// For a ParticleSystem: soft, round and unlit.
@queue transparent
@property vec4 _Color = 1 1 1 1

@pass
@blend alpha
@cull off
@depth_write off
@vertex
out vec2 from_middle;
out vec4 tint;

void main() {
  gl_Position = _Projection * (_View * (_ObjectToWorld * vec4(a_Position, 1.0)) + vec4(a_Normal, 0.0));
  from_middle = a_UV * 2.0 - 1.0;
  tint = _Color * a_Color;
}

@fragment
in vec2 from_middle;
in vec4 tint;

void main() { o_Color = vec4(tint.rgb, tint.a * (1.0 - smoothstep(0.1, 1.0, dot(from_middle, from_middle)))); }
