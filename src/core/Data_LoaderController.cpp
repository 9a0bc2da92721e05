/*
 * Keeps text, whole numbers and floats in three in-memory dictionaries and stores them together as
 * one JSON text in a single preferences entry. Getters read memory alone; each accepted setter
 * changes memory and then rewrites the whole entry. LoadData replaces memory with what the entry
 * holds, so it must run before the first setter: a setter on empty dictionaries would overwrite
 * the saved entry with just its own key. Inside each JSON member the pairs are joined as
 * key&value|key&value, which is why those two signs are refused in keys and texts.
 */
#include "core/Data_LoaderController.h"

#include <charconv>
#include <cstddef>
#include <nlohmann/json.hpp>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/engine/Log.h"
#include "platform/prefs/PrefsStore.h"

namespace {

constexpr const char* kEntry = "SaveData";
constexpr std::string_view kAsidePrefix = "SaveData.damaged-";

// Strict UTF-8 (no overlongs, no surrogates): the JSON reader rejects anything else, so such
// text would make the whole entry unreadable.
bool IsValidUtf8(std::string_view text) {
  std::size_t i = 0;
  const std::size_t n = text.size();
  // Tests one following byte against a range; a position past the end fails, so a character cut
  // off at the end of the text is invalid.
  auto cont = [&](std::size_t at, unsigned char lo, unsigned char hi) {
    if (at >= n) return false;
    auto c = static_cast<unsigned char>(text[at]);
    return c >= lo && c <= hi;
  };
  while (i < n) {
    auto c = static_cast<unsigned char>(text[i]);
    if (c < 0x80) {
      i += 1;
    } else if (c >= 0xC2 && c <= 0xDF) {
      if (!cont(i + 1, 0x80, 0xBF)) return false;
      i += 2;
    } else if (c >= 0xE0 && c <= 0xEF) {
      // After E0 the second byte starts at A0, as lower ones would be overlong. After ED it stops
      // at 9F: ED A0 80 would be the surrogate U+D800.
      unsigned char lo = c == 0xE0 ? 0xA0 : 0x80;
      unsigned char hi = c == 0xED ? 0x9F : 0xBF;
      if (!cont(i + 1, lo, hi) || !cont(i + 2, 0x80, 0xBF)) return false;
      i += 3;
    } else if (c >= 0xF0 && c <= 0xF4) {
      // The same idea for four bytes: F0 80 would be overlong, and F4 90 would go past U+10FFFF,
      // the last code point.
      unsigned char lo = c == 0xF0 ? 0x90 : 0x80;
      unsigned char hi = c == 0xF4 ? 0x8F : 0xBF;
      if (!cont(i + 1, lo, hi) || !cont(i + 2, 0x80, 0xBF) || !cont(i + 3, 0x80, 0xBF)) {
        return false;
      }
      i += 4;
    } else {
      // These bytes cannot start a character: 80 to BF are continuation bytes, C0 and C1 give only
      // overlongs, and F5 and up lie past the Unicode range.
      return false;
    }
  }
  return true;
}

// Why a key or text value cannot go into the stored format, or null when it can.
const char* Unstorable(std::string_view text) {
  // The format has no escape for its two separators: a value "a|b" would come back as "a" and a
  // broken piece "b". Quotes, backslashes and control characters are fine, since AppendEscaped
  // handles them.
  if (text.find_first_of("&|") != std::string_view::npos) return "it holds '&' or '|'";
  if (!IsValidUtf8(text)) return "it is not valid UTF-8";
  return nullptr;
}

// Returns true when the write must be dropped; the setters then leave both memory and the stored
// entry as they were. Number setters pass null for value, as digits need no check.
bool Refused(const char* op, const std::string& key, const std::string* value) {
  if (const char* why = Unstorable(key)) {
    BV_LOG(Warning, "save", op << " refused key \"" << key << "\": " << why);
    return true;
  }
  if (value != nullptr) {
    if (const char* why = Unstorable(*value)) {
      BV_LOG(Warning, "save", op << " refused the value of \"" << key << "\": " << why);
      return true;
    }
  }
  return false;
}

// These are the bytes JSON does not allow bare inside a string. Bytes from 0x80 up pass unchanged,
// which relies on the UTF-8 check made before.
bool NeedsEscape(unsigned char c) { return c < 0x20 || c == '"' || c == '\\'; }

// Plain runs are appended whole: the store is nearly all plain text, and it is written often.
void AppendEscaped(std::string& out, std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  // Start of the plain text not yet copied. For a"b the quote at 1 first flushes a, then run
  // becomes 2, and the append after the loop adds b.
  std::size_t run = 0;
  for (std::size_t k = 0; k < text.size(); ++k) {
    auto c = static_cast<unsigned char>(text[k]);
    if (!NeedsEscape(c)) continue;
    out.append(text.data() + run, k - run);
    run = k + 1;
    switch (c) {
      // clang-format off
      case '"':  out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\b': out += "\\b"; break;
      case '\f': out += "\\f"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      // clang-format on
      default:
        out += "\\u00";
        out += kHex[c >> 4];
        out += kHex[c & 0xF];
    }
  }
  out.append(text.data() + run, text.size() - run);
}

void AppendValue(std::string& out, const std::string& value) { AppendEscaped(out, value); }

void AppendValue(std::string& out, int value) {
  // The longest 32-bit value, -2147483648, takes 11 characters. to_chars writes no terminating
  // zero, so the end pointer gives the length.
  char buf[16];
  auto res = std::to_chars(buf, buf + sizeof buf, value);
  out.append(buf, res.ptr);
}

// General format, 7 significant digits, exponent as E-05 / E+15. to_chars ignores the locale.
void AppendValue(std::string& out, float value) {
  char buf[32];
  // Seven digits do not tell every float apart: 16777216 is written as 1.677722E+07 and loads as
  // 16777220. Memory keeps the exact value until the next load.
  auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, 7);
  for (char* p = buf; p != res.ptr; ++p) {
    if (*p == 'e') *p = 'E';
  }
  out.append(buf, res.ptr);
}

