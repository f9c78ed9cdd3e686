/*
 * Describes the guide board records to the type system, so that levels holding them can be loaded;
 * it has no behaviour of its own. The plain structs nest inside one another and finally inside the
 * generator, while the types based on Behaviour are components in their own right. Field names are
 * given as strings beside the member pointers, so a renamed member leaves its string as it was
 * until that is changed too.
 */
#include "driving/level/guide_board_data.h"

#include "platform/describe.h"

namespace ostrada {

// The enumerators have no explicit values, so they count up from NONE = 0 to CHAO_ZHOU = 17. A
// city inserted in the middle would shift the number of those after it, and a new one also needs
// its own line here.
void Describe(TypeBuilder<EnumCity>& type) {
  using enum EnumCity;
  type.About("The cities that the levels' guide boards name.")
      .Constant("NONE", NONE)
      .Constant("GUANG_ZHOU", GUANG_ZHOU)
      .Constant("SHEN_ZHEN", SHEN_ZHEN)
      .Constant("DONG_GUANG", DONG_GUANG)
      .Constant("FO_SHAN", FO_SHAN)
      .Constant("ZHONG_SHAN", ZHONG_SHAN)
      .Constant("ZHU_HAI", ZHU_HAI)
      .Constant("QIN_YUAN", QIN_YUAN)
      .Constant("HUI_ZHOU", HUI_ZHOU)
      .Constant("ZHAO_QING", ZHAO_QING)
      .Constant("JIANG_MEN", JIANG_MEN)
      .Constant("SHAO_GUAN", SHAO_GUAN)
      .Constant("HE_YUAN", HE_YUAN)
      .Constant("SHAN_WEI", SHAN_WEI)
      .Constant("JIE_YUAN", JIE_YUAN)
      .Constant("SHAN_TOU", SHAN_TOU)
      .Constant("MEI_ZHOU", MEI_ZHOU)
      .Constant("CHAO_ZHOU", CHAO_ZHOU);
}
OSTRADA_REGISTER(EnumCity);

// Has no Behaviour base: it is held by value in the list of a GuideBoardItemData.
void Describe(TypeBuilder<NGuideBoardData>& type) {
  type.About(
          "Left in the levels by the authoring tools: one guide board, with the cities it names; nothing reads it while the game runs.")
      .Field("sceneInInstance", &NGuideBoardData::sceneInInstance)
      .Field("m_city1", &NGuideBoardData::m_city1);
}
OSTRADA_REGISTER(NGuideBoardData);

void Describe(TypeBuilder<GuideBoardItemData>& type) {
  type.About(
          "Left in the levels by the authoring tools: the guide boards of one kind of junction; nothing reads it while the game runs.")
      .Field("items", &GuideBoardItemData::items);
}
OSTRADA_REGISTER(GuideBoardItemData);

void Describe(TypeBuilder<GuideBoardGenData>& type) {
  type.About(
          "Left in the levels by the authoring tools: the name indexes of one board; nothing reads it while the game runs.")
      .Field("items", &GuideBoardGenData::items);
}
OSTRADA_REGISTER(GuideBoardGenData);

// Together with GuideBoardGenData this makes a list of lists: one inner list of name indexes for
// each board.
void Describe(TypeBuilder<GuideBoardGeneratorData>& type) {
  type.About(
          "Left in the levels by the authoring tools: the boards of a generator; nothing reads it while the game runs.")
      .Field("items", &GuideBoardGeneratorData::items);
}
OSTRADA_REGISTER(GuideBoardGeneratorData);

void Describe(TypeBuilder<ForkRoadName>& type) {
  type.About(
          "Left in the levels by the authoring tools: the index of a fork's road name; nothing reads it while the game runs.")
      .Base<Behaviour>()
      .Field("m_index", &ForkRoadName::m_index);
}
OSTRADA_REGISTER(ForkRoadName);

void Describe(TypeBuilder<GuideBoard>& type) {
  type.About(
          "Left in the levels by the authoring tools: the indexes of the names on a guide board; nothing reads it while the game runs.")
      .Base<Behaviour>()
      .Field("nameIndexs", &GuideBoard::nameIndexs);
}
OSTRADA_REGISTER(GuideBoard);

// Six of the fields are whole GuideBoardItemData values, stored inside the component rather than
// referred to. The four single templates stand apart from the prefabs list, and neither is derived
// from the other here.
void Describe(TypeBuilder<GuideBoardGenerator>& type) {
  type.About(
          "Left in the levels by the authoring tools: what placed the guide boards; nothing reads it while the game runs.")
      .Base<Behaviour>()
      .Field("root", &GuideBoardGenerator::root)
      .Field("m_parent", &GuideBoardGenerator::m_parent)
      .Field("prefabs", &GuideBoardGenerator::prefabs)
      .Field("m_datax", &GuideBoardGenerator::m_datax)
      .Field("m_datat", &GuideBoardGenerator::m_datat)
      .Field("m_datapwd", &GuideBoardGenerator::m_datapwd)
      .Field("m_data_roundabout_t", &GuideBoardGenerator::m_data_roundabout_t)
      .Field("m_data_roundabout_x", &GuideBoardGenerator::m_data_roundabout_x)
      .Field("m_data_roundabout_01", &GuideBoardGenerator::m_data_roundabout_01)
      .Field("prefab", &GuideBoardGenerator::prefab)
      .Field("prefab1", &GuideBoardGenerator::prefab1)
      .Field("prefab2", &GuideBoardGenerator::prefab2)
      .Field("prefabpwd", &GuideBoardGenerator::prefabpwd);
}
OSTRADA_REGISTER(GuideBoardGenerator);

}  // namespace ostrada
