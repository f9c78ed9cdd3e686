#pragma once

#include "platform/physics.h"
#include "platform/physics/collider.h"
#include "script_host/behaviours/table_binding.h"

namespace ostrada {

/// Forwards its life cycle to a script's table. It costs nothing per frame.
class GameBehaviour : public TableBehaviour<Behaviour> {
 public:
  GameBehaviour();

  void Start() override { binding_.Call(TableBinding::kStart); }
};

/// Adds the collisions of its object to what `Parent` forwards.
template <class Parent>
class WithCollisions : public Parent, public CollisionListener {
 public:
  void OnCollisionEnter(const Collision& collision) override {
    this->binding_.Call(TableBinding::kCollisionEnter, collision);
  }
  void OnCollisionStay(const Collision& collision) override {
    this->binding_.Call(TableBinding::kCollisionStay, collision);
  }
  void OnCollisionExit(const Collision& collision) override {
    this->binding_.Call(TableBinding::kCollisionExit, collision);
  }
};

/// Adds the trigger events of its object.
template <class Parent>
class WithTriggers : public Parent, public TriggerListener {
 public:
  void OnTriggerEnter(Collider& other) override { this->binding_.Call(TableBinding::kTriggerEnter, other); }
  void OnTriggerStay(Collider& other) override { this->binding_.Call(TableBinding::kTriggerStay, other); }
  void OnTriggerExit(Collider& other) override { this->binding_.Call(TableBinding::kTriggerExit, other); }
};

class CollisionBehaviour : public WithCollisions<GameBehaviour> {};
class TriggerBehaviour : public WithTriggers<GameBehaviour> {};
class PhysicBehaviour : public WithTriggers<WithCollisions<GameBehaviour>> {};

/// Forwards its life cycle and every frame's updates to a script's table.
class GameUpdateBehaviour : public TableBehaviour<Behaviour> {
 public:
  GameUpdateBehaviour();

  void Start() override { binding_.Call(TableBinding::kStart); }
  void FixedUpdate() override { binding_.Call(TableBinding::kFixedUpdate); }
  void Update() override { binding_.Call(TableBinding::kUpdate); }
  void LateUpdate() override { binding_.Call(TableBinding::kLateUpdate); }
};

}  // namespace ostrada
