#pragma once
#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/engine/FieldVisitor.h"

namespace bv {

class GameObject;

// Reads a component's fields from its JSON. The first pass sets values and sizes lists; the
// second, once every object of the file exists, sets the references.
class JsonFieldReader final : public FieldVisitor {
 public:
  using IdMap = std::map<std::string, GameObject*>;
  JsonFieldReader(const nlohmann::json& json, bool referencesPass, const IdMap* ids,
                  std::string context);

  void Visit(const char* name, bool& v) override;
  void Visit(const char* name, int& v) override;
  void Visit(const char* name, float& v) override;
  void Visit(const char* name, std::string& v) override;
  void Visit(const char* name, Vector2& v) override;
  void Visit(const char* name, Vector3& v) override;
  void Visit(const char* name, Color& v) override;
  void Visit(const char* name, RefSlot& v) override;
  void Visit(const char* name, Prefab& v) override;
  void VisitList(const char* name, ListAccess& list) override;
  void VisitRecord(const char* name, const std::function<void(FieldVisitor&)>& fields) override;

  // Names of members no field claimed (checked once the component's fields ran).
  void CheckUnknown(const char* skipKeys[], size_t skipCount);
  const std::string& error() const { return error_; }

 private:
  const nlohmann::json* Member(const char* name);
  void Fail(const char* name, const std::string& what);

  const nlohmann::json* current_;  // the value under visit: an object, or a list element
  const nlohmann::json* element_ = nullptr;
  bool referencesPass_;
  const IdMap* ids_;
  std::string context_;
  std::map<std::string, bool> used_;
  std::string error_;
};

// Writes a component's fields as JSON. References go through the callback, which knows the
// tree being saved.
class JsonFieldWriter final : public FieldVisitor {
 public:
  using RefNamer = std::function<nlohmann::json(ObjectId)>;
  JsonFieldWriter(nlohmann::json& out, RefNamer namer) : out_(&out), namer_(std::move(namer)) {}

  void Visit(const char* name, bool& v) override { Put(name, v); }
  void Visit(const char* name, int& v) override { Put(name, v); }
  void Visit(const char* name, float& v) override { Put(name, v); }
  void Visit(const char* name, std::string& v) override { Put(name, v); }
  void Visit(const char* name, Vector2& v) override {
    Put(name, nlohmann::json::array({v.x, v.y}));
  }
  void Visit(const char* name, Vector3& v) override {
    Put(name, nlohmann::json::array({v.x, v.y, v.z}));
  }
  void Visit(const char* name, Color& v) override {
    Put(name, nlohmann::json::array({v.r, v.g, v.b, v.a}));
  }
  void Visit(const char* name, RefSlot& v) override { Put(name, namer_(v.Id())); }
  void Visit(const char* name, Prefab& v) override;
  void VisitList(const char* name, ListAccess& list) override;
  void VisitRecord(const char* name, const std::function<void(FieldVisitor&)>& fields) override;

 private:
  void Put(const char* name, nlohmann::json value);
  nlohmann::json* out_;
  RefNamer namer_;
};

}  // namespace bv
