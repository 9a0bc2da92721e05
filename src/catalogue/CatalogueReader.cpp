/*
 * Checks single JSON values and copies them out, keeping one error text for the whole walk. The
 * keyed reads go through Member, which finds the key and gives null once a fault is on record.
 * They then test type and range, and write their output only when every test has passed, so a
 * refused value leaves the caller's variable alone.
 */
#include "catalogue/CatalogueReader.h"

#include <cmath>
#include <limits>
#include <sstream>

#include "platform/content/ContentLibrary.h"

// Keeps the first fault and ignores later ones. It returns false so that a read can record a fault
// and leave in one statement.
bool CatalogueReader::Fail(const std::string& path, const std::string& what) {
  if (error_.empty()) error_ = file_ + ": " + (path.empty() ? "" : path + ": ") + what;
  return false;
}

std::string CatalogueReader::Field(const std::string& path, const char* key) {
  return path.empty() ? std::string(key) : path + "." + key;
}

std::string CatalogueReader::Element(const std::string& path, size_t index) {
  return path + "[" + std::to_string(index) + "]";
}

bool CatalogueReader::Object(const json& value, const std::string& path,
                             std::initializer_list<const char*> known) {
  if (failed()) return false;
  if (!value.is_object()) return Fail(path, "expected an object");
  for (auto it = value.begin(); it != value.end(); ++it) {
    // A "comment" member is accepted in any object, with a value of any type.
    if (it.key() == "comment") continue;
    bool found = false;
    for (const char* k : known) found = found || it.key() == k;
    if (!found) return Fail(Field(path, it.key().c_str()), "unknown field");
  }
  return true;
}

// The pointer refers into the caller's JSON, so it is good only while that document lives
// unchanged.
const CatalogueReader::json* CatalogueReader::Member(const json& object, const std::string& path,
                                                     const char* key, bool required) {
  if (failed()) return nullptr;
  auto it = object.find(key);
  if (it == object.end()) {
    if (required) Fail(Field(path, key), "missing");
    return nullptr;
  }
  return &*it;
}

const CatalogueReader::json* CatalogueReader::List(const json& object, const std::string& path,
                                                   const char* key, bool required) {
  const json* v = Member(object, path, key, required);
  if (v && !v->is_array()) {
    Fail(Field(path, key), "expected a list");
    return nullptr;
  }
  return v;
}

bool CatalogueReader::IntValue(const json& value, const std::string& path, int& out, int min) {
  if (failed()) return false;
  bool whole = value.is_number_integer();
  // Unsigned values are compared as unsigned, because a huge one read as int64_t could turn
  // negative and slip under the upper limit. 3000000000 is refused here, and 3.0 is refused
  // earlier because it is stored as a floating number.
  if (whole && value.is_number_unsigned()) {
    whole = value.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int>::max());
  } else if (whole) {
    int64_t n = value.get<int64_t>();
    whole = n >= std::numeric_limits<int>::min() && n <= std::numeric_limits<int>::max();
  }
  if (!whole) return Fail(path, "expected a whole number");
  int n = static_cast<int>(value.get<int64_t>());
  if (n < min) return Fail(path, "expected a whole number of at least " + std::to_string(min));
  out = n;
  return true;
}

bool CatalogueReader::Int(const json& object, const std::string& path, const char* key, int& out,
                          int min) {
  const json* v = Member(object, path, key, true);
  return v && IntValue(*v, Field(path, key), out, min);
}

bool CatalogueReader::Float(const json& object, const std::string& path, const char* key,
                            float& out, float min, bool above) {
  const json* v = Member(object, path, key, true);
  if (!v) return false;
  std::string at = Field(path, key);
  if (!v->is_number()) return Fail(at, "expected a number");
  double d = v->get<double>();
  // The test is made after narrowing: 1e39 is finite as a double but infinite as a float.
  if (!std::isfinite(static_cast<float>(d))) return Fail(at, "expected a number");
  if (above ? !(d > min) : !(d >= min)) {
    std::ostringstream what;
    what << "expected a number " << (above ? "above " : "of at least ") << min;
    return Fail(at, what.str());
  }
  out = static_cast<float>(d);
  return true;
}

bool CatalogueReader::Text(const json& object, const std::string& path, const char* key,
                           std::string& out, bool required) {
  const json* v = Member(object, path, key, required);
  // Null has two meanings here. An absent optional member gives true and leaves `out` as it was; a
  // recorded fault gives false.
  if (!v) return !failed();
  if (!v->is_string()) return Fail(Field(path, key), "expected text");
  // Only required text must be non-empty; an optional member may be present and empty.
  if (required && v->get_ref<const std::string&>().empty()) {
    return Fail(Field(path, key), "expected text, not an empty one");
  }
  out = v->get<std::string>();
  return true;
}

bool CatalogueReader::AssetName(const json& object, const std::string& path, const char* key,
                                std::string& out) {
  std::string name;
  // Text is called with its default, so the name is required and cannot be empty.
  if (!Text(object, path, key, name)) return false;
  if (!bv::ContentLibrary::IsSafeName(name)) {
    return Fail(Field(path, key), "'" + name + "' is not a usable asset name");
  }
  out = name;
  return true;
}

bool CatalogueReader::Bool(const json& object, const std::string& path, const char* key, bool& out,
                           bool required) {
  const json* v = Member(object, path, key, required);
  // As in Text, an absent optional member succeeds and keeps the caller's default.
  if (!v) return !failed();
  if (!v->is_boolean()) return Fail(Field(path, key), "expected true or false");
  out = v->get<bool>();
  return true;
}
