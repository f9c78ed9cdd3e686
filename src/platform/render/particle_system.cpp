/*
 * Each late update ages and moves the particles, lets a running round add new ones, and builds one
 * mesh from those that are left. Positions and velocities are kept in world space, and the mesh is
 * taken back into the node's space because the renderer is drawn with its node's placement. Play
 * only marks a round as begun; the next late update sends the burst and the steady flow, both
 * through Emit, which keeps the cap. Disabling ends the round and drops particles and mesh.
 */
#include "platform/render/particle_system.h"

#include <algorithm>
#include <cmath>

#include "platform/describe.h"
#include "platform/random.h"
#include "platform/time.h"

namespace ostrada {
namespace {

constexpr float kSlowestShare = 0.5f;
constexpr Vector2 kCorners[] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
constexpr std::uint32_t kSquare[] = {0, 1, 2, 0, 2, 3};

}  // namespace

void ParticleSystem::Play() {
  if (std::exchange(emitting_, true)) return;
  burst_due_ = true;
  round_time_ = owed_ = 0;
}

// A count above the free room is cut down: with 4090 particles alive, Emit(10) adds 6. A count of
// zero or less adds none.
void ParticleSystem::Emit(int count) {
  for (int i = std::min(count, kMaxParticles - ParticleCount()); i > 0; --i) {
    const Vector3 direction = Node().TransformDirection(RandomDirection());
    particles_.push_back({Node().Position(), direction * speed * Random::Range(kSlowestShare, 1.0f)});
  }
}

void ParticleSystem::Clear() {
  particles_.clear();
  mesh_ = nullptr;
}

bool ParticleSystem::IsAlive(bool with_children) const {
  if (emitting_ || !particles_.empty()) return true;
  return with_children && std::ranges::any_of(Owner().GetComponentsInChildren<ParticleSystem>(),
                                              [](const Ref<ParticleSystem>& each) { return each->IsAlive(false); });
}

void ParticleSystem::OnEnable() {
  Renderer::OnEnable();
  if (playOnAwake) Play();
}

void ParticleSystem::LateUpdate() {
  // Moving comes before emission, so that new particles are first drawn at age 0, where the node
  // stands now.
  Move(Time::Delta());
  if (emitting_) RunEmission(Time::Delta());
  // With no particles the old mesh may stay, since CurrentMesh then returns null.
  if (!particles_.empty()) BuildMesh();
}

void ParticleSystem::OnDisable() {
  Renderer::OnDisable();
  Stop();
  Clear();
}

void ParticleSystem::Move(float seconds) {
  for (Particle& particle : particles_) {
    particle.age += seconds;
    // Velocity changes before position, so this frame's acceleration already counts in this
    // frame's step.
    particle.velocity += acceleration * seconds;
    particle.position += particle.velocity * seconds;
  }
  // Written as a negated "less than", so that a particle goes at exactly its lifetime, and also
  // when either number is not a number.
  std::erase_if(particles_, [this](const Particle& particle) { return !(particle.age < lifetime); });
}

// Emission waits for the late update, so that an effect can be placed after it was made.
void ParticleSystem::RunEmission(float seconds) {
  if (std::exchange(burst_due_, false)) Emit(burst);
  // fmax and fmin, because they also put a bound on a value that is not a number.
  owed_ = std::fmin(std::fmax(owed_ + rate * seconds, 0), kMaxParticles);
  // The fraction is carried over, so that slow rates work at any frame rate. At rate 10 and 0.25
  // seconds a frame, 2.5 are owed: 2 go out and 0.5 stays, and the next frame's 3.0 sends 3.
  const int whole = static_cast<int>(owed_);
  Emit(whole);
  owed_ -= whole;

  round_time_ += seconds;
  if (round_time_ < duration) return;
  round_time_ = 0;
  // A looping system goes on with a new burst in the next late update; any other stops here, while
  // its particles live on.
  emitting_ = burst_due_ = loop;
}

/// Evenly over the cone's cap.
Vector3 ParticleSystem::RandomDirection() const {
  // Equal steps along the axis cut equal areas from a sphere, so a uniform pick between
  // cos(spread) and 1 does not crowd the middle. A spread of 180 gives -1 to 1, the whole sphere.
  const float ahead = Lerp(1.0f, std::cos(glm::radians(spread)), Random::Range(0.0f, 1.0f));
  const float aside = std::sqrt(1 - ahead * ahead);
  const float turn = glm::radians(Random::Range(0.0f, 360.0f));
  return {aside * std::cos(turn), aside * std::sin(turn), ahead};
}

void ParticleSystem::BuildMesh() {
  const Matrix4x4 to_local = glm::inverse(Node().LocalToWorld());
  MeshData data;
  data.vertices.reserve(particles_.size() * std::size(kCorners));
  data.indices.reserve(particles_.size() * std::size(kSquare));
  for (const Particle& particle : particles_) {
    const Vector3 center = to_local * Vector4(particle.position, 1);
    const float size = Lerp(startSize, endSize, particle.age / lifetime);
    const Color32 color = Color32::From(Lerp(startColor, endColor, particle.age / lifetime));
    // Indices go in before the square's own vertices, while the vertex count is still the number
    // of its first corner: the second square gets 4, 5, 6, 4, 6, 7.
    for (const std::uint32_t index : kSquare) data.indices.push_back(data.vertices.size() + index);
    // All four vertices share the center; the offset from it travels in the next attribute, from
    // -size/2 to size/2 on each axis.
    for (const Vector2 corner : kCorners) data.vertices.push_back({center, {(corner - 0.5f) * size, 0}, corner, color});
  }
  data.sub_meshes = {{0, static_cast<std::uint32_t>(data.indices.size())}};

  const Vector3 scale = glm::abs(Node().LossyScale());
  if (!mesh_) mesh_ = Make<Mesh>();
  // The centers alone would give bounds that are too tight, so the largest side goes along, turned
  // into local units. Dividing by the smallest scale keeps it large enough on each axis: side 1 at
  // scale (2, 1, 0.5) gives 2.
  mesh_->SetData(std::move(data), std::max(startSize, endSize) / std::min({scale.x, scale.y, scale.z}));
}

void Describe(TypeBuilder<ParticleSystem>& type) {
  type.About(
          "Sends out particles from its node in a cone around its forward direction, drawn as squares that face the camera.")
      .Base<Renderer>()
      .Field("playOnAwake", &ParticleSystem::playOnAwake)
      .Note("It plays each time it is enabled.")
      .Field("loop", &ParticleSystem::loop)
      .Field("duration", &ParticleSystem::duration)
      .Note("Seconds of game time that one round of emission takes.")
      .Field("burst", &ParticleSystem::burst)
      .Note("Particles at the start of each round.")
      .Field("rate", &ParticleSystem::rate)
      .Note("Particles a second throughout a round.")
      .Field("lifetime", &ParticleSystem::lifetime)
      .Note("In seconds.")
      .Field("speed", &ParticleSystem::speed)
      .Note("The greatest, in world units a second; each particle gets from half of it to all.")
      .Field("spread", &ParticleSystem::spread)
      .Note("The cone's half angle in degrees; 180 is every direction.")
      .Field("acceleration", &ParticleSystem::acceleration)
      .Note("In the world, in units a second squared.")
      .Field("startSize", &ParticleSystem::startSize)
      .Note("A square's side in world units, as endSize is.")
      .Field("endSize", &ParticleSystem::endSize)
      .Field("startColor", &ParticleSystem::startColor)
      .Field("endColor", &ParticleSystem::endColor)
      .ReadOnly("isEmitting", &ParticleSystem::IsEmitting)
      .ReadOnly("particleCount", &ParticleSystem::ParticleCount)
      .Method("Play", &ParticleSystem::Play)
      .Note("Starts a round, unless one is running.")
      .Method("Stop", &ParticleSystem::Stop)
      .Note("Ends the emission; the particles live on.")
      .Method("Emit", &ParticleSystem::Emit)
      .Parameters("count")
      .Note("Sends that many at once, up to 4096 particles in all.")
      .Method("Clear", &ParticleSystem::Clear)
      .Method("IsAlive", &ParticleSystem::IsAlive, Defaults(true))
      .Parameters("withChildren")
      .Note("Whether it has particles or will send more; withChildren, also whether any system below it does.");
}
OSTRADA_REGISTER_ENGINE(ParticleSystem);

}  // namespace ostrada
