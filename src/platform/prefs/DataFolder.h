#pragma once
#include <filesystem>
#include <functional>
#include <string>

namespace bv {

// The user's data folder, where the preferences file lives: the --data-dir override when
// given, else $XDG_DATA_HOME/brontovale, else $HOME/.local/share/brontovale.
class DataFolder {
 public:
  // Reads an environment variable; null when it is not set.
  using Environment = std::function<const char*(const char* name)>;
  static const char* SystemEnvironment(const char* name);

  // Finds the folder and creates it with its parents. The override is a plain path from the
  // command line: "~" and "$VAR" in it are names like any other.
  static DataFolder Open(const std::string& overridePath,
                         const Environment& environment = SystemEnvironment);
  // Where the folder would be, without creating it; empty when nothing says where.
  static std::filesystem::path Locate(const std::string& overridePath,
                                      const Environment& environment = SystemEnvironment);

  bool Ok() const { return error.empty(); }
  // Absolute; empty when !Ok().
  const std::filesystem::path& Path() const { return path; }
  // Why there is no usable folder; empty when Ok().
  const std::string& Error() const { return error; }

 private:
  std::filesystem::path path;
  std::string error;
};

}  // namespace bv
