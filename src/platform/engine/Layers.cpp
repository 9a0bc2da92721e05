/*
 * Maps between layer numbers, names and bit masks over one shared, mutable table that starts with
 * a few built-in names.
 */
#include "platform/engine/Layers.h"

#include <array>

namespace bv {

namespace {
std::array<std::string, Layers::kCount>& Names() {
  static std::array<std::string, Layers::kCount> names = [] {
    std::array<std::string, Layers::kCount> n;
    n[0] = "Default";
    n[1] = "TransparentFX";
    n[2] = "Ignore Raycast";
    n[4] = "Water";
    n[5] = "UI";
    return n;
  }();
  return names;
}
}  // namespace

int Layers::NameToLayer(const std::string& name) {
  // Unnamed layers hold an empty string, so an empty name would otherwise match the first of them,
  // at the start layer 3.
  if (name.empty()) return -1;
  auto& n = Names();
  for (int i = 0; i < kCount; ++i)
    if (n[i] == name) return i;
  return -1;
}

const std::string& Layers::LayerToName(int layer) {
  static const std::string none;
  return layer >= 0 && layer < kCount ? Names()[layer] : none;
}

void Layers::SetName(int layer, const std::string& name) {
  if (layer >= 0 && layer < kCount) Names()[layer] = name;
}

unsigned Layers::GetMask(std::initializer_list<const char*> names) {
  unsigned mask = 0;
  for (const char* name : names) {
    int l = NameToLayer(name);
    // 1u keeps the shift for layer 31 unsigned; layers 4 and 5 give 16 | 32 = 48.
    if (l >= 0) mask |= 1u << l;
  }
  return mask;
}

}  // namespace bv
