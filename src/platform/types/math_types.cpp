// What scripts and scene files see of math.h. These types cross as copies.

#include <glm/matrix.hpp>

#include "platform/describe.h"
#include "platform/math.h"

namespace ostrada {
namespace {

template <class Vector>
std::string VectorText(const Vector& vector) {
  std::string text;
  for (int i = 0; i < Vector::length(); ++i) text += fmt::format("{}{:.2f}", i == 0 ? "(" : ", ", vector[i]);
  return text + ")";
}

/// Operators get both operands, even the one that negates.
template <class Vector>
void DescribeArithmetic(TypeBuilder<Vector>& type) {
  type.StaticProperty("zero", [] { return Vector(0); })
      .StaticProperty("one", [] { return Vector(1); })
      .ReadOnly("magnitude", [](const Vector& v) { return glm::length(v); })
      .ReadOnly("sqrMagnitude", [](const Vector& v) { return glm::dot(v, v); })
      .StaticMethod("Dot", [](Vector a, Vector b) { return glm::dot(a, b); })
      .StaticMethod("Distance", [](Vector a, Vector b) { return glm::distance(a, b); })
      .StaticMethod("Lerp", Lerp<Vector>)
      .StaticMethod("__add", [](Vector a, Vector b) { return a + b; })
      .StaticMethod("__sub", [](Vector a, Vector b) { return a - b; })
      .StaticMethod("__mul", [](Vector v, float factor) { return v * factor; })
      .StaticMethod("__mul", [](float factor, Vector v) { return v * factor; })
      .StaticMethod("__div", [](Vector v, float divisor) { return v / divisor; })
      .StaticMethod("__unm", [](Vector v, Vector) { return -v; })
      .StaticMethod("__eq", [](Vector a, Vector b) { return a == b; })
      .Method("ToString", VectorText<Vector>);
}

}  // namespace

void Describe(TypeBuilder<Vector2>& type) {
  type.StaticMethod(
          "New", [](float x, float y) { return Vector2(x, y); }, Defaults(0, 0))
      .Field("x", &Vector2::x)
      .Field("y", &Vector2::y);
  DescribeArithmetic(type);
}
OSTRADA_REGISTER_ENGINE(Vector2);

void Describe(TypeBuilder<Vector3>& type) {
  type.StaticMethod(
          "New", [](float x, float y, float z) { return Vector3(x, y, z); }, Defaults(0, 0, 0))
      .Field("x", &Vector3::x)
      .Field("y", &Vector3::y)
      .Field("z", &Vector3::z)
      .Constant("right", kRight)
      .Constant("up", kUp)
      .Constant("forward", kForward)
      .ReadOnly("normalized", Normalized)
      .StaticMethod("Cross", [](Vector3 a, Vector3 b) { return glm::cross(a, b); })
      .StaticMethod("Angle", Angle);
  DescribeArithmetic(type);
}
OSTRADA_REGISTER_ENGINE(Vector3);

void Describe(TypeBuilder<Vector4>& type) {
  type.StaticMethod(
          "New", [](float x, float y, float z, float w) { return Vector4(x, y, z, w); }, Defaults(0, 0, 0, 0))
      .Field("x", &Vector4::x)
      .Field("y", &Vector4::y)
      .Field("z", &Vector4::z)
      .Field("w", &Vector4::w);
  DescribeArithmetic(type);
}
OSTRADA_REGISTER_ENGINE(Vector4);

void Describe(TypeBuilder<Quaternion>& type) {
  type.StaticMethod("New", [](float x, float y, float z, float w) { return Quaternion(w, x, y, z); })
      .Field("x", &Quaternion::x)
      .Field("y", &Quaternion::y)
      .Field("z", &Quaternion::z)
      .Field("w", &Quaternion::w)
      .Constant("identity", kNoRotation)
      .ReadOnly("eulerAngles", ToEuler)
      .StaticMethod("Euler", Euler)
      .StaticMethod("Euler",
                    [](float x, float y, float z) {
                      return Euler({x, y, z});
                    })
      .StaticMethod("AngleAxis", AngleAxis)
      .StaticMethod("LookRotation", LookRotation, Defaults(kUp))
      .StaticMethod("Slerp", Slerp)
      .StaticMethod("Inverse", [](Quaternion q) { return glm::inverse(q); })
      .StaticMethod("__mul", [](Quaternion a, Quaternion b) { return a * b; })
      .StaticMethod("__mul", [](Quaternion q, Vector3 v) { return q * v; })
      .StaticMethod("__eq", [](Quaternion a, Quaternion b) { return a == b; })
      .Method("ToString", VectorText<Quaternion>);
}
OSTRADA_REGISTER_ENGINE(Quaternion);

void Describe(TypeBuilder<Matrix4x4>& type) {
  type.StaticProperty("identity", [] { return Matrix4x4(1); })
      .StaticMethod("TRS", TRS)
      .ReadOnly("inverse", [](const Matrix4x4& m) { return glm::inverse(m); })
      .Method("MultiplyPoint", MultiplyPoint)
      .StaticMethod("__mul", [](const Matrix4x4& a, const Matrix4x4& b) { return a * b; })
      .StaticMethod("__eq", [](const Matrix4x4& a, const Matrix4x4& b) { return a == b; });
}
OSTRADA_REGISTER_ENGINE(Matrix4x4);

void Describe(TypeBuilder<Color>& type) {
  type.StaticMethod(
          "New",
          [](float r, float g, float b, float a) {
            return Color{r, g, b, a};
          },
          Defaults(1))
      .Field("r", &Color::r)
      .Field("g", &Color::g)
      .Field("b", &Color::b)
      .Field("a", &Color::a)
      .Constant("white", kWhite)
      .Constant("black", kBlack)
      .StaticMethod("Lerp", [](Color from, Color to, float t) { return Lerp(from, to, t); })
      .StaticMethod("__eq", [](Color a, Color b) { return a == b; })
      .Method("ToString", [](const Color& color) { return "RGBA" + VectorText(color.AsVector()); });
}
OSTRADA_REGISTER_ENGINE(Color);

void Describe(TypeBuilder<Rect>& type) {
  type.StaticMethod("New",
                    [](float x, float y, float width, float height) {
                      return Rect{x, y, width, height};
                    })
      .Field("x", &Rect::x)
      .Field("y", &Rect::y)
      .Field("width", &Rect::width)
      .Field("height", &Rect::height)
      .Method("Contains", &Rect::Contains)
      .StaticMethod("__eq", [](Rect a, Rect b) { return a == b; });
}
OSTRADA_REGISTER_ENGINE(Rect);

void Describe(TypeBuilder<Bounds>& type) {
  type.StaticMethod("New", Bounds::FromSize)
      .Field("center", &Bounds::center)
      .Field("size", &Bounds::Size, [](Bounds& bounds, Vector3 size) { bounds.extents = size * 0.5f; })
      .Property("extents", &Bounds::extents)
      .ReadOnly("min", &Bounds::Min)
      .ReadOnly("max", &Bounds::Max)
      .Method("Contains", &Bounds::Contains)
      .Method("Intersects", &Bounds::Intersects)
      .StaticMethod("__eq", [](Bounds a, Bounds b) { return a == b; });
}
OSTRADA_REGISTER_ENGINE(Bounds);

void Describe(TypeBuilder<Ray>& type) {
  type.StaticMethod("New",
                    [](Vector3 origin, Vector3 direction) {
                      return Ray{origin, Normalized(direction)};
                    })
      .ReadOnly("origin", &Ray::origin)
      .ReadOnly("direction", &Ray::direction)
      .Method("GetPoint", &Ray::GetPoint);
}
OSTRADA_REGISTER_ENGINE(Ray);

}  // namespace ostrada
