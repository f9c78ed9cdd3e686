#pragma once

#include <vector>

#include "platform/scene.h"

// What the authoring tools left in the levels about what the guide boards say. Nothing reads it while the game runs; it
// is here so that the levels load.

namespace ostrada {

enum class EnumCity {
  NONE,
  GUANG_ZHOU,
  SHEN_ZHEN,
  DONG_GUANG,
  FO_SHAN,
  ZHONG_SHAN,
  ZHU_HAI,
  QIN_YUAN,
  HUI_ZHOU,
  ZHAO_QING,
  JIANG_MEN,
  SHAO_GUAN,
  HE_YUAN,
  SHAN_WEI,
  JIE_YUAN,
  SHAN_TOU,
  MEI_ZHOU,
  CHAO_ZHOU
};

struct NGuideBoardData {
  Ref<Transform> sceneInInstance;
  std::vector<EnumCity> m_city1;
};

struct GuideBoardItemData {
  std::vector<NGuideBoardData> items;
};

struct GuideBoardGenData {
  std::vector<int> items;
};

struct GuideBoardGeneratorData {
  std::vector<GuideBoardGenData> items;
};

struct ForkRoadName : Behaviour {
  int m_index = 0;
};

struct GuideBoard : Behaviour {
  std::vector<int> nameIndexs;
};

struct GuideBoardGenerator : Behaviour {
  Ref<Transform> root, m_parent;
  std::vector<Ref<GameObject>> prefabs;
  GuideBoardItemData m_datax, m_datat, m_datapwd, m_data_roundabout_t, m_data_roundabout_x;
  GuideBoardItemData m_data_roundabout_01;
  Ref<GameObject> prefab, prefab1, prefab2, prefabpwd;
};

}  // namespace ostrada
