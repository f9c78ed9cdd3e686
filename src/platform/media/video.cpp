#include "platform/video.h"

#include <algorithm>

extern "C" {
#include <libswscale/swscale.h>
}

#include "platform/application.h"
#include "platform/assets.h"
#include "platform/describe.h"
#include "platform/media/media_reader.h"
#include "platform/render/graphics.h"
#include "platform/time.h"

namespace ostrada {

/// Keeps one picture ahead of the one that is shown, to know when that one's time is up.
class VideoDecoder {
 public:
  explicit VideoDecoder(std::shared_ptr<const Bytes> file)
      : file_(std::move(file)), reader_(*file_, AVMEDIA_TYPE_VIDEO) {}

  /// Steps towards the picture for that moment, by at most an update's share of decoding, and returns how many
  /// pictures it stepped. A clip that is due faster than that falls behind rather than holding the frame.
  int AdvanceTo(double seconds) {
    if (!std::exchange(begun_, true)) has_next_ = reader_.Read(*next_);
    int steps = 0;
    // Counted by the pictures themselves, since a stream may change its size after what its header says.
    for (std::int64_t pixels = 0;
         has_next_ && TimeOf(*next_) <= seconds && pixels < kPixelsPerUpdate && steps < kMostPicturesPerUpdate;
         ++steps) {
      pixels += PixelsOf(*next_);
      shown_.swap(next_);
      has_next_ = reader_.Read(*next_);
    }
    has_shown_ |= steps > 0;
    return steps;
  }

  /// Whether the pictures have run out by that moment: the last one has been shown for its time. A clip holds what
  /// it holds, whatever its header claims.
  bool RanOutBy(double seconds) const {
    if (!begun_ || has_next_) return false;
    double end = has_shown_ ? TimeOf(*shown_) + DurationOf(*shown_) : 0;
    if (reader_.PacketsEnd() != AV_NOPTS_VALUE) end = std::max(end, SecondsOf(reader_.PacketsEnd()));
    return seconds >= end;
  }

  void CopyShownTo(Texture2D& texture) {
    const int width = texture.Width(), height = texture.Height();
    scaler_.reset(sws_getCachedContext(scaler_.release(), shown_->width, shown_->height,
                                       static_cast<AVPixelFormat>(shown_->format), width, height, AV_PIX_FMT_RGBA,
                                       SWS_BILINEAR, nullptr, nullptr, nullptr));
    if (!scaler_) throw Error("the video's pictures cannot be converted");
    // The scaler writes in wide steps, so it gets a frame with room for that. A texture starts with its bottom row.
    CheckMedia(sws_scale_frame(scaler_.get(), converted_.get(), shown_.get()));
    for (int y = 0; y < height; ++y) {
      const std::uint8_t* row = converted_->data[0] + static_cast<std::ptrdiff_t>(y) * converted_->linesize[0];
      texture.SetPixelData({0, height - 1 - y, width, 1}, {row, width * sizeof(Color32)});
    }
    texture.Apply();
  }

 private:
  /// Decoding takes time by the pixels, and each picture some besides, so an update decodes two of the largest
  /// pictures, or that many pixels of smaller ones, up to a limit.
  static constexpr std::int64_t kPixelsPerUpdate = 2 * kMostPixels;
  static constexpr int kMostPicturesPerUpdate = 60;

  static std::int64_t PixelsOf(const AVFrame& frame) { return std::int64_t{frame.width} * frame.height; }

  double DurationOf(const AVFrame& frame) const {
    const AVStream& stream = reader_.Stream();
    if (frame.pkt_duration > 0) return static_cast<double>(frame.pkt_duration) * av_q2d(stream.time_base);
    return stream.avg_frame_rate.num > 0 ? 1 / av_q2d(stream.avg_frame_rate) : 0;
  }

  double TimeOf(const AVFrame& frame) const { return SecondsOf(frame.best_effort_timestamp); }

  /// From the stream's start.
  double SecondsOf(std::int64_t timestamp) const {
    const AVStream& stream = reader_.Stream();
    const double start = stream.start_time == AV_NOPTS_VALUE ? 0 : static_cast<double>(stream.start_time);
    return (static_cast<double>(timestamp) - start) * av_q2d(stream.time_base);
  }

