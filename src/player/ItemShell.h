#pragma once
#include <string>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"

struct ShellItem;

namespace bv {
class UiImage;
}

// One selectable shell slot of the battle: icon, stock label, and a background whose fill
// shows the reload.
class ItemShell : public bv::Behaviour {
 public:
  int countShell = 0;
  float damageShell = 0;
  float explosionRadius = 0;
  bv::Ref<bv::UiImage> iconShell;
  bv::Ref<bv::GameObject> count;
  std::string select;
  std::string dontSelect;
  int shellID = 0;
  float price = 0;

  void ActivateShell();
  void CheckActivateShell(bool active, float time);
  void AnimationReload(float time);

  // Takes a catalogue shell type and its stock.
  void Fill(const ShellItem& shell, int stock);
  // Label and stock together, as a spent shell changes both.
  void SetCount(int stock);
  void SetLabel(int stock);

  void Fields(bv::FieldVisitor& v) override;
  void Start() override;

 private:
  bv::UiImage* Background() const;
};
