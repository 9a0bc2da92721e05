#include <gtest/gtest.h>

#include <string>

#include "battle/BattleFixture.h"
#include "support/AppRunner.h"
#include "support/TempDir.h"

namespace battle_test {
namespace {

// The whole program, started straight into the first battle from the command line.
TEST(Level1_1Test, RunsSixHundredFramesHeadlessWithoutErrors) {
  bv::test::TempDir data;
  ErrorLog errors;
  bv::test::AppResult r = bv::test::RunProgram({"--headless", "--scene", "Level1-1", "--frames",
                                                "600", "--seed", "5", "--data-dir", data.str()});
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_NE(r.out.find("scene=Level1-1 frames=600"), std::string::npos) << r.out << r.err;
  EXPECT_TRUE(errors.lines.empty()) << errors.Joined();
}

}  // namespace
}  // namespace battle_test
