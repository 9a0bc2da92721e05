#pragma once
#include <cstddef>
#include <vector>

namespace bv {

// A small Schroeder room: four parallel damped combs into two all-passes. Enough to
// give explosions and shots a tail without sounding like a cathedral.
class Reverb {
 public:
  // size scales the delay lengths (1 = a few tens of milliseconds), decay is the
  // comb feedback in [0, 0.97], mix the wet share.
  Reverb(float sampleRate, float size, float decay, float mix);

  float Process(float x);

 private:
  struct Line {
    std::vector<float> buffer;
    size_t position = 0;
    float filter = 0.0f;
  };
  Line combs[4];
  Line allPasses[2];
  float decay;
  float mix;
};

}  // namespace bv
