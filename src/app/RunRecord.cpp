/*
 * Writes a run as a text file of tagged lines and reads it back. The head gives the build, seed,
 * scene, size and autoplay flag; then comes an "f" line for each frame, followed by the "e" lines
 * of its events, and an outcome line ends the file. Load depends on that order: it counts frames
 * from 0, ties events to the latest frame and takes a missing outcome as a sign of a truncated
 * file.
 */
#include "app/RunRecord.h"

#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace bv {

namespace {
constexpr const char* kMagic = "brontovale-record 1";
constexpr size_t kMaxLines = 50'000'000;

// Hex keeps spaces and line breaks in the text from splitting the line into extra words. Empty
// text becomes "-", since an empty word would vanish when read.
std::string Hex(const std::string& text) {
  static const char* digits = "0123456789abcdef";
  std::string out;
  for (unsigned char c : text) {
    out += digits[c >> 4];
    out += digits[c & 15];
  }
  return out.empty() ? "-" : out;
}

bool Unhex(const std::string& hex, std::string& out) {
  out.clear();
  if (hex == "-") return true;
  if (hex.size() % 2 != 0) return false;
  for (size_t i = 0; i < hex.size(); i += 2) {
    char* end = nullptr;
    const std::string pair = hex.substr(i, 2);
    const long v = std::strtol(pair.c_str(), &end, 16);
    if (*end != '\0') return false;
    out += static_cast<char>(v);
  }
  return true;
}

// Hex floats read back bit for bit.
std::string Float(float f) {
  char text[48];
  // Widening to double is exact, and %a prints the value without decimal rounding.
  std::snprintf(text, sizeof text, "%a", static_cast<double>(f));
  return text;
}

bool ReadFloat(const std::string& text, float& out) {
  char* end = nullptr;
  out = std::strtof(text.c_str(), &end);
  return end != text.c_str() && *end == '\0';
}

// Base 0 lets a "0x" prefix select hex, which the hashes use. The minus sign is refused here
// because strtoull would accept it and wrap the value round.
bool ReadUnsigned(const std::string& text, uint64_t& out) {
  if (text.empty() || text[0] == '-') return false;
  char* end = nullptr;
  out = std::strtoull(text.c_str(), &end, 0);
  return *end == '\0';
}
}  // namespace

// Names the kind of build and the compiler's version string, so a change to the game's code alone
// leaves it the same.
std::string RunRecord::ThisBuild() {
#ifdef NDEBUG
  const char* kind = "optimised";
#else
  const char* kind = "debug";
#endif
  return std::string("brontovale ") + kind + " " + __VERSION__;
}

bool RunRecord::Save(const std::string& path, std::string& error) const {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) {
    error = "cannot write the record " + path;
    return false;
  }
  out << kMagic << "\n"
      << "build " << build << "\n"
      << "seed " << seed << "\n"
      << "scene " << scene << "\n"
      << "size " << width << "x" << height << "\n"
      << "autoplay " << (autoplay ? 1 : 0) << "\n";
  // One cursor walks the events alongside the frames, so events must be in frame order. An event
  // whose frame has already passed would hold the cursor and keep all later ones out of the file.
  size_t next = 0;
  for (size_t frame = 0; frame < frameTimes.size(); ++frame) {
    // std::hex stays in force on the stream, so std::dec must restore decimal for the numbers that
    // follow.
    out << "f " << frame << " " << Float(frameTimes[frame]) << " " << std::hex
        << (frame < hashes.size() ? hashes[frame] : 0) << std::dec << "\n";
    for (; next < events.size() && events[next].frame == frame; ++next) {
      const InputEvent& e = events[next].event;
      out << "e " << frame << " " << static_cast<int>(e.kind) << " " << e.id << " "
          << Float(e.position.x) << " " << Float(e.position.y) << " " << Hex(e.text) << "\n";
    }
  }
  out << "outcome " << outcome << "\n";
  // Flushing first brings a late failure, such as a full disk, into the test below.
  out.flush();
  if (!out) {
    error = "cannot write the record " + path;
    return false;
  }
  return true;
}

