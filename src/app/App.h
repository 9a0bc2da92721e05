#pragma once
#include <chrono>
#include <memory>
#include <string>

#include "app/CommandLine.h"

namespace bv {

class AnalyticsLog;
class AudioKit;
class DataFolderLock;
class DesktopShare;
class FilePrefs;
class HouseAdverts;
class RenderDevice;
class RunRecorder;
class RunReplayer;
class SdlRenderDevice;

// The program around the engine: command line, save file, content, window or headless loop.
class App {
 public:
  explicit App(AppOptions options);
  ~App();

  // Runs to the end; the process exit code. Messages for the player or the caller go to
  // stdout (the closing line of a headless run) and stderr (one line per failure).
  int Run();

  static constexpr const char* kStartScene = "InitScene";
  static constexpr const char* kAdvertsFile = "adverts.json";

 private:
  bool Start(std::string& error);
  bool StartServices(std::string& error);
  int RunHeadless();
  int RunWindow();
  // False when the save store holds progress it could not write.
  bool Shutdown();
  bool WriteScreenshot();
  void SyncScreenSize();
  void ReportTiming(const std::string& what);
  // The length of the next frame: the recorded one in a replay.
  float FrameTime(int frame, float measured) const;
  // Writes the record, or checks the replay against it; the exit code so far or a failure's.
  int FinishRecording(int frames, int code);

  AppOptions options;
  std::unique_ptr<DataFolderLock> folderLock;
  std::unique_ptr<FilePrefs> prefs;
  int noticeOverlay = 0;
  std::unique_ptr<RunRecorder> recorder;
  std::unique_ptr<RunReplayer> replayer;
  std::unique_ptr<AudioKit> audio;
  std::unique_ptr<AnalyticsLog> analytics;
  std::unique_ptr<HouseAdverts> adverts;
  std::unique_ptr<DesktopShare> share;
  std::unique_ptr<RenderDevice> device;
  SdlRenderDevice* sdlDevice = nullptr;
  bool started = false;
  std::chrono::steady_clock::time_point startTime;
};

// argv to exit code: what main() does, callable from tests.
int RunApp(int argc, char** argv);

}  // namespace bv
