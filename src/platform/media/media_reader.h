#pragma once

#include <memory>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

#include "platform/bytes.h"

namespace ostrada {

/// The most pixels in one picture that the reader decodes.
constexpr std::int64_t kMostPixels = 4096 * 4096;

template <class T, void (*Free)(T**)>
struct MediaDeleter {
  void operator()(T* pointer) const { Free(&pointer); }
};

/// Owns what FFmpeg frees through a pointer to the pointer.
template <class T, void (*Free)(T**)>
using MediaHandle = std::unique_ptr<T, MediaDeleter<T, Free>>;

/// Decodes one stream of a media file in memory. The file may have been downloaded, so only the few formats that the
/// game uses are tried, and none that could open another file or address. What is damaged is an error.
class MediaReader {
 public:
  /// The bytes must outlive the reader.
  MediaReader(ByteView file, AVMediaType type);
  MediaReader(const MediaReader&) = delete;
  MediaReader& operator=(const MediaReader&) = delete;

  const AVStream& Stream() const { return *format_->streams[stream_]; }

  /// In seconds.
  double Length() const;

  /// Fills `frame` with the next one; false at the end.
  bool Read(AVFrame& frame);

  /// Where the stream's packets that have been read end, in its time base; none before the first. A packet may hold
  /// no picture (a repeated one), so this is where what has been read ends.
  std::int64_t PacketsEnd() const { return packets_end_; }

 private:
  static int ReadBytes(void* self, std::uint8_t* buffer, int size);
  static std::int64_t Seek(void* self, std::int64_t offset, int whence);
  static void FreeInput(AVIOContext** input);

  void OpenFile();
  void OpenDecoder(AVMediaType type);
  void FeedDecoder();

  ByteView file_;
  std::size_t position_ = 0;
  int stream_ = 0;
  std::int64_t packets_end_ = AV_NOPTS_VALUE;
  MediaHandle<AVIOContext, FreeInput> input_;
  MediaHandle<AVFormatContext, avformat_close_input> format_;
  MediaHandle<AVCodecContext, avcodec_free_context> decoder_;
  MediaHandle<AVPacket, av_packet_free> packet_{av_packet_alloc()};
};

using MediaFrame = MediaHandle<AVFrame, av_frame_free>;

/// Passes a result of FFmpeg's on, unless it is an error.
int CheckMedia(int result);

}  // namespace ostrada
