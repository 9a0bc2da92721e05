#pragma once
#include <cstddef>
#include <vector>

namespace bv {

// A feedback delay line: distinct repeats, as off a hillside across the battlefield.
// The repeats are low-passed so each comes back duller than the last.
class Echo {
 public:
  Echo(float sampleRate, float delaySeconds, float feedback, float mix);

  float Process(float x) {
    float delayed = line[position];
    // Everything entering the line is dulled, so even the first repeat comes back darker.
    damp += 0.3f * (x + delayed * feedback - damp);
    line[position] = damp;
    if (++position == line.size()) position = 0;
    return x + delayed * mix;
  }

 private:
  std::vector<float> line;
  size_t position = 0;
  float feedback;
  float mix;
  float damp = 0.0f;
};

}  // namespace bv
