/*
 * Describes the mini map's leftover components and records to the type system, field by field, so
 * that levels which contain them can be loaded. Nothing is computed here: a Describe function
 * lists a type's base, names and members, and the registration after it makes the type known.
 * Starting values are not repeated in the descriptions; they come from the member initialisers in
 * the header.
 */
#include "driving/level/map_data.h"

#include "platform/describe.h"

namespace ostrada {

// Three places, each with a second position whose name begins with start_. Despite the plural
// names, the gas stations and the maintenance centres have a single point each, not a list.
void Describe(TypeBuilder<Coordinates>& type) {
  type.About(
          "Left in the levels by the authoring tools: the places of the centre, the gas stations and the maintenance centres; nothing reads it while the game runs.")
      .Base<Behaviour>()
      .Field("center_position", &Coordinates::center_position)
      .Field("start_center_position", &Coordinates::start_center_position)
      .Field("gasstations_position", &Coordinates::gasstations_position)
      .Field("start_gasstations_position", &Coordinates::start_gasstations_position)
      .Field("maintenanceCenters_position", &Coordinates::maintenanceCenters_position)
      .Field("start_maintenanceCenters_position", &Coordinates::start_maintenanceCenters_position);
}
// Registers the type under its own C++ name; the nested types below need the other macro, which
// takes the name as a string.
OSTRADA_REGISTER(Coordinates);

// Lists the members in the order of their declaration, which makes the two easy to compare when
// one is added. Some positions are lists and others single points: m_positionGas is a list, while
// m_positionGasStation and m_positionGasStation2 are one point each. Two names begin with sever_
// where their neighbours have server_; the string and the member agree on that spelling, so a
// change to one alone would part them.
void Describe(TypeBuilder<GenerateIcon>& type) {
  type.About(
          "Left in the levels by the authoring tools: the icons of the mini map and where they stand; nothing reads it while the game runs.")
      .Base<Behaviour>()
      .Field("m_prefab", &GenerateIcon::m_prefab)
      .Field("m_effectPrefab", &GenerateIcon::m_effectPrefab)
      .Field("m_position", &GenerateIcon::m_position)
      .Field("m_gasPrefab", &GenerateIcon::m_gasPrefab)
      .Field("m_effectGasPrefab", &GenerateIcon::m_effectGasPrefab)
      .Field("m_positionGas", &GenerateIcon::m_positionGas)
      .Field("m_maintenancePrefab", &GenerateIcon::m_maintenancePrefab)
      .Field("m_effectMaintenancePrefab", &GenerateIcon::m_effectMaintenancePrefab)
      .Field("m_positionMaintenance", &GenerateIcon::m_positionMaintenance)
      .Field("m_positionGasStation", &GenerateIcon::m_positionGasStation)
      .Field("m_positionGasStation2", &GenerateIcon::m_positionGasStation2)
      .Field("m_positionGasService", &GenerateIcon::m_positionGasService)
      .Field("m_hpPrefab", &GenerateIcon::m_hpPrefab)
      .Field("m_positionHP", &GenerateIcon::m_positionHP)
      .Field("m_positionHPService", &GenerateIcon::m_positionHPService)
      .Field("m_hpPrefab90", &GenerateIcon::m_hpPrefab90)
      .Field("m_positionHP90", &GenerateIcon::m_positionHP90)
      .Field("m_positionHPService90", &GenerateIcon::m_positionHPService90)
      .Field("m_parent", &GenerateIcon::m_parent)
      .Field("m_parentEffect", &GenerateIcon::m_parentEffect)
      .Field("m_road_parent", &GenerateIcon::m_road_parent)
      .Field("m_road_limit_prefab", &GenerateIcon::m_road_limit_prefab)
      .Field("gas_position", &GenerateIcon::gas_position)
      .Field("maintenance_position", &GenerateIcon::maintenance_position)
      .Field("center_icon_position", &GenerateIcon::center_icon_position)
      .Field("m_build_prefab", &GenerateIcon::m_build_prefab)
      .Field("build_icon_position1", &GenerateIcon::build_icon_position1)
      .Field("build_icon_position2", &GenerateIcon::build_icon_position2)
      .Field("m_server_name_prefab", &GenerateIcon::m_server_name_prefab)
      .Field("serverNamePosition_right", &GenerateIcon::serverNamePosition_right)
      .Field("serverNamePosition_left", &GenerateIcon::serverNamePosition_left)
      .Field("m_sfz_icon_prefab", &GenerateIcon::m_sfz_icon_prefab)
      .Field("m_sleep_icon_prefab", &GenerateIcon::m_sleep_icon_prefab)
      .Field("server_sleep_position_right", &GenerateIcon::server_sleep_position_right)
      .Field("server_sleep_position_left", &GenerateIcon::server_sleep_position_left)
      .Field("center_sleep_position", &GenerateIcon::center_sleep_position)
      .Field("m_exit_icon_prefab", &GenerateIcon::m_exit_icon_prefab)
      .Field("m_enter_icon_prefab", &GenerateIcon::m_enter_icon_prefab)
      .Field("center_exit_position", &GenerateIcon::center_exit_position)
      .Field("center_enter_position", &GenerateIcon::center_enter_position)
      .Field("maintenance_exit_position", &GenerateIcon::maintenance_exit_position)
      .Field("maintenance_enter_position", &GenerateIcon::maintenance_enter_position)
      .Field("gas_exit_position", &GenerateIcon::gas_exit_position)
      .Field("gas_enter_position", &GenerateIcon::gas_enter_position)
      .Field("server_exit_position_right", &GenerateIcon::server_exit_position_right)
      .Field("sever_enter_position_right", &GenerateIcon::sever_enter_position_right)
      .Field("server_exit_position_left", &GenerateIcon::server_exit_position_left)
      .Field("sever_enter_position_left", &GenerateIcon::sever_enter_position_left);
}
OSTRADA_REGISTER(GenerateIcon);

// An instance whose fields are not filled in keeps the header's values: "RootName", "icon" and 40.
void Describe(TypeBuilder<IconCut>& type) {
  type.About(
          "Left in the levels by the authoring tools: a root's name, a child's name and a count; nothing reads it while the game runs.")
      .Base<Behaviour>()
      .Field("RootName", &IconCut::RootName)
      .Field("ChildName", &IconCut::ChildName)
      .Field("count", &IconCut::count);
}
OSTRADA_REGISTER(IconCut);

// A plain pair of references with no base, held by value in the maping list of MiniMapBehaviour.
void Describe(TypeBuilder<MiniMapBehaviour::MiniMaping>& type) {
  type.About(
          "Left in the levels by the authoring tools: a road and its counterpart on the mini map; nothing reads it while the game runs.")
      .Field("road", &MiniMapBehaviour::MiniMaping::road)
      .Field("mini_road", &MiniMapBehaviour::MiniMaping::mini_road);
}
// The registered name joins the outer and inner type with a dot, where C++ writes two colons. It
// is a separate string, so renaming the C++ type does not change it.
OSTRADA_REGISTER_AS("MiniMapBehaviour.MiniMaping", MiniMapBehaviour::MiniMaping);

// Keeps the mesh once, with one matrix for each copy, so a mesh that stands in 20 places is one
// item with 20 matrices.
void Describe(TypeBuilder<MiniMapBehaviour::MiniMapItem>& type) {
  type.About(
          "Left in the levels by the authoring tools: a mesh of the mini map and where its copies stand; nothing reads it while the game runs.")
      .Field("mesh", &MiniMapBehaviour::MiniMapItem::mesh)
      .Field("matrix4X4", &MiniMapBehaviour::MiniMapItem::matrix4X4);
}
OSTRADA_REGISTER_AS("MiniMapBehaviour.MiniMapItem", MiniMapBehaviour::MiniMapItem);

// Its base is Object and not Behaviour, so it is not a component on a scene object. It holds the
// MiniMapItem records, and no field of MiniMapBehaviour refers to it.
void Describe(TypeBuilder<MiniMapBehaviour::MiniMapData>& type) {
  type.About(
          "Left in the levels by the authoring tools: the meshes of the mini map, as an asset; nothing reads it while the game runs.")
      .Base<Object>()
      .Field("datas", &MiniMapBehaviour::MiniMapData::datas);
}
OSTRADA_REGISTER_AS("MiniMapBehaviour.MiniMapData", MiniMapBehaviour::MiniMapData);

// Only the maping list holds records by value; the other fields are references to objects, a
// transform and a camera elsewhere. The nested types are described separately above, since this
// lists only the component's own fields.
void Describe(TypeBuilder<MiniMapBehaviour>& type) {
  type.About(
          "Left in the levels by the authoring tools: how the mini map was made from the roads; nothing reads it while the game runs.")
      .Base<Behaviour>()
      .Field("maping", &MiniMapBehaviour::maping)
      .Field("parseObject", &MiniMapBehaviour::parseObject)
      .Field("center", &MiniMapBehaviour::center)
      .Field("MaintenanceCenter", &MiniMapBehaviour::MaintenanceCenter)
      .Field("gasstation", &MiniMapBehaviour::gasstation)
      .Field("targetCamera", &MiniMapBehaviour::targetCamera);
}
OSTRADA_REGISTER(MiniMapBehaviour);

// The class name begins with a small letter, and the registration uses it as it stands. Unless
// they are filled in, width is 1024, row is 3 and the list of sprites is empty.
void Describe(TypeBuilder<miniRoadIcon>& type) {
  type.About(
          "Left in the levels by the authoring tools: the sprites of the mini map's roads; nothing reads it while the game runs.")
      .Base<Behaviour>()
      .Field("sprites", &miniRoadIcon::sprites)
      .Field("width", &miniRoadIcon::width)
      .Field("row", &miniRoadIcon::row);
}
OSTRADA_REGISTER(miniRoadIcon);

}  // namespace ostrada
