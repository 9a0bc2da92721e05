/*
 * Picks a panel scale and two scroll offsets from the screen's width-to-height ratio, at start and
 * whenever SetSize is called.
 */
#include "camera/ControllSizeCamera.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Transform.h"
#include "platform/input/Screen.h"
#include "platform/ui/RectTransform.h"

BV_COMPONENT(ControllSizeCamera);
BV_METHOD(ControllSizeCamera, SetSize);

void ControllSizeCamera::Fields(bv::FieldVisitor& v) {
  Behaviour::Fields(v);
  v("LevelPanel", LevelPanel);
  v("ViewP", ViewP);
  v("Content", Content);
}

void ControllSizeCamera::Start() { SetSize(); }

void ControllSizeCamera::SetSize() {
  float a = static_cast<float>(bv::Screen::width()) / static_cast<float>(bv::Screen::height());
  // The squarer case is the default: 1024x768 gives 1.33 and keeps scale 1.35, 1650x1000 gives
  // 1.65 and takes 1.1, 1920x1080 gives 1.78 and takes 1.
  float scale = 1.35f, left = 50, right = 2200;
  if (a > 1.7f) {
    scale = 1;
    left = 0;
    right = 1950.4f;
  } else if (a > 1.6f && a < 1.7f) {
    scale = 1.1f;
    left = 0;
    right = 1950.4f;
  }
  if (LevelPanel) LevelPanel->transform()->SetLocalScale({scale, scale, scale});
  if (ViewP) ViewP->SetOffsetMin({left, 0});
  if (Content) Content->SetOffsetMax({right, 0});
}