// Keys in the order they were first added; re-setting a key keeps its place. Each entry also
// keeps its stored piece (escaped key, "&", value text), so a write only joins the pieces.
template <typename V>
class OrderedDict {
 public:
  struct Entry {
    V value;
    std::string piece;
  };

  // The pointer leads into the vector, and adding a key may move its elements, so use or copy the
  // value before the next Set.
  const V* Find(const std::string& key) const {
    auto it = index.find(key);
    return it == index.end() ? nullptr : &entries[it->second].value;
  }
  void Set(std::string_view key, V value) {
    // The size before growing is the new entry's position, so the map and the vector must grow
    // together. Entries are not removed one by one, so a stored position stays right.
    auto [it, added] = index.try_emplace(std::string(key), entries.size());
    if (added) entries.emplace_back();
    Entry& entry = entries[it->second];
    entry.piece.clear();
    AppendEscaped(entry.piece, key);
    entry.piece += '&';
    // The piece must be built before the value is moved away on the next line.
    AppendValue(entry.piece, value);
    entry.value = std::move(value);
  }
  void AppendTo(std::string& out) const {
    for (std::size_t k = 0; k < entries.size(); ++k) {
      // The bar goes between pieces only; one at the end would load as an empty piece and be
      // reported as damage.
      if (k != 0) out += '|';
      out += entries[k].piece;
    }
  }

 private:
  std::vector<Entry> entries;
  std::unordered_map<std::string, std::size_t> index;
};

// The three are separate namespaces: SetInt and SetFloat with the same key leave two independent
// values.
struct Dictionaries {
  OrderedDict<std::string> stringsDict;
  OrderedDict<int> integersDict;
  OrderedDict<float> floatsDict;
};

Dictionaries& State() {
  // Built on first use, so a call made during static initialisation already finds it ready.
  static Dictionaries state;
  return state;
}

// A leading "+" is accepted like a "-"; the whole text must be the number.
template <typename V, typename... Format>
bool ParseNumber(std::string_view text, V& value, Format... format) {
  // from_chars does not take a leading plus, so it is stripped here. The second check rejects
  // "+-5", which would otherwise pass as -5.
  if (!text.empty() && text.front() == '+') {
    text.remove_prefix(1);
    if (!text.empty() && text.front() == '-') return false;
  }
  if (text.empty()) return false;
  auto res = std::from_chars(text.data(), text.data() + text.size(), value, format...);
  // Both tests are needed: "12x" parses as 12 but stops early, and a number too big for the type
  // reports an error code.
  return res.ec == std::errc() && res.ptr == text.data() + text.size();
}

