/*
 * Holds the two process-wide streams behind the static calls and derives their seeds from the
 * run's seed. InitState restarts both and forgets the load counts, so it belongs before a run's
 * first scene load; SeedForScene then reseeds the battle stream alone.
 */
#include "platform/engine/Random.h"

#include <map>

namespace bv {

namespace {
struct Streams {
  uint64_t seed = 0;
  RandomStream battle{0};
  RandomStream side{0x5EED5EED5EED5EEDull};
  std::map<std::string, uint64_t> loads;  // scene loads so far this run, by name
};
Streams& S() {
  static Streams s;
  return s;
}

// FNV-1a: stable across machines and compilers, unlike std::hash.
uint64_t HashName(const std::string& name) {
  uint64_t h = 0xCBF29CE484222325ull;
  for (unsigned char c : name) h = (h ^ c) * 0x100000001B3ull;
  return h;
}
}  // namespace

void Random::InitState(uint64_t seed) {
  Streams& s = S();
  s.seed = seed;
  s.battle.Seed(seed);
  s.side.Seed(seed ^ 0x5EED5EED5EED5EEDull);
  s.loads.clear();
}

uint64_t Random::Seed() { return S().seed; }

void Random::SeedForScene(const std::string& name) {
  Streams& s = S();
  const uint64_t n = s.loads[name]++;
  // n is 0 on a scene's first load, so the last term vanishes; on the second it is 1 and changes
  // the seed. The products wrap modulo 2^64 by design of unsigned arithmetic.
  s.battle.Seed(s.seed * 0x9E3779B97F4A7C15ull ^ HashName(name) ^ (n * 0xD1B54A32D192ED03ull));
}

RandomStream& Random::Side() { return S().side; }

uint64_t Random::Fingerprint() { return S().battle.Fingerprint(); }

float Random::value() { return S().battle.value(); }

float Random::Range(float min, float max) { return S().battle.Range(min, max); }

int Random::Range(int min, int max) { return S().battle.Range(min, max); }

}  // namespace bv
