/*
 * Builds small scenes of colliders and rigid bodies, then either casts rays into them at once or
 * runs the game and reads positions, velocities and contact events. The raycast tests mostly run
 * no frames, since a query has to see the changes made just before it. The body and contact tests
 * depend on time passing, and their expected numbers follow from speeds, sizes and gravity.
 * ContactLog, put on an object, turns what it is told into a short list that a test can compare
 * whole.
 */
#include "platform/physics.h"

#include <cmath>

#include <gmock/gmock.h>

#include "platform/describe.h"
#include "platform/physics/mesh_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/mesh.h"
#include "support/game.h"

namespace ostrada {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

template <class T>
Ref<T> Add(std::string name, Vector3 position) {
  const Ref<GameObject> object = GameObject::New(std::move(name));
  // The object is placed before the component is added, so a collider or body starts where it
  // belongs.
  object->Node().SetPosition(position);
  return object->AddComponent<T>();
}

Ref<BoxCollider> AddFloor() {
  // Half a unit down with a height of 1, so the top of the floor is at height 0.
  const Ref<BoxCollider> floor = Add<BoxCollider>("Floor", {0, -0.5f, 0});
  floor->SetSize({100, 1, 100});
  return floor;
}

/// A box of side 0.2 on a rigid body.
Ref<Rigidbody> AddCrate(Vector3 position) {
  const Ref<BoxCollider> box = Add<BoxCollider>("Crate", position);
  box->SetSize(Vector3(0.2f));
  return box->Owner().AddComponent<Rigidbody>();
}

/// Four faces from a square of side 2 at height 0 up to a tip at height 1, open below.
Ref<Mesh> Pyramid() {
  const Ref<Mesh> mesh = Make<Mesh>();
  mesh->SetVertices({{-1, 0, -1}, {-1, 0, 1}, {1, 0, 1}, {1, 0, -1}, {0, 1, 0}});
  // Four triangles that share the tip, vertex 4. The base has no face, which is what tells the
  // mesh from its convex hull in the tests.
  mesh->SetTriangles({0, 1, 4, 1, 2, 4, 2, 3, 4, 3, 0, 4});
  return mesh;
}

/// -1 for a miss.
float Distance(Vector3 origin, Vector3 direction, float length = Physics::kEndless, int mask = Physics::kAllLayers) {
  const auto hit = Physics::Raycast(origin, direction, length, mask);
  return hit ? hit->distance : -1;
}

/// Notes every event but repeats of the last one.
struct ContactLog final : Behaviour, CollisionListener, TriggerListener {
  std::vector<std::string> events;
  Collision first_collision;

  void Note(std::string_view what, const Collider& other) {
    const std::string event = fmt::format("{} {}", what, other.Name());
    // A contact that lasts is told again and again; folding repeats makes the list the same
    // however many steps it took.
    if (events.empty() || events.back() != event) events.push_back(event);
  }

