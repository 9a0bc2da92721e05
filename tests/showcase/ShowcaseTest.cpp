/*
 * Loads the show-case scene from real content and checks it end to end: clean loading, falling
 * bodies, widgets, a replay and a rendered picture. The fixture redirects the log before the
 * content is installed, so a test can assert on warnings from any stage. Tests open the scene,
 * advance it with Frames or Touch, and look objects up by name. The ground helpers turn the edge
 * collider into a height profile against which resting bodies are measured.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/content/ContentLibrary.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/input/Input.h"
#include "platform/input/Screen.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/EdgeCollider2D.h"
#include "platform/physics/PolygonCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SdlRenderDevice.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "support/EngineFixture.h"

namespace bv::test {
namespace {

// The widget and physics show-case scene, loaded from the real content.
class ShowcaseTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    // The sink captures this fixture, so TearDown has to put the previous one back before the
    // fixture is destroyed.
    previousSink =
        Log::SetSink([this](LogLevel level, const std::string& category, const std::string& text) {
          if (level >= LogLevel::Warning) lines.push_back({level, category + ": " + text});
        });
    ContentLibrary::Install();
  }
  void TearDown() override {
    // The picture test's device is local to its body and already gone here, so the pointer to it
    // is dropped before the engine resets. The log sink goes last, which keeps messages from the
    // teardown itself in lines.
    RenderSystem::Install(nullptr);
    Input::ResetState();
    EngineFixture::TearDown();
    Screen::SetSize(1280, 720);
    Log::SetSink(previousSink);
  }

  // A finger event and the frame that handles it.
  static void Touch(Vector2 at, TouchPhase phase, int finger = 1) {
    // The event is queued first and the frame then consumes it. A tap therefore takes two calls,
    // Began and Ended, and two frames.
    Input::InjectTouch(finger, at, phase);
    Engine::Frame(1.0f / 60.0f);
  }
  static Vector2 Centre(const std::string& name) {
    // Brings the layout up to date first, so the centre is right even when no frame has run since
    // the scene loaded.
    Canvas::ForceUpdateCanvases();
    return GameObject::Find(name)->GetComponent<RectTransform>()->ScreenCentre();
  }

  void Open() { ASSERT_TRUE(SceneManager::LoadScene("Showcase")) << SceneManager::LastError(); }

  std::vector<std::string> Lines(LogLevel level) const {
    std::vector<std::string> out;
    for (const auto& [l, text] : lines)
      if (l == level) out.push_back(text);
    return out;
  }

  static std::vector<Rigidbody2D*> DynamicBodies() {
    std::vector<Rigidbody2D*> out;
    for (const auto& go : SceneManager::GetActiveScene().objects())
      if (auto* rb = go->GetComponent<Rigidbody2D>();
          rb && rb->bodyType() == RigidbodyType2D::Dynamic)
        out.push_back(rb);
    return out;
  }

  // The ground's top edge in world units, left to right.
  static std::vector<Vector2> GroundLine(const EdgeCollider2D& edge) {
    std::vector<Vector2> out;
    for (Vector2 p : edge.points()) out.push_back(edge.transform()->TransformPoint(p));
    return out;
  }
  static float GroundAt(const std::vector<Vector2>& line, float x) {
    for (size_t i = 1; i < line.size(); ++i) {
      if (x <= line[i].x) {
        float t = (x - line[i - 1].x) / std::max(1e-6f, line[i].x - line[i - 1].x);
        return line[i - 1].y + (line[i].y - line[i - 1].y) * std::clamp(t, 0.0f, 1.0f);
      }
    }
    return line.back().y;
  }
  // The lowest ground under a span, sampled finely enough for the ramp's corners.
  static float LowestGround(const std::vector<Vector2>& line, float x0, float x1) {
    float low = GroundAt(line, x0);
    for (float x = x0; x <= x1; x += 0.02f) low = std::min(low, GroundAt(line, x));
    return std::min(low, GroundAt(line, x1));
  }

  std::vector<std::pair<LogLevel, std::string>> lines;
  Log::Sink previousSink;
};

TEST_F(ShowcaseTest, LoadsAndRunsWithoutErrorsOrWarnings) {
  Open();
  Frames(120);
  EXPECT_EQ(SceneManager::GetActiveSceneName(), "Showcase");
  EXPECT_EQ(Lines(LogLevel::Error), std::vector<std::string>{});
  // A warning here is a typo in the scene file: an unknown shape, a dangling binding.
  EXPECT_EQ(Lines(LogLevel::Warning), std::vector<std::string>{});
}

TEST_F(ShowcaseTest, EveryKindOfBodyFallsAndComesToRestOnTheGround) {
  Open();
  GameObject* groundObject = GameObject::Find("Ground");
  ASSERT_NE(groundObject, nullptr);
  auto* edge = groundObject->GetComponent<EdgeCollider2D>();
  ASSERT_NE(edge, nullptr);
  std::vector<Vector2> ground = GroundLine(*edge);
  ASSERT_GE(ground.size(), 2u);

  std::vector<Rigidbody2D*> bodies = DynamicBodies();
  ASSERT_GE(bodies.size(), 4u);
  int boxes = 0, circles = 0, polygons = 0;
  std::map<Rigidbody2D*, float> startY;
  for (Rigidbody2D* rb : bodies) {
    GameObject* go = rb->gameObject();
    boxes += go->GetComponent<BoxCollider2D>() != nullptr;
    circles += go->GetComponent<CircleCollider2D>() != nullptr;
    polygons += go->GetComponent<PolygonCollider2D>() != nullptr;
    startY[rb] = rb->position().y;
    // Everything starts in the air, so the frames below really drop it.
    auto* c = go->GetComponent<Collider2D>();
    ASSERT_NE(c, nullptr) << go->name;
    EXPECT_GT(c->bounds().min.y, LowestGround(ground, c->bounds().min.x, c->bounds().max.x) + 0.05f)
        << go->name;
  }
  EXPECT_GE(boxes, 1);
  EXPECT_GE(circles, 1);
  EXPECT_GE(polygons, 1);

  Frames(120);
  for (Rigidbody2D* rb : bodies) {
    GameObject* go = rb->gameObject();
    auto* c = go->GetComponent<Collider2D>();
    Bounds2D b = c->bounds();
    SCOPED_TRACE(go->name);
    EXPECT_LT(rb->position().y, startY[rb] - 0.2f);
    EXPECT_LT(rb->velocity().magnitude(), 0.1f);
    EXPECT_LT(std::abs(rb->angularVelocity()), 6.0f);
    EXPECT_TRUE(c->IsTouching(edge));
    // On the ground, not sunk into it or fallen through.
    EXPECT_GE(b.min.y, LowestGround(ground, b.min.x, b.max.x) - 0.03f);
    EXPECT_GT(b.center().y, GroundAt(ground, b.center().x));
    EXPECT_LT(b.min.y, LowestGround(ground, b.min.x, b.max.x) + 0.6f);
  }
}

TEST_F(ShowcaseTest, ListOverflowsItsViewAndOnlyTheLockedButtonIsDisabled) {
  Open();
  Frames(2);
  std::vector<ScrollRect*> scrolls;
  std::vector<Button*> buttons;
  for (const auto& go : SceneManager::GetActiveScene().objects()) {
    if (auto* s = go->GetComponent<ScrollRect>()) scrolls.push_back(s);
    if (auto* b = go->GetComponent<Button>()) buttons.push_back(b);
  }
  ASSERT_EQ(scrolls.size(), 1u);
  RectTransform* content = scrolls[0]->content;
  ASSERT_NE(content, nullptr);
  auto* view = scrolls[0]->GetComponent<RectTransform>();
  EXPECT_GT(content->rect().height, view->rect().height + 100);
  EXPECT_GE(content->gameObject()->transform()->childCount(), 6);

  int disabled = 0;
  for (Button* b : buttons) {
    if (!b->IsInteractable()) {
      ++disabled;
      EXPECT_EQ(b->gameObject()->name, "Locked");
    }
  }
  EXPECT_EQ(disabled, 1);
  EXPECT_GE(buttons.size(), 3u);
}

TEST_F(ShowcaseTest, ReplayTappedDropsTheBodiesAgain) {
  Open();
  float start = GameObject::Find("Crate")->transform()->position().y;
  Frames(120);
  ASSERT_LT(GameObject::Find("Crate")->transform()->position().y, start - 1);
  // A real tap, so a panel drawn over the button would show up here.
  Touch(Centre("Replay"), TouchPhase::Began);
  Touch(Centre("Replay"), TouchPhase::Ended);
  Frames(1);
  EXPECT_EQ(SceneManager::GetActiveSceneName(), "Showcase");
  EXPECT_NEAR(GameObject::Find("Crate")->transform()->position().y, start, 0.05f);
  EXPECT_EQ(Lines(LogLevel::Warning), std::vector<std::string>{});
}

TEST_F(ShowcaseTest, WidgetsAnswerTouches) {
  Open();
  Frames(2);

  auto* list = GameObject::Find("List")->GetComponent<ScrollRect>();
  float top = list->verticalNormalizedPosition();
  Vector2 at = Centre("List");
  Touch(at, TouchPhase::Began);
  for (int i = 1; i <= 6; ++i) Touch(at + Vector2(0, 30.0f * i), TouchPhase::Moved);
  Touch(at + Vector2(0, 180), TouchPhase::Ended);
  Frames(30);
  EXPECT_LT(list->verticalNormalizedPosition(), top - 0.1f);

  auto* slider = GameObject::Find("PowerSlider")->GetComponent<Slider>();
  Rect track = GameObject::Find("PowerSlider")->GetComponent<RectTransform>()->ScreenRect();
  float midY = track.y + track.height / 2;
  Touch(Vector2(track.x + track.width * 0.65f, midY), TouchPhase::Began);
  Touch(Vector2(track.x + track.width * 0.2f, midY), TouchPhase::Moved);
  Touch(Vector2(track.x + track.width * 0.2f, midY), TouchPhase::Ended);
  EXPECT_NEAR(slider->value(), 0.2f, 0.05f);

  auto* field = GameObject::Find("NameField")->GetComponent<InputField>();
  Touch(Centre("NameField"), TouchPhase::Began);
  Touch(Centre("NameField"), TouchPhase::Ended);
  ASSERT_TRUE(field->isFocused());
  Input::InjectText("!");
  Frames(1);
  EXPECT_EQ(field->text(), "Captain Rex!");

  auto* stick = GameObject::Find("Stick")->GetComponent<Joystick>();
  Vector2 c = Centre("Stick");
  Touch(c, TouchPhase::Began, 2);
  Touch(c + Vector2(200, 0), TouchPhase::Moved, 2);
  EXPECT_GT(stick->Horizontal(), 0.9f);
  Touch(c + Vector2(200, 0), TouchPhase::Ended, 2);
  EXPECT_FALSE(stick->IsHeld());
}

TEST_F(ShowcaseTest, OffScreenFrameIsAFullPicture) {
  SdlRenderOptions o;
  o.offscreen = true;
  o.width = 1280;
  o.height = 720;
  std::unique_ptr<SdlRenderDevice> device = SdlRenderDevice::Create(o);
  if (!device) GTEST_SKIP() << "no off-screen renderer";
  RenderSystem::Install(device.get());
  Screen::SetSize(static_cast<int>(device->Size().x), static_cast<int>(device->Size().y));
  Open();
  Frames(30);

  Image frame;
  ASSERT_TRUE(device->ReadPixels(frame, 3));
  ASSERT_EQ(frame.width, 1280);
  ASSERT_EQ(frame.height, 720);
  // Colours on a coarse grid, quantised so anti-aliasing does not count as variety.
  std::map<int, int> counts;
  int samples = 0;
  for (int y = 4; y < frame.height; y += 16) {
    for (int x = 4; x < frame.width; x += 16) {
      const uint8_t* p = frame.At(x, y);
      ++counts[(p[0] >> 4) << 8 | (p[1] >> 4) << 4 | (p[2] >> 4)];
      ++samples;
    }
  }
  int commonest = 0;
  for (const auto& [colour, n] : counts) commonest = std::max(commonest, n);
  EXPECT_GE(counts.size(), 40u);
  EXPECT_LT(commonest, samples / 4);
  // The top rows are sky, the bottom rows soil: a frame drawn upside down or empty fails.
  const uint8_t* sky = frame.At(640, 2);
  const uint8_t* soil = frame.At(200, 716);
  EXPECT_GT(sky[2], sky[0] + 40);
  EXPECT_GT(soil[0], soil[2] + 20);
}

}  // namespace
}  // namespace bv::test
