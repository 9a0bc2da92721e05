/*
 * Takes the program from command line to exit code: it sets up the save folder, services, audio
 * and drawing, runs the frame loop, then takes it all down again. RunApp parses the arguments and
 * hands them to Run, which goes through Start, one of the two loops and Shutdown. Start installs
 * raw pointers to objects the App owns into global slots and the engine's list of systems, so
 * Shutdown has to clear those before it frees the objects. Both loops get the frame length from
 * FrameTime, which is where a recording or a replay hooks in, and both end in FinishRecording.
 */
#include "app/App.h"

#include <chrono>
#include <cstdio>
#include <thread>

#include "app/Autoplay.h"
#include "app/CampaignAutoplay.h"
#include "app/FramePacer.h"
#include "app/IconArt.h"
#include "app/RunRecorder.h"
#include "app/RunReplayer.h"
#include "app/SaveNotice.h"
#include "app/WakeSources.h"
#include "core/Data_LoaderController.h"
#include "garage/FirstFreeShell.h"
#include "platform/audio/AudioKit.h"
#include "platform/audio/AudioSystem.h"
#include "platform/content/ContentLibrary.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/SceneManager.h"
#include "platform/input/Input.h"
#include "platform/input/Screen.h"
#include "platform/prefs/DataFolder.h"
#include "platform/prefs/DataFolderLock.h"
#include "platform/prefs/FilePrefs.h"
#include "platform/render/NullRenderDevice.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SdlRenderDevice.h"
#include "platform/render/SdlWindow.h"
#include "platform/sdk/AnalyticsLog.h"
#include "platform/sdk/DesktopShare.h"
#include "platform/sdk/HouseAdverts.h"
#include "platform/sdk/PrivateFolder.h"

