// Cost of one save-store write (whole-store serialisation plus the preferences write) with a
// store the size a long-played game reaches: 2,000 keys.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include "core/Data_LoaderController.h"
#include "platform/prefs/MemoryPrefs.h"

#if __has_include("platform/prefs/FilePrefs.h")
#include "platform/prefs/FilePrefs.h"
#define BV_BENCH_FILE_PREFS 1
#endif

namespace {

constexpr int kKeys = 2000;

// Keys shaped like the game's: mostly upgrade and shell-count integers, level scores as
// floats, a few texts.
void FillStore() {
  Data_LoaderController::Reset();
  int added = 0;
  for (int tank = 0; added < 1700; ++tank) {
    for (int upgrade = 0; upgrade < 10 && added < 1700; ++upgrade, ++added) {
      Data_LoaderController::SetInt("TankAttackUpgrade_idTank" + std::to_string(tank) +
                                        "_idAttack" + std::to_string(upgrade) + "_Bought",
                                    upgrade % 2);
    }
  }
  for (int level = 0; level < 250; ++level, ++added) {
    Data_LoaderController::SetFloat("Level" + std::to_string(level) + "_maxScore",
                                    1500.25f + static_cast<float>(level));
  }
  for (int k = 0; added < kKeys; ++k, ++added) {
    Data_LoaderController::SetString("Text" + std::to_string(k), "screenSwipe");
  }
}

// Preferences installed for one benchmark, with the previous ones put back afterwards.
class InstalledPrefs {
 public:
  explicit InstalledPrefs(bv::PrefsStore* prefs) : previous(bv::PrefsStore::Install(prefs)) {}
  ~InstalledPrefs() {
    Data_LoaderController::Reset();
    bv::PrefsStore::Install(previous);
  }

 private:
  bv::PrefsStore* previous;
};

void BM_SaveStoreWriteMemory(benchmark::State& state) {
  bv::MemoryPrefs prefs;
  InstalledPrefs installed(&prefs);
  FillStore();
  int value = 0;
  for (auto _ : state) {
    Data_LoaderController::SetInt("SelectedTank", ++value);
  }
  state.counters["bytes"] = static_cast<double>(prefs.GetString("SaveData").size());
}
BENCHMARK(BM_SaveStoreWriteMemory)->Unit(benchmark::kMicrosecond);

void BM_SaveStoreLoad(benchmark::State& state) {
  bv::MemoryPrefs prefs;
  InstalledPrefs installed(&prefs);
  FillStore();
  for (auto _ : state) {
    Data_LoaderController::LoadData();
  }
}
BENCHMARK(BM_SaveStoreLoad)->Unit(benchmark::kMicrosecond);

#ifdef BV_BENCH_FILE_PREFS
// A file-backed store of the full size in a folder of its own; each write is one SetInt and
// the end-of-frame flush the platform does (flush(prefs)).
template <class Flush>
void RunFileWrites(benchmark::State& state, const char* name, Flush flush) {
  std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                 (std::string(name) + "_" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  {
    auto prefs = std::make_unique<bv::FilePrefs>(folder);
    InstalledPrefs installed(prefs.get());
    FillStore();
    prefs->Flush();
    int value = 0;
    for (auto _ : state) {
      Data_LoaderController::SetInt("SelectedTank", ++value);
      flush(*prefs);
    }
    prefs->Flush();
    state.counters["files"] = prefs->FileWriteCount();
  }
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
}

// Every write replaces the file before the frame goes on.
void BM_SaveStoreWriteFile(benchmark::State& state) {
  RunFileWrites(state, "bv_savestore_bench", [](bv::FilePrefs& p) { p.Flush(); });
}
BENCHMARK(BM_SaveStoreWriteFile)->Unit(benchmark::kMicrosecond);

// The same write as a frame sees it: the end of the frame only hands the file to the store's
// writing thread, so this is the main thread's share; the disk work overlaps later frames.
void BM_SaveStoreWriteFileLater(benchmark::State& state) {
  RunFileWrites(state, "bv_savestore_bench_later", [](bv::FilePrefs& p) { p.FlushLater(); });
}
BENCHMARK(BM_SaveStoreWriteFileLater)->Unit(benchmark::kMicrosecond);
#endif

}  // namespace
BENCHMARK_MAIN();
