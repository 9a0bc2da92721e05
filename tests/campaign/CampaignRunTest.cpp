#include <fstream>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "core/Data_LoaderController.h"
#include "platform/content/ContentLibrary.h"
#include "support/AppRunner.h"
#include "support/StoredIntegers.h"
#include "support/TempDir.h"

namespace bv::test {
namespace {

// The whole game, played once by the bot from the start-up scene on a fresh save, through the
// real program: every level won in order, its keys written, the garage used on the way.
TEST(CampaignRunTest, TheBotPlaysEveryLevelFromTheFirstMenuToTheFinale) {
  Data_LoaderController::Reset();
  ContentLibrary::Install();
  nlohmann::json levels;
  std::string error;
  ASSERT_TRUE(ContentLibrary::ReadJson("levels.json", levels, error)) << error;
  std::vector<std::string> order = levels["scenes"].get<std::vector<std::string>>();
  // Levels without a battle yet end the run at the first of them, said plainly.
  std::string missing;
  for (size_t i = 0; i < order.size(); ++i) {
    if (!ContentLibrary::SceneExists(order[i])) {
      missing = order[i];
      order.resize(i);
      break;
    }
  }
  ASSERT_FALSE(order.empty());

  TempDir data;
  const AppResult r = RunProgram(
      {"--headless", "--autoplay", "--campaign", "--seed", "1", "--data-dir", data.str()});
  Data_LoaderController::Reset();

  // One line per attempt; the best score of a level is the best of its attempts.
  const std::regex line(
      R"(level=(\S+) outcome=(\w+) score=(\d+) stars=(\d) money=(-?\d+) frames=(\d+))");
  std::map<std::string, int> best, wins;
  std::vector<std::string> wonInOrder;
  for (auto it = std::sregex_iterator(r.out.begin(), r.out.end(), line);
       it != std::sregex_iterator(); ++it) {
    const std::smatch& m = *it;
    best[m[1]] = std::max(best[m[1]], std::stoi(m[3]));
    EXPECT_GE(std::stoi(m[5]), 0) << m[0] << ": the wallet went below zero";
    if (m[2] == "win") {
      ++wins[m[1]];
      wonInOrder.push_back(m[1]);
    }
  }
  EXPECT_EQ(wonInOrder, order) << r.out;

  if (missing.empty()) {
    EXPECT_EQ(r.code, 0) << r.out << r.err;
    EXPECT_TRUE(std::regex_search(
        r.out, std::regex("campaign=complete levels=" + std::to_string(order.size()) +
                          R"( frames=\d+\n$)")))
        << r.out;
  } else {
    EXPECT_NE(r.code, 0);
    EXPECT_NE(r.out.find("campaign=stopped at " + missing + ": no battle"), std::string::npos)
        << r.out;
  }

  auto stored = StoredIntegers(data);
  for (size_t i = 0; i < order.size(); ++i) {
    const std::string& name = order[i];
    EXPECT_EQ(stored[name + "_levelComplete"], 1) << name;
    EXPECT_EQ(stored[name + "_bestScore"], best[name]) << name;
    if (i + 1 < levels["scenes"].size()) {
      EXPECT_EQ(stored[levels["scenes"][i + 1].get<std::string>() + "_enableLevel"], 1) << name;
    }
  }
  // The economy carried two tanks beside the first, and the last one was upgraded.
  EXPECT_EQ(stored["Tank_2_Bought"], 1);
  EXPECT_EQ(stored["Tank_3_Bought"], 1);
  EXPECT_EQ(stored["SelectedTank"], 3);
  int upgrades = 0;
  for (const auto& [key, value] : stored)
    if (key.rfind("Tank", 0) == 0 && key.find("_idTank3_") != std::string::npos && value == 1)
      ++upgrades;
  EXPECT_GE(upgrades, missing.empty() ? 3 : 1) << r.out;
}

}  // namespace
}  // namespace bv::test

namespace bv::test {
namespace {

// A player with no shells and no money cannot start a battle: the run says so and fails
// instead of tapping the level for ever.
TEST(CampaignRunTest, AWalletAndRackBothEmptyStopsTheRunWithTheReason) {
  Data_LoaderController::Reset();
  TempDir data;
  {
    std::ofstream save(data.path() / "preferences.json");
    const std::string store =
        R"({"s":"","i":"errorMoney&0|money&0|goldMoney&0|Tank_1_Bought&1|SelectedTank&1|)"
        R"(FirstFreeShell&1|Level1-1_enableLevel&1","f":""})";
    save << nlohmann::json{{"SaveData", store}}.dump();
  }
  const AppResult r = RunProgram(
      {"--headless", "--autoplay", "--campaign", "--seed", "1", "--data-dir", data.str()});
  Data_LoaderController::Reset();
  EXPECT_EQ(r.code, 1) << r.out << r.err;
  EXPECT_NE(r.out.find("campaign=stopped at Level1-1: out of money and shells\n"),
            std::string::npos)
      << r.out;
  EXPECT_EQ(r.out.find("level="), std::string::npos) << "no battle was started";
}

}  // namespace
}  // namespace bv::test
