#include "driving/refit/refit_behaviour.h"

#include "driving/refit/spray_lacquer.h"
#include "driving/vehicle/anchor.h"
#include "driving/vehicle/car_param.h"
#include "platform/describe.h"

namespace ostrada {

void RefitBehaviour::Awake() {
  car = GetComponent<CarParam>();
  sprayLacquer = GetComponent<SprayLacquer>();
}

void RefitBehaviour::SetColor(Color color) {
  Anchor(*this, sprayLacquer, "SprayLacquer").SetColor(color);
  m_color = color;
}

void RefitBehaviour::SetPlate(const Ref<Object>& part) { MountUnlessMounted(part, m_plate, &CarParam::RefreshPlate); }

void RefitBehaviour::SetBumper(const Ref<Object>& part) {
  MountUnlessMounted(part, m_bumper, &CarParam::RefreshBumper);
}

void RefitBehaviour::SetDashBoard(const Ref<Object>& part) {
  MountUnlessMounted(part, m_dashBoard, &CarParam::RefreshDashBoard);
}

void RefitBehaviour::SetSteer(const Ref<Object>& part) { MountUnlessMounted(part, m_steer, &CarParam::RefreshSteer); }

void RefitBehaviour::SetStickerPoint(const Ref<Object>& part) {
  MountUnlessMounted(part, m_stickerpoint, &CarParam::RefreshStickerPoint);
}

void RefitBehaviour::SetStrap(const Ref<Object>& part) { Car().RefreshStrap(part); }

void RefitBehaviour::SetupWheel(const Ref<Object>& wheel, int index) { Car().RefreshWheels(wheel, index); }

void RefitBehaviour::RemovePlate() {
  Car().RemovePlate();
  m_plate = nullptr;
}

void RefitBehaviour::RemoveStrap() { Car().RemoveStrap(); }

void RefitBehaviour::RemoveStickerPoint() {
  Car().RemoveStickerPoint();
  m_stickerpoint = nullptr;
}

CarParam& RefitBehaviour::Car() const { return Anchor(*this, car, "CarParam"); }

void RefitBehaviour::MountUnlessMounted(const Ref<Object>& part, Ref<Object>& mounted, Mount mount) {
  if (part == mounted) return;
  (Car().*mount)(part);
  mounted = part;
}

void Describe(TypeBuilder<RefitBehaviour>& type) {
  type.Base<Behaviour>()
      .ReadOnly("m_color", &RefitBehaviour::m_color)
      .WriteOnly("Color", &RefitBehaviour::SetColor)
      .WriteOnly("Plate", &RefitBehaviour::SetPlate)
      .WriteOnly("Bumper", &RefitBehaviour::SetBumper)
      .WriteOnly("DashBoard", &RefitBehaviour::SetDashBoard)
      .WriteOnly("Steer", &RefitBehaviour::SetSteer)
      .WriteOnly("StickerPoint", &RefitBehaviour::SetStickerPoint)
      .WriteOnly("Strap", &RefitBehaviour::SetStrap)
      .Method("SetupWheel", &RefitBehaviour::SetupWheel)
      .Method("RemovePlate", &RefitBehaviour::RemovePlate)
      .Method("RemoveStrap", &RefitBehaviour::RemoveStrap)
      .Method("RemoveStickerPoint", &RefitBehaviour::RemoveStickerPoint);
}
OSTRADA_REGISTER(RefitBehaviour);

}  // namespace ostrada
