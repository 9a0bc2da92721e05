/*
 * Shared base for player tests: it loads the services, builds a small battle from JSON and feeds
 * it touches. SetUp brings up the services and clears static state; a test then sets stock,
 * scheme, stats or the fixture's fields, calls BuildBattle, and drives the scene with Swipe,
 * WaitReload and Frames. That order matters, since the setters write through service singletons
 * and the battle reads the stock as it starts. The sizes, masses and angles in the JSON fit the
 * constants here and the numbers in the tests, so change them together.
 */
#pragma once
#include <gtest/gtest.h>

#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "camera/CameraController.h"
#include "camera/CameraShell.h"
#include "catalogue/TanksManagers.h"
#include "core/Data_LoaderController.h"
#include "levels/GameFixture.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/input/Input.h"
#include "platform/input/Screen.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Camera.h"
#include "player/AimTips.h"
#include "player/AmmunationController.h"
#include "player/ButtonMoveController.h"
#include "player/InputController.h"
#include "player/ItemShell.h"
#include "player/JoystickController.h"
#include "player/MoveTanksController.h"
#include "player/TankAiming.h"
#include "settings/SettingsManager.h"

namespace player_test {

using nlohmann::json;

// A small battle built in code: the real services and catalogue (tank 1 equipped), flat
// ground, a tank with a gun, two wheels and two push areas, the shell slots, the preview,
// both cameras, the swipe and joystick inputs and the move buttons.
class BattleFixture : public bv::test::GameFixture {
 protected:
  static constexpr float kStep = 0.02f;
  // Shell mass over the physics step: the preview's force-to-speed divisor.
  static constexpr float kCalibrateAim = 20;
  // 20 * 0.02 = 0.4. Over one physics step, a force changes the speed of this mass by force / 20,
  // which matches the divisor given to the preview.
  static constexpr float kShellMass = kCalibrateAim * kStep;
  // Goes into the count keys, so stock belongs to a shell and tank together.
  static constexpr int kTank = 1;

  void SetUp() override {
    GameFixture::SetUp();
    bv::Screen::SetSize(1280, 720);
    bv::Input::ResetState();
    // Static members outlive a test, so whatever an earlier one left behind is cleared before this
    // one spawns its objects.
    TankAiming::RepairTank.Clear();
    ButtonMoveController::left = ButtonMoveController::right = false;
    // Both prefabs are referred to by these names from the JSON below, so they are registered
    // before a battle can ask for them.
    bv::Prefab::Register("test/ItemShell", ItemShellJson());
    bv::Prefab::Register("test/Shell", ShellJson());
    // The singletons that the setters below write to come up with this template, which is given
    // one frame to start.
    Spawn({{"name", "Services"}, {"template", "services/Services"}});
    Frames(1);
    // A fatal failure in SetUp makes GoogleTest skip the test body, so a test does not run without
    // its catalogue.
    ASSERT_TRUE(TanksManagers::Instance);
  }

  // Clears the input and the event before the base class tears down, so that RepairTank keeps no
  // handler from this test.
  void TearDown() override {
    bv::Input::ResetState();
    TankAiming::RepairTank.Clear();
    GameFixture::TearDown();
  }

  static std::string CountKey(int shell) { return AmmunationController::CountKey(shell, kTank); }
  // Writes the counts straight to the store. Call it before BuildBattle, because a type without
  // stock gets no slot.
  static void Stock(const std::map<int, int>& counts) {
    for (auto [id, n] : counts) Data_LoaderController::SetInt(CountKey(id), n);
  }
  static int Stored(int shell) { return Data_LoaderController::GetInt(CountKey(shell)); }

  // Assigns the setting without raising ControllEditSetting, so choose the scheme before the
  // battle is built.
  static void UseScheme(Settings s) { SettingsManager::Instance->controller = s; }
  // Changes the loaded stats in place, which needs the services that SetUp spawns.
  static void SetAttack(int attack) {
    TanksManagers::Instance->tankCharacteristics.attack = attack;
  }
  static void SetAccuracy(int accuracy) {
    TanksManagers::Instance->tankCharacteristics.accuracy = accuracy;
  }

  // The JSON library reads a brace list as an object when each element is a pair that starts with
  // a string, and as an array otherwise, so the depth of the braces decides the shape. A "#" value
  // refers to the object with that id. The Image on the root shows both the selection sprite and
  // the reload fill, and tests read it there.
  static json ItemShellJson() {
    return {{"name", "ItemShell"},
            {"components",
             {{{"type", "RectTransform"}, {"sizeDelta", {120, 120}}},
              {{"type", "Image"}, {"fillMethod", 3}},
              {{"type", "Button"}},
              {{"type", "ItemShell"},
               {"iconShell", "#icon"},
               {"count", "#count"},
               {"select", "slot_on"},
               {"dontSelect", "slot_off"}}}},
            {"children",
             {{{"name", "Icon"},
               {"id", "icon"},
               {"components", {{{"type", "RectTransform"}}, {{"type", "Image"}}}}},
              {{"name", "Count"},
               {"id", "count"},
               {"components", {{{"type", "RectTransform"}}, {{"type", "Text"}}}}}}}};
  }

