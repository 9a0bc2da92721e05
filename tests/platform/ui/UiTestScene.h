#pragma once
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/input/Input.h"
#include "platform/input/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiImage.h"
#include "support/EngineFixture.h"

namespace bv::test {

// A 1920x1080 screen with one canvas; helpers build rectangles and poke them with fingers.
class UiTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    Screen::SetSize(1920, 1080);
    canvas = MakeCanvas("Canvas", 0);
  }
  void TearDown() override {
    EngineFixture::TearDown();
    Screen::SetSize(1280, 720);
  }

  static GameObject* MakeCanvas(const std::string& name, int order) {
    GameObject* go = GameObject::Create(name);
    go->AddComponent<RectTransform>();
    go->AddComponent<Canvas>()->sortingOrder = order;
    return go;
  }
  // A rectangle anchored at a point of its parent (centre by default), pivot in the middle.
  static RectTransform* Box(const std::string& name, GameObject* parent, Vector2 position,
                            Vector2 size, Vector2 anchor = {0.5f, 0.5f}) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetParent(parent->transform(), false);
    auto* rt = go->AddComponent<RectTransform>();
    rt->SetAnchors(anchor, anchor);
    rt->SetAnchoredPosition(position);
    rt->SetSizeDelta(size);
    return rt;
  }
  template <class T>
  static T* With(RectTransform* rt) {
    return rt->gameObject()->AddComponent<T>();
  }
  // A rectangle with an image that catches pointers.
  static RectTransform* Panel(const std::string& name, GameObject* parent, Vector2 position,
                              Vector2 size) {
    RectTransform* rt = Box(name, parent, position, size);
    With<UiImage>(rt);
    return rt;
  }

  // Screen point of a position given from the screen's centre.
  static Vector2 At(Vector2 fromCentre) { return Vector2(960, 540) + fromCentre; }

  static void Frame() { Engine::Frame(1.0f / 60.0f); }
  static void Down(Vector2 p, int finger = 1) {
    Input::InjectTouch(finger, p, TouchPhase::Began);
    Frame();
  }
  static void MoveTo(Vector2 p, int finger = 1) {
    Input::InjectTouch(finger, p, TouchPhase::Moved);
    Frame();
  }
  static void Up(Vector2 p, int finger = 1) {
    Input::InjectTouch(finger, p, TouchPhase::Ended);
    Frame();
  }
  static void Tap(Vector2 p, int finger = 1) {
    Down(p, finger);
    Up(p, finger);
  }

  GameObject* canvas = nullptr;
};

}  // namespace bv::test
