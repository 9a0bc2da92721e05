#pragma once
#include <string>

#include "platform/engine/Behaviour.h"

namespace bv {
class InputField;
class RectTransform;
class Slider;
class Text;
class UiImage;
}  // namespace bv

// One shell type in the shell shop: how many the equipped tank should carry (slider, typed
// number, plus and minus), what that costs, what stays in the depot, and a bar of the
// capacity this entry could still fill.
class ShellsItem : public bv::Behaviour {
 public:
  bv::Ref<bv::Text> Name;
  bv::Ref<bv::GameObject> Icon;
  bv::Ref<bv::Text> Damage;
  bv::Ref<bv::Text> ExplosionRadius;
  bv::Ref<bv::Text> Count;
  bv::Ref<bv::Text> Price;
  bv::Ref<bv::Text> Total;
  bv::Ref<bv::Text> countDepot;
  bv::Ref<bv::Slider> Slider;
  bv::Ref<bv::InputField> InputField;
  bv::Ref<bv::RectTransform> LeftToComplete;
  bv::Ref<bv::UiImage> iconShell;

  // Run time.
  int count = 0;
  int countInDepot = 0;
  int countSelected = 0;
  int price = 0;
  int total = 0;
  int idShell = 0;
  float shellAvailable = 0;

  // "CountShellInDepot_2": shells of type 2 kept out of every tank.
  static std::string DepotKey(int idShell);

  void ShellCountControll();
  void InputText();
  void AddCountShell();
  void MinusCountShell();
  void GetShellCountInAll();
  void LeftToCompleteShell(float allCountShell);
  void BuyShell();

  // The slider's value; 0 without a slider.
  float SliderValue() const;

  void Fields(bv::FieldVisitor& v) override;
  void Start() override;

 private:
  int TankId() const;
  int Capacity() const;
  void SetSlider(float v, bool notify);
  void SetCountText(int n);
};
