// Lit paint under a clear coat that mirrors _CubeMap, most of all at a glancing angle. CarReflection or Shader_FanShe
// fills that; until then it is the colour of a pale sky.
@property vec4 _Color = 1 1 1 1
@property sampler2D _MainTex
@property samplerCube _CubeMap = 0.7 0.8 0.92 1
@property float _Reflectivity = 0.2  // Seen head on.
@property float _Gloss = 60

@pass
@vertex
out vec2 uv;
out vec3 tint;
out vec3 normal;
out vec3 sight;

void main() {
  vec4 world = _ObjectToWorld * vec4(a_Position, 1.0);
  gl_Position = _ViewProjection * world;
  uv = a_UV;
  normal = WorldNormal(_ObjectToWorld, a_Normal);
  tint = _Color.rgb * a_Color.rgb * Lighting(normal);
  sight = world.xyz - _CameraPosition.xyz;
}

@fragment
in vec2 uv;
in vec3 tint;
in vec3 normal;
in vec3 sight;

void main() {
  vec3 outwards = normalize(normal), inwards = normalize(sight);
  vec3 bounce = reflect(inwards, outwards);
  float glancing = 1.0 - abs(dot(inwards, outwards));
  float coat = mix(_Reflectivity, 1.0, 0.5 * glancing * glancing * glancing * glancing);
  vec3 color = mix(texture(_MainTex, uv).rgb * tint, texture(_CubeMap, bounce).rgb, coat);
  for (int i = 0; i < _PixelLightCount; ++i) {
    color += 0.6 * _LightColors[i].rgb * pow(max(dot(bounce, _LightDirections[i].xyz), 0.0), _Gloss);
  }
  o_Color = vec4(color, 1.0);
}
