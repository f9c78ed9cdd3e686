#include "adverts/in_house/velk_ad.h"

#include <algorithm>
#include <filesystem>

#include "adverts/in_house/velk_manager.h"
#include "framework/core/util.h"
#include "platform/application.h"
#include "platform/assets.h"
#include "platform/audio.h"
#include "platform/background_job.h"
#include "platform/browser.h"
#include "platform/describe.h"
#include "platform/files.h"
#include "platform/http.h"
#include "platform/singleton.h"
#include "platform/video.h"
#include "platform/web_request.h"
#include "services/sdk_bridge.h"

namespace ostrada {
namespace {

constexpr double kSecondsAfterConnectionError = 10;

// The values of `VelkData::jumpType`.
constexpr int kMiniProgram = 0, kServiceAccount = 1, kFirstWebJump = 2, kLastWebJump = 4;

/// What came of opening a bundle: a bundle with what its file takes of the replies' total, or an error.
struct Opening {
  Ref<AssetBundle> bundle;
  Http::MemoryClaim claim;
  std::string error;
};

struct HeldArchive {
  BundleArchive archive;
  Http::MemoryClaim claim;
};

/// Opens the bundle file on a loader thread, no longer than a download may be, and without holding up a quit. The
/// bundle holds the file in memory, so the file takes its part of the total of the replies held in memory, as a reply
/// would, before it is read. An advert's bundle is its own: it neither replaces nor reaches anything of the game's.
Routine Open(std::string path, Opening& result) {
  BackgroundJob<HeldArchive> job([path, quit = Application::QuitToken()] {
    Http::MemoryClaim claim(Http::RepliesInMemory());
    std::error_code unknown;  // then the read says why
    if (const std::uintmax_t size = std::filesystem::file_size(path, unknown); !unknown) claim.Hold(size, size);
    Bytes file = Files::Read(path, Http::kDownloadInMemorySetting);
    claim.Hold(file.size(), file.size());  // it may have grown meanwhile
    return HeldArchive{BundleArchive(std::move(file), quit), std::move(claim)};
  });
  while (!job.IsDone()) co_await NextFrame();
  try {
    HeldArchive held = job.Take();
    result.bundle = Make<AssetBundle>(std::move(held.archive), AssetBundle::Sharing::Private);
    result.claim = std::move(held.claim);
  } catch (const std::exception& error) {
    result.error = Log::Reason(error);
  }
}

/// Where the advert's download goes: its cache file, or, when the cache cannot be written, a file that is dropped once
/// opened, since an advert that cannot be cached still plays.
std::string DownloadTarget(const std::string& cache_path, const std::string& url) {
  try {
    Files::CreateFolder(std::filesystem::path(cache_path).parent_path());
    return cache_path;
  } catch (const Error& error) {
    Log::Warning("an advert is not cached: {}", error.what());
    return Http::PartialDownloads() + "/velk-" + Util::md5(url);
  }
}

}  // namespace

VELKAd::VELKAd(std::shared_ptr<VelkData> record, std::shared_ptr<IVELKInterface> listener)
    : data(std::move(record)), velkInterface(std::move(listener)) {}

void VELKAd::Load() {
  loadState = LoadState::Loading;
  VelkManager::Instance()->StartRoutine(Fetch(data->videoUrl));
}

Routine VELKAd::Fetch(std::string url) {
  const std::shared_ptr<VELKAd> keep_alive = shared_from_this();  // Everybody else may drop it meanwhile.
  const std::string cache_path = Util::DataPath() + "velk/" + Util::md5(url);
  if (Files::IsFile(cache_path)) {
    // The cache holds what was downloaded: a longer file there was put there otherwise.
    Opening cached;
    co_await Open(cache_path, cached);
    if (cached.bundle) co_return Succeed(cached.bundle, std::move(cached.claim));
    Log::Warning("{} is downloaded again: {}", cache_path, Log::Outside(cached.error));
  }
  co_await Download(url, cache_path);
}

/// Into the cache file as it comes, which holds the bytes unchanged anyway: so an advert takes no share of what replies
/// hold in memory, and one that holds its reply denies the game's own requests nothing.
Routine VELKAd::Download(std::string url, std::string cache_path) {
  const std::string target = DownloadTarget(cache_path, url);
  WebRequest request(url, WebRequest::ToFile{target, Http::DownloadInMemoryLimit()});
  while (!request.IsDone()) co_await NextFrame();
  if (request.IsConnectionError()) {
    Log::Warning("the advert {} cannot be reached: {}", Log::Outside(url), request.ErrorText());
    co_await Seconds(kSecondsAfterConnectionError);
    co_return EndCycleIfCurrent();
  }
  if (!request.ErrorText().empty()) co_return Fail(request.ErrorText());

  Opening received;
  co_await Open(target, received);
  if (!received.bundle || target != cache_path) Files::Delete(target);  // what is no bundle stays out of the cache
  if (!received.bundle) co_return Fail(received.error);
  Succeed(received.bundle, std::move(received.claim));
}

void VELKAd::Succeed(Ref<AssetBundle> opened, Http::MemoryClaim claim) {
  loadState = LoadState::Loaded;
  bundle_ = std::move(opened);
  bundle_claim_ = std::move(claim);
  if (velkInterface) velkInterface->OnRewardVideoAdLoad(*this);
}

void VELKAd::Fail(const std::string& reason) {
  if (IsComplete()) return;
  EndCycleIfCurrent();
  if (velkInterface) velkInterface->OnError(ErrorAd::Load_Video_Error, reason);
}

void VELKAd::EndCycleIfCurrent() const {
  const Ref<VelkManager> manager = VelkManager::Instance();
  if (manager->Current().get() != this) return;
  manager->Dispose();
  manager->Clear();
}

template <class Clip>
Ref<Clip> VELKAd::LoadFirst(std::string_view suffix) const {
  if (!bundle_) return nullptr;
  const std::vector<std::string>& names = bundle_->AssetNames();
  const auto name = std::ranges::find_if(names, [&](const std::string& each) { return each.ends_with(suffix); });
  if (name == names.end()) return nullptr;
  try {
    // That asset alone: another that shares its name would be loaded as what it is.
    return bundle_->LoadAssetAt<Clip>(name - names.begin());
  } catch (const Error& error) {
    Log::Warning("an advert's clip is damaged: {}", Log::Outside(error.what()));
    return nullptr;
  }
}

Ref<VideoClip> VELKAd::LoadClip() const { return LoadFirst<VideoClip>("mp4"); }

Ref<AudioClip> VELKAd::LoadAudio() const { return LoadFirst<AudioClip>("mp3"); }

void VELKAd::Jump() const {
  if (data->jumpType == kMiniProgram) {
    SDKBridge::JumpWeChat(data->jumpContent, "");
  } else if (data->jumpType == kServiceAccount) {
    SDKBridge::JumpWeChatServer(data->jumpContent, "");
  } else if (data->jumpType >= kFirstWebJump && data->jumpType <= kLastWebJump) {
    Singleton<Browser>().Open(data->jumpContent);
  }
}

void VELKAd::Dispose() {
  if (bundle_) bundle_->Unload(/*destroy_assets=*/false);
  bundle_claim_.Release();
}

void Describe(TypeBuilder<IVELKInterface>& type) {
  type.About("Hears how an in-house advert's load went; scripts cannot make one, and pass nil to VELKAd.New.");
}
OSTRADA_REGISTER(IVELKInterface);

void Describe(TypeBuilder<VELKAd::LoadState>& type) {
  type.About("How far an in-house advert has loaded; a failed load stays Loading.")
      .Constant("None", VELKAd::LoadState::None)
      .Constant("Loading", VELKAd::LoadState::Loading)
      .Constant("Loaded", VELKAd::LoadState::Loaded);
}
OSTRADA_REGISTER_AS("VELKAd.LoadState", VELKAd::LoadState);

void Describe(TypeBuilder<VELKAd>& type) {
  type.About("One in-house advert, being loaded or shown; its bundle is unloaded when the last that holds it lets go.")
      .Constructor<std::shared_ptr<VelkData>, std::shared_ptr<IVELKInterface>>(Defaults(nullptr))
      .Parameters("record", "listener")
      .Property("loadState", &VELKAd::loadState)
      .ReadOnly("IsComplete", &VELKAd::IsComplete)
      .Note("Whether it has loaded.")
      .ReadOnly("IsLoading", &VELKAd::IsLoading)
      .Note("Whether it is loading, or its load failed.")
      .ReadOnly("Data", &VELKAd::Data)
      .Method("Load", &VELKAd::Load)
      .Note(
          "From the cache, or else downloaded and cached, over the next frames; a failure ends the cycle of the current one ({} s later offline).",
          kSecondsAfterConnectionError)
      .Method("LoadClip", &VELKAd::LoadClip)
      .Note("The bundle's first clip whose name ends in \"mp4\"; nil without a bundle or such a clip.")
      .Method("LoadAudio", &VELKAd::LoadAudio)
      .Note("The bundle's first clip whose name ends in \"mp3\"; nil without a bundle or such a clip.")
      .Method("Jump", &VELKAd::Jump)
      .Note("Sends the player to the product, by jumpType.")
      .Method("Dispose", &VELKAd::Dispose)
      .Note("Unloads the bundle; clips taken from it stay.");
}
OSTRADA_REGISTER(VELKAd);

}  // namespace ostrada
