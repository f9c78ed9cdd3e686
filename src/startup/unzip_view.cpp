/*
 * Carries the start from launch to the loading scene, as a chain that Update moves on. Awake asks
 * the version server and leaves an answer or a failure in a flag; Update turns that flag into a
 * tip or into the routine that checks the data folder, unpacks from the package and loads the UI
 * root. The callback of that last load sets the state from which Update hands over, in two calls.
 * Other errors with the data folder are logged and passed over, but a full disk, a refusal or a
 * quit ends the chain.
 */
#include "startup/unzip_view.h"

#include <malloc.h>

#include "adverts/qn_ip_check.h"
#include "asset_bundles/asset_bundle_manager.h"
#include "framework/core/start_up_step.h"
#include "framework/core/util.h"
#include "platform/analytics.h"
#include "platform/application.h"
#include "platform/describe.h"
#include "platform/files.h"
#include "platform/http.h"
#include "platform/screen.h"
#include "platform/settings.h"
#include "platform/ui/image.h"
#include "platform/ui/text/text.h"
#include "platform/web_request.h"
#include "services/http/http_client.h"
#include "services/http/url_manager.h"
#include "services/http/version_query.h"
#include "services/qn_log.h"
#include "services/reporting/stat_manager.h"
#include "services/reporting/tdga_profile_manager.h"
#include "startup/qn_update_mgr.h"
#include "startup/start_scene.h"
#include "startup/ui_check_net_view.h"
#include "startup/unpacker.h"
#include "streaming/loading/quad_data_cache.h"
#include "streaming/scene_maker.h"
#include "ui/language/language_manager.h"
#include "ui/stack/ui_manager.h"

