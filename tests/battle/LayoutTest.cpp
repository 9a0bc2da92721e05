/*
 * Opens a battle in windows of several shapes and checks that the HUD, the pause menu and the
 * result panels fit. SetUp fixes the window size before a test loads its level. RectOf then brings
 * the canvases up to date and measures an object in screen coordinates, and the other helpers
 * judge that rectangle. Screen edges are compared with half a pixel of slack, to absorb rounding.
 */
#include <string>
#include <vector>

#include "battle/BattleFixture.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace battle_test {
namespace {

struct Shape {
  // Also becomes the end of the test's name, so it has to be unique and made of characters that
  // gtest accepts there.
  const char* name;
  int width, height;
};

// 4:3, 16:10, 16:9, 21:9, the smallest window and a phone held upright.
const Shape kShapes[] = {{"4x3", 1024, 768},   {"16x10", 1280, 800},  {"16x9", 1280, 720},
                         {"21x9", 2560, 1080}, {"800x600", 800, 600}, {"Portrait", 720, 1280}};

class LayoutTest : public BattleFixture, public ::testing::WithParamInterface<Shape> {
 protected:
  void SetUp() override {
    BattleFixture::SetUp();
    bv::Screen::SetSize(GetParam().width, GetParam().height);
  }

  // Without the forced update, the rectangle could date from before a resize or a SetActive. A
  // null object, or one without a RectTransform, yields a default Rect.
  static bv::Rect RectOf(bv::GameObject* go) {
    bv::Canvas::ForceUpdateCanvases();
    auto* rt = go ? go->GetComponent<bv::RectTransform>() : nullptr;
    return rt ? rt->ScreenRect() : bv::Rect{};
  }

  static bool Inside(const bv::Rect& r) {
    const float w = static_cast<float>(bv::Screen::width());
    const float h = static_cast<float>(bv::Screen::height());
    return r.x >= -0.5f && r.y >= -0.5f && r.x + r.width <= w + 0.5f && r.y + r.height <= h + 0.5f;
  }

  // The comparisons are strict, so pieces that only touch do not overlap: one ending at x = 100
  // and one starting at 100 pass.
  static bool Overlap(const bv::Rect& a, const bv::Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
           b.y < a.y + a.height;
  }

  // Unlike Inside, this allows the rectangle to reach past the edges; it only must not leave a
  // band uncovered.
  static bool CoversScreen(const bv::Rect& r) {
    return r.x <= 0.5f && r.y <= 0.5f && r.x + r.width >= bv::Screen::width() - 0.5f &&
           r.y + r.height >= bv::Screen::height() - 0.5f;
  }

  static std::string Describe(const std::string& name, const bv::Rect& r) {
    return name + " at (" + std::to_string(r.x) + ", " + std::to_string(r.y) + ") " +
           std::to_string(r.width) + "x" + std::to_string(r.height);
  }

  // Every element is on screen and none covers another.
  static void ExpectApart(const std::vector<bv::GameObject*>& elements) {
    for (size_t i = 0; i < elements.size(); ++i) {
      const bv::Rect a = RectOf(elements[i]);
      EXPECT_TRUE(Inside(a)) << Describe(elements[i]->name, a) << " leaves the screen";
      // Catches an element that has no size, which could otherwise pass as being on screen.
      EXPECT_GT(a.width, 0) << elements[i]->name;
      // Starting at i + 1 compares each pair once and never an element with itself.
      for (size_t j = i + 1; j < elements.size(); ++j) {
        const bv::Rect b = RectOf(elements[j]);
        // Layers of one widget (a backing under its button) share one rectangle exactly.
        if (a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height) continue;
        EXPECT_FALSE(Overlap(a, b))
            << Describe(elements[i]->name, a) << " overlaps " << Describe(elements[j]->name, b);
      }
    }
  }

  // Looks one level deep only, so a label inside a button is not measured against that button.
  static std::vector<bv::GameObject*> ActiveChildren(bv::GameObject* parent) {
    std::vector<bv::GameObject*> out;
    for (bv::Transform* c : parent->transform()->children())
      if (c->gameObject()->activeInHierarchy() &&
          c->gameObject()->GetComponent<bv::RectTransform>())
        out.push_back(c->gameObject());
    return out;
  }

  static bv::GameObject* Named(const std::string& name) {
    bv::GameObject* go = bv::GameObject::Find(name);
    // EXPECT is needed here because gtest's ASSERT macros cannot be used in a function that
    // returns a value.
    EXPECT_NE(go, nullptr) << name;
    return go;
  }
};

TEST_P(LayoutTest, HudPiecesStayOnScreenAndApart) {
  ASSERT_TRUE(LoadLevel());
  Frames(3);
  bv::GameObject* hud = Named("HudCanvas");
  ASSERT_NE(hud, nullptr);
  std::vector<bv::GameObject*> pieces = ActiveChildren(hud);
  pieces.push_back(Named("PauseBtn"));
  pieces.push_back(Named("ScoreBadge"));
  // The two pieces added by name count towards the seven, so the canvas itself must supply at
  // least five.
  ASSERT_GE(pieces.size(), 7u);
  ExpectApart(pieces);
}

TEST_P(LayoutTest, PauseMenuCoversTheWindowAndItsButtonsFit) {
  ASSERT_TRUE(LoadLevel());
  Frames(3);
  Tap("PauseBtn");
  bv::GameObject* panel = Named("PausePanel");
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(CoversScreen(RectOf(panel))) << Describe("PausePanel", RectOf(panel));
  bv::GameObject* card =
      panel->transform()->Find("Card") ? panel->transform()->Find("Card")->gameObject() : nullptr;
  ASSERT_NE(card, nullptr);
  EXPECT_TRUE(Inside(RectOf(card))) << Describe("Card", RectOf(card));
  std::vector<bv::GameObject*> buttons;
  for (const char* name : {"PlayBtnPanel", "RefreshBtn", "ReturnToMenuBtn"})
    buttons.push_back(Named(name));
  ExpectApart(buttons);
}

TEST_P(LayoutTest, ResultPanelsAndTheirShadeFitTheWindow) {
  ASSERT_TRUE(LoadLevel());
  Frames(3);
  for (const char* name : {"PanelOutAmunition", "LevelCompletePanel", "GameOverPanel"}) {
    SCOPED_TRACE(name);
    bv::GameObject* panel = nullptr;
    for (bv::GameObject* go : FindAll(name)) panel = go;
    ASSERT_NE(panel, nullptr);
    panel->SetActive(true);
    Frames(1);
    const bv::Rect r = RectOf(panel);
    // The name is wrapped in a string because == on two char pointers would compare addresses.
    // Only this panel has to fill the window; the others just have to fit in it.
    if (std::string(name) == "PanelOutAmunition")
      EXPECT_TRUE(CoversScreen(r)) << Describe(name, r) << ": the shade leaves bands";
    else
      EXPECT_TRUE(Inside(r)) << Describe(name, r);
    // Hidden again so that the next panel is measured without this one showing.
    panel->SetActive(false);
  }
  bv::GameObject* shade = nullptr;
  for (bv::GameObject* go : FindAll("BlackSprite")) shade = go;
  ASSERT_NE(shade, nullptr);
  shade->SetActive(true);
  EXPECT_TRUE(CoversScreen(RectOf(shade)));
}

INSTANTIATE_TEST_SUITE_P(Shapes, LayoutTest, ::testing::ValuesIn(kShapes),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace battle_test
