/*
 * Keeps the list of live traffic cars and, per model, a pool of hidden ones, and judges where a
 * new car may appear. Cars enter the live list through AddAI; each Update then drops the destroyed
 * ones, looks for the player while it has none, and deactivates the cars that are too far away.
 * The live list and the pools are independent: leaving one does not enter the other, and a car
 * from GetCacheAI is neither active nor live until the caller makes it so. The spacing tests read
 * the live list alone, so a car that was not added does not block a place.
 */
#include "driving/traffic/ai_maker.h"

#include <algorithm>
#include <limits>

#include "asset_bundles/pools.h"
#include "driving/vehicle/car_param.h"
#include "platform/describe.h"
#include "platform/render/camera.h"
#include "platform/singleton.h"
#include "streaming/detectors/bounds_ex.h"

namespace ostrada {
namespace {

/// What `IsGenCar` keeps clear around a new car.
constexpr float kSpawnClearance = 3;

struct MakerSlot {
  Ref<AIMaker> m_instance;
};

bool IsGone(const Ref<Transform>& node) { return !node; }

// Sweeps out destroyed nodes first, so they do not pile up in a list that has no other sweep. New
// nodes go to the end, and GetCacheAI relies on that order.
void AddOnce(std::vector<Ref<Transform>>& nodes, const Ref<Transform>& node) {
  std::erase_if(nodes, IsGone);
  if (std::find(nodes.begin(), nodes.end(), node) == nodes.end()) nodes.push_back(node);
}

}  // namespace

// The local is a reference to the shared slot, so the assignment stores the new object there. An
// empty slot, on first use or after the object was destroyed, leads to a new one.
Ref<AIMaker> AIMaker::Instance() {
  Ref<AIMaker>& instance = Singleton<MakerSlot>().m_instance;
  if (!instance) instance = NewPersistent<AIMaker>("AIMaker");
  return instance;
}

// Returns the stored number, not the list's size, so a value from SetAICount holds until the next
// recount. With 5 live cars, SetAICount(0) makes this give 0; adding a sixth car then makes it 6.
int AIMaker::AICount() {
  if (std::ranges::any_of(m_allAICarList, IsGone)) CountLiveCars();
  return ai_count_;
}

void AIMaker::Update() {
  // Must come before DespawnFarCars, which reads each car's position without testing the
  // reference.
  if (std::ranges::any_of(m_allAICarList, IsGone)) CountLiveCars();
  // Asked again in every frame until a player turns up, and anew once the found one is destroyed.
  if (!player) FindPlayer();
  if (player) DespawnFarCars();
}

// The cameras are gathered only here, at the moment the player is found; mirrors added to the car
// later are not noticed. Without a CarParam or a rear-view node, the camera list and its count
// stay as they were.
void AIMaker::FindPlayer() {
  const Ref<GameObject> object = GameObject::FindWithTag(CarParam::kPlayerTag);
  if (!object) return;
  player = object->Node();
  if (const Ref<CarParam> car = object->GetComponent<CarParam>(); car && car->RearViewTransform) {
    RealCamera = car->RearViewTransform->Owner().GetComponentsInChildren<Camera>();
    CarCameraCount = static_cast<int>(RealCamera.size());
  }
}

/// Picks first and removes afterwards: deactivating a car calls scripts, which may change the list.
void AIMaker::DespawnFarCars() {
  const auto far_cars = ListPool<Ref<Transform>>::Get();
  for (const Ref<Transform>& car : m_allAICarList) {
    // The limit itself counts as too far: with Distance at 40, a car at exactly 40 goes and one at
    // 39.9 stays.
    if (glm::distance(car->Position(), player->Position()) >= Distance) far_cars->push_back(car);
  }
  // If scripts that hear of one deactivation have already removed a later car, RemoveAI finds it
  // missing from the live list and does nothing.
  for (const Ref<Transform>& car : *far_cars) RemoveAI(car);
}

void AIMaker::CountLiveCars() {
  std::erase_if(m_allAICarList, IsGone);
  ai_count_ = static_cast<int>(m_allAICarList.size());
}

// Does not activate the car; that is up to the caller. Adding a live car again leaves the count
// unchanged.
void AIMaker::AddAI(Transform& child) {
  AddOnce(m_allAICarList, child);
  CountLiveCars();
}

// Takes the reference by value, so erasing the list's entry cannot change the one still needed
// below.
void AIMaker::RemoveAI(Ref<Transform> child) {
  // The car leaves the list before it is deactivated, so a script that answers the deactivation
  // with RemoveAI for the same car ends here instead of going round again.
  if (std::erase(m_allAICarList, child) == 0) return;
  if (child) child->Owner().SetActive(false);
  CountLiveCars();
}

void AIMaker::HideAllCar() {
  // Walks a copy, because RemoveAI erases from the live list and would invalidate an iteration
  // over it.
  for (const Ref<Transform>& car : Nodes(m_allAICarList)) RemoveAI(car);
}

// Leaves the live list alone: a car that is still in it goes on counting until RemoveAI is called.
void AIMaker::AddCacheAI(int car_id, Ref<Transform> child) {
  if (!child) return;
  child->Owner().SetActive(false);
  AddOnce(m_cacheAICar[car_id], child);
}

Ref<Transform> AIMaker::GetCacheAI(int car_id) {
  // Uses find and not the index operator, which would create an empty pool for each unknown model
  // that is asked for.
  const auto found = m_cacheAICar.find(car_id);
  if (found == m_cacheAICar.end()) return nullptr;
  Nodes& pool = found->second;
  std::erase_if(pool, IsGone);
  if (pool.empty()) return nullptr;
  // Copied before the erase, which destroys the pool's own entry.
  Ref<Transform> car = pool.front();
  pool.erase(pool.begin());
  return car;
}

float AIMaker::DistanceToNearestCar(Vector3 position) const {
  // With no live cars the result stays infinite, so both spacing tests accept the place.
  float nearest = std::numeric_limits<float>::infinity();
  for (const Ref<Transform>& car : m_allAICarList) {
    // Being const, this cannot sweep the list, so it steps over destroyed cars instead.
    if (car) nearest = std::min(nearest, glm::distance(car->Position(), position));
  }
  return nearest;
}

// Strictly more: a car at exactly 3 blocks the place, whereas CheckGenCar accepts a distance equal
// to its limit.
bool AIMaker::IsGenCar(Vector3 pos) const { return DistanceToNearestCar(pos) > kSpawnClearance; }

bool AIMaker::CheckGenCar(Vector3 pos) const {
  if (DistanceToNearestCar(pos) < GenLenght) return false;
  return !player || glm::distance(player->Position(), pos) >= GenPlayerLenght;
}

bool AIMaker::CheckViewPort(const Transform& item) const {
  if (!TargetCamera) return false;
  const Vector3 point = TargetCamera->WorldToViewportPoint(item.Position());
  // Viewport coordinates run from 0 to 1 across the image: (0.5, 0.5) is the centre, and (1.2,
  // 0.5) lies beyond the right edge.
  return point.x >= 0 && point.x <= 1 && point.y >= 0 && point.y <= 1;
}

bool AIMaker::CheckViewPortInCarCamera(const Bounds& bounds) const {
  // Skips cameras that are destroyed or switched off; with no player found yet the list is empty
  // and the answer is false.
  return std::ranges::any_of(RealCamera, [&](const Ref<Camera>& camera) {
    return camera && camera->Owner().ActiveInHierarchy() && BoundsEx::IsBoundsInCamera(bounds, *camera);
  });
}

void AIMaker::RefreshCamera() {
  // Keeps a camera that still exists even if another has since become the main one.
  if (!TargetCamera) TargetCamera = Camera::Main();
}

void AIMaker::Add(Transform& child, bool IsParent) {
  if (!IsParent) return AddOnce(m_allGenList, child);
  for (Transform* node : child.Children()) AddOnce(m_allGenList, node);
}

void AIMaker::Remove(const Ref<Transform>& child) { std::erase(m_allGenList, child); }

// Only forgets the live cars, without deactivating them; HideAllCar must come first if they are to
// vanish. The next Update looks for the player again.
void AIMaker::Clear() {
  player = nullptr;
  TargetCamera = nullptr;
  RealCamera.clear();
  m_allAICarList.clear();
  m_allGenList.clear();
  CarCameraCount = ai_count_ = 0;
}

void Describe(TypeBuilder<AIMaker>& type) {
  type.About(
          "The scripts' register of traffic: the live cars, the hidden ones kept for reuse, and tests for where a new one may appear.")
      .Base<Behaviour>()
      .StaticProperty("Instance", &AIMaker::Instance)
      .Note("Made on first use, on an object \"AIMaker\" that is kept across scenes.")
      .Property("AICount", &AIMaker::AICount, &AIMaker::SetAICount)
      .Note(
          "The live cars, counted again as the list changes; a destroyed one stops counting at the end of its frame. Scripts get no list of the live cars: they keep their own of those they made live.")
      .Field("Distance", &AIMaker::Distance)
      .Note("In units: in every frame, the live cars this far from the player or farther are deactivated.")
      .Field("GenLenght", &AIMaker::GenLenght)
      .Note("The least distance, in units, from a new car to any live one, for CheckGenCar.")
      .Field("GenPlayerLenght", &AIMaker::GenPlayerLenght)
      .Note("The least distance, in units, from a new car to the player, for CheckGenCar.")
      .Field("CarCameraCount", &AIMaker::CarCameraCount)
      .Note("The rear-view cameras of the player, the object tagged \"car\", counted when it is found.")
      .Method("AddAI", &AIMaker::AddAI)
      .Parameters("child")
      .Note("Makes the car live, once.")
      .Method("RemoveAI", &AIMaker::RemoveAI)
      .Parameters("child")
      .Note("Deactivates the car and forgets it, if it is live.")
      .Method("HideAllCar", &AIMaker::HideAllCar)
      .Note("RemoveAI for every live car.")
      .Method("AddCacheAI", &AIMaker::AddCacheAI)
      .Parameters("carId", "child")
      .Note("Deactivates the car and keeps it, once, for its model.")
      .Method("GetCacheAI", &AIMaker::GetCacheAI)
      .Parameters("carId")
      .Note("The first car kept for the model, taken out and still inactive; nil when there is none.")
      .Method("IsGenCar", &AIMaker::IsGenCar)
      .Parameters("pos")
      .Note("Whether every live car is more than {} units away.", kSpawnClearance)
      .Method("CheckGenCar", &AIMaker::CheckGenCar)
      .Parameters("pos")
      .Note("Whether the place is GenLenght from every live car, and GenPlayerLenght from the player if there is one.")
      .Method("CheckViewPort", &AIMaker::CheckViewPort)
      .Parameters("item")
      .Note(
          "Whether the node is within the edges of the camera's view, in front or behind; false before RefreshCamera.")
      .Method("CheckViewPortInCarCamera", &AIMaker::CheckViewPortInCarCamera)
      .Parameters("bounds")
      .Note("Whether one of the player's active rear-view cameras sees the box.")
      .Method("RefreshCamera", &AIMaker::RefreshCamera)
      .Note("Takes the main camera for CheckViewPort, unless it has one.")
      .Method("Add", &AIMaker::Add)
      .Parameters("child", "isParent")
      .Note("Keeps the node, once, in a list that nothing reads; with isParent, its children instead.")
      .Method("Remove", &AIMaker::Remove)
      .Parameters("child")
      .Note("Takes the node off that list.")
      .Method("Clear", &AIMaker::Clear)
      .Note("Forgets everything but the kept cars: the player, the cameras, the live cars and the list.");
}
OSTRADA_REGISTER(AIMaker);

}  // namespace ostrada
