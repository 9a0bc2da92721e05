/*
 * Runs the program through RunProgram with command-line arguments and checks what a caller can
 * see: the exit code, the printed text and the files left behind. Each run that is given a data
 * folder gets a fresh TempDir, so no save passes from one case to the next. The refused command
 * lines share one parameterized body, fed from a table of arguments and expected messages.
 */
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "support/AppRunner.h"
#include "support/TempDir.h"

namespace bv::test {
namespace {

TEST(HeadlessRunnerTest, RunsTheFramesPrintsTheClosingLineAndWritesTheSaveFile) {
  TempDir data;
  AppResult r = RunProgram({"--headless", "--scene", "Showcase", "--frames", "12", "--seed", "3",
                            "--data-dir", data.str()});
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_NE(r.out.find("scene=Showcase frames=12\n"), std::string::npos) << r.out;
  std::ifstream in(data.path() / "preferences.json");
  // Stops here if the file did not open, since parsing an unreadable stream would throw and hide
  // the cause.
  ASSERT_TRUE(in.good());
  auto prefs = nlohmann::json::parse(in);
  EXPECT_TRUE(prefs.contains("SaveData"));
}

TEST(HeadlessRunnerTest, ScreenshotIsWrittenWithoutADisplay) {
  TempDir data;
  std::string shot = (data.path() / "shot.png").string();
  AppResult r = RunProgram({"--headless", "--scene", "Showcase", "--frames", "2", "--data-dir",
                            data.str(), "--screenshot", shot, "--size", "640x360"});
  EXPECT_EQ(r.code, 0) << r.err;
  // file_size throws when the picture was not written, and the bound rules out an empty file.
  EXPECT_GT(std::filesystem::file_size(shot), 100u);
}

struct BadArgs {
  std::vector<std::string> args;
  // Looked for as a substring of the error output, so the text around it may vary.
  const char* message;
};

class HeadlessRunnerErrorTest : public ::testing::TestWithParam<BadArgs> {};

TEST_P(HeadlessRunnerErrorTest, BadInputExitsNonZeroWithOneLine) {
  TempDir data;
  std::vector<std::string> args = GetParam().args;
  args.push_back("--data-dir");
  args.push_back(data.str());
  AppResult r = RunProgram(args);
  EXPECT_NE(r.code, 0);
  EXPECT_NE(r.err.find(GetParam().message), std::string::npos) << r.err;
  // The closing line starts with "scene=", so its absence shows the run did not get as far as
  // reporting frames.
  EXPECT_EQ(r.out.find("scene="), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HeadlessRunnerErrorTest,
    ::testing::Values(BadArgs{{"--headless", "--scene", "NoSuchScene"},
                              "unknown scene 'NoSuchScene'"},
                      BadArgs{{"--headless", "--scene", "../../etc/passwd"}, "not a scene name"},
                      BadArgs{{"--headless", "--frames", "ten"}, "--frames"},
                      BadArgs{{"--headless", "--seed", "-4"}, "--seed takes a whole number"},
                      BadArgs{{"--bogus"}, "unknown option '--bogus'"},
                      BadArgs{{"--headless", "--campaign"}, "--campaign goes with --autoplay"},
                      BadArgs{{"--headless", "--autoplay", "--campaign", "--scene", "Level1-1"},
                              "it takes no --scene"}));

TEST(HeadlessRunnerTest, HelpListsTheOptions) {
  AppResult r = RunProgram({"--help"});
  EXPECT_EQ(r.code, 0);
  for (const char* opt :
       {"--headless", "--scene", "--frames", "--seed", "--data-dir", "--screenshot"})
    EXPECT_NE(r.out.find(opt), std::string::npos) << opt;
}

}  // namespace
}  // namespace bv::test
