/*
 * Drives the analytics component directly and reads back what it logged. The event list is static,
 * so it spans instances, and the first test counts on no app-open event being in it at the start.
 * Each logging call appends a name with ordered key and value pairs, and the tests look at the
 * newest entry, at the size or at a count by name.
 */
#include "core/Data_LoaderController.h"
#include "levels/GameFixture.h"
#include "services/Analytics.h"

namespace bv::test {
namespace {

using Event = Analytics::Event;
using Params = std::vector<std::pair<std::string, std::string>>;

class AnalyticsTest : public GameFixture {
 protected:
  static Analytics* NewAnalytics() {
    return GameObject::Create("Analytics")->AddComponent<Analytics>();
  }
  static size_t Count(const std::string& name) {
    size_t n = 0;
    for (const Event& e : Analytics::Logged()) n += e.name == name;
    return n;
  }
};

TEST_F(AnalyticsTest, EveryCopyLogsAnAppOpenButOnlyTheFirstStays) {
  Analytics* first = NewAnalytics();
  Ref<GameObject> second = NewAnalytics()->gameObject();
  // Checked before a frame runs: both app-open events are logged while the components are being
  // added, and the duplicate is gone only after the next frame.
  EXPECT_EQ(Count(Analytics::kAppOpen), 2u);
  Frames(1);
  EXPECT_FALSE(second);
  EXPECT_EQ(Analytics::Instance.Get(), first);
}

TEST_F(AnalyticsTest, LevelStartNamesTheLevelAndTheEquippedTank) {
  Data_LoaderController::SetInt("SelectedTank", 3);
  NewAnalytics()->LevelLoad("Level1-2");
  const Event& e = Analytics::Logged().back();
  EXPECT_EQ(e.name, Analytics::kLevelStart);
  EXPECT_EQ(e.parameters, (Params{{Analytics::kLevelParameter, "Level1-2"},
                                  {Analytics::kItemIdParameter, "idTank3"}}));
}

// A long session logs on every scene load: memory keeps only the latest, the file keeps all.
TEST_F(AnalyticsTest, MemoryKeepsOnlyTheLatestEvents) {
  Analytics::ClearLogged();
  Analytics* analytics = NewAnalytics();
  // Three times the limit forces old events out, and the level start logged last must still be
  // among those kept.
  for (size_t i = 0; i < 3 * Analytics::kEventsKept; ++i) analytics->ShowInter();
  analytics->LevelLoad("Level1-7");
  ASSERT_EQ(Analytics::Logged().size(), Analytics::kEventsKept);
  EXPECT_EQ(Analytics::LevelStarts(), std::vector<std::string>{"Level1-7"});
}

TEST_F(AnalyticsTest, AdvertEventsCarryTheActiveSceneName) {
  AddScene("Maps", nlohmann::json::array());
  SceneManager::LoadScene("Maps");
  Analytics* analytics = NewAnalytics();
  analytics->ShowInter();
  EXPECT_EQ(Analytics::Logged().back().name, "Inter");
  EXPECT_EQ(Analytics::Logged().back().parameters, (Params{{"ShowInter", "Maps"}}));
  analytics->RewardShow();
  EXPECT_EQ(Analytics::Logged().back().name, "Reward");
  EXPECT_EQ(Analytics::Logged().back().parameters, (Params{{"RewardShow", "Maps"}}));
}

}  // namespace
}  // namespace bv::test
