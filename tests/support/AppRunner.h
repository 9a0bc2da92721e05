#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/App.h"
#include "catalogue/TanksManagers.h"
#include "core/Data_LoaderController.h"
#include "services/Analytics.h"

namespace bv::test {

struct AppResult {
  int code = 0;
  std::string out, err;
};

// Runs the whole program in this process, as the command line would, capturing its output.
// Each run starts like a fresh process: the save store keeps nothing from the last one.
inline AppResult RunProgram(std::vector<std::string> args) {
  Data_LoaderController::Reset();
  // Nor the analytics events a process keeps: a new process starts with none.
  Analytics::ClearLogged();
  // Nor the tank the last run's map picked for its battle's shell slots.
  TanksManagers::ResetTI();
  args.insert(args.begin(), "brontovale");
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  AppResult r;
  ::testing::internal::CaptureStdout();
  ::testing::internal::CaptureStderr();
  r.code = RunApp(static_cast<int>(argv.size()), argv.data());
  r.out = ::testing::internal::GetCapturedStdout();
  r.err = ::testing::internal::GetCapturedStderr();
  return r;
}

}  // namespace bv::test
