/*
 * Stands up a battle without a scene: it creates the service objects, installs a recording audio
 * backend and registers shell and blast templates that are instantiated by name. Stamping and
 * exploding are replaced by callbacks that append to lists, so tests read which cuts were asked
 * for instead of looking at sprites. SetUp has to finish before a shell is fired, and TearDown
 * takes the callbacks out again because they point back at the fixture.
 */
#pragma once
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "catalogue/TankManager.h"
#include "catalogue/TanksManagers.h"
#include "combat/DestructionKits.h"
#include "combat/ShellController.h"
#include "core/EarnedMoneyController.h"
#include "levels/GameFixture.h"
#include "levels/ScoreController.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/ClipNames.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Prefab.h"
#include "platform/physics/Rigidbody2D.h"
#include "settings/SoundControllers.h"

namespace combat_test {

using nlohmann::json;

// A battle without a scene: the equipped-tank service with chosen characteristics, the
// battle's earnings, small shell and blast templates, and a record of every hole stamped
// and every sprite blown apart.
class CombatFixture : public bv::test::GameFixture {
 protected:
  struct Stamp {
    bv::Vector2 centre, size;
    float angle = 0;
    std::string shape;
    float hardness = 0;
    unsigned mask = 0;
  };
  // Keeps the target's name, not its pointer, so an entry stays readable after the target is
  // destroyed.
  struct Blowup {
    std::string name;
    int cuts = 0;
    float force = 0;
  };

  void SetUp() override {
    GameFixture::SetUp();
    // TankManager's catalogue is static and would otherwise carry over from an earlier test;
    // TearDown resets it again for the next one.
    TankManager::Reset();
    // Short silent clips under the names the battle plays, so the recorder hears them.
    bv::ClipLibrary clips;
    // 441 zero samples at 44100 per second last 10 ms.
    for (const char* name :
         {bv::ClipNames::TankShot, bv::ClipNames::ExplosionShell1, bv::ClipNames::ExplosionShell2})
      clips.Add(bv::AudioClip(name, 44100, 1, std::vector<int16_t>(441)));
    kit = std::make_unique<bv::AudioKit>(std::make_unique<bv::RecordingAudioBackend>(),
                                         std::move(clips));
    // Install gets a plain pointer while kit keeps ownership, so kit has to stay alive as long as
    // sounds may be played.
    bv::AudioKit::Install(kit.get());
    DestructionKits::SetStampAll([this](bv::Vector2 c, bv::Vector2 s, float a,
                                        const std::string& shape, float hardness, unsigned mask) {
      stamps.push_back({c, s, a, shape, hardness, mask});
    });
    DestructionKits::SetExplode([this](bv::GameObject* target, int cuts, float force) {
      blowups.push_back({target->name, cuts, force});
    });
    tanks = bv::GameObject::Create("Services")->AddComponent<TanksManagers>();
    earned = bv::GameObject::Create("Earnings")->AddComponent<EarnedMoneyController>();
    score = bv::GameObject::Create("Score")->AddComponent<ScoreController>();
    sounds = bv::GameObject::Create("Sounds")->AddComponent<SoundControllers>();
    sounds->ExplodeSoundShellTank = {bv::ClipNames::ExplosionShell1,
                                     bv::ClipNames::ExplosionShell2};
    // Gives the new components one frame to start up before a test uses them.
    Frames(1);
    bv::Prefab::Register("test/Impact", {{"name", "Impact"}});
    bv::Prefab::Register("test/Muzzle", {{"name", "Muzzle"}});
    bv::Prefab::Register("test/Explosion", ExplosionTemplate());
    bv::Prefab::Register("test/Shell", ShellTemplate());
  }

  void TearDown() override {
    // Both callbacks capture this, so they are removed while the fixture still exists.
    DestructionKits::SetStampAll(nullptr);
    DestructionKits::SetExplode(nullptr);
    GameFixture::TearDown();
    TankManager::Reset();
  }

  static json ExplosionTemplate() {
    return {{"name", "Explosion"},
            {"layer", "Explosion"},
            {"components",
             {{{"type", "CircleCollider2D"},
               {"isTrigger", true},
               {"usedByEffector", true},
               {"radius", 0.5}},
              {{"type", "PointEffector2D"}},
              {{"type", "ExplosionController"}, {"explosionRadius", 0.5}}}}};
  }

  static json ShellTemplate() {
    // The other templates are referred to by name and match those SetUp registers. The damage is
    // only a default, which FireShell overwrites.
    return {{"name", "Shell"},
            {"layer", "PlayerShell"},
            {"components",
             {{{"type", "Rigidbody2D"}, {"gravityScale", 0.0}, {"mass", 0.5}},
              {{"type", "CircleCollider2D"}, {"isTrigger", true}, {"radius", 0.1}},
              {{"type", "ShellController"},
               {"explosionEffects", {"test/Impact"}},
               {"StampTex", {"crater"}},
               {"Explosion", "test/Explosion"},
               {"Explosion1", "test/Muzzle"},
               {"damage", 20.0},
               {"explosionRadius", 2.0}}}}};
  }

  // A shell flying at a steady speed (no gravity, so it goes where it is pointed).
  ShellController* FireShell(bv::Vector2 at, bv::Vector2 velocity, float damage = 20) {
    bv::GameObject* go = bv::Instantiate(bv::Prefab("test/Shell"), bv::Vector3(at), 0);
    auto* shell = go->GetComponent<ShellController>();
    shell->damage = damage;
    go->GetComponent<bv::Rigidbody2D>()->SetVelocity(velocity);
    return shell;
  }

  // A static box: ground, a block, a hazard.
  static bv::GameObject* Box(const std::string& name, bv::Vector2 at, bv::Vector2 size,
                             const std::string& tag = "Untagged", json extra = json::array()) {
    json components = {{{"type", "BoxCollider2D"}, {"size", {size.x, size.y}}}};
    // extra has to be an array of component objects; left empty, the box has its collider and no
    // rigidbody, which keeps it static.
    for (auto& c : extra) components.push_back(c);
    return Spawn(
        {{"name", name}, {"tag", tag}, {"position", {at.x, at.y}}, {"components", components}});
  }

  // Writes the record that GetCharacteristicksTank fills, whereas SetArmor writes the equipped
  // tank's battle record. A value set here lasts until the service computes that record again, so
  // set it after any such call or equip event.
  void SetAttack(int attack) { tanks->GetTankCharacteristics.attack = attack; }
  void SetArmor(int armor) { tanks->tankCharacteristics.armor = armor; }

  // Clips played since the last call.
  std::vector<std::string> TakePlayed() {
    // Copied before Clear, so the result keeps the names when the backend's list is emptied.
    std::vector<std::string> played = Backend().Played();
    Backend().Clear();
    return played;
  }

  // Live scene objects with that name.
  static int CountNamed(const std::string& name) {
    int n = 0;
    // An object being destroyed can still be found by name until it is removed.
    for (bv::GameObject* go : FindAll(name)) n += go->IsDestroying() ? 0 : 1;
    return n;
  }

  // Grows through the whole test; no helper here empties it.
  std::vector<Stamp> stamps;
  std::vector<Blowup> blowups;
  // Not owned: the components belong to the scene objects made in SetUp.
  TanksManagers* tanks = nullptr;
  EarnedMoneyController* earned = nullptr;
  SoundControllers* sounds = nullptr;
  ScoreController* score = nullptr;
};

}  // namespace combat_test
