#pragma once

#include <string>
#include <vector>

#include "platform/scene.h"

// What the authoring tools left in the levels about how the roads were laid out, and what stands along them. Nothing
// reads it while the game runs; it is here so that the levels load.

namespace ostrada {

struct AddLodGroup : Behaviour {};

struct RemoveShadows : Behaviour {};

struct BoundFlag : Behaviour {
  Vector3 size{1, 0.55f, 1};
};

struct RoadManager : Behaviour {
  int h_count = 3, v_count = 3;
  Ref<GameObject> sz, t, v;
  Ref<Transform> root;
  Vector2 size{52.4f, 52.4f};
};

struct RandRoad : Behaviour {
  struct RandItem {
    std::vector<Ref<GameObject>> items;
  };

  std::vector<RandItem> items;
  std::vector<Ref<GameObject>> roots;
  Ref<Transform> target_parent;
};

struct RepeatObject : Behaviour {
  Ref<GameObject> box;
};

struct SplineDir : Behaviour {
  Ref<Transform> m_root_parent;
  std::vector<Ref<GameObject>> prefabs;
};

struct TerrainScript : Behaviour {
  Ref<Transform> terrion, root;
};

struct TreeGenerator : Behaviour {
  Ref<GameObject> target;
};

struct GenerateHouse : Behaviour {
  struct HouseData {
    Ref<GameObject> road;
    std::vector<Ref<GameObject>> house;
  };

  Ref<Transform> Root;
  std::vector<HouseData> data;
  Ref<GameObject> road_4s;
  int wxzxCount = 1;
  Ref<GameObject> house_wxzx;
  int jyzCount = 1;
  Ref<GameObject> house_jyz;
  int m_4SCount = 1;
  Ref<GameObject> house_4s;
};

struct GeneratorTraffclight : Behaviour {
  struct TraffcItem {
    Ref<GameObject> road;
    std::vector<Vector3> position, eulerAngles;
    std::vector<std::string> name;
  };

  Ref<Transform> m_root;
  std::vector<TraffcItem> item;
  Ref<GameObject> traffcPrefab;
};

struct PhotoStick : Behaviour {
  Ref<Transform> root, m_parent;
  int probability = 50;
  Ref<GameObject> prefab, prefab_limit, prefab_speedDetectionAhead;
};

struct SleepStationBehaviour : Behaviour {
  Ref<Transform> m_root_parent;
  std::vector<Ref<GameObject>> prefabs, sleep_prefabs;
};

}  // namespace ostrada