namespace bv {

namespace {
// Flushes the preferences once per frame, after everything that frame wrote.
class PrefsFlusher final : public EngineSystem {
 public:
  int Order() const override { return 1000; }
  // The write itself happens on the store's own thread, so no frame waits for the disk.
  void EndOfFrame() override { PrefsStore::Current().FlushLater(); }
};
// The engine is handed plain pointers to these two. They have static storage, so they outlive an
// App; Start registers them and Shutdown takes them out.
PrefsFlusher gFlusher;
AudioSystem gAudioSystem;
}  // namespace

// The clock starts here and not in Run, so the times ReportTiming prints include the whole of
// Start.
App::App(AppOptions o) : options(std::move(o)), startTime(std::chrono::steady_clock::now()) {}

// Usually a second call, since Run shuts down by itself to learn whether the save succeeded. The
// cleared flags and null pointers of the first call make this one skip what is done. After --help
// or --version it is the first.
App::~App() { Shutdown(); }

// May fail halfway with some parts already installed. It undoes nothing itself: Run calls Shutdown
// after a failure, which copes with parts that were never created.
bool App::Start(std::string& error) {
  if (!options.replay.empty()) {
    RunRecord record;
    if (!RunRecord::Load(options.replay, record, error)) return false;
    // A different build is only a warning. The replay still runs, and FinishRecording decides
    // whether it matched.
    if (record.build != RunRecord::ThisBuild()) {
      std::fprintf(stderr,
                   "brontovale: %s was recorded by another build (%s); it may play differently\n",
                   options.replay.c_str(), record.build.c_str());
    }
    // The record overrides the scene, seed and size from the command line. This has to come before
    // the random generator is seeded and the device is created, and before the record is moved
    // into the replayer.
    options.scene = record.scene;
    options.seed = record.seed;
    options.seedGiven = true;
    options.width = record.width;
    options.height = record.height;
    replayer = std::make_unique<RunReplayer>(std::move(record));
  }
  Random::InitState(
      options.seedGiven
          ? options.seed
          : static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
  // The save file: a folder we cannot use still lets the game run, on an in-memory store.
  DataFolder folder = DataFolder::Open(options.dataDir);
  if (folder.Ok()) {
    folderLock = std::make_unique<DataFolderLock>();
    // The lock is taken before the analytics log and the preferences open their files in the
    // folder. A folder that opens but cannot be locked ends the start, unlike one that cannot be
    // opened.
    if (!folderLock->Acquire(folder.Path(), error)) return false;
    analytics = std::make_unique<AnalyticsLog>(folder.Path());
    AnalyticsSink::Install(analytics.get());
    prefs = std::make_unique<FilePrefs>(folder.Path());
    PrefsStore::Install(prefs.get());
  } else {
    BV_LOG(Error, "app", folder.Error() << "; progress will not be saved this run");
    // A folder the user named must work or the start fails; with the default one the run goes on
    // and prefs stays null.
    if (!options.dataDir.empty()) {
      error = "cannot use --data-dir '" + options.dataDir + "': " + folder.Error();
      return false;
    }
  }
  Engine::AddSystem(&gFlusher);
  Engine::AddSystem(&gAudioSystem);

  // Goes before StartServices and the scene check, which both read through the content library.
  ContentLibrary::Install(options.assetDir);
  if (!StartServices(error)) return false;
  std::string scene = options.scene.empty() ? kStartScene : options.scene;
  if (!SceneManager::SceneExists(scene)) {
    error = ContentLibrary::IsSafeName(scene) ? "unknown scene '" + scene + "'"
                                              : "not a scene name: '" + scene + "'";
    return false;
  }

  // The save store is read before any scene behaviour runs.
  Data_LoaderController::Init();

  audio = options.headless ? std::make_unique<AudioKit>(nullptr) : AudioKit::CreateForDevice();
  AudioKit::Install(audio.get());

  // A headless run with a screenshot still needs real drawing, so it gets an offscreen SDL device;
  // without one it falls through to the null device.
  bool wantPixels = !options.headless || !options.screenshot.empty();
  if (wantPixels) {
    SdlRenderOptions ro;
    ro.width = options.width;
    ro.height = options.height;
    ro.offscreen = options.headless;
    ro.fullscreen = options.fullscreen;
    auto sdl = SdlRenderDevice::Create(ro);
    // Only a windowed run fails here. A headless one carries on with the null device.
    if (!sdl && !options.headless) {
      error = "no window could be opened (no display?); run with --headless instead";
      return false;
    }
    // A borrowed pointer, taken before ownership moves to device. It stays null with the null
    // device, hence the checks wherever it is used.
    sdlDevice = sdl.get();
    device = std::move(sdl);
  }
  if (!device) device = std::make_unique<NullRenderDevice>(Vector2(options.width, options.height));
  RenderSystem::Install(device.get());
  // The overlay keeps a raw pointer to the store, so Shutdown removes it before freeing prefs.
  if (prefs) {
    FilePrefs* store = prefs.get();
    noticeOverlay = RenderSystem::AddOverlay(
        [store](RenderDevice& d) { SaveNotice::Draw(d, store->Problem()); }, 1 << 20);
  }
  RenderSystem::clearColour = Color(0.09f, 0.11f, 0.15f);
  SyncScreenSize();
  if (sdlDevice && sdlDevice->Window()) sdlDevice->Window()->SetIcon(IconArt::Paint(128));
  // A replay's input is the record's alone.
  if (sdlDevice && sdlDevice->Window() && !replayer) {
    sdlDevice->Window()->AddListener([](const SDL_Event& e) { Input::HandleSdlEvent(&e); });
  }

  if (replayer) Engine::AddSystem(replayer.get());
  if (!options.record.empty()) {
    RunRecord start;
    start.build = RunRecord::ThisBuild();
    // The seed in force, not the option: a run seeded from the clock can be replayed too.
    start.seed = Random::Seed();
    start.scene = scene;
    start.width = options.width;
    start.height = options.height;
    start.autoplay = options.autoplay;
    recorder = std::make_unique<RunRecorder>(std::move(start));
    Engine::AddSystem(recorder.get());
  }

  // Set before the scene loads, so that a failed load still gets its Engine::Reset in Shutdown.
  started = true;
  FirstFreeShell::GrantOnDirectStart(scene);
  if (!SceneManager::LoadScene(scene)) {
    error = SceneManager::LastError();
    return false;
  }
  return true;
}

// The local advertising side and the desktop's sharing.
bool App::StartServices(std::string& error) {
  HouseAdvertsConfig config;
  nlohmann::json json;
  std::string readError;
  // An advert file that cannot be read costs a warning and leaves the default config; one that
  // reads but is rejected by FromJson stops the start.
  if (ContentLibrary::ReadJson(kAdvertsFile, json, readError)) {
    if (!HouseAdvertsConfig::FromJson(json, kAdvertsFile, config, error)) return false;
  } else {
    BV_LOG(Warning, "adverts", readError << "; showing the plain house advert");
  }
  adverts = std::make_unique<HouseAdverts>(std::move(config));
  AdvertSide::Install(adverts.get());
  Engine::AddSystem(adverts.get());
  share = std::make_unique<DesktopShare>(PrivateFolder::Locate(DataFolder::SystemEnvironment));
  DesktopShare::Install(share.get());
  return true;
}

int App::Run() {
  if (options.help) {
    std::fputs(UsageText().c_str(), stdout);
    return 0;
  }
  if (options.version) {
    std::fputs(VersionText().c_str(), stdout);
    return 0;
  }
  std::string error;
  if (!Start(error)) {
    std::fprintf(stderr, "brontovale: %s\n", error.c_str());
    Shutdown();
    return 2;
  }
  int code = options.headless ? RunHeadless() : RunWindow();
  // Unsaved progress gives 4 only if nothing else failed; an earlier code is kept.
  if (!Shutdown() && code == 0) code = 4;
  return code;
}

int App::RunHeadless() {
  // A campaign runs until its bot is done, unless a frame count caps it.
  int frames = options.frames < 0 ? (options.campaign ? 100000000 : 600) : options.frames;
  // A replay runs for its recorded length unless a frame count was given.
  if (replayer && options.frames < 0) frames = replayer->FrameCount();
  int ran = 0;
  Autoplay bot;
  CampaignAutoplay campaign;
  if (options.autoplay)
    Engine::AddSystem(options.campaign ? static_cast<EngineSystem*>(&campaign) : &bot);
  // With 600 frames asked for, drawing is on only when ran is 599. If a quit comes during the
  // hundredth frame, the loop ends with ran at 100 and nothing drawn, which the screenshot code
  // below makes up for.
  for (; ran < frames && !Engine::QuitRequested(); ++ran) {
    // Software drawing is the slow part of a headless run; only the screenshot needs it.
    RenderSystem::drawFrames = ran + 1 == frames;
    // A fixed step of a sixtieth of a second, whatever the real time taken: 600 frames are ten
    // seconds of play. A replay uses its recorded steps instead.
    Engine::Frame(FrameTime(ran, 1.0f / 60.0f));
  }
  // Both bots live on this function's stack, so the engine must let go of the pointer before it
  // returns.
  if (options.autoplay)
    Engine::RemoveSystem(options.campaign ? static_cast<EngineSystem*>(&campaign) : &bot);
  // Read before the flag is put back to true, or the check below would think the last frame was
  // drawn.
  bool drewLast = RenderSystem::drawFrames;
  RenderSystem::drawFrames = true;
  int code = 0;
  if (!options.screenshot.empty()) {
    // A run that ended early (the bot, a quit) has not drawn its last frame yet.
    if (!drewLast && RenderSystem::Device()) {
      RenderDevice& d = *RenderSystem::Device();
      d.BeginFrame(RenderSystem::clearColour);
      RenderSystem::DrawScene(d);
      d.EndFrame();
    }
    if (!WriteScreenshot()) code = 3;
  }
  if (options.timing) ReportTiming("last frame (" + SceneManager::GetActiveSceneName() + ")");
  PrefsStore::Current().Flush();
  std::printf("scene=%s frames=%d\n", SceneManager::GetActiveSceneName().c_str(), ran);
  if (options.campaign) {
    std::printf("%s\n", campaign.ClosingLine(ran).c_str());
    if (code == 0) code = campaign.ExitCode();
  } else {
    std::printf("%s\n", Autoplay::OutcomeLine(ran).c_str());
  }
  code = FinishRecording(ran, code);
  std::fflush(stdout);
  return code;
}

float App::FrameTime(int frame, float measured) const {
  const float dt = replayer ? replayer->FrameTime(frame) : measured;
  // Gets the length the frame will really use. The loops call this once per frame, as the argument
  // to Engine::Frame, so the recorder hears of a frame before it runs.
  if (recorder) recorder->BeginFrame(dt);
  return dt;
}

int App::FinishRecording(int frames, int code) {
  // Read while the scene's controllers still exist; Shutdown resets the engine later.
  const std::string outcome = Autoplay::OutcomeLine(frames);
  if (recorder) {
    std::string error;
    Engine::RemoveSystem(recorder.get());
    if (!recorder->Finish(options.record, outcome, error)) {
      std::fprintf(stderr, "brontovale: %s\n", error.c_str());
      if (code == 0) code = 3;
    }
  }
  if (replayer) {
    Engine::RemoveSystem(replayer.get());
    const RunRecord& r = replayer->Record();
    if (replayer->DivergedAt() >= 0) {
      std::fprintf(stderr, "brontovale: the replay left the record at frame %lld\n",
                   static_cast<long long>(replayer->DivergedAt()));
      // A failure already found keeps its own code; 5 is given only to a run that was fine until
      // now.
      if (code == 0) code = 5;
    } else if (replayer->FramesCompared() != replayer->FrameCount() || outcome != r.outcome) {
      std::fprintf(stderr,
                   "brontovale: the replay ended '%s' after %d of %d frames; the record "
                   "ended '%s'\n",
                   outcome.c_str(), replayer->FramesCompared(), replayer->FrameCount(),
                   r.outcome.c_str());
      if (code == 0) code = 5;
    } else {
      std::printf("replay: all %d frames matched the record\n", replayer->FrameCount());
    }
  }
  return code;
}

int App::RunWindow() {
  using Clock = std::chrono::steady_clock;
  auto last = Clock::now();
  bool minimised = false;
  int ran = 0;
  FramePacer pacer;
  pacer.SetEventWait([this](int ms) { return device->WaitForEvent(ms); });
  RenderSystem::drawOnlyChanges = true;
  // A negative limit means no limit: the window stays open until a quit.
  const int frameLimit = replayer && options.frames < 0 ? replayer->FrameCount() : options.frames;
  while (!Engine::QuitRequested() && (frameLimit < 0 || ran < frameLimit)) {
    WindowEvents ev = device->PumpEvents();
    if (ev.quitRequested) break;
    // Done before the frame, so that input and layout already work with the new size.
    if (ev.sizeChanged) SyncScreenSize();
    if (ev.exposed || ev.sizeChanged) RenderSystem::Invalidate();
    if (Input::GetKeyDown(KeyCode::F11)) device->SetFullscreen(!device->IsFullscreen());
    if (ev.focusLost) Engine::SendApplicationFocus(false);
    if (ev.focusGained) Engine::SendApplicationFocus(true);
    if (ev.minimised) {
      minimised = true;
      Engine::SendApplicationPause(true);
    }
    if (ev.restored) {
      minimised = false;
      Engine::SendApplicationPause(false);
    }
    auto now = Clock::now();
    float dt = std::chrono::duration<float>(now - last).count();
    last = now;
    // A long stall (a dragged window, a debugger) must not become one huge step.
    if (dt > 0.1f) dt = 0.1f;
    // With drawOnlyChanges set a frame may present nothing. Comparing the count before and after
    // tells whether this one did.
    int presented = RenderSystem::PresentedFrames();
    Engine::Frame(FrameTime(ran, dt));
    bool drew = RenderSystem::PresentedFrames() != presented;
    if (++ran == 1 && options.timing) ReportTiming("first frame drawn");
    if (minimised) std::this_thread::sleep_for(std::chrono::milliseconds(30));
    bool busy = drew || ev.events > 0 || WakeSources::AnyActive();
    // The first argument is true only if this frame was presented and the display's own wait
    // already held it back. The second tells the pacer whether anything was drawn, received or
    // still active.
    pacer.EndOfFrame(drew && sdlDevice && sdlDevice->PresentWaitsForDisplay(), busy);
  }
  RenderSystem::drawOnlyChanges = false;
  Engine::SendApplicationQuit();
  if (!options.screenshot.empty()) WriteScreenshot();
  if (options.timing)
    ReportTiming("last frame (" + SceneManager::GetActiveSceneName() + ", " +
                 std::to_string(RenderSystem::PresentedFrames()) + " of " + std::to_string(ran) +
                 " frames presented)");
  return FinishRecording(ran, 0);
}

void App::ReportTiming(const std::string& what) {
  double ms =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - startTime)
          .count();
  // Peak resident memory so far, as the kernel counts it.
  long peakKb = -1;
  // Where this file is missing, the figure printed stays at -1.
  if (FILE* f = std::fopen("/proc/self/status", "r")) {
    char line[256];
    while (std::fgets(line, sizeof line, f))
      if (std::sscanf(line, "VmHWM: %ld kB", &peakKb) == 1) break;
    std::fclose(f);
  }
  std::fprintf(stderr, "timing: %s after %.1f ms, peak memory %ld kB\n", what.c_str(), ms, peakKb);
}

void App::SyncScreenSize() {
  // Touches, the pointer and the interface all work in the drawing area's pixels.
  Vector2 size = device->Size();
  Screen::SetSize(static_cast<int>(size.x), static_cast<int>(size.y));
  if (sdlDevice && sdlDevice->Window()) Input::SetWindowSize(sdlDevice->Window()->Size());
}

bool App::WriteScreenshot() {
  if (!device->SavePng(options.screenshot)) {
    std::fprintf(stderr, "brontovale: could not write screenshot '%s'\n",
                 options.screenshot.c_str());
    return false;
  }
  return true;
}

// The order matters: the overlay goes before the store it reads, the scene is reset while the
// services are still installed, and the folder lock is released last. Once prefs is gone, a
// further call returns true.
bool App::Shutdown() {
  if (noticeOverlay != 0) {
    RenderSystem::RemoveOverlay(noticeOverlay);
    noticeOverlay = 0;
  }
  if (started) {
    Engine::Reset();
    started = false;
  }
  RenderSystem::Install(nullptr);
  // FinishRecording has normally removed these two by now; this covers a start that failed after
  // adding them.
  if (recorder) Engine::RemoveSystem(recorder.get());
  if (replayer) Engine::RemoveSystem(replayer.get());
  recorder.reset();
  replayer.reset();
  Engine::RemoveSystem(&gFlusher);
  Engine::RemoveSystem(&gAudioSystem);
  // Comes after the engine reset, so it includes what the scene wrote while closing. If the store
  // is still dirty afterwards, the write did not succeed.
  PrefsStore::Current().Flush();
  bool saved = true;
  if (prefs) {
    // The player must learn that this run's progress did not reach the disk.
    if (prefs->Dirty()) {
      saved = false;
      std::fprintf(stderr, "brontovale: the progress of this run was not saved: %s\n",
                   prefs->Problem().c_str());
    }
    // The global slot is cleared before the object is freed, and likewise for the services below,
    // so it never points at a dead one.
    PrefsStore::Install(nullptr);
    prefs.reset();
  }
  AudioKit::Install(nullptr);
  audio.reset();
  if (adverts) {
    Engine::RemoveSystem(adverts.get());
    AdvertSide::Install(nullptr);
    adverts.reset();
  }
  if (analytics) {
    AnalyticsSink::Install(nullptr);
    analytics.reset();
  }
  if (share) {
    DesktopShare::Install(nullptr);
    share.reset();
  }
  device.reset();
  // Last: everything that writes into the data folder is done with it.
  folderLock.reset();
  return saved;
}

int RunApp(int argc, char** argv) {
  std::vector<std::string> args(argv, argv + argc);
  AppOptions options;
  std::string error;
  if (!ParseCommandLine(args, options, error)) {
    std::fprintf(stderr, "brontovale: %s\n", error.c_str());
    // The same code as a failed start: 2 means the game never ran.
    return 2;
  }
  App app(std::move(options));
  return app.Run();
}

}  // namespace bv