  std::shared_ptr<const Bytes> file_;
  MediaReader reader_;
  MediaFrame shown_{av_frame_alloc()}, next_{av_frame_alloc()}, converted_{av_frame_alloc()};
  std::unique_ptr<SwsContext, void (*)(SwsContext*)> scaler_{nullptr, sws_freeContext};
  bool begun_ = false, has_next_ = false, has_shown_ = false;
};

namespace {

const AssetImporter kImporter(".mp4", kTypeOf<VideoClip>,
                              [](AssetFile& file) -> Ref<Object> { return Make<VideoClip>(std::move(file.content)); });

}  // namespace

VideoClip::VideoClip(Bytes file) : file_(std::make_shared<const Bytes>(std::move(file))) {
  const MediaReader reader(*file_, AVMEDIA_TYPE_VIDEO);
  width_ = reader.Stream().codecpar->width;
  height_ = reader.Stream().codecpar->height;
  length_ = reader.Length();
  if (std::min(width_, height_) < 1 || std::max(width_, height_) > kMaxTextureSize) {
    throw Error("a video of {} x {} pixels cannot be shown", width_, height_);
  }
}

VideoPlayer::VideoPlayer() = default;
VideoPlayer::~VideoPlayer() = default;

void VideoPlayer::Play() {
  if (!clip) return;
  if (!decoder_ || playing_clip_ != clip) {
    decoder_ = std::make_unique<VideoDecoder>(clip->file_);
    playing_clip_ = clip;
    picture_ = Application::Options().draw ? Make<Texture2D>(clip->Width(), clip->Height()) : nullptr;
    time_ = 0;
    frame_ = -1;
  }
  playing_ = true;
}

void VideoPlayer::Stop() {
  playing_ = false;
  decoder_ = nullptr;
  picture_ = nullptr;
  playing_clip_ = nullptr;
}

void VideoPlayer::OnEnable() {
  if (playOnAwake) Play();
}

void VideoPlayer::Update() {
  if (!playing_) return;
  if (!playing_clip_) return Stop();
  try {
    ShowDuePicture();
  } catch (const Error& error) {
    Log::Error("{} stops: {}", playing_clip_->ToString(), error.what());
    return Stop();
  }
  time_ += Time::UnscaledDelta();
  if (time_ < playing_clip_->Length() && !decoder_->RanOutBy(time_)) return;
  Stop();
  loopPointReached.Raise();
}

void VideoPlayer::ShowDuePicture() {
  const int steps = decoder_->AdvanceTo(time_);
  frame_ += steps;
  if (steps == 0 || !picture_ || !targetTexture) return;
  decoder_->CopyShownTo(*picture_);
  Graphics::Blit(*picture_, targetTexture);
}

void Describe(TypeBuilder<VideoClip>& type) {
  type.About("An \".mp4\" file, kept compressed until a player decodes it; its sound track is not played.")
      .Base<Object>()
      .ReadOnly("width", &VideoClip::Width)
      .Note("In pixels, as height is.")
      .ReadOnly("height", &VideoClip::Height)
      .ReadOnly("length", &VideoClip::Length)
      .Note("In seconds.");
}
OSTRADA_REGISTER_ENGINE(VideoClip);

void Describe(TypeBuilder<VideoPlayer>& type) {
  type.About("Plays a video clip into a render texture, by the frames' unscaled time.")
      .Base<Behaviour>()
      .Field("clip", &VideoPlayer::clip)
      .Field("targetTexture", &VideoPlayer::targetTexture)
      .Field("playOnAwake", &VideoPlayer::playOnAwake)
      .ReadOnly("loopPointReached", &VideoPlayer::loopPointReached)
      .Note("Raised when the clip has played to its end: its length, or its last picture when that comes first.")
      .ReadOnly("isPlaying", &VideoPlayer::IsPlaying)
      .Note("A file that turns out to be damaged stops playing, without the event.")
      .ReadOnly("frame", &VideoPlayer::Frame)
      .Note("The number of the picture that is shown, from 0; -1 before the first.")
      .Method("Play", &VideoPlayer::Play)
      .Note("From the start, or from where it was paused. Without a clip it does nothing.")
      .Method("Pause", &VideoPlayer::Pause)
      .Method("Stop", &VideoPlayer::Stop);
}
OSTRADA_REGISTER_ENGINE(VideoPlayer);

}  // namespace ostrada
