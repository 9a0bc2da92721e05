#pragma once
#include <string>

namespace bv {

// The 32 named layers objects sit on; physics pairs them through its collision matrix.
class Layers {
 public:
  static constexpr int kCount = 32;
  // -1 for an unknown name.
  static int NameToLayer(const std::string& name);
  static const std::string& LayerToName(int layer);
  static void SetName(int layer, const std::string& name);
  // A mask with the bits of the named layers; unknown names add nothing.
  static unsigned GetMask(std::initializer_list<const char*> names);
};

}  // namespace bv
