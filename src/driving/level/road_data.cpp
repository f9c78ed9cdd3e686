/*
 * Describes to the type system the components and records that the authoring tools left about
 * roads, houses, traffic lights and other placed things. There is no logic here: a Describe
 * function names a type's base and fields, and the registration that follows makes the type known
 * under a name. Types with a Behaviour base are components; the three nested ones without it are
 * plain records within their outer type.
 */
#include "driving/level/road_data.h"

#include "platform/describe.h"

namespace ostrada {

// Has no fields to list, so its presence on an object is all that it records.
void Describe(TypeBuilder<AddLodGroup>& type) {
  type.About("Left in the levels by the authoring tools as a mark, with no data; nothing reads it while the game runs.")
      .Base<Behaviour>();
}
OSTRADA_REGISTER(AddLodGroup);

// Like AddLodGroup, it differs from an empty component only by its type, so the two need separate
// registrations.
void Describe(TypeBuilder<RemoveShadows>& type) {
  type.About("Left in the levels by the authoring tools as a mark, with no data; nothing reads it while the game runs.")
      .Base<Behaviour>();
}
OSTRADA_REGISTER(RemoveShadows);

// Unlike the two marks above, it carries a value.
void Describe(TypeBuilder<BoundFlag>& type) {
  type.About("Left in the levels by the authoring tools, with a size; nothing reads it while the game runs.")
      .Base<Behaviour>()
      .Field("size", &BoundFlag::size);
}
OSTRADA_REGISTER(BoundFlag);

// Mixes very short field names with longer ones; the strings repeat them exactly, and must go on
// matching the names under which the values were saved.
void Describe(TypeBuilder<RoadManager>& type) {
  type.About(
          "Left in the levels by the authoring tools: how the grid of roads was laid out; nothing reads it while the game runs.")
      .Base<Behaviour>()
      .Field("h_count", &RoadManager::h_count)
      .Field("v_count", &RoadManager::v_count)
      .Field("sz", &RoadManager::sz)
      .Field("t", &RoadManager::t)
      .Field("v", &RoadManager::v)
      .Field("root", &RoadManager::root)
      .Field("size", &RoadManager::size);
}
OSTRADA_REGISTER(RoadManager);

// One entry of the outer component's choice. Both types have a field called items: here it holds
// the pieces of a single set, in RandRoad the sets themselves.
void Describe(TypeBuilder<RandRoad::RandItem>& type) {
  type.About(
          "Left in the levels by the authoring tools: one set of road pieces to choose from; nothing reads it while the game runs.")
      .Field("items", &RandRoad::RandItem::items);
}
// The string gives the nested type its dotted name, which does not follow a renaming of the C++
// type.
OSTRADA_REGISTER_AS("RandRoad.RandItem", RandRoad::RandItem);

// The sets are described by RandItem above; this adds only the component's own fields, so a new
// field of a set belongs there and not here.
void Describe(TypeBuilder<RandRoad>& type) {
  type.About(
          "Left in the levels by the authoring tools: sets of road templates to choose among; nothing reads it while the game runs.")
      .Base<Behaviour>()
      .Field("items", &RandRoad::items)
      .Field("roots", &RandRoad::roots)
      .Field("target_parent", &RandRoad::target_parent);
}
OSTRADA_REGISTER(RandRoad);

void Describe(TypeBuilder<RepeatObject>& type) {
  type.About("Left in the levels by the authoring tools, with one object; nothing reads it while the game runs.")
      .Base<Behaviour>()
      .Field("box", &RepeatObject::box);
}
OSTRADA_REGISTER(RepeatObject);

// Has the fields m_root_parent and prefabs in common with SleepStationBehaviour, but the two share
// no base that declares them, so a change to one does not reach the other.
void Describe(TypeBuilder<SplineDir>& type) {
  type.About(
          "Left in the levels by the authoring tools: templates to place, and their parent; nothing reads it while the game runs.")
      .Base<Behaviour>()
      .Field("m_root_parent", &SplineDir::m_root_parent)
      .Field("prefabs", &SplineDir::prefabs);
}
OSTRADA_REGISTER(SplineDir);

// The spelling terrion is the member's own and is repeated in the string; correcting only one of
// them would make the two differ.
void Describe(TypeBuilder<TerrainScript>& type) {
  type.About("Left in the levels by the authoring tools: a terrain and its root; nothing reads it while the game runs.")
      .Base<Behaviour>()
      .Field("terrion", &TerrainScript::terrion)
      .Field("root", &TerrainScript::root);
}
OSTRADA_REGISTER(TerrainScript);

void Describe(TypeBuilder<TreeGenerator>& type) {
  type.About("Left in the levels by the authoring tools, with its target object; nothing reads it while the game runs.")
      .Base<Behaviour>()
      .Field("target", &TreeGenerator::target);
}
OSTRADA_REGISTER(TreeGenerator);

// Ties houses to the road that they stand along, so the component needs no separate list to match
// them up.
void Describe(TypeBuilder<GenerateHouse::HouseData>& type) {
  type.About(
          "Left in the levels by the authoring tools: the houses along one road; nothing reads it while the game runs.")
      .Field("road", &GenerateHouse::HouseData::road)
      .Field("house", &GenerateHouse::HouseData::house);
}
OSTRADA_REGISTER_AS("GenerateHouse.HouseData", GenerateHouse::HouseData);

// Three of the fields are counts, each followed by the house field of the same kind: wxzxCount
// with house_wxzx, jyzCount with house_jyz, and m_4SCount with house_4s. Nothing here checks a
// count against its partner.
void Describe(TypeBuilder<GenerateHouse>& type) {
  type.About(
          "Left in the levels by the authoring tools: how the houses were placed along the roads; nothing reads it while the game runs.")
      .Base<Behaviour>()
      .Field("Root", &GenerateHouse::Root)
      .Field("data", &GenerateHouse::data)
      .Field("road_4s", &GenerateHouse::road_4s)
      .Field("wxzxCount", &GenerateHouse::wxzxCount)
      .Field("house_wxzx", &GenerateHouse::house_wxzx)
      .Field("jyzCount", &GenerateHouse::jyzCount)
      .Field("house_jyz", &GenerateHouse::house_jyz)
      .Field("m_4SCount", &GenerateHouse::m_4SCount)
      .Field("house_4s", &GenerateHouse::house_4s);
}
OSTRADA_REGISTER(GenerateHouse);

// Stores position and rotation as separate fields, the rotation as Euler angles, next to the road
// that they belong to.
void Describe(TypeBuilder<GeneratorTraffclight::TraffcItem>& type) {
  type.About(
          "Left in the levels by the authoring tools: where the traffic lights of one road stand; nothing reads it while the game runs.")
      .Field("road", &GeneratorTraffclight::TraffcItem::road)
      .Field("position", &GeneratorTraffclight::TraffcItem::position)
      .Field("eulerAngles", &GeneratorTraffclight::TraffcItem::eulerAngles)
      .Field("name", &GeneratorTraffclight::TraffcItem::name);
}
// The spelling of both halves of this name is that of the C++ types, so the string has to be
// edited by hand if either changes.
OSTRADA_REGISTER_AS("GeneratorTraffclight.TraffcItem", GeneratorTraffclight::TraffcItem);

// The field item has a singular name, and the records it is concerned with are described by
// TraffcItem above.
void Describe(TypeBuilder<GeneratorTraffclight>& type) {
  type.About(
          "Left in the levels by the authoring tools: how the traffic lights were placed; nothing reads it while the game runs.")
      .Base<Behaviour>()
      .Field("m_root", &GeneratorTraffclight::m_root)
      .Field("item", &GeneratorTraffclight::item)
      .Field("traffcPrefab", &GeneratorTraffclight::traffcPrefab);
}
OSTRADA_REGISTER(GeneratorTraffclight);

// Has three separate template fields but a single probability, so no template has a probability of
// its own here.
void Describe(TypeBuilder<PhotoStick>& type) {
  type.About(
          "Left in the levels by the authoring tools: templates to place, with a probability; nothing reads it while the game runs.")
      .Base<Behaviour>()
      .Field("root", &PhotoStick::root)
      .Field("m_parent", &PhotoStick::m_parent)
      .Field("probability", &PhotoStick::probability)
      .Field("prefab", &PhotoStick::prefab)
      .Field("prefab_limit", &PhotoStick::prefab_limit)
      .Field("prefab_speedDetectionAhead", &PhotoStick::prefab_speedDetectionAhead);
}
OSTRADA_REGISTER(PhotoStick);

// Keeps the sleep_prefabs apart from the other prefabs, while one m_root_parent serves for both.
void Describe(TypeBuilder<SleepStationBehaviour>& type) {
  type.About(
          "Left in the levels by the authoring tools: the station templates to place, and their parent; nothing reads it while the game runs.")
      .Base<Behaviour>()
      .Field("m_root_parent", &SleepStationBehaviour::m_root_parent)
      .Field("prefabs", &SleepStationBehaviour::prefabs)
      .Field("sleep_prefabs", &SleepStationBehaviour::sleep_prefabs);
}
OSTRADA_REGISTER(SleepStationBehaviour);

}  // namespace ostrada
