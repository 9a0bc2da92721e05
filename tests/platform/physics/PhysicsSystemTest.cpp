#include <cstdlib>
#include <new>

#include "platform/physics/AreaEffector2D.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/PhysicsTestKit.h"

// Counts heap allocations while a test asks for it: a steady physics step must make none.
namespace {
long allocations = 0;
bool counting = false;

// GCC sees the inlined free() of memory from operator new and cannot tell that this new is
// malloc underneath.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* CountedAlloc(std::size_t n) noexcept {
  if (counting) ++allocations;
  return std::malloc(n ? n : 1);
}
}  // namespace

// Every plain form is replaced, so new and delete always pair through malloc and free.
void* operator new(std::size_t n) {
  if (void* p = CountedAlloc(n)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t n) {
  if (void* p = CountedAlloc(n)) return p;
  throw std::bad_alloc();
}
void* operator new(std::size_t n, const std::nothrow_t&) noexcept { return CountedAlloc(n); }
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept { return CountedAlloc(n); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

namespace bv::physics_test {
namespace {

using T = RigidbodyType2D;

class PhysicsSystemTest : public PhysicsFixture {};

TEST_F(PhysicsSystemTest, SteadyStepsAllocateNothing) {
  // A battle at rest: rolling wheels pushed by an area, a trigger lying on a mine, a child
  // body and a child sensor on a hull, behaviours listening.
  GameObject* ground = Box("Ground", {0, -0.5f}, {200, 1}, T::Static);
  ground->AddComponent<ContactLog>();
  GameObject* area = Box("Area", {0, 1}, {40, 2}, T::Kinematic, true);
  area->GetComponent<BoxCollider2D>()->SetUsedByEffector(true);
  area->AddComponent<AreaEffector2D>()->SetForceMagnitude(2);
  for (int i = 0; i < 4; ++i)
    Ball("Wheel", {-3.0f + 2 * i, 0.3f}, 0.3f)->AddComponent<ContactLog>();
  Box("Mine", {50, 0.25f}, {0.5f, 0.5f}, std::nullopt)->AddComponent<ContactLog>();
  Box("Zone", {50, 0.5f}, {2, 2}, T::Static, true)->AddComponent<ContactLog>();
  GameObject* hull = Box("Hull", {-50, 1}, {2, 1});
  Box("Turret", {-50, 2}, {1, 0.5f})->transform()->SetParent(hull->transform());
  Box("Sensor", {-50, 1}, {0.5f, 0.5f}, std::nullopt, true)
      ->transform()
      ->SetParent(hull->transform());
  Tick(60);

  allocations = 0;
  counting = true;
  Tick(30);
  counting = false;
  EXPECT_EQ(allocations, 0);
}

}  // namespace
}  // namespace bv::physics_test
