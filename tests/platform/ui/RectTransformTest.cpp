/*
 * Checks where rectangles land on screen after anchoring, scaling, reparenting and layout groups,
 * and that layout passes run only when needed. Most tests build boxes, force a canvas update and
 * compare ScreenRect() with pixel values worked out by hand; the last one runs whole frames and
 * watches the UiTree pass counter. Screen y grows upwards, so a rectangle's x and y are its
 * bottom-left corner and things hung from the top are written as 1080 minus a distance.
 */
#include <functional>

#include "UiTestScene.h"
#include "platform/engine/Engine.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/UiTree.h"
#include "platform/ui/VerticalLayoutGroup.h"

namespace bv::test {
namespace {

// The tolerance of a hundredth of a pixel absorbs float rounding at scales such as 2/3.
void ExpectRect(const bv::Rect& r, float x, float y, float w, float h, const char* what) {
  EXPECT_NEAR(r.x, x, 1e-2) << what;
  EXPECT_NEAR(r.y, y, 1e-2) << what;
  EXPECT_NEAR(r.width, w, 1e-2) << what;
  EXPECT_NEAR(r.height, h, 1e-2) << what;
}

class RectTransformTest : public UiTest {};

TEST_F(RectTransformTest, LayoutFollowsTheWindowSize) {
  // A bar stretched along the top with margins, a button in the bottom-right corner and a
  // centred dialog: the usual three kinds of anchoring.
  RectTransform* bar = Box("bar", canvas, {}, {});
  bar->SetAnchors({0, 1}, {1, 1});
  bar->SetPivot({0.5f, 1});
  // With both anchors on the top edge, the offsets are margins from its two ends: 20 in at each
  // side, from 120 to 20 below the top, so 100 high at any width.
  bar->SetOffsetMin({20, -120});
  bar->SetOffsetMax({-20, -20});
  RectTransform* corner = Box("corner", canvas, {-40, 40}, {200, 100}, {1, 0});
  corner->SetPivot({1, 0});
  // With the pivot at the bottom-right, this places that very corner 40 in and 40 up, hence the
  // expected left edge at W - 240 * s.
  corner->SetAnchoredPosition({-40, 40});
  RectTransform* dialog = Box("dialog", canvas, {0, 100}, {800, 500});
  // Its centre lies 10 inside the dialog's top-right corner, so its lower-left corner is 10 + 30 =
  // 40 inside it.
  RectTransform* close = Box("close", dialog->gameObject(), {-10, -10}, {60, 60}, {1, 1});

  struct Case {
    int w, h;
    float s;  // canvas units to pixels: the height decides
  } cases[] = {{1920, 1080, 1}, {1280, 720, 2.0f / 3}, {2400, 1080, 1}};
  // 2400x1080 is the telling case: scaling by width would give 1.25, but the scale stays 1 and the
  // stretched bar takes up the extra width.
  for (const Case& c : cases) {
    Screen::SetSize(c.w, c.h);
    Canvas::ForceUpdateCanvases();
    float W = static_cast<float>(c.w), H = static_cast<float>(c.h), s = c.s;
    EXPECT_NEAR(canvas->GetComponent<Canvas>()->scaleFactor(), s, 1e-5);
    ExpectRect(bar->ScreenRect(), 20 * s, H - 120 * s, W - 40 * s, 100 * s, "bar");
    ExpectRect(corner->ScreenRect(), W - 240 * s, 40 * s, 200 * s, 100 * s, "corner");
    ExpectRect(dialog->ScreenRect(), W / 2 - 400 * s, H / 2 - 150 * s, 800 * s, 500 * s, "dialog");
    ExpectRect(close->ScreenRect(), W / 2 + 400 * s - 40 * s, H / 2 + 350 * s - 40 * s, 60 * s,
               60 * s, "close");
  }
}

TEST_F(RectTransformTest, MatchingTheWidthScalesByWidth) {
  auto* c = canvas->GetComponent<Canvas>();
  c->matchWidthOrHeight = 0;
  // The width is half of 1920 and the height is the full 1080, so the two candidate scales are 0.5
  // and 1. An arithmetic mean would give 0.75 instead of about 0.707.
  Screen::SetSize(960, 1080);
  EXPECT_NEAR(c->scaleFactor(), 0.5f, 1e-5);
  c->matchWidthOrHeight = 0.5f;  // halfway in log space: the geometric mean
  EXPECT_NEAR(c->scaleFactor(), std::sqrt(0.5f), 1e-5);
}

TEST_F(RectTransformTest, TheTransformIsThePivotInScreenPixels) {
  RectTransform* r = Box("r", canvas, {100, -50}, {40, 40});
  Canvas::ForceUpdateCanvases();
  // The centre (960, 540) plus the anchored offset (100, -50).
  EXPECT_EQ(Vector2(r->transform()->position()), Vector2(1060, 490));
}

TEST_F(RectTransformTest, MovingTheTransformMovesTheRectangle) {
  // Tweens drive the Transform; the rectangle must follow and keep the new place.
  RectTransform* r = Box("r", canvas, {0, 0}, {40, 40});
  Canvas::ForceUpdateCanvases();
  r->transform()->SetLocalPosition({30, 20, 0});
  // Read before any layout, so the anchored position must follow the Transform at once.
  EXPECT_EQ(r->anchoredPosition(), Vector2(30, 20));
  // A layout pass must not put the rectangle back at its old anchored position.
  Canvas::ForceUpdateCanvases();
  EXPECT_EQ(r->anchoredPosition(), Vector2(30, 20));
  EXPECT_EQ(r->ScreenCentre(), Vector2(990, 560));
  r->SetAnchoredPosition({-10, 0});
  // The other direction is immediate too: no update runs between the setter and this read.
  EXPECT_EQ(Vector2(r->transform()->localPosition()), Vector2(-10, 0));
}

TEST_F(RectTransformTest, ReparentingKeepsTheScreenPlace) {
  RectTransform* left = Box("left", canvas, {-400, 0}, {300, 300});
  RectTransform* right = Box("right", canvas, {400, 0}, {600, 300});
  // Hung from the parent's right edge, which sits elsewhere on the new parent.
  RectTransform* r = Box("r", left->gameObject(), {50, 0}, {40, 40}, {1, 0.5f});
  Canvas::ForceUpdateCanvases();
  Vector2 before = r->ScreenCentre();
  // The right edge moves from 710 on the old parent to 1660 on the new one. To stay at 760, the
  // anchored x has to change from 50 to -900.
  r->transform()->SetParent(right->transform(), true);
  Canvas::ForceUpdateCanvases();
  EXPECT_EQ(r->ScreenCentre(), before);
  EXPECT_EQ(r->anchoredPosition(), Vector2(-900, 0));
}

TEST_F(RectTransformTest, OffsetsAndSizeDescribeTheSameRectangle) {
  RectTransform* r = Box("r", canvas, {}, {});
  r->SetAnchors({0, 0}, {1, 1});
  r->SetOffsetMin({10, 20});
  r->SetOffsetMax({-30, -40});
  // The size delta is offset max minus min: -30 - 10 and -40 - 20. With a central pivot the
  // anchored position is their midpoint, (10 - 30) / 2 and (20 - 40) / 2.
  EXPECT_EQ(r->sizeDelta(), Vector2(-40, -60));
  EXPECT_EQ(r->anchoredPosition(), Vector2(-10, -10));
  Canvas::ForceUpdateCanvases();
  ExpectRect(r->ScreenRect(), 10, 20, 1880, 1020, "stretched");
}

TEST_F(RectTransformTest, ScaledParentsScaleTheirChildren) {
  RectTransform* button = Box("button", canvas, {}, {200, 100});
  button->transform()->SetLocalScale({0.5f, 0.5f, 1});
  RectTransform* child = Box("child", button->gameObject(), {100, 0}, {20, 20});
  Canvas::ForceUpdateCanvases();
  ExpectRect(button->ScreenRect(), 910, 515, 100, 50, "button");
  // The parent's scale halves the child's offset as well as its size: centre at 960 + 50 = 1010,
  // 10 wide, so it starts at 1005.
  ExpectRect(child->ScreenRect(), 1005, 535, 10, 10, "child");
  EXPECT_TRUE(button->ContainsScreenPoint({1000, 560}));
  // Inside the unscaled button, which would reach 1060, but outside the scaled one, which ends at
  // 1010.
  EXPECT_FALSE(button->ContainsScreenPoint({1020, 540}));
}

TEST_F(RectTransformTest, VerticalGroupStacksChildrenAndFitsItsContent) {
  RectTransform* list = Box("list", canvas, {}, {400, 0}, {0.5f, 1});
  // With pivot and anchor on the top edge, the list grows downwards from 1080 as its content is
  // fitted.
  list->SetPivot({0.5f, 1});
  auto* group = With<VerticalLayoutGroup>(list);
  group->padding = {10, 10, 20, 30};
  group->spacing = 5;
  group->fitContent = true;
  group->stretchChildren = true;
  RectTransform* a = Box("a", list->gameObject(), {}, {50, 100});
  RectTransform* b = Box("b", list->gameObject(), {}, {50, 60});
  RectTransform* hidden = Box("hidden", list->gameObject(), {}, {50, 500});
  // An inactive child must add neither its 500 of height nor another spacing.
  hidden->gameObject()->SetActive(false);
  Canvas::ForceUpdateCanvases();
  ExpectRect(list->ScreenRect(), 760, 1080 - 215, 400, 215, "list fits 20+100+5+60+30");
  // The children are stretched from 50 to 380, the list's 400 less 10 of padding on each side.
  ExpectRect(a->ScreenRect(), 770, 1080 - 120, 380, 100, "a");
  ExpectRect(b->ScreenRect(), 770, 1080 - 185, 380, 60, "b");
}

TEST_F(RectTransformTest, HorizontalGroupAlignsChildrenAcross) {
  RectTransform* row = Box("row", canvas, {}, {500, 200});
  auto* group = With<HorizontalLayoutGroup>(row);
  group->spacing = 10;
  group->childAlignment = TextAnchor::MiddleCenter;
  RectTransform* a = Box("a", row->gameObject(), {}, {100, 100});
  RectTransform* b = Box("b", row->gameObject(), {}, {100, 50});
  Canvas::ForceUpdateCanvases();
  // 210 wide in a 500 row: 145 spare on each side.
  ExpectRect(a->ScreenRect(), 710 + 145, 490, 100, 100, "a");
  // 255 is 145 spare, 100 for a and 10 spacing; centring 50 in the height puts its bottom at 540 -
  // 25.
  ExpectRect(b->ScreenRect(), 710 + 255, 515, 100, 50, "b");
}

TEST_F(RectTransformTest, GridFillsRowsFromTheTopLeft) {
  RectTransform* grid = Box("grid", canvas, {}, {330, 400});
  auto* g = With<GridLayoutGroup>(grid);
  g->cellSize = {100, 80};
  g->spacing = {10, 10};
  RectTransform* cells[4];
  // The children's own 1x1 size must give way to cellSize.
  for (int i = 0; i < 4; ++i) cells[i] = Box("c", grid->gameObject(), {}, {1, 1});
  Canvas::ForceUpdateCanvases();
  // Three columns need 3 * 100 + 2 * 10 = 320 of the 330; a fourth would need 430.
  EXPECT_EQ(g->Columns(*grid), 3);
  float left = 960 - 165, top = 540 + 200;
  ExpectRect(cells[2]->ScreenRect(), left + 220, top - 80, 100, 80, "third cell");
  // One row down: a cell of 80, a gap of 10 and the cell's own 80 put its bottom 170 below the
  // top.
  ExpectRect(cells[3]->ScreenRect(), left, top - 170, 100, 80, "second row");
}

// The interface is laid out again only when something it depends on changed; then every
// change shows in the very next frame.
TEST_F(RectTransformTest, AStillInterfaceIsNotLaidOutAgainYetEveryChangeIs) {
  RectTransform* list = Box("list", canvas, {}, {400, 0}, {0.5f, 1});
  list->SetPivot({0.5f, 1});
  auto* group = With<VerticalLayoutGroup>(list);
  group->fitContent = true;
  RectTransform* a = Box("a", list->gameObject(), {}, {50, 100});
  RectTransform* b = Box("b", list->gameObject(), {}, {50, 60});
  RectTransform* c = Box("c", list->gameObject(), {}, {50, 40});
  RectTransform* free = Box("free", canvas, {100, 0}, {80, 80});
  Frame();
  Frame();
  // Read after two frames, so the passes that first lay out the scene are not counted.
  uint64_t passes = UiTree::Passes();
  for (int i = 0; i < 5; ++i) Frame();
  EXPECT_EQ(UiTree::Passes(), passes) << "nothing changed";

  struct Step {
    const char* what;
    std::function<void()> apply;
    std::function<void()> check;
  };
  // placeholder
  const Step steps[] = {
      {"resized",
       [&] {
         // The list hangs from 1080, so b's bottom is at 1080 - 150 - 60 = 870.
         a->SetSizeDelta({50, 150});
       },
       [&] { ExpectRect(b->ScreenRect(), 760, 870, 50, 60, "b below the taller a"); }},
      {"hidden", [&] { a->gameObject()->SetActive(false); },
       [&] { ExpectRect(b->ScreenRect(), 760, 1020, 50, 60, "b at the top"); }},
      {"reordered", [&] { c->transform()->SetSiblingIndex(0); },
       [&] { ExpectRect(c->ScreenRect(), 760, 1040, 50, 40, "c first"); }},
      {"group moved",
       [&] {
         // The list's top drops to 980, and c, now first and 40 high, has its bottom at 940.
         list->SetAnchoredPosition({0, -100});
       },
       [&] { ExpectRect(c->ScreenRect(), 760, 940, 50, 40, "c follows the list"); }},
      {"re-anchored",
       [&] {
         // The anchored position (100, 0) is kept and now counts from the bottom-left corner, so
         // the box jumps to a centre of (100, 0), partly off screen.
         free->SetAnchors({0, 0}, {0, 0});
       },
       [&] { ExpectRect(free->ScreenRect(), 60, -40, 80, 80, "free from the corner"); }},
      {"moved by its transform",
       [&] {
         // Sets the pivot in screen pixels; being central, it leaves the 80 wide box starting at
         // 460.
         free->transform()->SetPosition({500, 500});
       },
       [&] { ExpectRect(free->ScreenRect(), 460, 460, 80, 80, "free where it was put"); }},
      {"screen resized", [] { Screen::SetSize(960, 540); },
       [&] {
         // The scale is now 0.5, which also halves the numbers of the next step: the list's top is
         // at 540 - 50 = 490, and b, 30 high there, ends at 460.
         ExpectRect(canvas->GetComponent<RectTransform>()->ScreenRect(), 0, 0, 960, 540,
                    "canvas fills the smaller screen");
       }},
      {"destroyed", [&] { Destroy(c->gameObject()); },
       [&] { ExpectRect(b->ScreenRect(), 380, 460, 25, 30, "b first again, at half scale"); }},
  };
  // The steps build on one another: a stays hidden, c stays first until destroyed and the list
  // stays lowered.
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    s.apply();
    // A destruction lands at the end of its frame; a pass that moved things gets another.
    for (int i = 0; i < 3; ++i) Frame();
    s.check();
    // The change itself costs passes, so the baseline is taken again once it has settled; three
    // more frames must then add none.
    passes = UiTree::Passes();
    for (int i = 0; i < 3; ++i) Frame();
    EXPECT_EQ(UiTree::Passes(), passes) << "settled again";
  }
}

}  // namespace
}  // namespace bv::test
