// The "SaveData" entry as a damaged or hostile save would hold it.
#include <cstdint>
#include <string>

#include "core/Data_LoaderController.h"
#include "fuzz/FuzzSupport.h"
#include "platform/prefs/MemoryPrefs.h"

namespace {
bv::MemoryPrefs prefs;

std::string Saved() {
  Data_LoaderController::SaveData();
  return prefs.GetString("SaveData");
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool ready = (bv::fuzz::QuietLog(), bv::PrefsStore::Install(&prefs), true);
  (void)ready;
  const std::string text(reinterpret_cast<const char*>(data), size);
  prefs.Clear();
  prefs.SetString("SaveData", text);
  Data_LoaderController::Reset();
  Data_LoaderController::Init();

  // Damaged text is kept byte for byte before anything can write over it.
  if (prefs.HasKey("SaveData.damaged-1")) {
    bv::fuzz::Check(prefs.GetString("SaveData.damaged-1") == text, "damaged text kept as it was");
  }
  // What loaded saves and loads to the same text again.
  const std::string first = Saved();
  Data_LoaderController::Reset();
  Data_LoaderController::Init();
  bv::fuzz::Check(Saved() == first, "load-save-load is stable");
  bv::fuzz::Check(!prefs.HasKey("SaveData.damaged-2"), "a clean save is never kept aside");
  return 0;
}
