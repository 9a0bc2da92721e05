/*
 * Shows the game's own full-screen adverts, from reading their settings to paying out the reward.
 * Input() moves a real-time clock on, and loading and the gap between interstitials are measured
 * against that clock. Open() and Close() are a pair around the overlay: the first saves the time
 * scale and captures input, the second gives the scale back but leaves the capture on until
 * Input() sees the closing fingers gone. HoldTime() runs from three hooks, so a time scale the
 * game sets behind an advert is remembered and put back to 0.
 */
#include "platform/sdk/HouseAdverts.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/input/Input.h"
#include "platform/input/Screen.h"
#include "platform/render/RenderSystem.h"

namespace bv {

namespace {
// A missing field counts as success and leaves out alone, so the defaults in HouseAdvertsConfig
// stay in force. The limits are inclusive: 0 and 3600 pass, 3600.5 is refused.
bool ReadSeconds(const nlohmann::json& json, const char* field, const std::string& file, float& out,
                 std::string& error) {
  auto it = json.find(field);
  if (it == json.end()) return true;
  if (!it->is_number() || it->get<double>() < 0 || it->get<double>() > 3600) {
    error = file + ": field '" + field + "' must be a number of seconds from 0 to 3600";
    return false;
  }
  out = it->get<float>();
  return true;
}

// Follows ReadSeconds: absent keeps the default, present but malformed fails with the place named
// in error.
bool ReadColour(const nlohmann::json& json, const char* field, const std::string& where, Color& out,
                std::string& error) {
  auto it = json.find(field);
  if (it == json.end()) return true;
  if (!it->is_string() || !Color::FromHex(it->get<std::string>().c_str(), out)) {
    error = where + ": field '" + field + "' must be a colour such as \"#6b7f4a\"";
    return false;
  }
  return true;
}
}  // namespace

bool HouseAdvertsConfig::FromJson(const nlohmann::json& json, const std::string& file,
                                  HouseAdvertsConfig& out, std::string& error) {
  // Parsing fills a local copy that is moved to out at the very end, so a failure halfway leaves
  // the caller's config as it was.
  HouseAdvertsConfig c;
  if (!json.is_object()) {
    error = file + ": expected an object";
    return false;
  }
  if (!ReadSeconds(json, "interstitialInterval", file, c.interstitialInterval, error) ||
      !ReadSeconds(json, "loadSeconds", file, c.loadSeconds, error) ||
      !ReadSeconds(json, "videoSeconds", file, c.videoSeconds, error) ||
      !ReadSeconds(json, "interstitialSeconds", file, c.interstitialSeconds, error))
    return false;
  if (auto it = json.find("adverts"); it != json.end()) {
    if (!it->is_array()) {
      error = file + ": field 'adverts' must be a list";
      return false;
    }
    for (size_t i = 0; i < it->size(); ++i) {
      const nlohmann::json& a = (*it)[i];
      const std::string where = file + ": adverts[" + std::to_string(i) + "]";
      HouseAdvert ad;
      // The order of these tests matters: operator[] on a const json object must not be given a
      // missing key, so contains() has to come first.
      if (!a.is_object() || !a.contains("title") || !a["title"].is_string() ||
          (a.contains("line") && !a["line"].is_string())) {
        error = where + ": needs a text 'title' and may have a text 'line'";
        return false;
      }
      ad.title = a["title"].get<std::string>();
      if (a.contains("line")) ad.line = a["line"].get<std::string>();
      if (!ReadColour(a, "hull", where, ad.hull, error) ||
          !ReadColour(a, "accent", where, ad.accent, error))
        return false;
      c.adverts.push_back(std::move(ad));
    }
  }
  out = std::move(c);
  return true;
}

HouseAdverts::HouseAdverts(HouseAdvertsConfig c) : config(std::move(c)) {
  // Open() takes nextAdvert modulo the list size, so the list must hold at least one advert.
  if (config.adverts.empty()) config.adverts.emplace_back();
  // Nothing is loaded at the start; with the default of 3 both kinds become ready once the clock
  // reaches 3.
  rewardLoadAt = interstitialLoadAt = config.loadSeconds;
  // The callback captures this, which is why the destructor has to remove the overlay.
  overlayId = RenderSystem::AddOverlay([this](RenderDevice& d) { overlay.Draw(d); }, kOverlayOrder);
}

HouseAdverts::~HouseAdverts() {
  RenderSystem::RemoveOverlay(overlayId);
  // After Close() the scale is already back, so it is restored here only if an advert is still up.
  if (overlay.IsOpen()) Time::SetTimeScale(restoreScale);
  if (capturing) Input::SetCaptured(false);
}

void HouseAdverts::ShowInterstitial() {
  if (clock - lastInterstitial < config.interstitialInterval) return;
  // The attempt is stamped before the checks below, so one that finds nothing loaded still uses up
  // the interval. With an interval of 180, a failed attempt at 200 blocks the next until 380.
  lastInterstitial = clock;
  if (!interstitialLoaded || overlay.IsOpen()) return;
  interstitialLoaded = false;
  onInterstitialShown.Raise();
  Open(AdvertOverlay::Kind::Interstitial, config.interstitialSeconds);
}

void HouseAdverts::ShowRewardedVideo() {
  if (!rewardLoaded || overlay.IsOpen()) return;
  rewardLoaded = false;
  onRewardedVideoShown.Raise();
  Open(AdvertOverlay::Kind::Rewarded, config.videoSeconds);
  onRewardedVideoStarted.Raise();
}

void HouseAdverts::Open(AdvertOverlay::Kind kind, float seconds) {
  // Both kinds share one counter, so with three adverts the picks run 0, 1, 2, 0 whichever kind is
  // shown.
  overlay.Open(kind, config.adverts[nextAdvert++ % config.adverts.size()], seconds);
  // Save the scale before zeroing it, or Close() would restore 0. The write count is taken after
  // our own write, so HoldTime() can tell a later write by the game from this one.
  restoreScale = Time::timeScale();
  Time::SetTimeScale(0);
  ownWrite = Time::timeScaleWrites();
  capturing = true;
  Input::SetCaptured(true);
  // A finger already down when the advert opened is not a press on its button.
  pressedFinger = -1;
  BV_LOG(Info, "adverts",
         (kind == AdvertOverlay::Kind::Rewarded ? "rewarded video" : "interstitial") << " shown");
}

void HouseAdverts::Close() {
  // Both answers describe the open advert, so they are read before the overlay closes.
  const bool rewarded = overlay.kind() == AdvertOverlay::Kind::Rewarded;
  const bool granted = overlay.ButtonCollects();
  overlay.Close();
  Time::SetTimeScale(restoreScale);
  // Capturing stays on here; Input() compares these finger ids with the current touches to decide
  // when to release it.
  heldAtClose.clear();
  for (const Touch& t : Input::CapturedTouches()) heldAtClose.push_back(t.fingerId);
  if (rewarded) {
    // Loading restarts from the close: closed at clock 20 with loadSeconds 3, the next one is
    // ready at 23. The reward event comes before the closed event, and closing too early raises
    // only the latter.
    rewardLoadAt = clock + config.loadSeconds;
    if (granted) onRewardedVideoRewarded.Raise();
    onRewardedVideoClosed.Raise();
  } else {
    interstitialLoadAt = clock + config.loadSeconds;
  }
}

void HouseAdverts::HoldTime() {
  if (!overlay.IsOpen()) return;
  // Whatever the game set behind the advert (a scene load starts a level at 1, a lost focus
  // pauses) is what it gets back when the advert closes.
  if (Time::timeScaleWrites() != ownWrite) restoreScale = Time::timeScale();
  // The write count matters as well as the value: a game that pauses behind the advert writes 0,
  // which looks like our hold but must be what it gets back.
  if (Time::timeScale() != 0 || Time::timeScaleWrites() != ownWrite) {
    Time::SetTimeScale(0);
    ownWrite = Time::timeScaleWrites();
  }
}

Rect HouseAdverts::ButtonInTouchSpace() const {
  const Vector2 screen(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
  Rect r = overlay.ButtonRect(screen);
  // The overlay measures y from the top, touches from the bottom. On a screen 1080 high, a button
  // at y 900 with height 100 gets y 80.
  r.y = screen.y - r.y - r.height;
  return r;
}

Vector2 HouseAdverts::ButtonCentre() const {
  const Rect r = ButtonInTouchSpace();
  return {r.x + r.width / 2, r.y + r.height / 2};
}

void HouseAdverts::ReadInput() {
  const Rect button = ButtonInTouchSpace();
  bool activate = false;
  for (const Touch& t : Input::CapturedTouches()) {
    // A press needs both ends on the button: the finger must begin there and lift there. Sliding
    // off before lifting does nothing.
    if (t.phase == TouchPhase::Began && button.Contains(t.position)) pressedFinger = t.fingerId;
    if (t.fingerId != pressedFinger) continue;
    if (t.phase == TouchPhase::Ended) {
      activate = button.Contains(t.position);
      pressedFinger = -1;
    } else if (t.phase == TouchPhase::Canceled) {
      pressedFinger = -1;
    }
  }
  // Escape closes at any moment, even during the countdown; Return and Space work only once the
  // button collects.
  if (Input::CapturedKeyDown(KeyCode::Escape)) activate = true;
  if ((Input::CapturedKeyDown(KeyCode::Return) || Input::CapturedKeyDown(KeyCode::Space)) &&
      overlay.ButtonCollects())
    activate = true;
  // Closing waits until the loop is done, because Close() walks the captured touches again and
  // raises events.
  if (activate) Close();
}

void HouseAdverts::Input() {
  // Unscaled time is needed because the scale is 0 while an advert is up.
  const float dt = Time::unscaledDeltaTime();
  clock += dt;
  if (overlay.IsOpen()) {
    overlay.Advance(dt);
    // Runs before ReadInput(), so a close in this same call restores the latest scale the game
    // asked for.
    HoldTime();
    Input::SetCaptured(true);
    ReadInput();
  } else if (capturing) {
    // The finger that closed the advert lifts before the game sees touches again; a new
    // finger is the game's at once.
    bool held = false;
    // A touch in its Ended phase still counts as held, so the game is not handed the lift. A touch
    // that has just begun does not count, even if it reuses a remembered id.
    for (const Touch& t : Input::CapturedTouches())
      held = held ||
             (t.phase != TouchPhase::Began &&
              std::find(heldAtClose.begin(), heldAtClose.end(), t.fingerId) != heldAtClose.end());
    if (!held) {
      capturing = false;
      heldAtClose.clear();
    }
    Input::SetCaptured(capturing);
  }
  // Readiness changes only while no advert is up.
  if (!overlay.IsOpen() && !interstitialLoaded && clock >= interstitialLoadAt)
    interstitialLoaded = true;
  if (!overlay.IsOpen() && !rewardLoaded && clock >= rewardLoadAt) {
    rewardLoaded = true;
    onRewardedVideoLoaded.Raise();
  }
}

// Catches a time scale written since Input() ran.
void HouseAdverts::AfterUpdate(float, float) { HoldTime(); }

void HouseAdverts::EndOfFrame() { HoldTime(); }

void HouseAdverts::Reset() {
  // The world is going: an advert over it goes too, without paying anything.
  if (overlay.IsOpen()) {
    overlay.Close();
    // This delays only a kind that is not loaded; one that is already loaded stays ready.
    rewardLoadAt = interstitialLoadAt = clock + config.loadSeconds;
  }
  capturing = false;
  heldAtClose.clear();
  pressedFinger = -1;
  Input::SetCaptured(false);
}

}  // namespace bv