namespace ostrada {
namespace {

// Awake waits for the version server's reply, so this timeout also limits how long the first frame
// can be held up by it.
constexpr std::chrono::milliseconds kVersionCheckTimeout{10'000};
constexpr std::size_t kEntriesPerFrame = 10;
constexpr float kPlaneDistance = 40;
constexpr int kStatusOk = 200;

/// One step of the funnel by which the maker sees how far newcomers get. Either name may be empty.
struct FunnelStep {
  const char* statistics_code;
  const char* analytics_name;
  const char* description;

  void Report() const {
    // An empty name skips its service: `kLaunched` goes to analytics alone, `kVersionChecked` to
    // the statistics alone.
    if (*statistics_code) StatManager::Instance()->SendEvent(statistics_code, 0);
    if (*analytics_name)
      TDGAProfileManager::Instance()->onCustomEvent(Util::GetTDWithId() + analytics_name, 1, description);
  }
};

constexpr FunnelStep kLaunched{"", "_1_启动APP", "app启动时（UnZipVIew函数）记录"};
constexpr FunnelStep kVersionChecked{"Noviceconversion_1_StartAPP", "", ""};
constexpr FunnelStep kUnpackStarted{"Noviceconversion_2_StartDecompression", "_2_开始解压", "资源解压开始时记录"};
constexpr FunnelStep kFocusLost{"Noviceconversion_2_A_StartDecompression", "_2A_解压时退到后台", "资源解压时到后台"};
constexpr FunnelStep kFocusRegained{"Noviceconversion_2_B_StartDecompression", "_2B_解压时回到后台",
                                    "资源解压时后台回来游戏"};
constexpr FunnelStep kUnpackFinished{"Noviceconversion_4_ShowLandingPage", "_3_结束解压", "资源解压结束时记录"};

/// Reads a file of the package, within what the setting `limit` allows, and hands it to `use`. A failure of either is
/// logged, and start-up goes on.
Routine ReadFromPackage(std::string name, std::string address, std::string_view limit, std::function<void(Bytes)> use) {
  Log::Info("加载{}：{}", name, address);
  WebRequest request(address, limit);
  while (!request.IsDone()) co_await NextFrame();
  // The throws lead to the catch below, so a transport error, a status other than 200 and an
  // `Error` from `use` all end as one warning. The awaiting routine gets no result from this; it
  // must look at what `use` has left behind.
  try {
    if (!request.ErrorText().empty()) throw Error("{}", request.ErrorText());
    if (request.ResponseCode() != kStatusOk) throw Error("{}", request.ResponseCode());
    Log::Info("Load {} Succeed: ", name);
    use(request.TakeData());
  } catch (const Error& error) {
    Log::Warning("Load {} Error: {}", name, Log::Outside(error.what()));
  }
}

// Clears first, so that the figure, the bytes in use on the malloc heap, is taken after the
// release.
void LogMemoryInUse() {
  Util::ClearMemory();
  QNLog::log("内存值：{}", mallinfo2().uordblks);
}

}  // namespace

void UnZipVIew::Awake() {
  AnalyticsService& analytics = Singleton<AnalyticsService>();
  analytics.EnableBackgroundSessions();
  analytics.Init(Settings::Current().Text("analytics.appKey"), "GooglePlay", "");
  Screen::SetSleepTimeout(Screen::kNeverSleep);
  Application::SetTargetFrameRate(AppConst::GameFrameRate);
  if (process) img = process->GetComponent<Image>();
  Log::Info("Post Http：版本检查！");
  PostHttp();
}

// Its outcome reaches the rest of the view through two flags that Update reads: `get_url_succ`
// starts the extraction, and `enumURLType` set to Error shows the maintenance tip. Without a
// network, or when the server answers but names no game server, it puts up the connection tip
// itself and sets neither, so the start rests there.
void UnZipVIew::PostHttp() {
  if (!Util::NetAvailable()) {
    Log::Info("网络不可用！");
    return UICheckNetView::CreateTip(LanguageManager::GetConnectFail());
  }

  ResponseMessage response;
  try {
    Http::Request request = HttpClient::JsonRequest(AppConst::URL(), VersionQuery::Begin());
    request.timeout = kVersionCheckTimeout;
    request.cookies = std::make_shared<Http::CookieStore>();
    const std::string reply = Http::SendUntilQuit(request).Text();
    // Tested before parsing, so that a reply of another kind, such as an HTML page, fails with a
    // plain reason in the log.
    if (!reply.starts_with('{')) throw Error("the version server's reply is not a JSON object");
    Log::Info("responseContent = {}", Log::Outside(reply));
    response = ResponseMessage::Parse(reply);
    // A success code without a server contradicts itself and counts as a failed check, which leads
    // to the maintenance tip. Any other code without a server passes here and gets the connection
    // tip below.
    if (response.code == ResponseMessage::kSuccess && !response.NamesServer())
      throw Error("the version server names no game server");
  } catch (const std::exception& error) {
    Log::Warning("the version check failed: {}", Log::Outside(Log::Reason(error)));
    enumURLType = EnumURLType::Error;
    return;
  }

  if (!response.NamesServer()) return UICheckNetView::CreateTip(LanguageManager::GetConnectFail());
  URLManager::Instance()->SetURL(response.data.url);
  Log::Info("URL = {}", Log::Outside(response.data.url));
  StartGame();
}

// Only raises the flag; the next Update starts the extraction.
void UnZipVIew::StartGame() {
  Log::Info("Start req");
  get_url_succ = true;
}

void UnZipVIew::Start() {
  kLaunched.Report();
  QuadDataCache::GetInstance();
  SceneMaker::Instance();
  // The icon's resting place, from which SetProcess measures. It has to be taken before the first
  // progress moves the icon.
  if (processCar) car_posx = processCar->LocalPosition().x;
  StartRoutine(QNIPCheck::Instance().getIPInfoByWeb());
}

void UnZipVIew::Update() {
  // The exchange clears the flag as it reads it, so one answer starts one extraction, however many
  // frames follow.
  if (std::exchange(get_url_succ, false)) {
    Log::Info("UnZipView：StartCoroutine(OnExtractResource())");
    Guard([] { kVersionChecked.Report(); });
    StartRoutine(OnExtractResource());
    return;
  }
  // Cleared in the same way, for otherwise a new tip would appear in every frame.
  if (std::exchange(enumURLType, EnumURLType::None) == EnumURLType::Error) {
    UICheckNetView::CreateTip(LanguageManager::GetServerMaintenance());
  }
  AdvanceHandOver();
}

// Runs the check of the data folder, the unpacking and the loading of the UI root in that order.
// The check comes first because it may delete the folder, and Extract decides by what it finds
// there. Off mobile platforms nothing is unpacked and the UI root follows at once.
Routine UnZipVIew::OnExtractResource() {
  // Whatever else goes wrong with the data folder, the game may still run on what that and the package hold. A full
  // disk fails every write after it, so the start ends there, and what was not unpacked waits for a start with room.
  try {
    // A failed check has a handler of its own, so that it does not keep Extract from running.
    TryStep([] { QNUpdateMgr::Instance().checkVersion(); }, [](const Error& error) { Log::Error("{}", error.what()); });
    if (Application::IsMobilePlatform()) co_await Extract();
  } catch (const Files::DiskFull& error) {
    Log::Warning("{}", Log::Outside(error.what()));
    UICheckNetView::CreateTip(LanguageManager::GetStorageFull());
    co_return;
  } catch (const Refused& refusal) {  // what follows would be refused too, and the data folder is left as it is
    Log::Error("{}", refusal.what());
    UICheckNetView::CreateTip(LanguageManager::GetDeviceShort());
    co_return;
  } catch (const Error& error) {
    Log::Error("Exception: {}", error.what());
  }
  if (Application::IsQuitting()) co_return;  // an unpack that a quit has ended has not finished
  Log::Info("解压完成！");
  co_await LoadUiRoot();
}

// Chooses between a full and a partial unpack. Without a readable file list from an earlier start,
// everything is unpacked. Otherwise the package's list is compared with it, and only the differing
// names are. The archive is read after that decision, so a start with no differences never loads
// it into memory.
Routine UnZipVIew::Extract() {
  Log::Info("解压资源：");
  Log::Info("调试版本：1");
  // While this is Start, OnApplicationFocus reports each change of focus.
  decom_state = Decompression::Start;
  kUnpackStarted.Report();

  QNUpdateMgr& updates = QNUpdateMgr::Instance();
  // The order matters: the list is read only if it exists, and a damaged one counts as none, which
  // makes `all` true.
  const bool all = !updates.isExistsFiles() || !updates.loadResDirFiles();
  if (!all) {
    Routine comparing =
        ReadFromPackage(QNUpdateMgr::DefZipFiles(), updates.getDataFilesTxtPath(), Http::kTextReplySetting,
                        [&](Bytes list) { updates.comparisonFilesTxt(AsText(list)); });
    co_await comparing;
    if (updates.getListDiffFiles().empty()) co_return;
  }

  std::optional<Bytes> archive;
  // The callback writes into the local `archive`, which stays alive because this routine waits for
  // the reading to end. If the reading fails, `archive` stays empty and nothing is unpacked.
  Routine reading = ReadFromPackage(QNUpdateMgr::m_strDefZipData, updates.getDataZipPath(), Files::kFileInMemorySetting,
                                    [&](Bytes bytes) { archive = std::move(bytes); });
  co_await reading;
  if (!archive) co_return;
  Routine unpacking = unzipFileData(*std::move(archive), all);
  co_await unpacking;
}

// Visits either every entry or the changed ones, and writes the file list after the last of them.
// A quit is noticed in two places through the same token: between entries by the loop here, and
// inside a large entry by the unpacker. Either way the routine must not get as far as the closing
// steps with entries still unvisited, since the list would then vouch for files that were not
// written.
Routine UnZipVIew::unzipFileData(Bytes zipStream, bool bAll) {
  const QNUpdateMgr& updates = QNUpdateMgr::Instance();
  const std::stop_token quit = Application::QuitToken();
  Unpacker unpacker(std::move(zipStream), QNUpdateMgr::DefZipPwd(), updates.DataGamePath(), quit);
  const ZipReader& archive = unpacker.Archive();
  const std::size_t count = archive.EntryCount();
  // A name that the archive lacks is no change that it can make. Such names are dropped here, all at once, so that
  // they cost no frames; and when the list is all that is left, nothing is written.
  std::vector<std::size_t> changed;
  for (const std::string& name : updates.getListDiffFiles()) {
    if (const auto index = archive.Find(name)) changed.push_back(*index);
  }
  // `all_of` is also true for an empty `changed`, so a partial unpack in which the archive has
  // none of the names ends here too.
  if (!bAll && std::ranges::all_of(
                   changed, [&](std::size_t index) { return archive.EntryName(index) == QNUpdateMgr::DefZipFiles(); }))
    co_return;

  for (std::size_t visited = 0; visited < (bAll ? count : changed.size());) {
    if (quit.stop_requested()) co_return;  // without the file list, so that the next start unpacks the rest
    const std::size_t index = bAll ? visited : changed[visited];
    unpacker.Unpack(index);
    // `index` is the entry's place in the archive in both modes, and `count` is the whole archive.
    // Entry 50 of 200 gives a fill of 0.25 and the text "25.00%".
    SetProcess(static_cast<float>(index) / count,
               fmt::format("{}{:.2f}%", LanguageManager::GetDecompressString(), index * 100.0 / count));
    // The loop's step is made here, so that the pause falls after each tenth entry: 25 entries
    // pause after 10 and 20. Without it the progress would not be drawn until the end.
    if (++visited % kEntriesPerFrame == 0) co_await NextFrame();
  }
  unpacker.Finish();

  if (text) text->text = LanguageManager::GetDecompressSuccString();
  decom_state = Decompression::End;
  kUnpackFinished.Report();
}

// Each part of the display is optional. The icon's x is its resting place plus the covered share
// of the bar's width: from -300 on a bar 600 wide, 0.5 puts it at 0. It is computed afresh from
// `car_posx` each time, so steps do not add up.
void UnZipVIew::SetProcess(float process_value, std::string strMsg) {
  if (text) text->text = std::move(strMsg);
  if (img) img->SetFillAmount(process_value);
  if (!process || !processCar) return;
  Vector3 position = processCar->LocalPosition();
  position.x = car_posx + process->Size().x * process_value;
  processCar->SetLocalPosition(position);
}

// Loads in two stages, the bundle index and then the UI root, each started from the callback of
// the one before. Success shows only as `state` leaving None, which also lets Update begin the
// hand-over.
Routine UnZipVIew::LoadUiRoot() {
  Log::Info("AssetBundleManager.Instance.Init =》");
  const Ref<AssetBundleManager> bundles = AssetBundleManager::Instance();
  bundles->Init([self = Ref(this)] {
    Log::Info("AssetBundleManager.Instance.Init =》Call Back");
    LanguageManager::Instance();
    UIManager::Instance()->LoadRoot([self] {
      Log::Info("UnZipView     =》  LoadRoot()");
      // The callback may come after the view is gone, so `self` is tested before use.
      if (self) self->state = State::URL;
    });
  });

  // Neither calls back when it fails, so a manager that has fallen idle is the only sign.
  while (state == State::None && (bundles->IsReadingIndex() || bundles->isCurrentLoading())) co_await NextFrame();
  // The loop also ends when the manager falls idle, so the state is what tells success from
  // failure.
  if (state != State::None) co_return;
  Log::Error("the game cannot start: the package's bundle index or UI root does not load");
  UICheckNetView::CreateTip(LanguageManager::GetServerMaintenance());
}

// Makes at most one step per call. The first call after the UI root has loaded moves URL to Video,
// and the next moves Video to Video_Load and asks for the scene. No branch leaves Video_Load, so
// the scene is asked for once.
void UnZipVIew::AdvanceHandOver() {
  if (state == State::URL) {
    state = State::Video;
  } else if (state == State::Video) {
    state = State::Video_Load;
    // The UI camera is asked for here, after LoadRoot has called back. A view without a root or
    // canvas skips this and still hands over.
    if (const Ref<Canvas> canvas = root ? root->GetComponent<Canvas>() : nullptr) {
      canvas->worldCamera = UIManager::Instance()->UICamera();
      canvas->planeDistance = kPlaneDistance;
    }
    RunStartUpStep([] {
      // Single mode replaces the scene that this view belongs to, so the callback captures nothing
      // of the view.
      SceneMaker::Instance()->AddScene(
          StartScene::kLoadingScene, [](const std::string&) { LogMemoryInUse(); }, LoadSceneMode::Single);
    });
  }
}

void UnZipVIew::OnApplicationFocus(bool focused) {
  if (decom_state != Decompression::Start) return;
  Log::Info("OnApplicationFocus = {}", Log::Flag(focused));
  (focused ? kFocusRegained : kFocusLost).Report();
}

void UnZipVIew::OnApplicationQuit() { Log::Info("OnApplicationQuit"); }

void Describe(TypeBuilder<UnZipVIew>& type) {
  type.About(
          "The start scene's controller: it asks the version server, unpacks the package's data with a progress bar, and loads \"ResLoading\".")
      .Base<Behaviour>()
      .Field("root", &UnZipVIew::root)
      .Note("Carries the screen's canvas, which gets the UI camera when the view hands over.")
      .Field("text", &UnZipVIew::text)
      .Note("The message line: the unpacking's progress, then its end.")
      .Field("process", &UnZipVIew::process)
      .Note("The progress bar, whose image's fill amount shows how far unpacking has come.")
      .Field("processCar", &UnZipVIew::processCar)
      .Note("An icon that rides along the bar.");
}
OSTRADA_REGISTER(UnZipVIew);

}  // namespace ostrada
