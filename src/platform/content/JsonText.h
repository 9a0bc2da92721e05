#pragma once
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace bv {

// Parses authored JSON (comments allowed) and never lets the library's exceptions out: a
// syntax error, a number too large for a double (1e400) or anything else the library throws
// becomes one message naming the file and the field the parser had reached.
class JsonText {
 public:
  static bool Parse(std::string_view text, const std::string& file, nlohmann::json& out,
                    std::string& error);
  // Reads the whole file first; "cannot be read" when it cannot.
  static bool ReadFile(const std::string& path, const std::string& shownName, nlohmann::json& out,
                       std::string& error);
};

}  // namespace bv
