/*
 * Turns the argument list into AppOptions in one pass, then checks the combinations that no single
 * option can judge alone. The first problem ends the parse with a message in error and a false
 * result, and the options read before it stay set. When an option is repeated, its later value
 * replaces the earlier one. The usage text is written by hand, so an option added to the parser
 * needs its own line there.
 */
#include "app/CommandLine.h"

#include <charconv>

namespace bv {

namespace {
// Accepts text only when the number fills it from end to end and lies within min and max, both
// included. std::from_chars skips no spaces and takes no plus sign, so " 5", "+5" and "5x" all
// fail, as do empty text and a number too large for long long. A failed call may still have
// changed out, so callers use it only after true.
bool ParseInt(const std::string& text, long long min, long long max, long long& out) {
  const char* b = text.data();
  const char* e = b + text.size();
  auto r = std::from_chars(b, e, out);
  return r.ec == std::errc() && r.ptr == e && out >= min && out <= max;
}
}  // namespace

bool ParseCommandLine(const std::vector<std::string>& args, AppOptions& o, std::string& error) {
  // Starts at 1 because the first argument is the program's own name.
  for (size_t i = 1; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Takes the following argument as it stands, even one that begins with dashes, and moves i
    // past it so that the loop does not read it as an option.
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) {
        error = a + " needs a value";
        return false;
      }
      out = args[++i];
      return true;
    };
    std::string v;
    long long n = 0;
    if (a == "--help" || a == "-h") {
      o.help = true;
    } else if (a == "--version") {
      o.version = true;
    } else if (a == "--headless") {
      o.headless = true;
    } else if (a == "--autoplay") {
      o.autoplay = true;
    } else if (a == "--campaign") {
      o.campaign = true;
    } else if (a == "--fullscreen") {
      o.fullscreen = true;
    } else if (a == "--timing") {
      o.timing = true;
    } else if (a == "--scene") {
      if (!value(o.scene)) return false;
    } else if (a == "--data-dir") {
      if (!value(o.dataDir)) return false;
    } else if (a == "--assets") {
      if (!value(o.assetDir)) return false;
    } else if (a == "--screenshot") {
      if (!value(o.screenshot)) return false;
    } else if (a == "--record") {
      if (!value(o.record)) return false;
    } else if (a == "--replay") {
      if (!value(o.replay)) return false;
    } else if (a == "--frames") {
      if (!value(v)) return false;
      // The lower bound of 0 keeps the default of -1 for runs where no count was given, and the
      // upper one fits an int, so the cast loses nothing.
      if (!ParseInt(v, 0, 100000000, n))
        return error = "--frames takes a whole number of frames, got '" + v + "'", false;
      o.frames = static_cast<int>(n);
    } else if (a == "--seed") {
      if (!value(v)) return false;
      if (!ParseInt(v, 0, INT64_MAX, n))
        return error = "--seed takes a whole number, got '" + v + "'", false;
      o.seed = static_cast<uint64_t>(n);
      // Tells an explicit --seed 0 from no seed at all, which the number alone could not.
      o.seedGiven = true;
    } else if (a == "--size") {
      if (!value(v)) return false;
      // For "1280x720" the x is at index 4, leaving "1280" and "720" to be parsed. Both must pass
      // before either is stored, and a second x fails because the height would not be read to its
      // end.
      size_t x = v.find('x');
      long long w = 0, h = 0;
      if (x == std::string::npos || !ParseInt(v.substr(0, x), 320, 7680, w) ||
          !ParseInt(v.substr(x + 1), 240, 4320, h))
        return error = "--size takes WIDTHxHEIGHT such as 1280x720, got '" + v + "'", false;
      o.width = static_cast<int>(w);
      o.height = static_cast<int>(h);
    } else {
      error = "unknown option '" + a + "' (see --help)";
      return false;
    }
  }
  // These checks wait until every argument is read, so the order in which options were typed does
  // not matter.
  if (!o.record.empty() && !o.replay.empty())
    return error = "--record and --replay cannot be used together", false;
  if (o.campaign && (!o.autoplay || !o.headless))
    return error = "--campaign goes with --autoplay and --headless", false;
  if (o.campaign && !o.scene.empty())
    return error = "--campaign starts at the start-up scene; it takes no --scene", false;
  if (!o.replay.empty() && (o.autoplay || !o.scene.empty() || o.seedGiven))
    return error = "--replay takes the scene, the seed and the input from the record", false;
  return true;
}

std::string UsageText() {
  return "Usage: brontovale [options]\n"
         "  --headless          run without a window, at a fixed 1/60 s frame time\n"
         "  --scene NAME        start in this scene (default: the start-up scene)\n"
         "  --frames N          run N frames, then exit (headless default 600; window: until "
         "closed)\n"
         "  --seed S            seed the random source (reproducible runs)\n"
         "  --data-dir DIR      keep the save file in DIR instead of the user's data folder\n"
         "  --screenshot FILE   write the last frame as PNG (also headless)\n"
         "  --autoplay          let the built-in bot play the battle\n"
         "  --campaign          with --autoplay --headless: the bot plays every level from the "
         "start\n"
         "  --size WxH          window or screenshot size (default 1280x720)\n"
         "  --fullscreen        start in full screen (F11 toggles)\n"
         "  --assets DIR        read content from DIR\n"
         "  --record FILE       write the seed, the scene and every input event to FILE\n"
         "  --replay FILE       play a recorded run back exactly (headless or in a window)\n"
         "  --timing            report the time to the first drawn frame and peak memory\n"
         "  --version           print the version\n"
         "  --help              show this text\n";
}

#ifndef BV_VERSION
// A build that defines its own value must give a string, since VersionText appends it to one.
#define BV_VERSION "0"
#endif

std::string VersionText() { return std::string("brontovale ") + BV_VERSION + "\n"; }

}  // namespace bv
