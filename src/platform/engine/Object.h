#pragma once
#include <cstdint>
#include <string>

namespace bv {

// A handle's identity: slot index plus the generation the slot had when the object lived.
struct ObjectId {
  uint32_t index = 0;
  uint32_t generation = 0;
  bool operator==(const ObjectId&) const = default;
};

// Base of everything a handle can point at (scene objects and components). Each object owns
// a registry slot; destroying it bumps the slot's generation, so every handle to it reads as
// absent afterwards instead of dangling.
class Object {
 public:
  Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object();

  ObjectId GetObjectId() const { return id_; }
  // Counts up with every object made: orders objects by creation, which unlike slots that
  // are reused does not depend on what came and went before.
  uint64_t CreationSerial() const { return serial_; }
  // True once destruction was requested (it takes effect at the end of the frame).
  bool IsDestroying() const { return destroying_; }

  // The live object for an id, or null when it is gone (or the id is empty).
  static Object* Resolve(ObjectId id);
  static size_t LiveCount();

 protected:
  friend class Engine;
  friend class GameObject;
  bool destroying_ = false;

 private:
  ObjectId id_;
  uint64_t serial_ = 0;
};

}  // namespace bv
