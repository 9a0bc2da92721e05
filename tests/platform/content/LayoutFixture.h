#pragma once
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "platform/content/BattleLayout.h"
#include "platform/content/ContentLibrary.h"

namespace bv::test {

// The expanded object list of a battle description, as the scene loader would build it.
class LayoutFixture : public ::testing::Test {
 protected:
  void SetUp() override { ContentLibrary::Install(); }
  bool Expand(const nlohmann::json& battle) {
    objects = nlohmann::json::array();
    error.clear();
    return BattleLayout::Expand(battle, "scenes/Test.json", objects, error);
  }
  static const nlohmann::json* Named(const nlohmann::json& list, const std::string& name) {
    for (const nlohmann::json& o : list)
      if (o.value("name", "") == name) return &o;
    return nullptr;
  }
  nlohmann::json objects;
  std::string error;
};

}  // namespace bv::test
