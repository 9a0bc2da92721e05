/*
 * Draws a modal advert as a pure function of the time since Open, the screen size and the advert's
 * colours and texts. Open resets the clock, Advance moves it on, and Draw paints from back to
 * front: dimmed screen, card, film, countdown, button. The film repeats while the countdown runs
 * once, both from the same elapsed time. Draw changes no state, so it can run any number of times
 * between advances.
 */
#include "platform/sdk/AdvertOverlay.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "platform/render/RenderDevice.h"

namespace bv {

namespace {
constexpr float kLoop = 5;  // seconds of the advert's little film
const Color kDim{0.02f, 0.04f, 0.08f, 0.84f};
const Color kCard{0.11f, 0.15f, 0.23f, 1};
const Color kCardEdge{0.98f, 0.83f, 0.36f, 1};
const Color kText{1, 0.96f, 0.86f, 1};
const Color kMuted{0.7f, 0.76f, 0.86f, 1};
const Color kGreen{0.22f, 0.7f, 0.32f, 1};
const Color kGrey{0.36f, 0.4f, 0.48f, 1};
const Color kEnemy{0.36f, 0.35f, 0.38f, 1};
const Color kEnemyAccent{0.62f, 0.2f, 0.18f, 1};

// The smaller ratio wins, so the 1920 by 1080 layout fits both ways: 1280 by 1024 gives 0.667,
// from the width. Lengths in the layout are multiplied by this factor.
float Scale(Vector2 screen) { return std::min(screen.x / 1920.0f, screen.y / 1080.0f); }

Rect CardRect(Vector2 screen) {
  const float s = Scale(screen);
  const float w = 1240 * s, h = 820 * s;
  return {(screen.x - w) / 2, (screen.y - h) / 2, w, h};
}

// Fast at first, slowing to a stop: 0.5 gives 0.75. The clamp lets callers pass times before the
// start or after the end and get 0 or 1.
float EaseOut(float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  return 1 - (1 - t) * (1 - t);
}

Color Darker(Color c, float f) { return {c.r * f, c.g * f, c.b * f, c.a}; }

TextStyle Style(float size, Color colour, bool bold, TextAlign align,
                TextVAlign valign = TextVAlign::Middle) {
  TextStyle st;
  st.size = size;
  st.colour = colour;
  st.bold = bold;
  st.align = align;
  st.valign = valign;
  return st;
}
}  // namespace

// Opening again while one is up replaces it and restarts the countdown. With zero or negative
// seconds the countdown is over at once.
void AdvertOverlay::Open(Kind kind, const HouseAdvert& ad, float seconds) {
  open = true;
  kind_ = kind;
  advert = ad;
  length = seconds;
  elapsed = 0;
}

float AdvertOverlay::SecondsLeft() const { return std::max(0.0f, length - elapsed); }

// Built on the same CardRect and Scale as Draw, which calls this too, so the rectangle reported is
// the one painted. At 1920 by 1080 it starts at (1206, 810).
Rect AdvertOverlay::ButtonRect(Vector2 screen) const {
  const Rect card = CardRect(screen);
  const float s = Scale(screen);
  const float w = 330 * s, h = 104 * s;
  return {card.x + card.width - w - 44 * s, card.y + card.height - h - 36 * s, w, h};
}

void AdvertOverlay::Draw(RenderDevice& device) const {
  if (!open) return;
  const Vector2 screen = device.Size();
  const float s = Scale(screen);
  device.FillRect({0, 0, screen.x, screen.y}, kDim);

  const Rect card = CardRect(screen);
  device.FillRoundedRect(
      {card.x - 6 * s, card.y - 6 * s, card.width + 12 * s, card.height + 12 * s}, 42 * s,
      kCardEdge);
  device.FillRoundedRect(card, 36 * s, kCard);

  // Header: the advert's badge and its tank's name.
  const Rect badge{card.x + 44 * s, card.y + 34 * s, 150 * s, 52 * s};
  device.FillRoundedRect(badge, 26 * s, kCardEdge);
  device.DrawText("ADVERT", badge, Style(30 * s, kCard, true, TextAlign::Centre));
  device.DrawText(advert.title, {badge.x + badge.width + 28 * s, badge.y - 10 * s, 800 * s, 72 * s},
                  Style(60 * s, kText, true, TextAlign::Left));

  const Rect film{card.x + 44 * s, card.y + 112 * s, card.width - 88 * s, 470 * s};
  // The film's tank starts outside this area and its clouds drift past both sides; the clip hides
  // them there. The matching pop must follow before the texts below the film are drawn.
  device.PushClipRect(film);
  DrawScreen(device, film, s);
  device.PopClipRect();

  device.DrawText(advert.line, {film.x, film.y + film.height + 16 * s, film.width, 56 * s},
                  Style(36 * s, kText, false, TextAlign::Left));

  // The countdown: a bar that fills on real time and a line saying what happens at its end.
  const Rect button = ButtonRect(screen);
  const Rect bar{film.x, button.y + button.height / 2 - 9 * s, button.x - film.x - 40 * s, 18 * s};
  // A zero length counts as finished, which also avoids dividing by it.
  const float done = length > 0 ? std::clamp(1 - SecondsLeft() / length, 0.0f, 1.0f) : 1;
  device.FillRoundedRect(bar, 9 * s, Darker(kGrey, 0.7f));
  // The fill is at least as wide as it is high, so its rounded ends keep their shape when little
  // time has passed.
  if (done > 0)
    device.FillRoundedRect({bar.x, bar.y, std::max(bar.height, bar.width * done), bar.height},
                           9 * s, kCardEdge);
  // Rounded up, so 4.2 seconds left reads 5 and the text never shows 0 while time remains.
  const int left = static_cast<int>(std::ceil(SecondsLeft()));
  std::string status;
  if (kind_ == Kind::Rewarded) {
    status = CountdownOver() ? "Reward ready!" : "Reward in " + std::to_string(left) + " s";
  } else {
    status =
        CountdownOver() ? "Thanks for watching" : "Advert ends in " + std::to_string(left) + " s";
  }
  device.DrawText(status, {bar.x, bar.y - 58 * s, bar.width, 44 * s},
                  Style(32 * s, CountdownOver() ? kCardEdge : kMuted, true, TextAlign::Left));

  // The label and the colour follow different rules: an interstitial says CLOSE throughout and
  // only turns green, while a rewarded video changes both when its countdown ends.
  const bool collect = ButtonCollects();
  // Green once pressing it is the thing to do.
  const Color face = CountdownOver() ? kGreen : kGrey;
  device.FillRoundedRect({button.x, button.y + 7 * s, button.width, button.height}, 30 * s,
                         Darker(face, 0.6f));
  device.FillRoundedRect(button, 30 * s, face);
  TextStyle label = Style(46 * s, {1, 1, 1, 1}, true, TextAlign::Centre);
  label.outlineWidth = 2 * s;
  label.outlineColour = {0, 0, 0, 0.35f};
  device.DrawText(collect ? "COLLECT" : "CLOSE", button, label);
}

void AdvertOverlay::DrawScreen(RenderDevice& device, Rect area, float s) const {
  // Time within the current loop: 7 seconds after opening, t is 2 and the scene is in its second
  // run.
  const float t = std::fmod(elapsed, kLoop);
  device.FillGradientRect(area, {0.45f, 0.68f, 0.93f, 1}, {0.83f, 0.91f, 0.97f, 1});

  // Clouds drift over the whole showing, not only one loop.
  for (int i = 0; i < 3; ++i) {
    // The path runs 150 scaled pixels past each side of the film. A cloud reaches at most 110 from
    // x, so it jumps back to the left while out of sight.
    const float x =
        area.x + std::fmod(elapsed * 22 * s + i * 420 * s, area.width + 300 * s) - 150 * s;
    const float y = area.y + (60 + 45 * i) * s;
    device.FillEllipse({x, y}, {90 * s, 26 * s}, 0, {1, 1, 1, 0.85f});
    device.FillEllipse({x + 50 * s, y - 16 * s}, {60 * s, 24 * s}, 0, {1, 1, 1, 0.85f});
  }

  const float groundY = area.y + area.height * 0.8f;
  std::array<Vector2, 8> hills{{{area.x, groundY},
                                {area.x, groundY - 110 * s},
                                {area.x + area.width * 0.2f, groundY - 170 * s},
                                {area.x + area.width * 0.45f, groundY - 90 * s},
                                {area.x + area.width * 0.7f, groundY - 190 * s},
                                {area.x + area.width * 0.9f, groundY - 120 * s},
                                {area.x + area.width, groundY - 150 * s},
                                {area.x + area.width, groundY}}};
  device.FillPolygon(hills, {0.42f, 0.62f, 0.36f, 1});
  device.FillRect({area.x, groundY, area.width, area.y + area.height - groundY},
                  {0.52f, 0.38f, 0.22f, 1});
  device.FillRect({area.x, groundY, area.width, 14 * s}, {0.36f, 0.58f, 0.25f, 1});

  const float unit = area.height / 9;
  // Our tank rolls in, raises its gun and fires; the shell arcs over to the enemy.
  const float drive = EaseOut(t / 1.4f);
  // Three units left of the film hides the tank completely, since its barrel reaches about 2.8
  // units ahead of the base.
  const float startX = area.x - 3 * unit, stopX = area.x + area.width * 0.27f;
  float tankX = startX + (stopX - startX) * drive;
  const float fireAt = 2.1f, hitAt = 3.3f;
  // Recoil: a jump back of a quarter unit that fades evenly over 0.3 seconds. It changes tankX
  // before the base is computed, so hull, wheels and muzzle all move together.
  if (t > fireAt && t < fireAt + 0.3f) tankX -= 0.25f * unit * (1 - (t - fireAt) / 0.3f);
  // Stays at 4 degrees until the drive ends at 1.4 seconds, then rises to 34 by 2.0, just before
  // the shot.
  const float barrel = 4 + 30 * EaseOut((t - 1.4f) / 0.6f);
  const Vector2 base{tankX, groundY - 1.0f * unit};
  DrawTank(device, base, unit, advert.hull, advert.accent, barrel, (tankX - startX) / unit, false);

  const Vector2 enemyBase{area.x + area.width * 0.8f, groundY - 1.0f * unit};
  const bool hit = t >= hitAt;
  DrawTank(device, enemyBase, unit * 0.8f, hit ? Darker(kEnemy, 0.35f) : kEnemy,
           hit ? Darker(kEnemyAccent, 0.35f) : kEnemyAccent, 12, 0, true);

  // Repeats the barrel's pivot (0.3, 0.85) and length 2.4 from DrawTank, so the flash and shell
  // start at the drawn tip. Change both places together.
  const float rad = barrel * 0.017453292f;
  const Vector2 muzzle{base.x + (0.3f + 2.4f * std::cos(rad)) * unit,
                       base.y - (0.85f + 2.4f * std::sin(rad)) * unit};
  if (t >= fireAt && t < fireAt + 0.18f) {
    const float f = 1 - (t - fireAt) / 0.18f;
    device.FillCircle(muzzle, (18 + 26 * f) * s, {1, 0.85f, 0.3f, 0.9f * f + 0.1f});
  }
  const Vector2 target{enemyBase.x, enemyBase.y - 0.5f * unit};
  if (t >= fireAt && t < hitAt) {
    // Runs from 0 at the shot to 1 at the hit. Halfway, the height is half peak and a quarter each
    // of muzzle and target.
    const float u = (t - fireAt) / (hitAt - fireAt);
    const float peak = std::min(muzzle.y, target.y) - area.height * 0.45f;
    const float x = muzzle.x + (target.x - muzzle.x) * u;
    // A parabola through the muzzle, the peak and the target.
    const float y = (1 - u) * (1 - u) * muzzle.y + 2 * u * (1 - u) * peak + u * u * target.y;
    device.FillCircle({x, y}, 9 * s, {0.15f, 0.15f, 0.17f, 1});
  }
  if (hit) {
    // The blast grows and fades out over 0.9 seconds; the smoke below goes on to the end of the
    // loop.
    const float e = (t - hitAt) / 0.9f;
    if (e < 1) {
      device.FillCircle(target, (40 + 120 * e) * s, {0.98f, 0.55f, 0.15f, 0.8f * (1 - e)});
      device.FillCircle(target, (24 + 70 * e) * s, {1, 0.9f, 0.4f, 0.9f * (1 - e)});
    }
    for (int i = 0; i < 3; ++i) {
      // Each puff starts 0.4 seconds further into its climb than the one before. Its opacity
      // reaches zero at 1.7, so the wrap back to the bottom does not show.
      const float rise = std::fmod((t - hitAt) + i * 0.4f, 1.7f);
      device.FillCircle({target.x + (i - 1) * 22 * s, target.y - rise * 90 * s},
                        (18 + rise * 20) * s, {0.3f, 0.3f, 0.32f, 0.5f * (1 - rise / 1.7f)});
    }
  }
}

void AdvertOverlay::DrawTank(RenderDevice& device, Vector2 base, float unit, Color hull,
                             Color accent, float barrelDegrees, float wheelTurn,
                             bool facingLeft) const {
  // Tank coordinates are in units with x forward and y up from the base; at() mirrors x for a tank
  // facing left and turns y into the screen's downward direction.
  const float dir = facingLeft ? -1.0f : 1.0f;
  auto at = [&](float x, float y) { return Vector2{base.x + dir * x * unit, base.y - y * unit}; };

  // Barrel first, so the turret covers its root.
  const float rad = barrelDegrees * 0.017453292f;
  device.DrawLine(at(0.3f, 0.85f), at(0.3f + 2.4f * std::cos(rad), 0.85f + 2.4f * std::sin(rad)),
                  0.26f * unit, Darker(hull, 0.7f), LineCap::Round);
  device.FillEllipse(at(-0.1f, 0.55f), {1.1f * unit, 0.55f * unit}, 0, accent);

  std::array<Vector2, 7> body{{at(-2.3f, -0.35f), at(-2.05f, -0.45f), at(1.85f, -0.45f),
                               at(2.3f, -0.1f), at(1.9f, 0.45f), at(-2.15f, 0.45f),
                               at(-2.3f, 0.25f)}};
  device.FillPolygon(body, hull);
  // Mirroring swaps which end is leftmost, and a rectangle needs its left edge. With base 100 and
  // unit 10, facing left puts the ends at 120 and 82, so it starts at 82. The tracks do the same.
  device.FillRect(
      {std::min(at(-2.0f, 0).x, at(1.8f, 0).x), base.y - 0.1f * unit, 3.8f * unit, 0.14f * unit},
      Darker(hull, 0.78f));

  // Tracks and road wheels; the wheels' spokes turn with the distance driven.
  const Vector2 trackTop = at(-2.1f, -0.45f);
  device.FillRoundedRect(
      {std::min(trackTop.x, at(2.1f, 0).x), trackTop.y, 4.2f * unit, 0.6f * unit}, 0.3f * unit,
      {0.16f, 0.16f, 0.18f, 1});
  for (int i = 0; i < 5; ++i) {
    const Vector2 c = at(-1.6f + 0.8f * i, -0.75f);
    device.FillCircle(c, 0.24f * unit, {0.45f, 0.45f, 0.48f, 1});
    const float a = -wheelTurn * dir / 0.24f;
    device.DrawLine({c.x - std::cos(a) * 0.2f * unit, c.y - std::sin(a) * 0.2f * unit},
                    {c.x + std::cos(a) * 0.2f * unit, c.y + std::sin(a) * 0.2f * unit},
                    0.06f * unit, {0.25f, 0.25f, 0.27f, 1});
  }
}

}  // namespace bv
