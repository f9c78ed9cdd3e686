/*
 * Pins down what scripts get from the utility functions, the constants and the Android bridge,
 * mostly by running Lua in a game made with chosen settings. The two kinds of version comparison
 * are called directly from C++, since their results differ from the usual order.
 */
#include "framework/core/util.h"

#include <gmock/gmock.h>

#include "desktop/services/desktop_android.h"
#include "platform/singleton.h"
#include "services/qn_utils.h"
#include "support/game.h"

namespace ostrada {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

TEST(Util, AnswersScriptsAsTheyExpect) {
  Game game(
      {.settings = R"({"servers": {"game": "https://game.example:8443/", "version": "http://version.example"}})"});
  game.Lua(R"(Util, AppConst = Tessaly.Util, Tessaly.AppConst
    truck = Engine.GameObject.New("truck")
    for _, name in ipairs{"cab", "bed"} do Engine.GameObject.New(name).transform.parent = truck.transform end)");
  // The rows share one game and run in order: setting td_data changes the next GetTDWithId. Halves
  // round to even, so Int gives 2 for 2.5 and 4 for 3.5, and Float keeps two decimals, 0.125
  // becoming 0.12. 9007199254740993 is 2^53 + 1, which a double cannot hold, hence the string.
  // LerpAngle takes the short way, 350 + 0.25 * 20 = 355, and limits the 5 to 1, so 10 - 20 = -10.
  // Conver2Hex yields Base64.
  for (const auto& [expression, text] : std::vector<std::pair<std::string, std::string>>{
           {"Util.DataPath", game.DataFolder() + "/tessaly/"},
           {"Util.AppContentPath()", "jar:file://" + game.PackageFolder() + "!/assets/"},
           {"Util.md5('')", "d41d8cd98f00b204e9800998ecf8427e"},
           {"Util.Int(2.5) .. Util.Int(3.5) .. Util.Int(' -7')", "24-7"},
           {"Util.Long('9007199254740993')", "9007199254740993"},
           {"('%.3f %.3f'):format(Util.Float(0.125), Util.Float('0.375'))", "0.120 0.380"},
           {"Util.Uid('a_b_c') .. Util.Uid('d')", "cd"},
           {"Util.Conver2Hex('路') .. Util.Hex2String('6Lev')", "6Lev路"},
           {"Util.LerpAngle(350, 10, 0.25) .. ' ' .. Util.LerpAngle(10, 350, 5)", "355 -10"},
           {"Util.Random(3, 4) .. ' ' .. Util.HotEnum2Int(AppConst.siteId)", "3 6"},
           {"Util.Peer(Util.Child(truck, 'cab').transform, 'bed').name", "bed"},
           {"Util.Child(nil, 'cab') or Util.Peer(truck, 'cab')", "nil"},
           {"Util.GetTDWithId()", "新手转换"},
           {"Engine.PlayerPrefs.SetInt('td_data', -1) or Util.GetTDWithId()", "常规登入"},
           {"qn.QNLocalData.Instance:getLocalData(qn.QNLocalData.defKeySetMusic)", "1"},
           {"AppConst.WebRealmName .. ' ' .. AppConst.HotUrl", "game.example https://game.example:8443/gameUpdate"},
           {"AppConst.URL", "http://version.example/version/getVersionUrl"},
           {"AppConst.LuaPackage", "lua/lua.bundle"},
           {"AppConst.IsNewVersion(2, 1) or not AppConst.IsNewVersion('2.0.0.0', '1.0.0.5')", "false"},
       }) {
    EXPECT_EQ(game.Lua<std::string>("return tostring(" + expression + ")"), text) << expression;
  }
  EXPECT_THAT(game.LuaError("Util.md5file('/no/file')"), HasSubstr("md5file() fail, error:"));
  // 2^31 and 2^63 are each one above the largest signed value of their width.
  for (const char* source :
       {"Util.Int(2^31)", "Util.Int('1.5')", "Util.Long(2^63)", "Util.Float({})", "AppConst.DebugMode = true"}) {
    EXPECT_NE(game.LuaError(source), "") << source;
  }
}

TEST(Versions, AResourceVersionIsGreaterWhenAnyPartIs) {
  using Version = AppConst::ResVersion;
  EXPECT_EQ(Version("2.3.4").NextVersion(), "2.3.4.5");
  EXPECT_EQ(Version("1.0.0.9").NextVersion(), "1.0.0.10");
  EXPECT_TRUE(Version("1.2") == Version("1.2.3.4.5") && Version("1.2") == Version("1.0.0.0"));
  const Version a("1.0.0.5"), b("2.0.0.0");
  // Both are greater than the other, as 5 > 0 in the last part and 2 > 1 in the first, so these
  // operators give no order to sort by. `<` holds here where no part is greater.
  EXPECT_TRUE(a > b && b > a && !(a < b) && !(b < a) && a < Version("1.0.1.5"));
  EXPECT_THROW(Version("1.x.3"), Error);
}

TEST(Versions, DottedVersionsCompareByTheirFirstDifference) {
  // The sign is positive when the second version is the newer one. Parts compare as numbers, so 10
  // is above 9, and a missing part counts as 0.
  EXPECT_EQ(QNUtils::compareVersion("1.0", "1.0.1"), 1);
  EXPECT_EQ(QNUtils::compareVersion("1.10", "1.9"), -1);
  EXPECT_EQ(QNUtils::compareVersion("1.2", "1.2.0"), 0);
  EXPECT_THROW(QNUtils::compareVersion("1..2", "1.0.2"), Error);
}

TEST(SDKBridge, ReachesTheAndroidSideAndPassesItsFailureOn) {
  Game game({.settings = R"({"device": {"id": "abc", "lowEnd": true}})"});
  game.Lua(R"(assert(SDKBridge.BundleVersion() == 1 and SDKBridge.getDeviceId() == "abc" and SDKBridge.IsLowPlatform())
    SDKBridge.JumpWeChat("user", "page"))");
  // Only the jump is recorded as a request; the three getters before it leave none.
  EXPECT_THAT(Singleton<DesktopAndroid>().Requests(), ElementsAre(ElementsAre("JumpWeChat", "user", "page")));
  Singleton<DesktopAndroid>().SetFailing(true);
  EXPECT_THAT(game.LuaError("SDKBridge.getMacAddress()"), HasSubstr("cannot be reached"));
}

}  // namespace
}  // namespace ostrada
