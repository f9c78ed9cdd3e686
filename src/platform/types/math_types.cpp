// What scripts and scene files see of math.h. These types cross as copies.

#include <glm/matrix.hpp>

#include "platform/describe.h"
#include "platform/math.h"

namespace ostrada {
namespace {

// Makes one text from the components in the order that the type's own indexing gives them. It
// needs only a static length() and an operator[], which is why Quaternion can use it beside the
// vectors.
template <class Vector>
std::string VectorText(const Vector& vector) {
  std::string text;
  // The piece before each number holds the bracket or the comma, so no comma has to be taken off
  // at the end: 1, 2.5 and 0 become "(1.00", ", 2.50" and ", 0.00", and the return closes the
  // bracket.
  for (int i = 0; i < Vector::length(); ++i) text += fmt::format("{}{:.2f}", i == 0 ? "(" : ", ", vector[i]);
  return text + ")";
}

/// Operators get both operands, even the one that negates.
template <class Vector>
void DescribeArithmetic(TypeBuilder<Vector>& type) {
  // Each Parameters and Note belongs to the member added just before it, so a new member must go
  // after the whole group of another. The two __mul entries share one name and so become overloads
  // of one method, told apart by which operand is the number. sqrMagnitude takes no square root,
  // which makes it the cheaper one for comparing lengths: for (3, 4) it is 25 where magnitude is
  // 5.
  type.StaticProperty("zero", [] { return Vector(0); })
      .StaticProperty("one", [] { return Vector(1); })
      .ReadOnly("magnitude", [](const Vector& v) { return glm::length(v); })
      .ReadOnly("sqrMagnitude", [](const Vector& v) { return glm::dot(v, v); })
      .StaticMethod("Dot", [](Vector a, Vector b) { return glm::dot(a, b); })
      .Parameters("a", "b")
      .StaticMethod("Distance", [](Vector a, Vector b) { return glm::distance(a, b); })
      .Parameters("a", "b")
      .StaticMethod("Lerp", Lerp<Vector>)
      .Parameters("from", "to", "t")
      .Note("t is held to 0 to 1, so the result never passes either end.")
      .StaticMethod("__add", [](Vector a, Vector b) { return a + b; })
      .Parameters("a", "b")
      .StaticMethod("__sub", [](Vector a, Vector b) { return a - b; })
      .Parameters("a", "b")
      .StaticMethod("__mul", [](Vector v, float factor) { return v * factor; })
      .Parameters("a", "b")
      .StaticMethod("__mul", [](float factor, Vector v) { return v * factor; })
      .Parameters("a", "b")
      .StaticMethod("__div", [](Vector v, float divisor) { return v / divisor; })
      .Parameters("a", "b")
      .StaticMethod("__unm", [](Vector v, Vector) { return -v; })
      .Parameters("a", "a")
      .StaticMethod("__eq", [](Vector a, Vector b) { return a == b; })
      .Parameters("a", "b")
      .Note("Exact: every component must be equal.")
      .Method("ToString", VectorText<Vector>)
      .Note("Each component with two decimals, in brackets, as tostring gives it.");
}

}  // namespace

// Only what depends on the number of components stands here; the rest comes from
// DescribeArithmetic, made for Vector2. Both parameters of New have a default of 0.
void Describe(TypeBuilder<Vector2>& type) {
  type.About("A point or a direction in the plane, such as a screen position in pixels or a size on a canvas.")
      .StaticMethod(
          "New", [](float x, float y) { return Vector2(x, y); }, Defaults(0, 0))
      .Parameters("x", "y")
      .Field("x", &Vector2::x)
      .Field("y", &Vector2::y);
  // The shared members take Vector2 for both operands, so a sum or a Dot of a Vector2 and a
  // Vector3 has no overload.
  DescribeArithmetic(type);
}
// Registering enters the type in the catalogue of type_info.cpp, where a second registration of
// the same name or native type throws.
OSTRADA_REGISTER_ENGINE(Vector2);

// Has what only three components allow on top of the shared arithmetic: directions by name, Cross
// and Angle. Cross depends on the order of its operands: (1, 0, 0) with (0, 1, 0) gives (0, 0, 1),
// and the other way round gives (0, 0, -1).
void Describe(TypeBuilder<Vector3>& type) {
  type.About("A point, a direction, a scale or angles in space: x right, y up, z forward.")
      .StaticMethod(
          "New", [](float x, float y, float z) { return Vector3(x, y, z); }, Defaults(0, 0, 0))
      .Parameters("x", "y", "z")
      .Field("x", &Vector3::x)
      .Field("y", &Vector3::y)
      .Field("z", &Vector3::z)
      .Constant("right", kRight)
      .Constant("up", kUp)
      .Constant("forward", kForward)
      .ReadOnly("normalized", Normalized)
      .Note("Of length 1; zero for a vector too short to have a direction.")
      .StaticMethod("Cross", [](Vector3 a, Vector3 b) { return glm::cross(a, b); })
      .Parameters("a", "b")
      .StaticMethod("Angle", Angle)
      .Parameters("from", "to")
      .Note("In degrees, 0 to 180, whichever way round.");
  DescribeArithmetic(type);
}
OSTRADA_REGISTER_ENGINE(Vector3);

// The shared members treat w like the other three components. Dot, Distance and magnitude
// therefore count it too: the magnitude of (1, 1, 1, 1) is 2. A point kept with w at 1 has that 1
// in its length.
void Describe(TypeBuilder<Vector4>& type) {
  type.About("Four numbers together, as shaders take them.")
      .StaticMethod(
          "New", [](float x, float y, float z, float w) { return Vector4(x, y, z, w); }, Defaults(0, 0, 0, 0))
      .Parameters("x", "y", "z", "w")
      .Field("x", &Vector4::x)
      .Field("y", &Vector4::y)
      .Field("z", &Vector4::z)
      .Field("w", &Vector4::w);
  DescribeArithmetic(type);
}
OSTRADA_REGISTER_ENGINE(Vector4);

// Does not go through DescribeArithmetic, since sums, quotients and lengths by component say
// nothing useful about a rotation. The two __mul overloads differ in their second operand, a
// rotation or a vector. Equality compares components, not the turn they stand for: a quaternion
// and its negative turn a vector the same way and still compare as different.
void Describe(TypeBuilder<Quaternion>& type) {
  // Scripts give w last, but the constructor takes it first, so New(0, 0, 0, 1) calls
  // Quaternion(1, 0, 0, 0), which turns nothing. The four are plain floats, so a mix-up of the
  // order would compile without a warning and give other rotations.
  type.About("A rotation in space, as nodes and bodies hold it.")
      .StaticMethod("New", [](float x, float y, float z, float w) { return Quaternion(w, x, y, z); })
      .Parameters("x", "y", "z", "w")
      .Field("x", &Quaternion::x)
      .Field("y", &Quaternion::y)
      .Field("z", &Quaternion::z)
      .Field("w", &Quaternion::w)
      .Constant("identity", kNoRotation)
      .ReadOnly("eulerAngles", ToEuler)
      .Note("Degrees, each from 0 to 360, as Euler takes them.")
      .StaticMethod("Euler", Euler)
      .Parameters("degrees")
      .Note("Turns about z, then about x, then about y, by these degrees.")
      .StaticMethod("Euler",
                    [](float x, float y, float z) {
                      // The braces gather the three numbers into the one argument of the other
                      // overload. Both forms thus share the same order of turns, and Euler(0, 90,
                      // 0) equals Euler with the vector (0, 90, 0).
                      return Euler({x, y, z});
                    })
      .Parameters("x", "y", "z")
      .Note("Degrees, turned about z, then about x, then about y.")
      .StaticMethod("AngleAxis", AngleAxis)
      .Parameters("degrees", "axis")
      .StaticMethod("LookRotation", LookRotation, Defaults(kUp))
      .Parameters("forward", "up")
      .Note("The rotation that turns z to forward and y as near to up as it can.")
      .StaticMethod("Slerp", Slerp)
      .Parameters("from", "to", "t")
      .Note("t is held to 0 to 1.")
      .StaticMethod("Inverse", [](Quaternion q) { return glm::inverse(q); })
      .Parameters("rotation")
      .StaticMethod("__mul", [](Quaternion a, Quaternion b) { return a * b; })
      .Parameters("a", "b")
      .Note("b first, then a.")
      .StaticMethod("__mul", [](Quaternion q, Vector3 v) { return q * v; })
      .Parameters("a", "b")
      .Note("The vector b turned by a.")
      .StaticMethod("__eq", [](Quaternion a, Quaternion b) { return a == b; })
      .Parameters("a", "b")
      .Note("Exact: every component must be equal.")
      .Method("ToString", VectorText<Quaternion>);
}
OSTRADA_REGISTER_ENGINE(Quaternion);

// Matrix4x4(1) puts the 1 on the diagonal only, unlike Vector3(1), which fills every component. In
// a product a * b the right one acts on a point first, as with rotations, so a parent's matrix
// stands to the left of its child's. The inverse is worked out by the function behind the property
// and not kept in the matrix, so a loop does well to read it once. Matrices go by reference here
// because each is sixteen numbers.
void Describe(TypeBuilder<Matrix4x4>& type) {
  type.About("A 4 by 4 matrix that moves, turns, scales or projects points, as cameras and shaders use it.")
      .StaticProperty("identity", [] { return Matrix4x4(1); })
      .StaticMethod("TRS", TRS)
      .Parameters("position", "rotation", "scale")
      .Note("Scales, then rotates, then moves.")
      .ReadOnly("inverse", [](const Matrix4x4& m) { return glm::inverse(m); })
      .Method("MultiplyPoint", MultiplyPoint)
      .Parameters("point")
      .Note("With the perspective divide.")
      .StaticMethod("__mul", [](const Matrix4x4& a, const Matrix4x4& b) { return a * b; })
      .Parameters("a", "b")
      .StaticMethod("__eq", [](const Matrix4x4& a, const Matrix4x4& b) { return a == b; })
      .Parameters("a", "b");
}
OSTRADA_REGISTER_ENGINE(Matrix4x4);

// The single default belongs to the last parameter, the opacity, so New(1, 1, 1) is opaque white
// and its text is "RGBA(1.00, 1.00, 1.00, 1.00)". ToString goes through AsVector, because
// VectorText needs length() and indexing. Lerp is wrapped in a lambda, whose parameter types
// choose the version for colours.
void Describe(TypeBuilder<Color>& type) {
  type.About("A colour: red, green, blue and opacity, each from 0 to 1.")
      .StaticMethod(
          "New",
          [](float r, float g, float b, float a) {
            return Color{r, g, b, a};
          },
          Defaults(1))
      .Parameters("r", "g", "b", "a")
      .Field("r", &Color::r)
      .Field("g", &Color::g)
      .Field("b", &Color::b)
      .Field("a", &Color::a)
      .Constant("white", kWhite)
      .Constant("black", kBlack)
      .StaticMethod("Lerp", [](Color from, Color to, float t) { return Lerp(from, to, t); })
      .Parameters("from", "to", "t")
      .Note("t is held to 0 to 1.")
      .StaticMethod("__eq", [](Color a, Color b) { return a == b; })
      .Parameters("a", "b")
      .Method("ToString", [](const Color& color) { return "RGBA" + VectorText(color.AsVector()); });
}
OSTRADA_REGISTER_ENGINE(Color);

// With the highest edges left out, rectangles that stand side by side do not share points: (10, 5)
// is outside the one at 0, 0 with size 10 by 10, and inside its neighbour at 10, 0. Bounds below
// decides this the other way.
void Describe(TypeBuilder<Rect>& type) {
  type.About("A rectangle in the plane by its lowest corner and its size, such as a camera's part of the screen.")
      .StaticMethod("New",
                    [](float x, float y, float width, float height) {
                      return Rect{x, y, width, height};
                    })
      .Parameters("x", "y", "width", "height")
      .Field("x", &Rect::x)
      .Field("y", &Rect::y)
      .Field("width", &Rect::width)
      .Field("height", &Rect::height)
      .Method("Contains", &Rect::Contains)
      .Parameters("point")
      .Note("The lowest edges count as inside, the highest do not.")
      .StaticMethod("__eq", [](Rect a, Rect b) { return a == b; })
      .Parameters("a", "b");
}
OSTRADA_REGISTER_ENGINE(Rect);

// Only the centre and the extents are kept. The size is worked out from them, and its setter
// halves what it is given, so a size of (4, 2, 6) stores extents of (2, 1, 3) and leaves the
// centre where it is. A write to size therefore shows in extents, and the reverse. FromSize takes
// the full size too, not the half.
void Describe(TypeBuilder<Bounds>& type) {
  type.About("A box whose faces lie along the world's axes, such as what a renderer or a collider covers.")
      .StaticMethod("New", Bounds::FromSize)
      .Parameters("center", "size")
      .Field("center", &Bounds::center)
      .Field("size", &Bounds::Size, [](Bounds& bounds, Vector3 size) { bounds.extents = size * 0.5f; })
      .Property("extents", &Bounds::extents)
      .Note("Half the size.")
      .ReadOnly("min", &Bounds::Min)
      .ReadOnly("max", &Bounds::Max)
      .Method("Contains", &Bounds::Contains)
      .Parameters("point")
      .Note("The faces count as inside.")
      .Method("Intersects", &Bounds::Intersects)
      .Parameters("other")
      .Note("Boxes that only touch intersect.")
      .StaticMethod("__eq", [](Bounds a, Bounds b) { return a == b; })
      .Parameters("a", "b");
}
OSTRADA_REGISTER_ENGINE(Bounds);

// Origin and direction are read-only to scripts, so New is where a script sets the direction, and
// its length cannot be changed afterwards.
void Describe(TypeBuilder<Ray>& type) {
  type.About("A half-line from a point, as rays are cast and cameras give them.")
      .StaticMethod("New",
                    [](Vector3 origin, Vector3 direction) {
                      // A direction of (0, 0, 10) is stored as (0, 0, 1). One too short to
                      // normalise becomes zero, so a ray made from a zero vector has a direction
                      // of length 0 and not 1.
                      return Ray{origin, Normalized(direction)};
                    })
      .Parameters("origin", "direction")
      .Note("The direction is made of length 1.")
      .ReadOnly("origin", &Ray::origin)
      .ReadOnly("direction", &Ray::direction)
      .Method("GetPoint", &Ray::GetPoint)
      .Parameters("distance");
}
OSTRADA_REGISTER_ENGINE(Ray);

}  // namespace ostrada
