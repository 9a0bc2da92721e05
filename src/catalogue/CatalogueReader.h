#pragma once
#include <climits>
#include <initializer_list>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>

// Walks catalogue JSON and remembers the first fault as "<file>: <path>: <what>", the path
// written the way an author finds it ("tanks[2].upgrades.armor[1].price"). Every read after
// a fault returns false, so a loader can chain reads and check once.
class CatalogueReader {
 public:
  using json = nlohmann::json;

  explicit CatalogueReader(std::string file) : file_(std::move(file)) {}

  bool failed() const { return !error_.empty(); }
  const std::string& error() const { return error_; }
  bool Fail(const std::string& path, const std::string& what);

  static std::string Field(const std::string& path, const char* key);
  static std::string Element(const std::string& path, size_t index);

  // The value must be an object whose members are all among `known` (or "comment").
  bool Object(const json& value, const std::string& path, std::initializer_list<const char*> known);
  // The member, or null: absent and not required, or a fault was recorded.
  const json* Member(const json& object, const std::string& path, const char* key, bool required);
  const json* List(const json& object, const std::string& path, const char* key, bool required);

  bool Int(const json& object, const std::string& path, const char* key, int& out,
           int min = INT_MIN);
  bool IntValue(const json& value, const std::string& path, int& out, int min = INT_MIN);
  // `above` makes the minimum exclusive.
  bool Float(const json& object, const std::string& path, const char* key, float& out,
             float min = -std::numeric_limits<float>::max(), bool above = false);
  bool Text(const json& object, const std::string& path, const char* key, std::string& out,
            bool required = true);
  // A picture or template name: letters, digits, '_', '-', '.' and '/' between parts.
  bool AssetName(const json& object, const std::string& path, const char* key, std::string& out);
  bool Bool(const json& object, const std::string& path, const char* key, bool& out,
            bool required = true);

 private:
  std::string file_;
  std::string error_;
};
