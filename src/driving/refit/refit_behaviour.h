#pragma once

#include "platform/scene.h"

namespace ostrada {

class CarParam;
class SprayLacquer;

/// What the refit screen does to a vehicle, through the `CarParam` and the `SprayLacquer` beside it. To need one that
/// is not there is an error. Each part is given as its template.
class RefitBehaviour : public Behaviour {
 public:
  Color m_color;  ///< The last paint.

  void Awake() override;

  void SetColor(Color color);

  // Each of these does nothing for the template that it mounted last, unless the part has been removed since.
  void SetPlate(const Ref<Object>& part);
  void SetBumper(const Ref<Object>& part);
  void SetDashBoard(const Ref<Object>& part);
  void SetSteer(const Ref<Object>& part);
  void SetStickerPoint(const Ref<Object>& part);

  // These two mount anew every time.
  void SetStrap(const Ref<Object>& part);
  /// An `index` of -1 means every wheel.
  void SetupWheel(const Ref<Object>& wheel, int index);

  void RemovePlate();
  void RemoveStrap();
  void RemoveStickerPoint();

 private:
  using Mount = void (CarParam::*)(const Ref<Object>&);

  CarParam& Car() const;
  void MountUnlessMounted(const Ref<Object>& part, Ref<Object>& mounted, Mount mount);

  Ref<CarParam> car;
  Ref<SprayLacquer> sprayLacquer;
  Ref<Object> m_plate, m_bumper, m_dashBoard, m_steer, m_stickerpoint;
};

}  // namespace ostrada
