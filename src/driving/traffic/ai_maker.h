#pragma once

#include <unordered_map>
#include <vector>

#include "platform/scene.h"

namespace ostrada {

class Camera;

/// The scripts' register of traffic: the cars that are live, the hidden ones that wait to be used again, and the tests
/// for where a new one may appear. It makes no cars itself. Every frame it deactivates the live cars that the player
/// has left behind. A car that is destroyed drops out of all its lists.
class AIMaker : public Behaviour {
 public:
  float Distance = 40;         ///< From the player, at which a car is despawned.
  float GenLenght = 4;         ///< The least from a new car to any live one.
  float GenPlayerLenght = 20;  ///< The least from a new car to the player.
  int CarCameraCount = 0;      ///< Of the player's rear-view cameras.

  /// Made on first use, on an object that is kept across scenes.
  static Ref<AIMaker> Instance();

  void Update() override;
  void OnDestroy() override { Clear(); }

  /// Of the live cars. One that has been destroyed no longer counts, from the end of the frame that destroyed it.
  int AICount();
  void SetAICount(int count) { ai_count_ = count; }

  void AddAI(Transform& child);
  /// Deactivates the car, if it is live.
  void RemoveAI(Ref<Transform> child);
  void HideAllCar();

  /// Deactivates the car and keeps it for `GetCacheAI`, which hands the cars of a model out in the order they came,
  /// still inactive, and null when there is none.
  void AddCacheAI(int car_id, Ref<Transform> child);
  Ref<Transform> GetCacheAI(int car_id);

  /// Whether every live car is more than 3 away.
  bool IsGenCar(Vector3 pos) const;
  /// Whether the place keeps `GenLenght` and `GenPlayerLenght`.
  bool CheckGenCar(Vector3 pos) const;
  /// Whether the node is within the edges of the camera's view, be it in front or behind. See `RefreshCamera`.
  bool CheckViewPort(const Transform& item) const;
  /// Whether one of the player's active rear-view cameras sees the box.
  bool CheckViewPortInCarCamera(const Bounds& bounds) const;
  /// Takes the main camera for `CheckViewPort`, unless it has one.
  void RefreshCamera();

  /// A list of nodes that is only kept. With `IsParent`, the node's children enter it instead of the node.
  void Add(Transform& child, bool IsParent);
  void Remove(const Ref<Transform>& child);
  int Count() const { return static_cast<int>(m_allGenList.size()); }

  /// Forgets everything but the pools.
  void Clear();

 private:
  using Nodes = std::vector<Ref<Transform>>;

  void FindPlayer();
  void DespawnFarCars();
  void CountLiveCars();
  float DistanceToNearestCar(Vector3 position) const;

  int ai_count_ = 0;
  Ref<Camera> TargetCamera;
  Ref<Transform> player;
  std::vector<Ref<Camera>> RealCamera;
  Nodes m_allGenList;
  Nodes m_allAICarList;
  std::unordered_map<int, Nodes> m_cacheAICar;
};

}  // namespace ostrada
