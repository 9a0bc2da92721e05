#include <algorithm>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>
#include <string>

#include "core/Data_LoaderController.h"
#include "support/AppRunner.h"
#include "support/StoredIntegers.h"
#include "support/TempDir.h"

namespace bv::test {
namespace {

// A battle the bot must win, and the level its win opens.
struct BotRun {
  const char* level;
  const char* next;
  int seed;
  int frames;  // a cap well above what the bot needs
};
void PrintTo(const BotRun& r, std::ostream* os) { *os << r.level << " seed " << r.seed; }

class AutoplayTest : public ::testing::TestWithParam<BotRun> {
 protected:
  // Each run stands for a new process: the store must not carry the last run's game over.
  void SetUp() override { Data_LoaderController::Reset(); }
  void TearDown() override { Data_LoaderController::Reset(); }
};

// A new player starts a battle straight from the command line and lets the bot play.
TEST_P(AutoplayTest, WinsTheBattleAndTheWinIsStored) {
  const BotRun& run = GetParam();
  TempDir data;
  const AppResult r = RunProgram({"--headless", "--scene", run.level, "--autoplay", "--seed",
                                  std::to_string(run.seed), "--frames", std::to_string(run.frames),
                                  "--data-dir", data.str()});
  ASSERT_EQ(r.code, 0) << r.err;
  std::smatch m;
  ASSERT_TRUE(std::regex_search(
      r.out, m, std::regex(R"(outcome=(\w+) score=(\d+) frames=(\d+) earned=(\d+)\n)")))
      << r.out;
  EXPECT_EQ(m[1], "win") << r.out;
  EXPECT_GT(std::stoi(m[2]), 0);
  // It ends soon after the panel shows instead of running out the frames.
  EXPECT_LT(std::stoi(m[3]), run.frames);
  const int earned = std::stoi(m[4]);
  EXPECT_GT(earned, 0);

  auto stored = StoredIntegers(data);
  EXPECT_EQ(stored[std::string(run.level) + "_levelComplete"], 1);
  EXPECT_EQ(stored[std::string(run.next) + "_enableLevel"], 1);
  EXPECT_EQ(stored["FirstFreeShell"], 1);
  // A new player's 1500 plus the battle's money, paid in once; the bot may have bought shells
  // (ten of the first type at 1 each) when the free twenty ran out.
  const int spent = 1500 + earned - (stored["money"] - stored["errorMoney"]);
  EXPECT_GE(spent, 0) << r.out;
  EXPECT_EQ(spent % 10, 0) << r.out;
}

INSTANTIATE_TEST_SUITE_P(
    Battles, AutoplayTest,
    // The first four battles on the seeds every battle must be won on. The bot fires at full
    // power, so its shots scatter: a layout change can lose one of them.
    ::testing::Values(
        BotRun{"Level1-1", "Level1-2", 1, 20000}, BotRun{"Level1-1", "Level1-2", 2, 20000},
        BotRun{"Level1-1", "Level1-2", 3, 20000}, BotRun{"Level1-2", "Level1-3", 1, 40000},
        BotRun{"Level1-2", "Level1-3", 2, 40000}, BotRun{"Level1-2", "Level1-3", 3, 40000},
        BotRun{"Level1-3", "Level1-4", 1, 40000}, BotRun{"Level1-3", "Level1-4", 2, 40000},
        BotRun{"Level1-3", "Level1-4", 3, 40000}, BotRun{"Level1-4", "Level1-5", 1, 40000},
        BotRun{"Level1-4", "Level1-5", 2, 40000}, BotRun{"Level1-4", "Level1-5", 3, 40000}),
    [](const auto& info) {
      std::string level = info.param.level;
      level.erase(std::remove(level.begin(), level.end(), '-'), level.end());
      return level + "_seed" + std::to_string(info.param.seed);
    });

TEST(AutoplayOutcomeLine, ARunWithoutABattleHasNoOutcome) {
  TempDir data;
  const AppResult r =
      RunProgram({"--headless", "--scene", "Maps", "--frames", "3", "--data-dir", data.str()});
  EXPECT_NE(r.out.find("outcome=none score=0 frames=3 earned=0\n"), std::string::npos) << r.out;
}

}  // namespace
}  // namespace bv::test