  // The name has to stay "Shell", because Shells() searches by it. As a trigger the shell gets no
  // contact response, so what it passes through does not bend its flight.
  static json ShellJson() {
    return {{"name", "Shell"},
            {"components",
             {{{"type", "Rigidbody2D"}, {"mass", kShellMass}},
              {{"type", "CircleCollider2D"}, {"radius", 0.15}, {"isTrigger", true}}}}};
  }

  // Without a Rigidbody2D the box stays where it is put. The position is its centre and the size
  // its full extent: the ground, at y = -1 and 2 high, has its top at y = 0.
  static json Box(const std::string& name, std::vector<float> pos, std::vector<float> size) {
    return {{"name", name},
            {"position", pos},
            {"components", {{{"type", "BoxCollider2D"}, {"size", size}}}}};
  }

  // The position is relative to the tank. A centre 0.9 down with a radius of 0.5 reaches 1.4 below
  // the tank's origin, while the hull reaches only 0.7, so the tank stands on its wheels. The
  // joint finds the hull by the id "tank", which the parent must keep.
  static json Wheel(const std::string& id, float x) {
    return {{"name", id},
            {"id", id},
            {"position", {x, -0.9f, 0}},
            {"components",
             {{{"type", "Rigidbody2D"}, {"mass", 1}},
              {{"type", "CircleCollider2D"}, {"radius", 0.5}, {"friction", 0.9}},
              {{"type", "WheelJoint2D"},
               {"connectedBody", "#tank"},
               {"suspension", {{"frequency", 8}, {"dampingRatio", 0.9}, {"angle", 90}}}}}}};
  }

  // A trigger strip around the wheels, from 1.3 to 0.5 below the tank's origin. It pushes what
  // overlaps it along a world angle, whatever the tilt of the tank: 180 is left and 0 is right.
  static json Area(const std::string& id, float angle) {
    return {{"name", id},
            {"id", id},
            {"position", {0, -0.9f, 0}},
            {"components",
             {{{"type", "BoxCollider2D"},
               {"size", {5, 0.8}},
               {"isTrigger", true},
               {"usedByEffector", true}},
              {{"type", "AreaEffector2D"}, {"forceAngle", angle}, {"useGlobalAngle", true}}}}};
  }

  // Barrel drawn towards local -x and turned half a circle, so it points along the aim.
  json TankJson() const {
    // The gun sits at (0.5, 1) and the muzzle 3 along its local -x. The half turn makes that +3,
    // so the muzzle is at (3.5, 1) from the tank, clear of the hull, which ends at 2.5. The gun's
    // rotation is the aim angle plus 180, so the limits 180 and 250 allow aims from 0 to 70
    // degrees.
    return {{"name", "Tank"},
            {"id", "tank"},
            {"tag", "Player"},
            {"position", {0, 2, 0}},
            {"components",
             {{{"type", "Rigidbody2D"}, {"mass", 40}},
              {{"type", "BoxCollider2D"}, {"size", {5, 1.4}}},
              {{"type", "TankAiming"},
               {"gun", "#gun"},
               {"pointStart", "#muzzle"},
               {"Tank", "#tank"},
               {"TankMain", "#tank"},
               {"TankDestroy", "#tank"},
               {"Area1", "#area1"},
               {"Area2", "#area2"},
               {"wheel", {"#w1", "#w2"}},
               {"bullets", "test/Shell"},
               {"koefGunAcc", 180},
               {"angleGunMin", 180},
               {"angleGunMax", 250}}}},
            {"children",
             {{{"name", "Gun"},
               {"id", "gun"},
               {"position", {0.5, 1, 0}},
               {"rotation", 180},
               {"children", {{{"name", "Muzzle"}, {"id", "muzzle"}, {"position", {-3, 0, 0}}}}}},
              Wheel("w1", -1.6f),
              Wheel("w2", 1.6f),
              Area("area1", 180),
              Area("area2", 0)}}};
  }

