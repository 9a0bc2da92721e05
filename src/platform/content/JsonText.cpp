/*
 * Turns JSON text into a document and its failures into a single message. During parsing a
 * callback keeps a stack of the objects and lists still open; when the library throws, Where turns
 * that stack into a field path for the message. ReadFile loads the bytes and passes them on to
 * Parse, so syntax errors in files are reported the same way.
 */
#include "platform/content/JsonText.h"

#include <fstream>
#include <sstream>
#include <vector>

namespace bv {

namespace {
// Where the parser is: one frame per open object or list.
struct Frame {
  bool list = false;
  std::string key;
  int index = -1;  // the last element seen in a list
};

// With "objects" as the outer key and elements 0 and 1 of its list finished, the list frame has
// index 1 and the path is "objects[2]", the element being read when parsing failed.
std::string Where(const std::vector<Frame>& frames) {
  std::string at;
  for (size_t i = 0; i < frames.size(); ++i) {
    const Frame& f = frames[i];
    if (f.list) {
      // The innermost list failed in the element after the last one it finished.
      const int index = i + 1 == frames.size() ? f.index + 1 : f.index;
      at += "[" + std::to_string(index < 0 ? 0 : index) + "]";
    } else if (!f.key.empty()) {
      at += (at.empty() ? "" : ".") + f.key;
    }
  }
  return at;
}
}  // namespace

bool JsonText::Parse(std::string_view text, const std::string& file, nlohmann::json& out,
                     std::string& error) {
  using Event = nlohmann::json::parse_event_t;
  std::vector<Frame> frames;
  auto track = [&frames](int, Event event, nlohmann::json& parsed) {
    switch (event) {
      case Event::object_start:
      case Event::array_start:
        // A nested object or list is counted when it opens, a plain value once it is complete. An
        // outer list frame therefore already holds the index of the element being parsed, and
        // Where adds one just for the innermost list.
        if (!frames.empty() && frames.back().list) ++frames.back().index;
        frames.push_back(Frame{event == Event::array_start, {}, -1});
        break;
      case Event::key:
        if (!frames.empty() && parsed.is_string()) frames.back().key = parsed.get<std::string>();
        break;
      case Event::value:
        if (!frames.empty() && frames.back().list) ++frames.back().index;
        break;
      case Event::object_end:
      case Event::array_end:
        if (!frames.empty()) frames.pop_back();
        break;
    }
    // True keeps the parsed value; false would make the library drop it.
    return true;
  };
  try {
    out = nlohmann::json::parse(text.begin(), text.end(), track, true, /*ignore_comments=*/true);
    return true;
  } catch (const nlohmann::json::parse_error& e) {
    const std::string at = Where(frames);
    error = file + ": not valid JSON" + (at.empty() ? "" : " at " + at) + " (" + e.what() + ")";
  } catch (const nlohmann::json::out_of_range& e) {
    const std::string at = Where(frames);
    error = file + ": " + (at.empty() ? "" : at + ": ") + "number out of range (" + e.what() + ")";
  } catch (const std::exception& e) {
    const std::string at = Where(frames);
    error = file + ": " + (at.empty() ? "" : at + ": ") + "cannot be read (" + e.what() + ")";
  }
  // Whatever the caller had in out is replaced by null after a failed parse.
  out = nlohmann::json();
  return false;
}

bool JsonText::ReadFile(const std::string& path, const std::string& shownName, nlohmann::json& out,
                        std::string& error) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  if (in) text << in.rdbuf();
  // An empty file passes this test, because the failed copy marks text and not in; Parse then
  // reports it as a syntax error. Here out is left untouched.
  if (!in || in.bad()) {
    error = shownName + ": cannot be read";
    return false;
  }
  return Parse(text.str(), shownName, out, error);
}

}  // namespace bv
