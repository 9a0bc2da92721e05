#pragma once

namespace bv::test {

// Heap allocations made while `on` is set. The counting operator new that feeds it is
// defined once, in SdlRenderDeviceTest.cpp.
struct AllocationCounter {
  static long count;
  static bool on;
};

}  // namespace bv::test
