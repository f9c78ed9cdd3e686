// Writes the media fixtures of tests/data with FFmpeg's own encoders and muxers:
//   cc media_fixtures.c $(pkg-config --cflags --libs libavformat libavcodec libavutil) -o media_fixtures
//   ./media_fixtures        (in tests/data)
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/opt.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

static void Check(int result, const char* what) {
  if (result < 0) {
    fprintf(stderr, "%s: %s\n", what, av_err2str(result));
    exit(1);
  }
}

// An encoder of `size` x `size` pixels, in units of 1 / `rate` s, with one keyframe in `count` pictures. Without
// `global_header`, its parameter sets go with its first picture.
static AVCodecContext* OpenEncoder(const char* name, int size, int rate, int count, int global_header,
                                   const char* options) {
  const AVCodec* codec = avcodec_find_encoder_by_name(name);
  AVCodecContext* encoder = avcodec_alloc_context3(codec);
  encoder->width = encoder->height = size;
  encoder->pix_fmt = AV_PIX_FMT_YUV420P;
  encoder->time_base = (AVRational){1, rate};
  encoder->framerate = (AVRational){rate, 1};
  encoder->gop_size = count;
  encoder->max_b_frames = 0;
  if (global_header) encoder->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
  AVDictionary* settings = NULL;
  av_dict_parse_string(&settings, options, "=", ":", 0);
  Check(avcodec_open2(encoder, codec, &settings), "encoder");
  return encoder;
}

// `count` pictures at the given times, in the encoder's units: black, or each a little brighter than the last. Frees
// the encoder.
static void Encode(AVFormatContext* muxer, AVStream* stream, AVCodecContext* encoder, const int64_t* times, int count,
                   int brightening) {
  const int size = encoder->width;
  AVFrame* picture = av_frame_alloc();
  picture->width = picture->height = size;
  picture->format = AV_PIX_FMT_YUV420P;
  Check(av_frame_get_buffer(picture, 0), "picture");
  memset(picture->data[0], 16, (size_t)picture->linesize[0] * size);
  memset(picture->data[1], 128, (size_t)picture->linesize[1] * size / 2);
  memset(picture->data[2], 128, (size_t)picture->linesize[2] * size / 2);
  AVPacket* packet = av_packet_alloc();
  for (int i = 0; i <= count; ++i) {
    if (i < count) {
      Check(av_frame_make_writable(picture), "picture");
      memset(picture->data[0], 16 + brightening * i % 200, (size_t)picture->linesize[0] * size);
      picture->pts = times[i];
    }
    Check(avcodec_send_frame(encoder, i < count ? picture : NULL), "encode");
    while (avcodec_receive_packet(encoder, packet) == 0) {
      av_packet_rescale_ts(packet, encoder->time_base, stream->time_base);
      packet->stream_index = 0;
      Check(av_interleaved_write_frame(muxer, packet), "write");
    }
  }
  av_packet_free(&packet);
  av_frame_free(&picture);
  avcodec_free_context(&encoder);
}

static int64_t times[12000];

// `count` pictures, the i-th at i / `rate` seconds: black, or each a little brighter than the last.
static void WriteClip(const char* path, const char* encoder_name, int size, int count, int rate, int brightening,
                      const char* options) {
  AVFormatContext* muxer = NULL;
  Check(avformat_alloc_output_context2(&muxer, NULL, NULL, path), "muxer");
  AVCodecContext* encoder =
      OpenEncoder(encoder_name, size, rate, count, muxer->oformat->flags & AVFMT_GLOBALHEADER, options);
  AVStream* stream = avformat_new_stream(muxer, NULL);
  stream->time_base = encoder->time_base;
  avcodec_parameters_from_context(stream->codecpar, encoder);
  Check(avio_open(&muxer->pb, path, AVIO_FLAG_WRITE), "file");
  Check(avformat_write_header(muxer, NULL), "header");
  for (int i = 0; i < count; ++i) times[i] = i;
  Encode(muxer, stream, encoder, times, count, brightening);
  Check(av_write_trailer(muxer), "trailer");
  avio_closep(&muxer->pb);
  avformat_free_context(muxer);
}

