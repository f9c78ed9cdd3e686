// For FogPostEffect: brightness, saturation and contrast. At 1, each leaves the picture as it is.
@property sampler2D _MainTex
@property float _Brightness = 1
@property float _Saturation = 1
@property float _Contrast = 1

@pass
@cull off
@depth_test off
@depth_write off
@vertex
void main() { gl_Position = vec4(a_Position, 1.0); }

@fragment
void main() {
  vec4 source = texelFetch(_MainTex, ivec2(gl_FragCoord.xy), 0);
  vec3 color = source.rgb * _Brightness;
  color = mix(vec3(dot(color, vec3(0.2126, 0.7152, 0.0722))), color, _Saturation);
  o_Color = vec4(mix(vec3(0.5), color, _Contrast), source.a);
}