  void OnCollisionEnter(const Collision& collision) override {
    // This has to come before Note, which fills the list: first_collision keeps the first hit and
    // later ones leave it alone.
    if (events.empty()) first_collision = collision;
    Note("hit", *collision.collider);
  }
  void OnCollisionStay(const Collision& collision) override { Note("touch", *collision.collider); }
  void OnCollisionExit(const Collision& collision) override { Note("part", *collision.collider); }
  void OnTriggerEnter(Collider& other) override { Note("enter", other); }
  void OnTriggerStay(Collider& other) override { Note("stay", other); }
  void OnTriggerExit(Collider& other) override { Note("exit", other); }
};

void Describe(TypeBuilder<ContactLog>& type) { type.Base<Behaviour>(); }
OSTRADA_REGISTER(ContactLog);

TEST(Raycast, MeetsEachShapeAtItsSurfaceAndIgnoresItFromInside) {
  Game game;
  Add<BoxCollider>("Box", {0, 0, 0})->Node().SetLocalScale({1, 3, 1});
  Add<SphereCollider>("Sphere", {10, 0, 0})->SetCenter({0, 1, 0});
  Add<CapsuleCollider>("Capsule", {20, 0, 0})->SetDirection(2);
  const Ref<Mesh> pyramid = Pyramid();
  Add<MeshCollider>("Surface", {30, 0, 0})->SetSharedMesh(pyramid);
  const Ref<MeshCollider> tall = Add<MeshCollider>("Mirrored", {40, 0, 0});
  tall->SetSharedMesh(pyramid);
  // A negative scale turns the triangles' winding round, yet the surface must still be met from
  // outside with its normal pointing out. At x = 0.5 its height is 2 * (1 - 0.5) = 1.
  tall->Node().SetLocalScale({-1, 2, 1});
  const Ref<MeshCollider> hull = Add<MeshCollider>("Hull", {50, 0, 0});
  hull->SetSharedMesh(pyramid);
  hull->SetConvex(true);

  struct Case {
    const char* name;
    Vector3 above, inside;
    float height;
    Vector3 normal;
  };
  // Heights follow from the shapes. The sphere's centre is at height 1 and its radius is 0.5, so
  // 0.3 to the side the ray meets it at 1 + sqrt(0.25 - 0.09) = 1.4, with the normal (0.3, 0.4) /
  // 0.5 = (0.6, 0.8). The second capsule ray meets the round end, 0.3 past the end of its straight
  // part.
  for (const Case& each : {
           Case{"Box", {0.4f, 5, 0}, {0, 1, 0}, 1.5f, kUp},
           Case{"Sphere", {10.3f, 5, 0}, {10, 1.2f, 0}, 1.4f, {0.6f, 0.8f, 0}},
           Case{"Capsule", {20.3f, 5, 0.4f}, {20, 0.2f, 0}, 0.4f, {0.6f, 0.8f, 0}},
           Case{"Capsule", {20, 5, 0.8f}, {20, 0.2f, 0.8f}, 0.4f, {0, 0.8f, 0.6f}},
           Case{"Surface", {30.5f, 5, 0}, {30.5f, 0.2f, 0}, 0.5f, glm::normalize(Vector3(1, 1, 0))},
           Case{"Mirrored", {40.5f, 5, 0}, {40.5f, 0.2f, 0}, 1, glm::normalize(Vector3(2, 1, 0))},
           Case{"Hull", {50.5f, 5, 0}, {50.5f, 0.2f, 0}, 0.5f, glm::normalize(Vector3(1, 1, 0))},
       }) {
    SCOPED_TRACE(each.name);
    // The direction has length 7, but distances come in world units: the ray of unit direction
    // further down, 0.01 shorter than the hit, just misses.
    const auto hit = Physics::Raycast(each.above, {0, -7, 0});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider->Name(), each.name);
    EXPECT_NEAR(hit->point.y, each.height, 1e-3);
    EXPECT_LT(glm::distance(hit->normal, each.normal), 1e-3);
    EXPECT_TRUE(hit->collider->WorldBounds().Contains(hit->point - hit->normal * 0.01f));
    EXPECT_EQ(Distance(each.above, -kUp, hit->distance - 0.01f), -1);
    // From inside nothing is hit, neither up nor down; for the open mesh this means that the backs
    // of its faces do not count.
    EXPECT_EQ(Distance(each.inside, kUp), -1);
    EXPECT_EQ(Distance(each.inside, -kUp), -1);
  }
  EXPECT_EQ(Distance({0, 1.5f, 0}, -kUp), -1) << "from on the box";
  // The ray comes from below, where the mesh has no face, and meets the hull's base at height 0.
  EXPECT_NEAR(Distance({50, -2, 0}, kUp), 2, 1e-3) << "a hull is closed below";
}

TEST(Raycast, TakesTheNearestHitOfItsLayersTriggersIncluded) {
  Game game;
  Add<BoxCollider>("Far", {0, 0, 9})->Owner().SetLayer(31);
  Add<BoxCollider>("Near", {0, 0, 3})->SetIsTrigger(true);
  const Ref<BoxCollider> between = Add<BoxCollider>("Between", {0, 0, 6});

  EXPECT_EQ(Distance({0, 0, 0}, kForward), 2.5f);
  // 1 << 31 is the sign bit of the int mask, so this checks that a negative mask still selects
  // layer 31. The boxes have side 1, which puts each front face 0.5 before the centre: 9 - 0.5 =
  // 8.5.
  EXPECT_EQ(Distance({0, 0, 0}, kForward, 100, 1 << 31), 8.5f);
  EXPECT_EQ(Distance({0, 0, 0}, kForward, 100, 1 << 4), -1);
  between->Owner().SetLayer(4);
  EXPECT_EQ(Distance({0, 0, 0}, kForward, 100, 1 << 4), 5.5f);
  // None of these directions can be brought to length 1; the ray misses and does not throw.
  for (const Vector3 nonsense : {Vector3(0), Vector3(NAN), Vector3(INFINITY)})
    EXPECT_EQ(Distance({0, 0, 0}, nonsense), -1);
}

