/*
 * Builds a WAV image in memory, a 44-byte header followed by the clip's 16-bit samples, which
 * Write then puts in a file. Numbers go out low byte first whatever the machine's own byte order.
 */
#include "platform/audio/WavWriter.h"

#include <fstream>

#include "platform/audio/AudioClip.h"
#include "platform/engine/Log.h"

namespace bv {

namespace {
void Put32(std::vector<uint8_t>& out, uint32_t v) {
  // 0x11223344 goes out as 44 33 22 11.
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
void Put16(std::vector<uint8_t>& out, uint16_t v) {
  out.push_back(static_cast<uint8_t>(v));
  out.push_back(static_cast<uint8_t>(v >> 8));
}
void PutTag(std::vector<uint8_t>& out, const char* tag) {
  // Exactly four characters and no terminator, which is why "fmt " carries a space.
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(tag[i]));
}
}  // namespace

std::vector<uint8_t> WavWriter::Encode(const AudioClip& clip) {
  auto dataBytes = static_cast<uint32_t>(clip.Bytes());
  auto channels = static_cast<uint16_t>(clip.Channels());
  auto rate = static_cast<uint32_t>(clip.SampleRate());
  std::vector<uint8_t> out;
  out.reserve(44 + dataBytes);
  PutTag(out, "RIFF");
  // This size leaves out the tag and itself, 8 of the 44 header bytes: 200 data bytes give 236.
  Put32(out, 36 + dataBytes);
  PutTag(out, "WAVE");
  PutTag(out, "fmt ");
  Put32(out, 16);
  Put16(out, 1);  // integer PCM
  Put16(out, channels);
  Put32(out, rate);
  // Bytes per second: 44100 Hz in stereo gives 176400. The next field is the size of one frame,
  // here 4.
  Put32(out, rate * channels * 2);
  Put16(out, static_cast<uint16_t>(channels * 2));
  Put16(out, 16);
  PutTag(out, "data");
  Put32(out, dataBytes);
  for (int16_t s : clip.Pcm()) Put16(out, static_cast<uint16_t>(s));
  return out;
}

bool WavWriter::Write(const AudioClip& clip, const std::string& path) {
  std::vector<uint8_t> bytes = Encode(clip);
  std::ofstream file(path, std::ios::binary);
  file.write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
  // A failed open also leaves the stream in a failed state, so this one check covers opening and
  // writing.
  if (!file) {
    BV_LOG(Warning, "audio", "cannot write " << path);
    return false;
  }
  return true;
}

}  // namespace bv