// Fills a local record and moves it to out at the very end, so a failed load leaves out untouched.
bool RunRecord::Load(const std::string& path, RunRecord& out, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot read the record " + path;
    return false;
  }
  RunRecord r;
  std::string line;
  size_t number = 0;
  auto bad = [&](const std::string& what) {
    error = path + ":" + std::to_string(number) + ": " + what;
    return false;
  };
  bool ended = false;
  while (std::getline(in, line)) {
    if (++number > kMaxLines) return bad("too many lines for a record");
    if (number == 1) {
      if (line != kMagic) return bad("not a Brontovale record");
      continue;
    }
    if (ended) return bad("text after the outcome line");
    std::istringstream words(line);
    std::string tag;
    words >> tag;
    if (tag == "build") {
      // Reads the rest of the line, as the build text contains spaces.
      std::getline(words >> std::ws, r.build);
    } else if (tag == "seed") {
      std::string v;
      words >> v;
      if (!ReadUnsigned(v, r.seed)) return bad("seed: expected a whole number");
    } else if (tag == "scene") {
      words >> r.scene;
      if (r.scene.empty()) return bad("scene: expected a scene name");
    } else if (tag == "size") {
      std::string v;
      words >> v;
      if (std::sscanf(v.c_str(), "%dx%d", &r.width, &r.height) != 2 || r.width < 1 ||
          r.height < 1 || r.width > 16384 || r.height > 16384)
        return bad("size: expected WIDTHxHEIGHT");
    } else if (tag == "autoplay") {
      int v = -1;
      words >> v;
      if (v != 0 && v != 1) return bad("autoplay: expected 0 or 1");
      r.autoplay = v == 1;
    } else if (tag == "f") {
      std::string frame, dt, hash;
      words >> frame >> dt >> hash;
      uint64_t f = 0, h = 0;
      float seconds = 0;
      // Frame numbers must run 0, 1, 2 without gaps or repeats, which makes them indexes into
      // frameTimes.
      if (!ReadUnsigned(frame, f) || f != r.frameTimes.size())
        return bad("frame: expected frame " + std::to_string(r.frameTimes.size()));
      // Written as a negated range so that NaN, which fails both comparisons, is refused.
      if (!ReadFloat(dt, seconds) || !(seconds > 0 && seconds <= 1))
        return bad("frame: expected a frame time in seconds");
      // A missing hash leaves just "0x", where parsing stops at the x and fails.
      if (!ReadUnsigned("0x" + hash, h)) return bad("frame: expected a state hash");
      r.frameTimes.push_back(seconds);
      r.hashes.push_back(h);
    } else if (tag == "e") {
      std::string frame, x, y, text;
      int kind = -1, id = 0;
      words >> frame >> kind >> id >> x >> y >> text;
      Event e;
      // After the line for frame 3 there are four frame times, so an event there must say 3.
      if (!ReadUnsigned(frame, e.frame) || r.frameTimes.empty() ||
          e.frame + 1 != r.frameTimes.size())
        return bad("event: expected the frame of the line before");
      // Checked before the cast, so the enum never holds a number outside its kinds.
      if (kind < 0 || kind > static_cast<int>(InputEvent::Kind::PadRemoved))
        return bad("event: unknown kind");
      e.event.kind = static_cast<InputEvent::Kind>(kind);
      e.event.id = id;
      if (!ReadFloat(x, e.event.position.x) || !ReadFloat(y, e.event.position.y))
        return bad("event: expected a position");
      if (!Unhex(text, e.event.text)) return bad("event: expected text in hex");
      r.events.push_back(std::move(e));
    } else if (tag == "outcome") {
      std::getline(words >> std::ws, r.outcome);
      ended = true;
    } else {
      return bad("unknown line '" + tag + "'");
    }
  }
  if (number == 0) return bad("empty file");
  if (!ended) return bad("cut short: no outcome line");
  if (r.scene.empty()) return bad("no scene line");
  out = std::move(r);
  return true;
}

}  // namespace bv