TEST(Raycast, SeesEveryChangeMadeEarlierInTheFrame) {
  Game game;
  // The same steps with the box fixed and with the box carried by a body. No frame is run between
  // them, so each distance shows the change just made.
  for (const bool carried : {false, true}) {
    SCOPED_TRACE(carried);
    const Ref<GameObject> holder = GameObject::New("Holder");
    if (carried) holder->AddComponent<Rigidbody>();
    const Ref<BoxCollider> box = Add<BoxCollider>("Box", {0, 0, 2});
    const auto ahead = [] { return Distance({0, 0, 0}, kForward); };
    EXPECT_FLOAT_EQ(ahead(), 1.5f);
    box->Node().SetParent(holder->Node());
    holder->Node().SetPosition({0, 0, 1});
    EXPECT_FLOAT_EQ(ahead(), 2.5f);
    box->Node().SetLocalPosition({0, 0, 3});
    EXPECT_FLOAT_EQ(ahead(), 3.5f);
    // The box's centre is now at 1 + 2 * 3 = 7 and its half side is 1, so its face is at 6.
    // Doubling its size next makes the half side 2 and brings the face to 5.
    holder->Node().SetLocalScale(Vector3(2));
    EXPECT_FLOAT_EQ(ahead(), 6);
    box->SetSize(Vector3(2));
    EXPECT_FLOAT_EQ(ahead(), 5);
    box->SetEnabled(false);
    EXPECT_EQ(ahead(), -1);
    // A collider that is switched off still knows its bounds: the second value is the half size,
    // so they reach from 5 to 9.
    EXPECT_EQ(box->WorldBounds(), Bounds({0, 0, 7}, Vector3(2)));
    box->SetEnabled(true);
    EXPECT_FLOAT_EQ(ahead(), 5);
    // Takes the box out along with its parent, which also clears the way for the next round.
    holder->SetActive(false);
    EXPECT_EQ(ahead(), -1);
  }
}

TEST(Raycast, SeesAColliderMovedOnItsBodyAfterTheBodyHasMovedIt) {
  Game game;
  const Ref<Rigidbody> body = GameObject::New("Holder")->AddComponent<Rigidbody>();
  body->SetUseGravity(false);
  body->SetVelocity({0, 0, 1});
  const Ref<BoxCollider> box = Add<BoxCollider>("Box", {0, 0, 2});
  box->Node().SetParent(body->Node());
  for (const float place : {2.0f, 3.0f, 2.5f}) {
    game.RunSeconds(1);
    box->Node().SetLocalPosition({0, 0, place});
    // The body has just carried the box when the box is moved on it, so the ray must meet the new
    // place and not the one the body gave it. With the body at z = 1 and place 2 the face is at
    // 2.5.
    EXPECT_NEAR(Distance({0, 0, 0}, kForward), body->Node().Position().z + place - 0.5f, 1e-4) << place;
  }
}

TEST(Rigidbody, FallsAndComesToRestOnTopOfABoxOrAMesh) {
  Game game;
  AddFloor();
  const Ref<MeshCollider> table = Add<MeshCollider>("Table", {5, 0.5f, 0});
  table->SetSharedMesh(Pyramid());
  // Almost flat, at height 0.5, and reaching from x = 2 to 8. The crate at x = 6 rests half its
  // side above it, at 0.6; had it fallen through, it would lie at 0.1 on the floor.
  table->Node().SetLocalScale({3, 0.001f, 3});
  const Ref<Rigidbody> on_floor = AddCrate({0, 2, 0}), on_table = AddCrate({6, 1, 0});

  game.RunSeconds(0.5);
  // After half a second the crate has fallen about 1.2 of its 2 units, so it is still in free fall
  // and its speed is gravity times time.
  EXPECT_NEAR(on_floor->Velocity().y, -9.81f / 2, 0.01f);
  game.RunSeconds(3);
  EXPECT_NEAR(on_floor->Node().Position().y, 0.1f, 0.003f);
  EXPECT_NEAR(on_table->Node().Position().y, 0.6f, 0.005f);
  EXPECT_LT(glm::length(on_floor->Velocity()), 0.002f);
}

