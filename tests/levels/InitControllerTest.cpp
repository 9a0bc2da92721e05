/*
 * Checks the program's start from outside and from inside. One test runs the whole program
 * headless for 600 frames and reads the preferences file it leaves behind; the other loads the
 * splash scene in the fixture and measures game time until the loading scene appears.
 */
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

#include "levels/GameFixture.h"
#include "platform/engine/Time.h"
#include "support/AppRunner.h"
#include "support/TempDir.h"

namespace bv::test {
namespace {

// The integer dictionary of a stored "SaveData" entry.
std::map<std::string, int> StoredIntegers(const std::string& saveData) {
  // The "i" member is one string of key&value pairs parted by '|': "a&5|b&7" gives a=5 and b=7. An
  // empty string gives an empty map, and a repeated key keeps its last value.
  std::map<std::string, int> out;
  std::stringstream pieces(nlohmann::json::parse(saveData).at("i").get<std::string>());
  std::string piece;
  while (std::getline(pieces, piece, '|')) {
    size_t amp = piece.find('&');
    out[piece.substr(0, amp)] = std::stoi(piece.substr(amp + 1));
  }
  return out;
}

TEST(InitControllerRunTest, AFirstRunEndsInTheMainMenuWithTheWelcomeWallet) {
  TempDir data;
  AppResult r = RunProgram(
      {"--headless", "--scene", "InitScene", "--frames", "600", "--data-dir", data.str()});
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_NE(r.out.find("scene=MainScene frames=600\n"), std::string::npos) << r.out;

  std::ifstream in(data.path() / "preferences.json");
  ASSERT_TRUE(in.good());
  auto prefs = nlohmann::json::parse(in);
  auto ints = StoredIntegers(prefs.at("SaveData").get<std::string>());
  // Checked first because operator[] below would quietly insert 0 for an absent key.
  ASSERT_TRUE(ints.count("errorMoney") && ints.count("money") && ints.count("goldMoney"));
  // Both balances are stored with errorMoney added, so the difference is the real amount: with an
  // offset of 40, a stored 1540 means 1500.
  EXPECT_EQ(ints["money"] - ints["errorMoney"], 1500);
  EXPECT_EQ(ints["goldMoney"] - ints["errorMoney"], 100);
}

class InitControllerTest : public GameFixture {};

TEST_F(InitControllerTest, TheMainMenuStartsLoadingThreeGameSecondsAfterTheSplashOpens) {
  ASSERT_TRUE(SceneManager::LoadScene("InitScene"));
  while (loaded.size() < 2 && Time::time() < 5) Frames(1);
  // The loop also ends at 5 game seconds, so a splash that never moves on fails here instead of
  // hanging.
  ASSERT_EQ(loaded, (std::vector<std::string>{"InitScene", "LoadScene"}));
  // The splash objects wake one frame after the services; a frame or two either side.
  EXPECT_NEAR(Time::time(), 3.0f, 3.0f / 60.0f);
  ASSERT_TRUE(FramesUntilScene("MainScene"));
}

}  // namespace
}  // namespace bv::test