// `small` pictures of 16 x 16 pixels and then `large` of 4096 x 4096, all in a few thousandths of a second but the
// last, which is at 1 s. The header tells only of the first size; each size's parameter sets go with its first
// picture.
static void WriteGrowingClip(const char* path, int small, int large) {
  const int rate = 360000;
  const char* options = "preset=ultrafast:qp=40";
  AVFormatContext* muxer = NULL;
  Check(avformat_alloc_output_context2(&muxer, NULL, NULL, path), "muxer");
  AVStream* stream = avformat_new_stream(muxer, NULL);
  stream->time_base = (AVRational){1, rate};
  stream->codecpar->codec_type = AVMEDIA_TYPE_VIDEO;
  stream->codecpar->codec_id = AV_CODEC_ID_H264;
  stream->codecpar->width = stream->codecpar->height = 16;
  Check(avio_open(&muxer->pb, path, AVIO_FLAG_WRITE), "file");
  Check(avformat_write_header(muxer, NULL), "header");
  for (int i = 0; i < small + large; ++i) times[i] = i;
  times[small + large - 1] = rate;
  Encode(muxer, stream, OpenEncoder("libx264", 16, rate, small, 0, options), times, small, 0);
  Encode(muxer, stream, OpenEncoder("libx264", 4096, rate, large, 0, options), times + small, large, 0);
  Check(av_write_trailer(muxer), "trailer");
  avio_closep(&muxer->pb);
  avformat_free_context(muxer);
}

static unsigned OggCrc(const unsigned char* bytes, size_t size) {
  unsigned crc = 0;
  for (size_t i = 0; i < size; ++i) {
    crc ^= (unsigned)bytes[i] << 24;
    for (int bit = 0; bit < 8; ++bit) crc = crc & 0x80000000u ? crc << 1 ^ 0x04c11db7u : crc << 1;
  }
  return crc;
}

// Appends a page without packets to the Ogg file's one stream, whose granule position claims `frames` pictures.
static void ClaimLaterEnd(const char* path, unsigned long long frames) {
  FILE* file = fopen(path, "rb+");
  fseek(file, 0, SEEK_END);
  const long size = ftell(file);
  unsigned char* bytes = malloc(size);
  fseek(file, 0, SEEK_SET);
  if (fread(bytes, 1, size, file) != (size_t)size) exit(1);
  long last = 0;
  for (long at = 0; at + 4 <= size; ++at)
    if (memcmp(bytes + at, "OggS", 4) == 0) last = at;
  unsigned char page[27] = "OggS";
  page[5] = 4;                                       // the end of the stream
  const unsigned long long granule = frames << 7;  // libtheora's keyframe shift for 96 pictures; none since it
  for (int i = 0; i < 8; ++i) page[6 + i] = (unsigned char)(granule >> 8 * i);
  memcpy(page + 14, bytes + last + 14, 4);           // the stream's serial number
  unsigned sequence = bytes[last + 18] | bytes[last + 19] << 8 | bytes[last + 20] << 16 | (unsigned)bytes[last + 21] << 24;
  ++sequence;
  for (int i = 0; i < 4; ++i) page[18 + i] = (unsigned char)(sequence >> 8 * i);
  const unsigned crc = OggCrc(page, sizeof page);
  for (int i = 0; i < 4; ++i) page[22 + i] = (unsigned char)(crc >> 8 * i);
  fseek(file, 0, SEEK_END);
  fwrite(page, 1, sizeof page, file);
  fclose(file);
  free(bytes);
}

int main(void) {
  av_log_set_level(AV_LOG_ERROR);
  WriteClip("many_frames.mp4", "libx264", 4096, 12000, 360000, 0, "preset=ultrafast:qp=40");
  WriteClip("late_end.ogg", "libtheora", 32, 96, 24, 2, "");
  ClaimLaterEnd("late_end.ogg", 100000000ULL);  // 4,166,667 s at 24 pictures a second
  WriteGrowingClip("growing.mp4", 60, 60);
  return 0;
}
