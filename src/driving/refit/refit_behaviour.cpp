/*
 * Passes the refit screen's choices on to the vehicle's CarParam and SprayLacquer, and remembers
 * what was mounted last. Awake looks both components up once, and later calls go through those
 * references. Plate, bumper, dashboard, steering wheel and sticker point share one path,
 * MountUnlessMounted, which skips a repeated template; straps and wheels go straight to the
 * CarParam.
 */
#include "driving/refit/refit_behaviour.h"

#include "driving/refit/spray_lacquer.h"
#include "driving/vehicle/anchor.h"
#include "driving/vehicle/car_param.h"
#include "platform/describe.h"

namespace ostrada {

// A component that is added to the object after this is not noticed.
void RefitBehaviour::Awake() {
  car = GetComponent<CarParam>();
  sprayLacquer = GetComponent<SprayLacquer>();
}

void RefitBehaviour::SetColor(Color color) {
  // Comes first because it raises without a SprayLacquer, and m_color should then still tell the
  // last paint that was applied.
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

// Nothing is remembered for the strap, which is why RemoveStrap has nothing to clear.
void RefitBehaviour::SetStrap(const Ref<Object>& part) { Car().RefreshStrap(part); }

void RefitBehaviour::SetupWheel(const Ref<Object>& wheel, int index) { Car().RefreshWheels(wheel, index); }

void RefitBehaviour::RemovePlate() {
  Car().RemovePlate();
  // Without this, mounting the same plate again would be taken for a repetition and skipped. It
  // follows the removal, so a removal that raises leaves the record as it was.
  m_plate = nullptr;
}

void RefitBehaviour::RemoveStrap() { Car().RemoveStrap(); }

void RefitBehaviour::RemoveStickerPoint() {
  Car().RemoveStickerPoint();
  m_stickerpoint = nullptr;
}

CarParam& RefitBehaviour::Car() const { return Anchor(*this, car, "CarParam"); }

void RefitBehaviour::MountUnlessMounted(const Ref<Object>& part, Ref<Object>& mounted, Mount mount) {
  // Mounting A, A, B, A reaches the CarParam three times, since just the latest template is
  // compared. An empty part while nothing is recorded also ends here, before Car() could raise for
  // a missing CarParam.
  if (part == mounted) return;
  (Car().*mount)(part);
  // Recorded after the mount has returned: if that raises, the same part can be tried again.
  mounted = part;
}

// A script's assignment to Plate runs SetPlate with its check for repetition. The mounted
// templates themselves are not bound, so a script cannot read them back.
void Describe(TypeBuilder<RefitBehaviour>& type) {
  type.About(
          "What the refit screen does to a vehicle, through the CarParam and the SprayLacquer that were beside it when it was created.")
      .Base<Behaviour>()
      .ReadOnly("m_color", &RefitBehaviour::m_color)
      .Note("The last paint.")
      .WriteOnly("Color", &RefitBehaviour::SetColor)
      .Note(
          "Paints the parts that the object's SprayLacquer lists in its renderers (on the sample's truck the cab, not the cargo box). Without a SprayLacquer on the object when the component was created, it raises \"… has no SprayLacquer\".")
      .WriteOnly("Plate", &RefitBehaviour::SetPlate)
      .Note("Mounts the template, unless it mounted that one last; like Bumper, DashBoard, Steer and StickerPoint.")
      .WriteOnly("Bumper", &RefitBehaviour::SetBumper)
      .WriteOnly("DashBoard", &RefitBehaviour::SetDashBoard)
      .WriteOnly("Steer", &RefitBehaviour::SetSteer)
      .WriteOnly("StickerPoint", &RefitBehaviour::SetStickerPoint)
      .WriteOnly("Strap", &RefitBehaviour::SetStrap)
      .Note(
          "Mounts the template every time. Without a CarParam on the object when the component was created, it raises \"… has no CarParam\".")
      .Method("SetupWheel", &RefitBehaviour::SetupWheel)
      .Parameters("wheel", "index")
      .Note("Mounts the template on that wheel, or on every wheel for -1, every time.")
      .Method("RemovePlate", &RefitBehaviour::RemovePlate)
      .Note("Also forgets the plate, so that the same one can be mounted again.")
      .Method("RemoveStrap", &RefitBehaviour::RemoveStrap)
      .Method("RemoveStickerPoint", &RefitBehaviour::RemoveStickerPoint)
      .Note("Also forgets the sticker, so that the same one can be mounted again.");
}
OSTRADA_REGISTER(RefitBehaviour);

}  // namespace ostrada