bool ParseValue(std::string_view text, std::string& value) {
  // Text cannot fail to parse, so a text piece is bad only when it has no '&'.
  value.assign(text);
  return true;
}
bool ParseValue(std::string_view text, int& value) { return ParseNumber(text, value); }
bool ParseValue(std::string_view text, float& value) {
  return ParseNumber(text, value, std::chars_format::general);
}

std::string Shown(std::string_view text) {
  constexpr std::size_t kMax = 40;
  return text.size() <= kMax ? std::string(text) : std::string(text.substr(0, kMax)) + "...";
}

// Loads every piece that parses; each bad one is skipped and described in problems.
template <typename V>
OrderedDict<V> Deserialise(std::string_view text, const char* member,
                           std::vector<std::string>& problems) {
  OrderedDict<V> dict;
  // An empty dictionary is stored as empty text; without this return it would be reported as a
  // piece with no '&'.
  if (text.empty()) return dict;
  std::size_t start = 0;
  // Walks the text bar by bar. With "a&1|b|c&3", a and c are loaded and piece 2 is reported; the
  // count starts at 1 for the log.
  for (int piece = 1;; ++piece) {
    std::size_t end = text.find('|', start);
    std::string_view part = text.substr(start, end == std::string_view::npos ? end : end - start);
    std::size_t amp = part.find('&');
    if (amp == std::string_view::npos) {
      problems.push_back("piece " + std::to_string(piece) + " of \"" + member + "\" (\"" +
                         Shown(part) + "\") has no '&'");
    } else {
      std::string_view key = part.substr(0, amp);
      std::string_view rest = part.substr(amp + 1);
      // The value ends at a second '&' if there is one: "a&1&9" loads 1 and drops the 9 without a
      // report.
      std::string_view valueText = rest.substr(0, rest.find('&'));
      V value{};
      if (ParseValue(valueText, value)) {
        // A repeated key keeps its first place and takes the last value that parses.
        dict.Set(key, std::move(value));
      } else {
        problems.push_back("value \"" + Shown(valueText) + "\" of key \"" + Shown(key) +
                           "\" in \"" + member + "\" does not parse");
      }
    }
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return dict;
}

// Reads the members that are there; a missing or non-text member reads as empty.
Data_LoaderController::StoreData ParseStoreData(const std::string& text,
                                                std::vector<std::string>& problems) {
  Data_LoaderController::StoreData data;
  // The last argument turns exceptions off, so broken text comes back as a discarded value. The
  // parser also undoes the escapes, so Deserialise splits plain text.
  nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
  if (json.is_discarded()) {
    problems.push_back("it is not JSON");
    return data;
  }
  if (!json.is_object()) {
    problems.push_back("it is not a JSON object");
    return data;
  }
  std::pair<const char*, std::string*> members[] = {{"s", &data.s}, {"i", &data.i}, {"f", &data.f}};
  // Each member is judged alone, so one that is missing or of the wrong type does not cost the
  // other two.
  for (auto [name, target] : members) {
    auto it = json.find(name);
    if (it == json.end()) {
      problems.push_back(std::string("member \"") + name + "\" is missing");
    } else if (!it->is_string()) {
      problems.push_back(std::string("member \"") + name + "\" is not text");
    } else {
      *target = it->get<std::string>();
    }
  }
  return data;
}

// Copies the damaged text to the first free "SaveData.damaged-N" before any later write can
// replace it; the same text seen again (the map re-runs Init) is not copied twice.
void KeepAside(const std::string& text, const std::vector<std::string>& problems) {
  std::string reasons;
  constexpr std::size_t kShownReasons = 3;
  for (std::size_t k = 0; k < problems.size() && k < kShownReasons; ++k) {
    if (k != 0) reasons += "; ";
    reasons += problems[k];
  }
  // Five problems give the first three, then "; and 2 more", which keeps the log line short.
  if (problems.size() > kShownReasons) {
    reasons += "; and " + std::to_string(problems.size() - kShownReasons) + " more";
  }

  bv::PrefsStore& prefs = bv::PrefsStore::Current();
  // Numbers are tried from 1 up until a name is free or already holds this very text. Earlier
  // copies with other contents are left alone.
  for (int n = 1;; ++n) {
    std::string name = std::string(kAsidePrefix) + std::to_string(n);
    if (!prefs.HasKey(name)) {
      prefs.SetString(name, text);
      // Asks for the copy to be written out now; SaveData does not flush.
      prefs.Flush();
      BV_LOG(Warning, "save",
             "\"" << kEntry << "\" is damaged (" << reasons << "); kept it as \"" << name
                  << "\" and loaded the pieces that parse");
      return;
    }
    if (prefs.GetString(name) == text) {
      BV_LOG(Warning, "save",
             "\"" << kEntry << "\" is damaged (" << reasons << "); already kept as \"" << name
                  << "\", loaded the pieces that parse");
      return;
    }
  }
}

}  // namespace

