/*
 * Feeds FFmpeg from a file held in memory and hands back the decoded frames of one stream.
 * Construction opens the container first, since the decoder is set up from the stream found in it.
 * Each read drains the decoder and supplies another packet only when it asks for one. FFmpeg's
 * callbacks share one position in the bytes, and its error codes become exceptions.
 */
#include "platform/media/media_reader.h"

#include <algorithm>

#include "platform/error.h"
#include "platform/media/sample_tables.h"

namespace ostrada {
namespace {

constexpr int kInputBufferSize = 32 * 1024;
constexpr const char* kFormats = "mov,mp3,ogg,wav";

}  // namespace

int CheckMedia(int result) {
  if (result >= 0) return result;
  char reason[AV_ERROR_MAX_STRING_SIZE];
  av_strerror(result, reason, sizeof reason);
  throw Error("cannot decode the media file: {}", reason);
}

MediaReader::MediaReader(ByteView file, AVMediaType type) : file_(file) {
  av_log_set_level(AV_LOG_QUIET);
  OpenFile();
  OpenDecoder(type);
}

void MediaReader::OpenFile() {
  auto* buffer = static_cast<std::uint8_t*>(av_malloc(kInputBufferSize));
  // FFmpeg keeps `this` for the callbacks, so the reader must stay at one address.
  input_.reset(avio_alloc_context(buffer, kInputBufferSize, 0, this, ReadBytes, nullptr, Seek));
  if (!input_ || !packet_) throw std::bad_alloc();
  // The demuxer of ISO files indexes every sample while it opens one, so their tables are checked first.
  const AVInputFormat* kind = nullptr;
  CheckMedia(av_probe_input_buffer2(input_.get(), &kind, nullptr, nullptr, 0, 0));
  if (kind == av_find_input_format("mov")) CheckSampleTables(file_);

  AVFormatContext* format = avformat_alloc_context();
  if (!format) throw std::bad_alloc();
  format->pb = input_.get();
  format->format_whitelist = av_strdup(kFormats);
  CheckMedia(avformat_open_input(&format, nullptr, kind, nullptr));  // frees it when it fails
  format_.reset(format);
  CheckMedia(avformat_find_stream_info(format, nullptr));
}

void MediaReader::OpenDecoder(AVMediaType type) {
  const AVCodec* codec = nullptr;
  stream_ = CheckMedia(av_find_best_stream(format_.get(), type, -1, -1, &codec, 0));
  decoder_.reset(avcodec_alloc_context3(codec));
  if (!decoder_) throw std::bad_alloc();
  CheckMedia(avcodec_parameters_to_context(decoder_.get(), Stream().codecpar));
  // Must precede the opening, so that the limit already holds there.
  decoder_->max_pixels = kMostPixels;
  CheckMedia(avcodec_open2(decoder_.get(), codec, nullptr));
}

double MediaReader::Length() const {
  // A duration of 90000 in a time base of 1/30000 is 3 seconds. Without one the container's
  // counts, in microseconds; an unknown one is negative and gives 0.
  if (Stream().duration > 0) return static_cast<double>(Stream().duration) * av_q2d(Stream().time_base);
  return static_cast<double>(std::max<std::int64_t>(format_->duration, 0)) / AV_TIME_BASE;
}

bool MediaReader::Read(AVFrame& frame) {
  int result;
  while ((result = avcodec_receive_frame(decoder_.get(), &frame)) == AVERROR(EAGAIN)) FeedDecoder();
  if (result == AVERROR_EOF) return false;
  CheckMedia(result);
  return true;
}

void MediaReader::FeedDecoder() {
  av_packet_unref(packet_.get());
  const int result = av_read_frame(format_.get(), packet_.get());
  if (result == AVERROR_EOF) {
    CheckMedia(avcodec_send_packet(decoder_.get(), nullptr));  // has it give up the frames that it holds back
  } else if (CheckMedia(result); packet_->stream_index == stream_) {
    // Packets come in decoding order, so the furthest end is kept: after 1024 + 512 = 1536, a
    // packet at 512 changes nothing.
    if (packet_->pts != AV_NOPTS_VALUE) {
      packets_end_ = std::max(packets_end_, packet_->pts + std::max<std::int64_t>(packet_->duration, 0));
    }
    // The decoder cannot be full here, since it has just asked for input.
    CheckMedia(avcodec_send_packet(decoder_.get(), packet_.get()));
  }
}

int MediaReader::ReadBytes(void* self, std::uint8_t* buffer, int size) {
  MediaReader& reader = *static_cast<MediaReader*>(self);
  // `Seek` keeps the position within the file, so the subtraction cannot wrap.
  const std::size_t count = std::min<std::size_t>(size, reader.file_.size() - reader.position_);
  if (count == 0) return AVERROR_EOF;
  std::copy_n(&reader.file_[reader.position_], count, buffer);
  reader.position_ += count;
  return static_cast<int>(count);
}

std::int64_t MediaReader::Seek(void* self, std::int64_t offset, int whence) {
  MediaReader& reader = *static_cast<MediaReader*>(self);
  if (whence == AVSEEK_SIZE) return std::ssize(reader.file_);
  if (whence != SEEK_SET || offset < 0 || offset > std::ssize(reader.file_)) return AVERROR(EINVAL);
  reader.position_ = offset;
  return offset;
}

void MediaReader::FreeInput(AVIOContext** input) {
  // FFmpeg may have replaced the buffer, so the context's current one is freed; freeing the
  // context leaves it behind.
  av_freep(&(*input)->buffer);
  avio_context_free(input);
}

}  // namespace ostrada
