/*
 * Opens the settings screen from the main menu and from the pause menu, taps its rows and checks
 * what each tap changes. A change is followed from the toggle to the settings object, then to its
 * effect: whether a clip is heard, music is muted, the stick is visible or a hint text changes. A
 * parameterised test repeats this for four rows and restarts the program in between, so the value
 * has to come back from the save file. Helpers find parts by their path under the panel's card,
 * since the rows reuse child names such as Toggle.
 */
#include "levels/GameFixture.h"
#include "levels/PauseController.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/ClipNames.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/Text.h"
#include "settings/ControlSchemeTip.h"
#include "settings/SettingsManager.h"

namespace bv::test {
namespace {

using Store = Data_LoaderController;

// The real main menu's settings screen, driven by taps.
class SettingPanelControllerTest : public GameFixture {
 protected:
  // The sound checks need the shot clip to exist, but not to be audible: 64 zero samples at 22050
  // Hz last about 3 ms, and the backend still records that it was played.
  ClipLibrary Clips() const override {
    ClipLibrary clips;
    clips.Add(AudioClip(ClipNames::TankShot, 22050, 1, std::vector<int16_t>(64)));
    return clips;
  }
  void Open() {
    ASSERT_TRUE(SceneManager::LoadScene("MainScene"));
    Frames(3);
    Tap("Settings");
    ASSERT_TRUE(GameObject::Find("SettingsPanel"));
  }
  // A part of the open settings screen, e.g. "Sound/Toggle".
  static GameObject* Part(const std::string& path) {
    // Yields null when the panel is closed or the path does not exist, so callers can tell a
    // missing part from a hidden one.
    GameObject* panel = GameObject::Find("SettingsPanel");
    Transform* t = panel ? panel->transform()->Find("Card/" + path) : nullptr;
    return t ? t->gameObject() : nullptr;
  }
  // ASSERT_NE needs a function returning void. On failure it leaves just this helper, and the
  // calling test carries on.
  static void TapPart(const std::string& path) {
    GameObject* part = Part(path);
    ASSERT_NE(part, nullptr) << path;
    Tap(part);
  }
  // Whether the clip the next shot would play reaches the speakers.
  bool NextClipHeard() {
    // Cleared first, so an earlier sound cannot pass for this one.
    Backend().Clear();
    AudioKit::Instance().PlayClip(ClipNames::TankShot);
    return !Backend().Played().empty();
  }
  static std::string SchemeLine() {
    GameObject* line = Part("SchemeHint");
    return line ? line->GetComponent<Text>()->text : "<none>";
  }
};

TEST_F(SettingPanelControllerTest, EachToggleIsStoredAndShownAtOnce) {
  Open();
  ASSERT_TRUE(SettingsManager::Instance);
  Tap("Toggle");  // the first row: sound
  EXPECT_FALSE(SettingsManager::Instance->sound);
  EXPECT_EQ(Store::GetInt("SoundEnable"), 0);
  EXPECT_TRUE(GameObject::Find("Off"));
  Tap("Toggle");
  EXPECT_TRUE(SettingsManager::Instance->sound);
  EXPECT_EQ(Store::GetInt("SoundEnable"), 1);
  Tap("Close");
  EXPECT_FALSE(GameObject::Find("SettingsPanel"));
}

// One row of the screen: a tap turns the default off (or to the swipe scheme); `off` reads
// the live effect of that, not only the stored flag.
class SettingsRestartTest;
// The check is a plain function pointer, so the lambdas in the table capture nothing and receive
// the running test as an argument. The forward declaration above makes that parameter type known.
struct Toggle {
  const char* row;
  bool (*off)(SettingsRestartTest&);
};
inline void PrintTo(const Toggle& t, std::ostream* os) { *os << t.row; }

// The base is already a test fixture, so the parameter comes in through WithParamInterface. The
// public wrappers are there because the table's lambdas are outside the class and cannot call the
// protected helpers.
class SettingsRestartTest : public SettingPanelControllerTest,
                            public ::testing::WithParamInterface<Toggle> {
 public:
  bool ClipHeard() { return NextClipHeard(); }
  // Asks both the kit and the backend, so a flag that never reached the output would not count as
  // muted.
  bool MusicMuted() { return kit->IsMusicMuted() && Backend().MusicMuted(); }
  static std::string Line() { return SchemeLine(); }
  static bool Shown(const std::string& path) {
    GameObject* part = Part(path);
    return part && part->activeSelf();
  }
};

TEST_P(SettingsRestartTest, ATapTakesEffectAtOnceAndSurvivesARestartOfTheProgram) {
  const Toggle& toggle = GetParam();
  const std::string row = toggle.row;
  // Must come before the first tap, so that the change is written to a file the restarted program
  // can read.
  UseSaveFile();
  Open();
  ASSERT_FALSE(toggle.off(*this)) << "the default is on";

  TapPart(row + "/Toggle");
  EXPECT_TRUE(toggle.off(*this));
  EXPECT_TRUE(Shown(row + "/Toggle/Off"));
  EXPECT_FALSE(Shown(row + "/Toggle/On"));

  Restart();
  // The restart discards the running scene, so the menu is opened again before the row's parts can
  // be looked up.
  Open();
  EXPECT_TRUE(toggle.off(*this));
  EXPECT_TRUE(Shown(row + "/Toggle/Off"));
  EXPECT_FALSE(Shown(row + "/Toggle/On"));

  // And back, again at once.
  TapPart(row + "/Toggle");
  EXPECT_FALSE(toggle.off(*this));
}

INSTANTIATE_TEST_SUITE_P(
    Rows, SettingsRestartTest,
    ::testing::Values(Toggle{"Sound",
                             [](SettingsRestartTest& t) {
                               return !t.ClipHeard() && !SettingsManager::Instance->sound;
                             }},
                      Toggle{"Music",
                             [](SettingsRestartTest& t) {
                               return t.MusicMuted() && !SettingsManager::Instance->music;
                             }},
                      Toggle{"Aim",
                             [](SettingsRestartTest&) { return !SettingsManager::Instance->aim; }},
                      Toggle{"Controls", [](SettingsRestartTest&) {
                               // This row has no off state: its tap moves from the stick to the
                               // swipe scheme, and the description line on the screen has to
                               // follow.
                               return SettingsManager::Instance->controller ==
                                          Settings::screenSwipe &&
                                      SettingsRestartTest::Line() ==
                                          ControlSchemeTip::Describe(Settings::screenSwipe);
                             }}));

TEST_F(SettingPanelControllerTest, ThePauseMenuOpensTheSameScreenAndASchemeSwitchHidesTheStick) {
  ASSERT_TRUE(SceneManager::LoadScene("Level1-1"));
  Frames(3);
  auto* stick = GameObject::Find("Joystick")->GetComponent<Joystick>();
  ASSERT_TRUE(stick->IsVisible());
  // The first battle's hint starts with the scheme in force.
  Text* hint = GameObject::Find("ControlsHint")->GetComponentInChildren<Text>();
  // rfind with position 0 looks only at the start of the text, so a result of 0 means the hint
  // begins with the description, whatever follows it.
  EXPECT_EQ(hint->text.rfind(ControlSchemeTip::Describe(Settings::joistick), 0), 0u) << hint->text;
  Tap("PauseBtn");
  ASSERT_TRUE(PauseController::Instance->GetStatusPause());
  Tap("SettingsBtn");
  ASSERT_TRUE(GameObject::Find("SettingsPanel"));
  EXPECT_EQ(SchemeLine(), ControlSchemeTip::Describe(Settings::joistick));

  TapPart("Controls/Toggle");
  EXPECT_EQ(SettingsManager::Instance->controller, Settings::screenSwipe);
  EXPECT_EQ(SchemeLine(), ControlSchemeTip::Describe(Settings::screenSwipe));
  // The settings screen's own line has already changed, while the hint in the battle behind it is
  // checked after one more frame.
  Frames(1);
  EXPECT_EQ(hint->text.rfind(ControlSchemeTip::Describe(Settings::screenSwipe), 0), 0u)
      << hint->text;
  TapPart("Sound/Toggle");
  EXPECT_FALSE(NextClipHeard());

  TapPart("Close");
  EXPECT_FALSE(GameObject::Find("SettingsPanel"));
  // Closing the settings returns to the pause menu without resuming play; that takes the play
  // button. The stick is checked after resuming, so its absence comes from the scheme and not from
  // the pause.
  EXPECT_TRUE(PauseController::Instance->GetStatusPause());
  Tap("PlayBtnPanel");
  EXPECT_FALSE(PauseController::Instance->GetStatusPause());
  EXPECT_FALSE(stick->IsVisible());
}

TEST_F(SettingPanelControllerTest, TheLoadingTipDescribesTheSchemeInForce) {
  Open();
  TapPart("Controls/Toggle");
  ASSERT_TRUE(SceneManager::LoadScene("LoadScene"));
  Frames(2);
  GameObject* tip = GameObject::Find("Tip");
  ASSERT_NE(tip, nullptr);
  EXPECT_EQ(tip->GetComponent<Text>()->text,
            "Tip: " + ControlSchemeTip::Describe(Settings::screenSwipe));
  // Switches the scheme back with no settings screen in this scene. The tip already on display
  // must pick up the change within a frame, not just when it is created.
  EventManager::ControllEditSetting();
  Frames(1);
  EXPECT_EQ(tip->GetComponent<Text>()->text,
            "Tip: " + ControlSchemeTip::Describe(Settings::joistick));
}

}  // namespace
}  // namespace bv::test