void Data_LoaderController::Init() { LoadData(); }

void Data_LoaderController::LoadData() {
  bv::PrefsStore& prefs = bv::PrefsStore::Current();
  // On a first run this writes the current dictionaries, so the read below finds a well-formed
  // entry.
  if (!prefs.HasKey(kEntry)) SaveData();
  std::string text = prefs.GetString(kEntry);

  std::vector<std::string> problems;
  StoreData data = ParseStoreData(text, problems);
  // Filled apart from State, which is replaced in one move at the end. Values held in memory but
  // absent from the entry are gone after that.
  Dictionaries loaded;
  loaded.integersDict = Deserialise<int>(data.i, "i", problems);
  loaded.floatsDict = Deserialise<float>(data.f, "f", problems);
  loaded.stringsDict = Deserialise<std::string>(data.s, "s", problems);
  // Loading does not write the repaired data back; the next setter does, and that drops the bad
  // pieces from the entry. The copy has to exist by then.
  if (!problems.empty()) KeepAside(text, problems);
  State() = std::move(loaded);
}

void Data_LoaderController::SaveData() {
  // Reused so a write with a big store does not grow a fresh buffer each time.
  static std::string text;
  const Dictionaries& state = State();
  text.clear();
  // The pieces were escaped when they were set, so they are joined as they are. One text and one
  // number give {"s":"name&Bo","i":"coins&5","f":""}.
  text += "{\"s\":\"";
  state.stringsDict.AppendTo(text);
  text += "\",\"i\":\"";
  state.integersDict.AppendTo(text);
  text += "\",\"f\":\"";
  state.floatsDict.AppendTo(text);
  text += "\"}";
  bv::PrefsStore::Current().SetString(kEntry, text);
}

bool Data_LoaderController::HasKey(const std::string& key) {
  const Dictionaries& state = State();
  return state.stringsDict.Find(key) != nullptr || state.integersDict.Find(key) != nullptr ||
         state.floatsDict.Find(key) != nullptr;
}

void Data_LoaderController::SetInt(const std::string& key, int value) {
  if (Refused("SetInt", key, nullptr)) return;
  // Memory changes first, because SaveData writes what State holds at that moment.
  State().integersDict.Set(key, value);
  SaveData();
}

void Data_LoaderController::SetFloat(const std::string& key, float value) {
  if (Refused("SetFloat", key, nullptr)) return;
  State().floatsDict.Set(key, value);
  SaveData();
}

void Data_LoaderController::SetString(const std::string& key, const std::string& value) {
  if (Refused("SetString", key, &value)) return;
  State().stringsDict.Set(key, value);
  SaveData();
}

void Data_LoaderController::SetBool(const std::string& key, bool value) {
  // Booleans share the whole-number dictionary, so SetBool and SetInt on one key overwrite each
  // other.
  SetInt(key, value ? 1 : 0);
}

int Data_LoaderController::GetInt(const std::string& key) {
  // Looks among whole numbers alone: a key set with SetFloat reads as 0 here. A missing key also
  // gives 0; HasKey tells it from a stored 0.
  const int* value = State().integersDict.Find(key);
  return value != nullptr ? *value : 0;
}

float Data_LoaderController::GetFloat(const std::string& key) {
  const float* value = State().floatsDict.Find(key);
  return value != nullptr ? *value : 0.0f;
}

std::string Data_LoaderController::GetString(const std::string& key) {
  const std::string* value = State().stringsDict.Find(key);
  return value != nullptr ? *value : std::string();
}

// Exactly 1 counts as true, so a missing key or a stored 2 reads as false.
bool Data_LoaderController::GetBool(const std::string& key) { return GetInt(key) == 1; }

// Clears memory and leaves the stored entry alone: LoadData would bring the old values back, while
// the next setter or SaveData overwrites them.
void Data_LoaderController::Reset() { State() = Dictionaries(); }
