/*
 * Turns a whole sound file into one run of interleaved 16-bit samples, kept at the file's own
 * sample rate. One import function serves the three file extensions in the table. The reader
 * yields decoded frames, the resampler brings each to the one format, and the clip takes the
 * gathered samples by move.
 */
#include <algorithm>

extern "C" {
#include <libswresample/swresample.h>
}

#include "platform/assets.h"
#include "platform/audio.h"
#include "platform/describe.h"
#include "platform/media/media_reader.h"

namespace ostrada {
namespace {

constexpr int kMostChannels = 2;
// Counted over both channels, so a mono sound may last twice as long; at two bytes each, this is
// 256 MiB.
constexpr std::size_t kMostSamples = 128 * 1024 * 1024;  // twenty minutes of stereo

Ref<Object> ImportClip(AssetFile& file) {
  MediaReader reader(file.content, AVMEDIA_TYPE_AUDIO);
  const int channels = std::clamp(reader.Stream().codecpar->ch_layout.nb_channels, 1, kMostChannels);
  const int frequency = reader.Stream().codecpar->sample_rate;
  if (frequency <= 0) throw Error("the sound has no sample rate");

  // Allocated without settings: swr_convert_frame configures it from the first pair of frames.
  const MediaHandle<SwrContext, swr_free> converter(swr_alloc());
  const MediaFrame decoded(av_frame_alloc()), converted(av_frame_alloc());
  std::vector<std::int16_t> samples;
  while (reader.Read(*decoded)) {
    if (samples.size() > kMostSamples) throw Error("the sound is too long");
    if (decoded->ch_layout.order == AV_CHANNEL_ORDER_UNSPEC) {
      av_channel_layout_default(&decoded->ch_layout, decoded->ch_layout.nb_channels);
    }
    // This also clears the layout, format and rate, so they are set anew for each frame, and the
    // conversion allocates fresh samples.
    av_frame_unref(converted.get());
    av_channel_layout_default(&converted->ch_layout, channels);
    converted->format = AV_SAMPLE_FMT_S16;
    converted->sample_rate = frequency;
    CheckMedia(swr_convert_frame(converter.get(), converted.get(), decoded.get()));
    // The format is packed, so both channels lie in the first plane. The frame counts samples per
    // channel: 1152 in stereo are 2304 values.
    const auto* first = reinterpret_cast<const std::int16_t*>(converted->data[0]);
    samples.insert(samples.end(), first, first + converted->nb_samples * channels);
  }
  return Make<AudioClip>(std::move(samples), channels, frequency);
}

const AssetImporter kImporters[] = {{".wav", kTypeOf<AudioClip>, ImportClip},
                                    {".ogg", kTypeOf<AudioClip>, ImportClip},
                                    {".mp3", kTypeOf<AudioClip>, ImportClip}};

}  // namespace

void Describe(TypeBuilder<AudioClip>& type) {
  type.About("A decoded \".wav\", \".ogg\" or \".mp3\" file, which audio sources play.")
      .Base<Object>()
      .ReadOnly("length", &AudioClip::Length)
      .Note("In seconds.");
}
OSTRADA_REGISTER_ENGINE(AudioClip);

}  // namespace ostrada
