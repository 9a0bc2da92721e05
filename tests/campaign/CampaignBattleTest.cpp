#include <algorithm>
#include <regex>
#include <string>

#include "core/Data_LoaderController.h"
#include "support/AppRunner.h"
#include "support/StoredIntegers.h"
#include "support/TempDir.h"

namespace bv::test {
namespace {

// A campaign battle the bot must win when a new player starts it from the command line. The
// bot fires at full power, so its shells scatter; every level is laid out so it wins seed 1.
struct CampaignRun {
  const char* level;
  const char* next;  // null for the finale, after which there is no level to open
  int seed;
};
void PrintTo(const CampaignRun& r, std::ostream* os) { *os << r.level << " seed " << r.seed; }

class CampaignBattleTest : public ::testing::TestWithParam<CampaignRun> {
 protected:
  // The loader's state is static, so it is cleared before and after each run.
  void SetUp() override { Data_LoaderController::Reset(); }
  void TearDown() override { Data_LoaderController::Reset(); }
};

TEST_P(CampaignBattleTest, TheBotWinsAndTheWinIsStored) {
  const CampaignRun& run = GetParam();
  TempDir data;
  // Four minutes of game time: a battle the bot needs longer for is too slow for players too.
  constexpr int kFrames = 60 * 240;
  const AppResult r = RunProgram({"--headless", "--scene", run.level, "--autoplay", "--seed",
                                  std::to_string(run.seed), "--frames", std::to_string(kFrames),
                                  "--data-dir", data.str()});
  ASSERT_EQ(r.code, 0) << r.err;
  std::smatch m;
  ASSERT_TRUE(std::regex_search(r.out, m, std::regex(R"(outcome=(\w+) score=(\d+) frames=(\d+))")))
      << r.out;
  EXPECT_EQ(m[1], "win") << r.out;
  EXPECT_LT(std::stoi(m[3]), kFrames);
  auto stored = StoredIntegers(data);
  EXPECT_EQ(stored[std::string(run.level) + "_levelComplete"], 1);
  EXPECT_EQ(stored[std::string(run.level) + "_bestScore"], std::stoi(m[2]));
  if (run.next) {
    EXPECT_EQ(stored[std::string(run.next) + "_enableLevel"], 1);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Battles, CampaignBattleTest,
    ::testing::Values(
        CampaignRun{"Level1-1", "Level1-2", 1}, CampaignRun{"Level1-2", "Level1-3", 1},
        CampaignRun{"Level1-3", "Level1-4", 1}, CampaignRun{"Level1-4", "Level1-5", 1},
        CampaignRun{"Level1-5", "Level1-6", 1}, CampaignRun{"Level1-6", "Level1-7", 1},
        CampaignRun{"Level1-7", "Level1-8", 1}, CampaignRun{"Level1-8", "Level1-9", 1},
        CampaignRun{"Level1-9", "Level1-10", 1}, CampaignRun{"Level1-10", "Level1-11", 1},
        CampaignRun{"Level1-11", "Level1-12", 1}, CampaignRun{"Level1-12", "Level1-13", 1},
        CampaignRun{"Level1-13", "Level1-14", 1}, CampaignRun{"Level1-14", "Level1-15", 1},
        CampaignRun{"Level1-15", "Level1-16", 1}, CampaignRun{"Level1-16", "Level1-17", 1},
        CampaignRun{"Level1-17", "Level1-18", 1}, CampaignRun{"Level1-18", "Level1-19", 1},
        CampaignRun{"Level1-19", "Level1-20", 1}, CampaignRun{"Level1-20", "Level1-21", 1},
        CampaignRun{"Level1-21", nullptr, 1}),
    [](const auto& info) {
      std::string level = info.param.level;
      level.erase(std::remove(level.begin(), level.end(), '-'), level.end());
      return level;
    });

}  // namespace
}  // namespace bv::test
