// A scene file, built with the real templates and components.
#include <cstdint>

#include "fuzz/FuzzSupport.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::filesystem::path assets = (bv::fuzz::QuietLog(), bv::fuzz::FuzzAssets());
  // Removes what an earlier input may have left, so the check for leftover root objects concerns
  // this scene alone.
  bv::Engine::Reset();
  bv::fuzz::WriteFile(assets / "scenes" / "Fuzz.json", data, size);
  // A scene that loads is only built, and no frames are run. One that is refused must name its
  // file and leave no root objects.
  if (!bv::SceneManager::LoadScene("Fuzz")) {
    bv::fuzz::Check(bv::SceneManager::LastError().find("scenes/Fuzz.json") != std::string::npos,
                    "the error names the file");
    bv::fuzz::Check(bv::SceneManager::GetActiveScene().GetRootGameObjects().empty(),
                    "a refused scene leaves nothing half-built");
  }
  bv::Engine::Reset();
  return 0;
}
