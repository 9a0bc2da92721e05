/*
 * Checks how objects are built from JSON templates and copied from live objects, above all where
 * references end up. A test behaviour with several kinds of reference is registered as a
 * component, and a small tank template links a root and its child in both directions. Two tests
 * compare references in copies with the expected objects. A parameterised test then feeds
 * malformed descriptions to the serializer and checks the message and that the scene is unchanged.
 */
#include <nlohmann/json.hpp>

#include "platform/engine/Behaviour.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/ObjectSerializer.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Scene.h"
#include "support/EngineFixture.h"

namespace bv::test {
namespace {

class Pointer : public Behaviour {
 public:
  Ref<GameObject> target;
  Ref<Pointer> peer;
  std::vector<Ref<GameObject>> list;
  float speed = 1;
  Prefab spawn;
  bool awakeSawTarget = false;
  // Remembers whether the reference was already filled in at creation, which a later look at
  // target could not tell.
  void Awake() override { awakeSawTarget = static_cast<bool>(target); }
  // Lists the fields for reading and copying; the strings are the JSON keys. A key that is not
  // listed is an error, as the misspelt "sped" case shows. The base fields are visited first.
  void Fields(FieldVisitor& v) override {
    Behaviour::Fields(v);
    v("target", target);
    v("peer", peer);
    v("list", list);
    v("speed", speed);
    v("spawn", spawn);
  }
};
BV_COMPONENT(Pointer);

using nlohmann::json;

// References are written as "#" and the id of an object in the same template. The peer field names
// the gun object too but is typed as a component, so it resolves to the Pointer on that object.
json Tank() {
  return json::parse(R"({
    "name": "Tank", "id": "root",
    "components": [{"type": "Pointer", "target": "#gun", "peer": "#gun", "list": ["#gun", "#root"], "speed": 3}],
    "children": [{"name": "Gun", "id": "gun", "position": [1, 0.5],
                  "components": [{"type": "Pointer", "target": "#root"}]}]
  })");
}

class TemplateTest : public EngineFixture {
 protected:
  // Registered templates are global, so they are removed before the next test.
  void TearDown() override {
    Prefab::ClearRegistered();
    EngineFixture::TearDown();
  }
};

// Two copies are made so that a reference leading into the wrong copy, or the template, would be
// noticed. The gun sits at 1 relative to its parent, which puts it at x 11 when the tank is placed
// at 10.
TEST_F(TemplateTest, ReferencesInsideATemplateCopyPointIntoTheCopy) {
  Prefab::Register("tank", Tank());
  GameObject* a = Instantiate(Prefab("tank"), Vector3{0, 0}, 0);
  GameObject* b = Instantiate(Prefab("tank"), Vector3{10, 0}, 0);
  ASSERT_TRUE(a && b);
  auto* pa = a->GetComponent<Pointer>();
  auto* pb = b->GetComponent<Pointer>();
  GameObject* gunB = b->transform()->Find("Gun")->gameObject();
  EXPECT_EQ(pb->target.Get(), gunB);
  EXPECT_EQ(pb->peer.Get(), gunB->GetComponent<Pointer>());
  ASSERT_EQ(pb->list.size(), 2u);
  EXPECT_EQ(pb->list[1].Get(), b);
  EXPECT_NE(pa->target.Get(), pb->target.Get());
  EXPECT_FLOAT_EQ(pb->speed, 3);
  EXPECT_TRUE(pb->awakeSawTarget) << "references are set before the creation hooks run";
  EXPECT_FLOAT_EQ(gunB->transform()->position().x, 11);
}

TEST_F(TemplateTest, CopyOfALiveObjectRemapsInnerReferencesAndKeepsOuterOnes) {
  Prefab::Register("tank", Tank());
  GameObject* outside = GameObject::Create("outside");
  GameObject* a = Instantiate(Prefab("tank"), Vector3{0, 0}, 0);
  auto* gunPointer = a->transform()->Find("Gun")->gameObject()->GetComponent<Pointer>();
  // Set on the live object, not in the template, so the copy can only get these values from the
  // object itself. The peer lies inside the copied tree and must be remapped, while "outside" is
  // not part of it and must stay the same object.
  gunPointer->peer = a->GetComponent<Pointer>();
  a->GetComponent<Pointer>()->list.push_back(outside);
  a->GetComponent<Pointer>()->speed = 7;

  GameObject* copy = Instantiate(a, Vector3{5, 5}, 0);
  ASSERT_NE(copy, nullptr);
  auto* p = copy->GetComponent<Pointer>();
  GameObject* copyGun = copy->transform()->Find("Gun")->gameObject();
  EXPECT_EQ(p->target.Get(), copyGun);
  EXPECT_EQ(copyGun->GetComponent<Pointer>()->peer.Get(), p);
  ASSERT_EQ(p->list.size(), 3u);
  EXPECT_EQ(p->list[2].Get(), outside);
  EXPECT_FLOAT_EQ(p->speed, 7);
  EXPECT_FLOAT_EQ(copy->transform()->position().y, 5);
}

// One malformed description and a word its error message must contain, so that the reader is led
// to the faulty field.
struct BadCase {
  const char* json;
  const char* mustMention;
};

class TemplateErrorTest : public TemplateTest, public ::testing::WithParamInterface<BadCase> {};

TEST_P(TemplateErrorTest, MalformedContentNamesTheFileAndFieldAndBuildsNothing) {
  std::string error;
  // Taken before the build, so that objects created and then left behind by a failed build show up
  // as a difference.
  size_t before = Engine::ActiveScene().objectCount();
  GameObject* go = ObjectSerializer::Build(json::parse(GetParam().json), Engine::ActiveScene(),
                                           nullptr, "templates/bad.json", error);
  EXPECT_EQ(go, nullptr);
  EXPECT_NE(error.find("templates/bad.json"), std::string::npos) << error;
  EXPECT_NE(error.find(GetParam().mustMention), std::string::npos) << error;
  EXPECT_EQ(Engine::ActiveScene().objectCount(), before);
}

// Covers a wrong value type, an unknown field, an unknown component type, a reference to an absent
// id, a position with one number, an unknown layer, and a child with an unregistered template. In
// the last case the parent is valid, and it must not remain either.
INSTANTIATE_TEST_SUITE_P(
    Cases, TemplateErrorTest,
    ::testing::Values(
        BadCase{R"({"name":"x","components":[{"type":"Pointer","speed":"fast"}]})", "speed"},
        BadCase{R"({"name":"x","components":[{"type":"Pointer","sped":2}]})",
                "sped: unknown field"},
        BadCase{R"({"name":"x","components":[{"type":"NoSuchThing"}]})", "NoSuchThing"},
        BadCase{R"({"name":"x","components":[{"type":"Pointer","target":"#nobody"}]})", "nobody"},
        BadCase{R"({"name":"x","position":[1]})", "position"},
        BadCase{R"({"name":"x","layer":"NoLayer"})", "layer"},
        BadCase{R"({"name":"x","children":[{"name":"y","template":"missing"}]})", "template"}));

}  // namespace
}  // namespace bv::test
