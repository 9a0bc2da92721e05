// An object template, copied into a scene the way the game copies shells and effects.
#include <cstdint>
#include <nlohmann/json.hpp>

#include "fuzz/FuzzSupport.h"
#include "platform/content/JsonText.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Scene.h"

// Parses arbitrary bytes as JSON, registers what parses as an object template and instantiates it,
// checking how bad input is refused on the way. Text that doesn't parse must give an error
// starting with the file name, and ends the run before the engine is touched.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::filesystem::path assets = (bv::fuzz::QuietLog(), bv::fuzz::FuzzAssets());
  (void)assets;
  nlohmann::json j;
  std::string error;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  if (!bv::JsonText::Parse(text, "templates/Fuzz.json", j, error)) {
    bv::fuzz::Check(error.rfind("templates/Fuzz.json: ", 0) == 0, "the error names the file");
    return 0;
  }
  bv::Engine::Reset();
  // Registered templates outlive a call, so the last input's entry is dropped before this one
  // takes the same name.
  bv::Prefab::ClearRegistered();
  bv::Prefab::Register("Fuzz", j);
  bv::GameObject* made = bv::Instantiate(bv::Prefab("Fuzz"));
  if (made == nullptr) {
    bv::fuzz::Check(bv::Engine::ActiveScene().GetRootGameObjects().empty(),
                    "a refused template leaves nothing half-built");
  }
  bv::Engine::Reset();
  return 0;
}
