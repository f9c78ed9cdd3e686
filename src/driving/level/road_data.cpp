#include "driving/level/road_data.h"

#include "platform/describe.h"

namespace ostrada {

void Describe(TypeBuilder<AddLodGroup>& type) { type.Base<Behaviour>(); }
OSTRADA_REGISTER(AddLodGroup);

void Describe(TypeBuilder<RemoveShadows>& type) { type.Base<Behaviour>(); }
OSTRADA_REGISTER(RemoveShadows);

void Describe(TypeBuilder<BoundFlag>& type) { type.Base<Behaviour>().Field("size", &BoundFlag::size); }
OSTRADA_REGISTER(BoundFlag);

void Describe(TypeBuilder<RoadManager>& type) {
  type.Base<Behaviour>()
      .Field("h_count", &RoadManager::h_count)
      .Field("v_count", &RoadManager::v_count)
      .Field("sz", &RoadManager::sz)
      .Field("t", &RoadManager::t)
      .Field("v", &RoadManager::v)
      .Field("root", &RoadManager::root)
      .Field("size", &RoadManager::size);
}
OSTRADA_REGISTER(RoadManager);

void Describe(TypeBuilder<RandRoad::RandItem>& type) { type.Field("items", &RandRoad::RandItem::items); }
OSTRADA_REGISTER_AS("RandRoad.RandItem", RandRoad::RandItem);

void Describe(TypeBuilder<RandRoad>& type) {
  type.Base<Behaviour>()
      .Field("items", &RandRoad::items)
      .Field("roots", &RandRoad::roots)
      .Field("target_parent", &RandRoad::target_parent);
}
OSTRADA_REGISTER(RandRoad);

void Describe(TypeBuilder<RepeatObject>& type) { type.Base<Behaviour>().Field("box", &RepeatObject::box); }
OSTRADA_REGISTER(RepeatObject);

void Describe(TypeBuilder<SplineDir>& type) {
  type.Base<Behaviour>().Field("m_root_parent", &SplineDir::m_root_parent).Field("prefabs", &SplineDir::prefabs);
}
OSTRADA_REGISTER(SplineDir);

void Describe(TypeBuilder<TerrainScript>& type) {
  type.Base<Behaviour>().Field("terrion", &TerrainScript::terrion).Field("root", &TerrainScript::root);
}
OSTRADA_REGISTER(TerrainScript);

void Describe(TypeBuilder<TreeGenerator>& type) { type.Base<Behaviour>().Field("target", &TreeGenerator::target); }
OSTRADA_REGISTER(TreeGenerator);

void Describe(TypeBuilder<GenerateHouse::HouseData>& type) {
  type.Field("road", &GenerateHouse::HouseData::road).Field("house", &GenerateHouse::HouseData::house);
}
OSTRADA_REGISTER_AS("GenerateHouse.HouseData", GenerateHouse::HouseData);

void Describe(TypeBuilder<GenerateHouse>& type) {
  type.Base<Behaviour>()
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

void Describe(TypeBuilder<GeneratorTraffclight::TraffcItem>& type) {
  type.Field("road", &GeneratorTraffclight::TraffcItem::road)
      .Field("position", &GeneratorTraffclight::TraffcItem::position)
      .Field("eulerAngles", &GeneratorTraffclight::TraffcItem::eulerAngles)
      .Field("name", &GeneratorTraffclight::TraffcItem::name);
}
OSTRADA_REGISTER_AS("GeneratorTraffclight.TraffcItem", GeneratorTraffclight::TraffcItem);

void Describe(TypeBuilder<GeneratorTraffclight>& type) {
  type.Base<Behaviour>()
      .Field("m_root", &GeneratorTraffclight::m_root)
      .Field("item", &GeneratorTraffclight::item)
      .Field("traffcPrefab", &GeneratorTraffclight::traffcPrefab);
}
OSTRADA_REGISTER(GeneratorTraffclight);

void Describe(TypeBuilder<PhotoStick>& type) {
  type.Base<Behaviour>()
      .Field("root", &PhotoStick::root)
      .Field("m_parent", &PhotoStick::m_parent)
      .Field("probability", &PhotoStick::probability)
      .Field("prefab", &PhotoStick::prefab)
      .Field("prefab_limit", &PhotoStick::prefab_limit)
      .Field("prefab_speedDetectionAhead", &PhotoStick::prefab_speedDetectionAhead);
}
OSTRADA_REGISTER(PhotoStick);

void Describe(TypeBuilder<SleepStationBehaviour>& type) {
  type.Base<Behaviour>()
      .Field("m_root_parent", &SleepStationBehaviour::m_root_parent)
      .Field("prefabs", &SleepStationBehaviour::prefabs)
      .Field("sleep_prefabs", &SleepStationBehaviour::sleep_prefabs);
}
OSTRADA_REGISTER(SleepStationBehaviour);

}  // namespace ostrada
