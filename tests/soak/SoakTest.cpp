#include <malloc.h>

#include <cstdio>
#include <string>

#include "platform/content/ContentLibrary.h"
#include "support/AppRunner.h"
#include "support/TempDir.h"

namespace bv::test {
namespace {

// Resident memory of this process in kB, as the kernel counts it.
long ResidentKb() {
  long kb = -1;
  if (FILE* f = std::fopen("/proc/self/status", "r")) {
    char line[256];
    while (std::fgets(line, sizeof line, f))
      if (std::sscanf(line, "VmRSS: %ld kB", &kb) == 1) break;
    std::fclose(f);
  }
  return kb;
}

// Bytes the program holds from the heap, in every thread's arena and in mapped blocks.
long HeapKb() {
  const struct mallinfo2 m = mallinfo2();
  return static_cast<long>((m.uordblks + m.hblkhd) / 1024);
}

// Resident memory once the allocator has handed its free pages back, so what is compared is
// what the program holds, not how busy the machine made the allocator's arenas.
long SettledKb() {
  malloc_trim(0);
  return ResidentKb();
}

// The whole program again and again in one process: every scene, then a piece of a battle
// the bot plays, per cycle. What one cycle leaves behind, a hundred leave a hundred times.
TEST(SoakTest, MemoryStaysFlatOverAHundredCyclesOfEveryScene) {
  constexpr int kWarmUp = 10;
  constexpr int kCycles = 100;
  ContentLibrary::Install();
  const std::vector<std::string> scenes = ContentLibrary::ListScenes();
  ASSERT_FALSE(scenes.empty());
  TempDir data;
  long warm = 0, warmHeap = 0;
  for (int cycle = 0; cycle < kWarmUp + kCycles; ++cycle) {
    for (const std::string& scene : scenes) {
      const AppResult r =
          RunProgram({"--headless", "--scene", scene, "--frames", "3", "--data-dir", data.str()});
      ASSERT_EQ(r.code, 0) << scene << ": " << r.err;
    }
    const AppResult battle =
        RunProgram({"--headless", "--scene", "Level1-1", "--autoplay", "--seed",
                    std::to_string(cycle), "--frames", "240", "--data-dir", data.str()});
    ASSERT_EQ(battle.code, 0) << battle.err;
    if (cycle + 1 == kWarmUp) {
      warm = SettledKb();
      warmHeap = HeapKb();
    }
  }
  const long after = SettledKb();
  RecordProperty("ResidentKbAfterWarmUp", static_cast<int>(warm));
  RecordProperty("ResidentKbAfterCycles", static_cast<int>(after));
  std::printf(
      "soak: resident %ld kB (heap %ld kB) after %d warm-up cycles, resident %ld kB (heap "
      "%ld kB) after %d more\n",
      warm, warmHeap, kWarmUp, after, HeapKb(), kCycles);
  EXPECT_LE(after, warm + warm / 50) << "grew from " << warm << " kB to " << after << " kB";
}

}  // namespace
}  // namespace bv::test
