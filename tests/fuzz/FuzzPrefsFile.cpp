// preferences.json as the disk hands it over: any bytes at all.
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>

#include "fuzz/FuzzSupport.h"
#include "platform/prefs/FilePrefs.h"

namespace {
std::string ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::filesystem::path folder =
      (bv::fuzz::QuietLog(), bv::fuzz::ScratchFolder("prefs"));
  std::error_code ec;
  // The folder is shared by all runs, so files set aside for an earlier input must go before this
  // one is loaded.
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
    std::filesystem::remove_all(entry.path(), ec);
  const std::filesystem::path file = folder / bv::FilePrefs::FileName;
  bv::fuzz::WriteFile(file, data, size);
  const std::string bytes(reinterpret_cast<const char*>(data), size);

  bv::FilePrefs prefs(folder);
  // An aside path means the store refused the file. The original bytes must then survive there,
  // and none of its entries may be loaded.
  if (!prefs.AsidePath().empty()) {
    bv::fuzz::Check(ReadBytes(prefs.AsidePath()) == bytes, "damaged file kept byte for byte");
    bv::fuzz::Check(!prefs.HasKey("SaveData"), "a damaged file loads nothing");
    return 0;
  }
  // A file that loaded is written back and loads to the same entries.
  prefs.SetString("fuzz.marker", "1");
  prefs.Flush();
  bv::fuzz::Check(!prefs.Dirty(), "the file was written");
  // A second store reads what the first one wrote, and must not set it aside.
  bv::FilePrefs again(folder);
  bv::fuzz::Check(again.AsidePath().empty(), "what the store wrote loads again");
  const std::string rewritten = ReadBytes(file);
  // Changing the marker and putting it back gives the store something to write while its entries
  // end up the same, so the bytes must match.
  again.SetString("fuzz.marker", "2");
  again.SetString("fuzz.marker", "1");
  again.Flush();
  bv::fuzz::Check(ReadBytes(file) == rewritten, "load-save-load is stable");
  return 0;
}
