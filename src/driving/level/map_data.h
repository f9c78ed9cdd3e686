/*
 * Declares plain data holders for the mini map: components based on Behaviour, and small records
 * nested in the one that they belong to. They have no methods of their own, and their members are
 * public so that the descriptions in the source file can point at them.
 */
#pragma once

#include <string>
#include <vector>

#include "platform/scene.h"

// What the authoring tools left in the levels about the mini map, its icons and the places they mark. Nothing reads it
// while the game runs; it is here so that the levels load.

namespace ostrada {

// Declaring these names is enough for the Ref members below, and spares this header the render
// headers.
class Camera;
class Mesh;
class Sprite;

// The {0} sets all three components to zero; a GLM vector without an initialiser may be left with
// undefined values.
struct Coordinates : Behaviour {
  Vector3 center_position{0}, start_center_position{0}, gasstations_position{0};
  Vector3 start_gasstations_position{0}, maintenanceCenters_position{0};
  Vector3 start_maintenanceCenters_position{0};
};

// The members must stay in step with the list in Describe: one that is added here alone is unknown
// to the type system.
struct GenerateIcon : Behaviour {
  Ref<GameObject> m_prefab, m_effectPrefab;
  std::vector<Vector3> m_position;
  Ref<GameObject> m_gasPrefab, m_effectGasPrefab;
  std::vector<Vector3> m_positionGas;
  Ref<GameObject> m_maintenancePrefab, m_effectMaintenancePrefab;
  std::vector<Vector3> m_positionMaintenance;
  Vector3 m_positionGasStation{0}, m_positionGasStation2{0};
  std::vector<Vector3> m_positionGasService;
  Ref<GameObject> m_hpPrefab;
  std::vector<Vector3> m_positionHP, m_positionHPService;
  Ref<GameObject> m_hpPrefab90;
  std::vector<Vector3> m_positionHP90, m_positionHPService90;
  Ref<Transform> m_parent, m_parentEffect, m_road_parent;
  Ref<GameObject> m_road_limit_prefab;
  Vector3 gas_position{0}, maintenance_position{0}, center_icon_position{0};
  Ref<GameObject> m_build_prefab;
  Vector3 build_icon_position1{0}, build_icon_position2{0};
  Ref<GameObject> m_server_name_prefab;
  Vector3 serverNamePosition_right{0}, serverNamePosition_left{0};
  Ref<GameObject> m_sfz_icon_prefab, m_sleep_icon_prefab;
  Vector3 server_sleep_position_right{0}, server_sleep_position_left{0}, center_sleep_position{0};
  Ref<GameObject> m_exit_icon_prefab, m_enter_icon_prefab;
  Vector3 center_exit_position{0}, center_enter_position{0}, maintenance_exit_position{0};
  Vector3 maintenance_enter_position{0}, gas_exit_position{0}, gas_enter_position{0};
  Vector3 server_exit_position_right{0}, sever_enter_position_right{0}, server_exit_position_left{0};
  Vector3 sever_enter_position_left{0};
};

struct IconCut : Behaviour {
  std::string RootName = "RootName";
  std::string ChildName = "icon";
  int count = 40;
};

struct MiniMapBehaviour : Behaviour {
  struct MiniMaping {
    Ref<GameObject> road, mini_road;
  };

  struct MiniMapItem {
    Ref<Mesh> mesh;
    std::vector<Matrix4x4> matrix4X4;
  };

  // Derives from Object, so it can stand alone as an asset, unlike the two records above, which
  // are plain values.
  struct MiniMapData : Object {
    std::vector<MiniMapItem> datas;
  };

  std::vector<MiniMaping> maping;
  Ref<Transform> parseObject;
  Ref<GameObject> center, MaintenanceCenter, gasstation;
  Ref<Camera> targetCamera;
};

// The numbers start at usable values, while the list starts empty.
struct miniRoadIcon : Behaviour {
  std::vector<Ref<Sprite>> sprites;
  float width = 1024;
  int row = 3;
};

}  // namespace ostrada
