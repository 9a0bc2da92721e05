#pragma once
#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"

namespace bv {

// A button that hides a panel ("Stay", "Close"): on click `panel` is hidden.
class ClosePanel final : public Behaviour {
 public:
  Ref<GameObject> panel;

  void Close();

  void Fields(FieldVisitor& v) override;
  void Start() override;
};

}  // namespace bv
