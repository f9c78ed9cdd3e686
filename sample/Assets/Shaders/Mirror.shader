// For PlanarReflection: a lit surface with _RefAlpha of the mirror image over it. BLUR softens that image; with VRon it
// lies between the two eyes' images, as the screen's one view does.
@property vec4 _Color = 1 1 1 1
@property sampler2D _MainTex
@property sampler2D _ReflectionTex = 0 0 0 1
@property sampler2D _ReflectionTexRight = 0 0 0 1
@property float _RefAlpha = 0.5
@keywords BLUR VRon

@pass
@vertex
out vec2 uv;
out vec3 lit;
out vec3 clip;

void main() {
  gl_Position = _ViewProjection * (_ObjectToWorld * vec4(a_Position, 1.0));
  clip = gl_Position.xyw;
  uv = a_UV;
  lit = Lighting(WorldNormal(_ObjectToWorld, a_Normal)) * _Color.rgb * a_Color.rgb;
}

@fragment
in vec2 uv;
in vec3 lit;
in vec3 clip;

vec3 Image(sampler2D image, vec2 place) {
#ifdef BLUR
  vec2 one = vec2(1.5, 0.5) / vec2(textureSize(image, 0)), other = vec2(-one.y, one.x);
  return (texture(image, place + one) + texture(image, place - one) + texture(image, place + other) +
          texture(image, place - other)).rgb / 4.0;
#else
  return texture(image, place).rgb;
#endif
}

void main() {
  vec2 place = clip.xy / clip.z * 0.5 + 0.5;
  vec3 mirrored = Image(_ReflectionTex, place);
#ifdef VRon
  mirrored = (mirrored + Image(_ReflectionTexRight, place)) / 2.0;
#endif
  o_Color = vec4(mix(texture(_MainTex, uv).rgb * lit, mirrored, _RefAlpha), 1.0);
}
