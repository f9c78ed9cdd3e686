#pragma once

#include <vector>

#include "platform/scene.h"

namespace ostrada {

/// The models of a vehicle in each state of damage, of which exactly one group is shown. It starts undamaged.
class CarDamage : public Behaviour {
 public:
  enum class EnumDamage { Normal, SlightL, SlightM, SlightR, MiddleL, MiddleM, MiddleR, SevereL, SevereM, SevereR };

  /// One degree of damage, by where the vehicle was hit.
  struct DamageItem {
    std::vector<Ref<Transform>> left, middle, right;
  };

  std::vector<Ref<Transform>> normal;
  DamageItem slightDamage, middleDamage, severeDamage;

  void Awake() override { SetState(EnumDamage::Normal); }

  EnumDamage State() const { return state; }
  void SetState(EnumDamage damage);

 private:
  void Show(const DamageItem& item, std::string_view field, EnumDamage left, EnumDamage middle, EnumDamage right);

  EnumDamage state = EnumDamage::Normal;
};

}  // namespace ostrada
