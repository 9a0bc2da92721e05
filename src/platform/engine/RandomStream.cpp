/*
 * Expands one seed into four state words, then steps them to yield 64-bit numbers that value() and
 * Range() scale down.
 */
#include "platform/engine/RandomStream.h"

namespace bv {

namespace {
uint64_t Rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
}  // namespace

void RandomStream::Seed(uint64_t seed) {
  // Each word gets its own step of the seed, so even seed 0 cannot leave the state all zero, from
  // which Next() would return 0 forever.
  for (auto& s : state) {
    seed += 0x9E3779B97F4A7C15ull;
    uint64_t z = seed;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    s = z ^ (z >> 31);
  }
}

uint64_t RandomStream::Next() {
  uint64_t result = Rotl(state[1] * 5, 7) * 9;
  uint64_t t = state[1] << 17;
  state[2] ^= state[0];
  state[3] ^= state[1];
  state[1] ^= state[2];
  state[0] ^= state[3];
  state[2] ^= t;
  state[3] = Rotl(state[3], 45);
  return result;
}

float RandomStream::value() {
  // 24 random bits over 2^24 - 1, so 1.0 itself can come out.
  return static_cast<float>(Next() >> 40) / 16777215.0f;
}

float RandomStream::Range(float min, float max) { return min + (max - min) * value(); }

int RandomStream::Range(int min, int max) {
  if (max <= min) return min;
  // Widening before the subtraction keeps INT_MIN to INT_MAX from overflowing. With min -2 and max
  // 3 the span is 5, so results run from -2 to 2.
  uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
  return static_cast<int>(min + static_cast<int64_t>(Next() % span));
}

uint64_t RandomStream::Fingerprint() const {
  return state[0] ^ Rotl(state[1], 16) ^ Rotl(state[2], 32) ^ Rotl(state[3], 48);
}

}  // namespace bv
