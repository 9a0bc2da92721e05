/*
 * Creates a hazard's wave and fire at the hazard's position and rotation, so both calls need the
 * hazard to be still there; MineController makes them before it destroys the mine.
 */
#include "combat/HazardBlast.h"

#include "combat/ExplosionController.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"

bv::GameObject* HazardBlast::Wave(const bv::Prefab& wave, bv::GameObject* hazard, int radius) {
  if (!wave) return nullptr;
  bv::Transform* at = hazard->transform();
  bv::GameObject* copy = bv::Instantiate(wave, at->position(), at->rotation());
  if (!copy) return nullptr;
  // Must be set before the copy's Start, which sizes the trigger and the push from it.
  if (auto* blast = copy->GetComponent<ExplosionController>())
    blast->explosionRadius = static_cast<float>(radius);
  bv::Destroy(copy, kWaveSeconds);
  return copy;
}

void HazardBlast::Particles(const std::vector<bv::Prefab>& templates, bv::GameObject* hazard) {
  if (templates.empty()) return;
  // Relies on Range leaving out its upper bound: three templates give 0, 1 or 2.
  const auto pick = static_cast<size_t>(bv::Random::Range(0, static_cast<int>(templates.size())));
  if (!templates[pick]) return;
  bv::Transform* at = hazard->transform();
  if (bv::GameObject* fire = bv::Instantiate(templates[pick], at->position(), at->rotation()))
    fire->transform()->SetLocalScale(bv::Vector3(5, 5, 5));
}
