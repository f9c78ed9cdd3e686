#pragma once

#include <vector>

#include "platform/render/renderer.h"

namespace ostrada {

/// Sends out particles from its node, in a cone around the node's forward direction. They move on in the world,
/// whatever the node does, and are drawn as squares that face the camera; docs/drawing.md tells what their shader gets.
/// Times are in seconds of game time, and lengths in world units.
class ParticleSystem : public Renderer {
 public:
  static constexpr int kMaxParticles = 4096;

  bool playOnAwake = true;  ///< It plays each time it is enabled.
  bool loop = false;
  float duration = 1;  ///< Of one round of emission.
  int burst = 0;       ///< Particles at the start of each round.
  float rate = 10;     ///< Particles a second throughout it.

  float lifetime = 1;
  float speed = 1;          ///< The greatest; each particle gets from half of it to all.
  float spread = 25;        ///< The cone's half angle in degrees; 180 is every direction.
  Vector3 acceleration{0};  ///< In the world.
  float startSize = 0.1f, endSize = 0.1f;
  Color startColor = kWhite, endColor{1, 1, 1, 0};

  /// Starts a round, unless one is running.
  void Play();
  /// Ends the emission; the particles live on.
  void Stop() { emitting_ = false; }
  void Emit(int count);
  void Clear();

  bool IsEmitting() const { return emitting_; }
  int ParticleCount() const { return static_cast<int>(particles_.size()); }

  /// Whether it has particles or will send more; `with_children`, also whether any system below it does.
  bool IsAlive(bool with_children = true) const;

  Mesh* CurrentMesh() const override { return particles_.empty() ? nullptr : mesh_.Get(); }

  void OnEnable() override;
  void LateUpdate() override;
  void OnDisable() override;

 private:
  struct Particle {
    Vector3 position, velocity;
    float age = 0;
  };

  void Move(float seconds);
  void RunEmission(float seconds);
  Vector3 RandomDirection() const;
  void BuildMesh();

  std::vector<Particle> particles_;  ///< The oldest first.
  Ref<Mesh> mesh_;
  bool emitting_ = false;
  bool burst_due_ = false;
  float round_time_ = 0;
  float owed_ = 0;  ///< The part of a particle that `rate` has not yet made whole.
};

}  // namespace ostrada
