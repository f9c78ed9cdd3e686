// A skybox without images: a gradient, clouds that _Rotation turns (in degrees), and a sun where the first light comes
// from. _Tint multiplies all of it.
@queue background
@property vec4 _Tint = 1 1 1 1
@property float _Rotation
@property vec4 _ZenithColor = 0.2 0.44 0.85 1
@property vec4 _HorizonColor = 0.75 0.84 0.93 1
@property vec4 _GroundColor = 0.5 0.55 0.56 1
@property float _CloudCover = 0.45

@pass
@cull off
@depth_write off
@vertex
out vec3 ray;
out vec2 turned;

void main() {
  gl_Position = vec4(a_Position.xy, 1.0, 1.0);
  vec2 slope = (a_Position.xy + _Projection[2].xy) / vec2(_Projection[0].x, _Projection[1].y);
  ray = vec3(slope, -1.0) * mat3(_View);
  float angle = radians(_Rotation);
  turned = mat2(cos(angle), sin(angle), -sin(angle), cos(angle)) * ray.xz;
}

@fragment
in vec3 ray;
in vec2 turned;

float Noise(vec2 place) {
  vec2 cell = floor(place), within = smoothstep(0.0, 1.0, place - cell);
  vec4 corners = fract(dot(cell, vec2(0.1731, 0.3917)) + vec4(0.0, 0.1731, 0.3917, 0.5648));
  corners = fract(corners * (corners * 97.31 + 41.77));
  vec2 edges = mix(corners.xz, corners.yw, within.x);
  return mix(edges.x, edges.y, within.y);
}

float Clouds(vec2 place) {
  const mat2 kFiner = mat2(1.9, 1.3, -1.3, 1.9);
  vec2 finer = kFiner * place;
  return 0.58 * Noise(place) + 0.29 * Noise(finer) + 0.13 * Noise(kFiner * finer);
}

void main() {
  float shrink = inversesqrt(dot(ray, ray));
  float height = ray.y * shrink;
  float low = 1.0 - max(height, 0.0);
  vec3 color = mix(_ZenithColor.rgb, _HorizonColor.rgb, low * low * low * low);

  float off_sun = 1.0 - dot(ray, _LightDirections[0].xyz) * shrink;
  color += _LightColors[0].rgb * (0.0006 / (off_sun + 0.0001) + 0.008 / (off_sun + 0.05));

  float density = Clouds(turned * (2.2 * shrink / (abs(height) + 0.16))) + _CloudCover - 1.0;
  vec3 cloud = mix(vec3(1.0), vec3(0.78, 0.82, 0.89), smoothstep(0.1, 0.4, density));
  color = mix(min(color, 1.3), cloud, 0.92 * smoothstep(0.0, 0.2, density) * smoothstep(0.02, 0.2, height));

  o_Color = vec4(mix(color, _GroundColor.rgb, smoothstep(0.0, 0.2, -height)) * _Tint.rgb, 1.0);
}
