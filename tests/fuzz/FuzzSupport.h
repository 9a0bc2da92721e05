#pragma once
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/content/ContentLibrary.h"
#include "platform/engine/Log.h"

// What every fuzz target shares: a quiet log, a scratch folder in memory where there is one,
// and a check that stops the run with a message libFuzzer keeps next to the input.
namespace bv::fuzz {

inline void Check(bool ok, const char* what) {
  if (ok) return;
  std::fprintf(stderr, "invariant broken: %s\n", what);
  std::abort();
}

inline void QuietLog() {
  Log::SetSink([](LogLevel, const std::string&, const std::string&) {});
}

// A fresh folder for this process, on tmpfs when there is one, so file work stays cheap.
inline std::filesystem::path ScratchFolder(const char* name) {
  std::string base = std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : "/tmp";
  std::string pattern = base + "/bv-fuzz-" + name + "-XXXXXX";
  if (mkdtemp(pattern.data()) == nullptr) std::abort();
  return pattern;
}

// An asset folder that shares the real templates and catalogue but whose scenes and level
// list are the fuzzer's.
inline std::filesystem::path FuzzAssets() {
  const std::filesystem::path root = ScratchFolder("assets");
  const std::filesystem::path real = BV_SOURCE_ASSETS;
  std::filesystem::create_directory(root / "scenes");
  for (const char* shared : {"templates", "catalogue", "sprites", "battle"}) {
    std::filesystem::create_directory_symlink(real / shared, root / shared);
  }
  std::filesystem::copy_file(real / "levels.json", root / "levels.json");
  ContentLibrary::Install(root.string());
  return root;
}

inline void WriteFile(const std::filesystem::path& path, const uint8_t* data, size_t size) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

}  // namespace bv::fuzz
