#pragma once
#include <cmath>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

namespace bv {

// Reads the fields of a battle description; a missing or mistyped field throws an Error whose
// text names the file and the field, so the scene loader can report it and build nothing.
class LayoutField {
 public:
  struct Error : std::runtime_error {
    using std::runtime_error::runtime_error;
  };
  explicit LayoutField(std::string where) : where_(std::move(where)) {}

  [[noreturn]] void Fail(const std::string& field, const std::string& what) const {
    throw Error(where_ + "." + field + ": " + what);
  }
  // Refuses fields a description does not know (a typo would otherwise be silently ignored).
  void Known(const nlohmann::json& j, std::initializer_list<const char*> keys,
             const std::string& ctx = "") const;
  // Without a fallback (NaN) the field must be there.
  float Number(const nlohmann::json& j, const char* key, float fallback = NAN,
               const std::string& ctx = "") const;
  std::string Text(const nlohmann::json& j, const char* key, const std::string& ctx = "") const;
  const nlohmann::json& List(const nlohmann::json& j, const char* key,
                             const std::string& ctx = "") const;
  const nlohmann::json& Object(const nlohmann::json& j, const char* key,
                               const std::string& ctx = "") const;

 private:
  std::string Name(const std::string& ctx, const char* key) const {
    return ctx.empty() ? key : ctx + "." + key;
  }
  std::string where_;
};

}  // namespace bv
