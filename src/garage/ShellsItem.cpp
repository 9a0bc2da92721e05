#include "garage/ShellsItem.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

#include "core/Data_LoaderController.h"
#include "garage/GarageText.h"
#include "garage/ShopShellManager.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "player/AmmunationController.h"

BV_COMPONENT(ShellsItem);
BV_METHOD(ShellsItem, ShellCountControll);
BV_METHOD(ShellsItem, InputText);
BV_METHOD(ShellsItem, AddCountShell);
BV_METHOD(ShellsItem, MinusCountShell);

namespace {

using Store = Data_LoaderController;

void SetText(const bv::Ref<bv::Text>& t, const std::string& s) {
  if (t) t->text = s;
}

int Saturate(int64_t v) {
  return static_cast<int>(
      std::clamp<int64_t>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// The typed text as a whole number: absent when it is not one at all; a number too long
// for 64 bits reads as the largest of its sign.
std::optional<int64_t> ParseWhole(const std::string& text) {
  const char* first = text.data();
  const char* last = first + text.size();
  int64_t n = 0;
  auto [end, ec] = std::from_chars(first, last, n);
  if (ec == std::errc::result_out_of_range && end == last) {
    return text[0] == '-' ? std::numeric_limits<int64_t>::min()
                          : std::numeric_limits<int64_t>::max();
  }
  if (ec != std::errc() || end != last) return std::nullopt;
  return n;
}

std::string Trimmed(const std::string& s) {
  const auto b = s.find_first_not_of(" \t");
  if (b == std::string::npos) return "";
  return s.substr(b, s.find_last_not_of(" \t") - b + 1);
}

}  // namespace

std::string ShellsItem::DepotKey(int id) { return "CountShellInDepot_" + std::to_string(id); }

void ShellsItem::Fields(bv::FieldVisitor& v) {
  Behaviour::Fields(v);
  v("Name", Name);
  v("Icon", Icon);
  v("Damage", Damage);
  v("ExplosionRadius", ExplosionRadius);
  v("Count", Count);
  v("Price", Price);
  v("Total", Total);
  v("countDepot", countDepot);
  v("Slider", Slider);
  v("InputField", InputField);
  v("LeftToComplete", LeftToComplete);
  v("iconShell", iconShell);
}

// The tank the shop built this entry for (the equipped one whenever the player can see the
// entry), so its counts and its capacity always belong to one tank.
int ShellsItem::TankId() const {
  return ShopShellManager::Instance ? ShopShellManager::Instance->tankId : 0;
}

int ShellsItem::Capacity() const {
  return ShopShellManager::Instance ? ShopShellManager::Instance->ammunitionQuantity : 0;
}

float ShellsItem::SliderValue() const { return Slider ? Slider->value() : 0.0f; }

void ShellsItem::SetSlider(float v, bool notify) {
  if (!Slider) return;
  if (notify) {
    Slider->SetValue(v);
  } else {
    Slider->SetValueWithoutNotify(v);
  }
}

void ShellsItem::SetCountText(int n) { SetText(Count, std::to_string(n) + " X"); }

void ShellsItem::Start() {
  SetText(Price, " " + std::to_string(price));
  SetCountText(count);
  SetText(Total, std::to_string(total));
  ShellCountControll();
  GetShellCountInAll();
  SetSlider(static_cast<float>(countSelected), true);
  ShellCountControll();
}

void ShellsItem::GetShellCountInAll() {
  const std::string k = AmmunationController::CountKey(idShell, TankId());
  if (Store::HasKey(k)) {
    countSelected = Store::GetInt(k);
  } else {
    countSelected = 0;
    Store::SetInt(k, 0);
  }
  const std::string d = DepotKey(idShell);
  if (Store::HasKey(d)) {
    countInDepot = Store::GetInt(d);
  } else {
    Store::SetInt(d, 0);
    countInDepot = 0;
  }
}

void ShellsItem::ShellCountControll() {
  float v = SliderValue();
  const float limit = shellAvailable + static_cast<float>(count);
  if (v >= limit) {
    // The other entries have taken the rest of the capacity.
    SetSlider(limit, false);
    v = SliderValue();
  }
  const int64_t wanted = static_cast<int64_t>(v);
  const int64_t fromDepot = wanted - countSelected;
  if (v <= static_cast<float>(countSelected) || fromDepot <= countInDepot) {
    SetText(countDepot,
            GarageText::Float(static_cast<float>(int64_t{countInDepot} + countSelected - wanted)));
    total = 0;
    count = Saturate(wanted);
    SetCountText(0);
  } else {
    count = Saturate(wanted);
    const int64_t toBuy = fromDepot - countInDepot;
    total = Saturate(int64_t{price} * toBuy);
    SetCountText(Saturate(toBuy));
    // The choice uses up the whole depot.
    SetText(countDepot, "0");
  }
  SetText(Total, std::to_string(total));
  if (ShopShellManager::Instance) ShopShellManager::Instance->CheckShellCount();
  if (InputField) InputField->SetTextWithoutNotify(std::to_string(count));
}

void ShellsItem::LeftToCompleteShell(float allCountShell) {
  const int q = Capacity();
  shellAvailable = static_cast<float>(q) - allCountShell;
  if (!LeftToComplete) return;
  // No capacity at all: an empty bar rather than a division by zero.
  const float fill =
      q > 0 ? std::clamp(std::fabs(shellAvailable + static_cast<float>(count)) / q, 0.0f, 1.0f)
            : 0.0f;
  LeftToComplete->SetAnchorMax({fill, 1});
  LeftToComplete->SetOffsetMax({0, 0});
}

void ShellsItem::InputText() {
  if (!InputField) return;
  const std::string text = Trimmed(InputField->text());
  if (text.empty()) {
    InputField->SetTextWithoutNotify("0");
    SetSlider(0, true);
    return;
  }
  const std::optional<int64_t> n = ParseWhole(text);
  if (!n) {
    // Not a number ("-", "abc"): the field shows the count it had.
    InputField->SetTextWithoutNotify(std::to_string(count));
    return;
  }
  const float limit = shellAvailable + static_cast<float>(count);
  if (static_cast<double>(*n) >= limit) {
    InputField->SetTextWithoutNotify(GarageText::Float(limit));
    SetSlider(limit, true);
    return;
  }
  // A negative entry counts as its size, but never more than the room left; clamping first
  // keeps the lowest integer from overflowing.
  const int64_t room = static_cast<int64_t>(std::max(limit, 0.0f));
  const int64_t m = *n < 0 ? -std::max(*n, -room) : *n;
  InputField->SetTextWithoutNotify(std::to_string(m));
  SetSlider(static_cast<float>(m), true);
}

void ShellsItem::AddCountShell() { SetSlider(SliderValue() + 1, true); }

void ShellsItem::MinusCountShell() { SetSlider(SliderValue() - 1, true); }

void ShellsItem::BuyShell() {
  const std::string k = AmmunationController::CountKey(idShell, TankId());
  const std::string d = DepotKey(idShell);
  const int a = Store::GetInt(k);
  const int b = Store::GetInt(d);
  Store::SetInt(k, count);
  // Shells taken out go to the depot; shells added come out of it, and what the depot could
  // not cover was just bought.
  countInDepot = Saturate(int64_t{b} + countSelected - count);
  if (a < count && countInDepot <= 0) countInDepot = 0;
  Store::SetInt(d, countInDepot);
  SetText(countDepot, std::to_string(countInDepot));
  GetShellCountInAll();
  ShellCountControll();
}
