/*
 * Folds the loaded scenes, their objects and the random stream into one 64-bit value. The order of
 * scenes and objects counts, so the same objects listed differently give another hash.
 */
#include "app/StateHash.h"

#include <cstring>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/Scene.h"

namespace bv {

namespace {
// FNV-1a: xor in a byte, then multiply, wrapping at 64 bits.
struct Fnv {
  uint64_t h = 0xCBF29CE484222325ull;
  void Bytes(const void* data, size_t size) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size; ++i) h = (h ^ p[i]) * 0x100000001B3ull;
  }
  // Hashes the bit pattern, so even 0 and -0 differ.
  void Float(float f) {
    uint32_t bits;
    std::memcpy(&bits, &f, sizeof bits);
    Bytes(&bits, sizeof bits);
  }
};
}  // namespace

uint64_t StateHash::Compute() {
  Fnv f;
  for (Scene* scene : Engine::LoadedScenes()) {
    f.Bytes(scene->name().data(), scene->name().size());
    for (const auto& object : scene->objects()) {
      GameObject& go = *object;
      f.Bytes(go.name.data(), go.name.size());
      const bool active = go.activeInHierarchy();
      f.Bytes(&active, sizeof active);
      const Vector3 p = go.transform()->position();
      f.Float(p.x);
      f.Float(p.y);
      f.Float(go.transform()->rotation());
    }
  }
  const uint64_t stream = Random::Fingerprint();
  f.Bytes(&stream, sizeof stream);
  return f.h;
}

}  // namespace bv