TEST(Rigidbody, KeepsASlowPaceLosesItToDragAndStopsWhenDeactivated) {
  Game game;
  const Ref<Rigidbody> body = AddCrate({0, 0, 0});
  body->SetUseGravity(false);
  body->SetVelocity({0.05f, 0, 0});
  // 0.05 a second for 10 seconds is 0.5: a body this slow must not be put to rest.
  game.RunSeconds(10);
  EXPECT_NEAR(body->Node().Position().x, 0.5f, 1e-3);

  body->SetDrag(1);
  body->Node().SetPosition({0, 7, 0});
  game.RunSeconds(1);
  // A drag of 1 leaves 1/e of the speed after a second, about 0.018. Moving the node before did
  // not take the speed away.
  EXPECT_NEAR(body->Velocity().x, 0.05f / std::exp(1.0f), 1e-3);
  EXPECT_EQ(body->Node().Position().y, 7);

  // Switching the object off drops the body's velocity, and switching it on again does not bring
  // it back.
  body->Owner().SetActive(false);
  body->Owner().SetActive(true);
  EXPECT_EQ(body->Velocity(), Vector3(0));
  EXPECT_THROW(body->SetVelocity(Vector3(NAN)), Error);
}

TEST(Rigidbody, GoesItsOwnWayUnderAnotherBodyAndFreesItsCollidersWhenItEnds) {
  Game game;
  const Ref<Rigidbody> trailer = AddCrate({0, 0, -1}), truck = AddCrate({0, 0, 0});
  trailer->Node().SetParent(truck->Node());
  trailer->SetUseGravity(false);
  game.RunSeconds(1);
  // The truck above has fallen for a second, but the trailer has a body of its own without
  // gravity, so being the truck's child does not move it.
  EXPECT_LT(glm::distance(trailer->Node().Position(), {0, 0, -1}), 1e-4);

  // This ends the body, not its object: the box stays and falls to the next body above, the
  // truck's. Two equal boxes at 0 and -1 have their centre at -0.5.
  Destroy(trailer);
  game.RunFrames(1);
  EXPECT_NEAR(truck->CenterOfMass().z, -0.5f, 1e-4) << "the truck now carries both boxes";
  truck->SetIsKinematic(true);
  const float height = truck->Node().Position().y;
  game.RunSeconds(1);
  EXPECT_EQ(truck->Node().Position().y, height);
}

TEST(Rigidbody, InterpolatedItMovesEvenlyFromFrameToFrameAndEndsWhereItWouldHave) {
  Game game;
  const Ref<Rigidbody> smooth = AddCrate({0, 0, 0}), plain = AddCrate({5, 0, 0});
  for (const Ref<Rigidbody>& body : {smooth, plain}) {
    body->SetUseGravity(false);
    body->SetVelocity({0, 0, 6});
  }
  smooth->SetInterpolate(true);
  game.RunFrames(3);
  for (int frame = 0; frame < 12; ++frame) {
    const float before = smooth->Node().Position().z;
    game.RunFrames(1);
    // Speed 6 over a sixtieth of a second is 0.1, in every frame, not just on average.
    EXPECT_NEAR(smooth->Node().Position().z - before, 0.1f, 1e-3);
  }
  smooth->SetInterpolate(false);
  game.RunFrames(2);
  // Exactly equal: interpolation changes what is shown between steps and does not feed back into
  // the simulation.
  EXPECT_EQ(smooth->Node().Position().z, plain->Node().Position().z);
}

