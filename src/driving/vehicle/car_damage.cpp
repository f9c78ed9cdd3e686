/*
 * Switches a vehicle between ready-made damage models by turning scene nodes on and off. SetState
 * stores the state and passes every list of nodes to ShowAll, directly for the undamaged models
 * and through Show for each degree of damage. The Describe functions register the component and
 * its nested types with their fields and notes.
 */
#include "driving/vehicle/car_damage.h"

#include "driving/vehicle/anchor.h"
#include "platform/describe.h"

namespace ostrada {

// A node should sit in one list only. With SlightL, a node also listed in severeDamage.left would
// be shown and then hidden again by the later call.
void CarDamage::SetState(EnumDamage damage) {
  using enum EnumDamage;
  // Stored first because Show compares against this member. If an empty place then raises, the new
  // state stays although some lists are not yet switched.
  state = damage;
  ShowAll(*this, normal, "normal", state == Normal);
  Show(slightDamage, "slightDamage", SlightL, SlightM, SlightR);
  Show(middleDamage, "middleDamage", MiddleL, MiddleM, MiddleR);
  Show(severeDamage, "severeDamage", SevereL, SevereM, SevereR);
}

// At most one of the three lists is shown. For SlightM, slightDamage shows its middle list, and
// the calls for the other two degrees hide all of theirs.
void CarDamage::Show(const DamageItem& item, std::string_view field, EnumDamage left, EnumDamage middle,
                     EnumDamage right) {
  ShowAll(*this, item.left, field, state == left);
  ShowAll(*this, item.middle, field, state == middle);
  ShowAll(*this, item.right, field, state == right);
}

void Describe(TypeBuilder<CarDamage::EnumDamage>& type) {
  using enum CarDamage::EnumDamage;
  type.About("A state of damage: how bad (slight, middle, severe) and where the vehicle was hit (L, M or R).")
      .Constant("Normal", Normal)
      .Constant("SlightL", SlightL)
      .Constant("SlightM", SlightM)
      .Constant("SlightR", SlightR)
      .Constant("MiddleL", MiddleL)
      .Constant("MiddleM", MiddleM)
      .Constant("MiddleR", MiddleR)
      .Constant("SevereL", SevereL)
      .Constant("SevereM", SevereM)
      .Constant("SevereR", SevereR);
}
OSTRADA_REGISTER_AS("CarDamage.EnumDamage", CarDamage::EnumDamage);

void Describe(TypeBuilder<CarDamage::DamageItem>& type) {
  using Item = CarDamage::DamageItem;
  type.About("One degree of damage: the models for a hit on the left, in the middle and on the right.")
      .Field("left", &Item::left)
      .Field("middle", &Item::middle)
      .Field("right", &Item::right);
}
OSTRADA_REGISTER_AS("CarDamage.DamageItem", CarDamage::DamageItem);

void Describe(TypeBuilder<CarDamage>& type) {
  type.About("The models of a vehicle in each state of damage, of which exactly one group shows; it starts undamaged.")
      .Base<Behaviour>()
      .Field("normal", &CarDamage::normal)
      .Field("slightDamage", &CarDamage::slightDamage)
      .Field("middleDamage", &CarDamage::middleDamage)
      .Field("severeDamage", &CarDamage::severeDamage)
      .Property("State", &CarDamage::State, &CarDamage::SetState)
      .Note("Setting it shows that state's models and hides the others; an empty place in a list raises.");
}
OSTRADA_REGISTER(CarDamage);

}  // namespace ostrada