  // Everything of a battle but the tank; the tank comes last, as a spawner places it.
  void BuildBattle() {
    // Stock, scheme, followShots and tankTemplate have to be set by now, since changing them later
    // does not rebuild what is spawned here.
    Spawn({{"name", "Main Camera"},
           {"tag", "MainCamera"},
           {"position", {0, 5, -10}},
           {"components",
            {{{"type", "Camera"}, {"orthographicSize", 20}},
             {{"type", "CameraController"}, {"followShots", followShots}},
             {{"type", "CameraTargetTank"}}}}});
    Spawn({{"name", "Shell Camera"},
           {"position", {0, 5, -10}},
           {"components",
            {{{"type", "Camera"},
              {"orthographicSize", 8},
              {"depth", 1},
              {"rect", {{"x", 0.7}, {"y", 0.7}, {"width", 0.3}, {"height", 0.3}}}},
             {{"type", "CameraShell"}}}}});
    Spawn(Box("Ground", {0, -1, 0}, {400, 2}));
    // On the 1280 wide screen the stick is centred at (300, 300) and the buttons at (1080, 200)
    // and (780, 200), far enough apart that a touch meant for one does not land on another.
    Spawn({{"name", "Canvas"},
           {"components", {{{"type", "RectTransform"}}, {{"type", "Canvas"}}}},
           {"children",
            {{{"name", "Slots"}, {"id", "slots"}, {"components", {{{"type", "RectTransform"}}}}},
             {{"name", "Joystick"},
              {"components",
               {{{"type", "RectTransform"},
                 {"anchorMin", {0, 0}},
                 {"anchorMax", {0, 0}},
                 {"anchoredPosition", {300, 300}},
                 {"sizeDelta", {300, 300}}},
                {{"type", "Joystick"}}}}},
             {{"name", "Right"},
              {"id", "right"},
              {"components",
               {{{"type", "RectTransform"},
                 {"anchorMin", {1, 0}},
                 {"anchorMax", {1, 0}},
                 {"anchoredPosition", {-200, 200}},
                 {"sizeDelta", {200, 200}}},
                {{"type", "Image"}},
                {{"type", "Button"}}}}},
             {{"name", "Left"},
              {"id", "left"},
              {"components",
               {{{"type", "RectTransform"},
                 {"anchorMin", {1, 0}},
                 {"anchorMax", {1, 0}},
                 {"anchoredPosition", {-500, 200}},
                 {"sizeDelta", {200, 200}}},
                {{"type", "Image"}},
                {{"type", "Button"}}}}},
             {{"name", "Controls"},
              {"components",
               {{{"type", "ButtonMoveController"},
                 {"leftButton", "#left"},
                 {"rightButton", "#right"}},
                {{"type", "AmmunationController"},
                 {"templateItemShell", "test/ItemShell"},
                 {"parrentShellItem", "#slots"}}}}}}}});
    // Spawned after the canvas, so the joystick and the buttons already exist when these
    // controllers start.
    Spawn({{"name", "Battle"},
           {"components",
            {{{"type", "AimTips"}, {"calibrateAim", kCalibrateAim}},
             {{"type", "InputController"}},
             {{"type", "JoystickController"}, {"koefGunAcc", 180}},
             {{"type", "MoveTanksController"},
              {"minimumEngineSpeed", 30},
              {"maximumEngineSpeed", 2000}}}}});
    tank = tankTemplate.empty() ? Spawn(TankJson()) : Spawn({{"template", tankTemplate}});
    // Gives the new components time to start. These frames already count towards the opening
    // reload.
    Frames(2);
  }

  // Lets the reload that every battle starts with run out.
  static void WaitReload(float seconds = 3.2f) { Frames(static_cast<int>(seconds * 60) + 1); }

  // A finger on the screen: down, moved through the points, lifted, one frame each.
  static void Swipe(int finger, std::vector<bv::Vector2> points, bool lift = true) {
    // points must hold at least one entry. A frame runs after each event so that the controllers
    // see them one by one; two points and a lift take three frames. With lift false the finger
    // stays down, and the test has to end the touch under the same id.
    bv::Input::InjectTouch(finger, points.front(), bv::TouchPhase::Began);
    Frames(1);
    for (size_t i = 1; i < points.size(); ++i) {
      bv::Input::InjectTouch(finger, points[i], bv::TouchPhase::Moved);
      Frames(1);
    }
    if (lift) {
      // Lifted where it last was, so the release itself does not change the aim.
      bv::Input::InjectTouch(finger, points.back(), bv::TouchPhase::Ended);
      Frames(1);
    }
  }

  static std::vector<bv::GameObject*> Shells() { return FindAll("Shell"); }

  // Both singletons come with the battle, so use these two after BuildBattle.
  TankAiming* aiming() const { return TankAiming::Instance.Get(); }
  AmmunationController* ammo() const { return AmmunationController::instance.Get(); }

  // Null until BuildBattle sets it.
  bv::GameObject* tank = nullptr;
  bool followShots = true;
  // A real tank template ("tanks/Tank1") in place of the small test tank.
  std::string tankTemplate;
};

}  // namespace player_test