TEST(Contacts, ACollisionIsToldToBothSidesAndToTheBodyAboveTheCollider) {
  Game game;
  const Ref<ContactLog> floor = AddFloor()->Owner().AddComponent<ContactLog>();
  const Ref<Rigidbody> body = Add<Rigidbody>("Body", {0, 0.3f, 0});
  // Two colliders on children of the body. The lower one's underside is at 0.3 - 0.1 = 0.2, so
  // that is how far the body falls before it lands.
  for (const auto& [name, height] : {std::pair("Head", 0.6f), std::pair("Foot", 0.3f)}) {
    const Ref<BoxCollider> part = Add<BoxCollider>(name, {0, height, 0});
    part->SetSize({0.5f, 0.2f, 0.5f});
    part->Node().SetParent(body->Node());
  }
  const Ref<ContactLog> own = body->Owner().AddComponent<ContactLog>();

  game.RunSeconds(1);
  // Lifts the body off again, so that the contact ends within the time run.
  body->SetVelocity({0, 3, 0});
  game.RunSeconds(0.2);
  EXPECT_THAT(own->events, ElementsAre("hit Floor", "touch Floor", "part Floor"));
  // The floor is told of the collider that touched it, not of the body that carries it, while the
  // body hears through its children's colliders.
  EXPECT_THAT(floor->events, ElementsAre("hit Foot", "touch Foot", "part Foot"));
  // A fall of 0.2 ends at about sqrt(2 * 9.81 * 0.2) = 1.98, which is within the tolerance. The
  // impulse is that change of speed times the mass, so for a mass of 1 the two numbers agree.
  EXPECT_NEAR(own->first_collision.relativeVelocity.y, 2.1f, 0.2f);
  EXPECT_NEAR(own->first_collision.impulse.y, 2.1f, 0.2f);
  EXPECT_NEAR(own->first_collision.normal.y, 1, 1e-3);
  EXPECT_NEAR(floor->first_collision.normal.y, -1, 1e-3);
}

TEST(Contacts, ATriggerLetsABodyThroughAndIgnoresWhatIsFixed) {
  Game game;
  // The floor's top is at -0.3, inside the gate, which reaches down to -0.5, and below the crate.
  // So floor and gate overlap the whole time, and neither being on a body, the gate must not
  // report it.
  AddFloor()->Node().SetPosition({0, -0.8f, 0});
  const Ref<BoxCollider> gate = Add<BoxCollider>("Gate", {0, 0, 1});
  gate->SetIsTrigger(true);
  const Ref<ContactLog> gate_log = gate->Owner().AddComponent<ContactLog>();
  const Ref<Rigidbody> crate = AddCrate({0, 0, 0});
  const Ref<ContactLog> crate_log = crate->Owner().AddComponent<ContactLog>();
  crate->SetUseGravity(false);
  crate->SetVelocity({0, 0, 1});

  // The crate's front is at 0.1 + 0.35 = 0.45, just short of the gate's face at 0.5. After 1.75 s
  // in all its back is at 1.65, past the gate's far face at 1.5.
  game.RunSeconds(0.35);
  EXPECT_THAT(gate_log->events, IsEmpty());
  game.RunSeconds(1.4);
  EXPECT_THAT(gate_log->events, ElementsAre("enter Crate", "stay Crate", "exit Crate"));
  EXPECT_THAT(crate_log->events, ElementsAre("enter Gate", "stay Gate", "exit Gate"));
  EXPECT_EQ(crate->Velocity(), Vector3(0, 0, 1));
}

TEST(Contacts, ACarriedTriggerHearsOfWhatIsDeactivatedButNotOfWhatIsDestroyed) {
  Game game;
  const Ref<Rigidbody> sensor = AddCrate({0, 0, 0});
  sensor->SetIsKinematic(true);
  sensor->GetComponent<BoxCollider>()->SetIsTrigger(true);
  const Ref<ContactLog> log = sensor->Owner().AddComponent<ContactLog>();
  const Ref<SphereCollider> ball = Add<SphereCollider>("Ball", {3, 0, 0});
  game.RunFrames(2);

  sensor->Node().SetPosition({3, 0, 0});
  // Contacts are found in physics steps, so a few frames are run after each change before the next
  // one.
  game.RunFrames(4);
  ball->Owner().SetActive(false);
  game.RunFrames(4);
  ball->Owner().SetActive(true);
  game.RunFrames(4);
  // Deactivating the ball told the sensor of an exit; destroying it does not, so the list ends
  // with "stay Ball".
  Destroy(ball->Owner());
  game.RunFrames(4);
  EXPECT_THAT(log->events, ElementsAre("enter Ball", "stay Ball", "exit Ball", "enter Ball", "stay Ball"));
}

}  // namespace
}  // namespace ostrada
