#pragma once
#include "platform/engine/Behaviour.h"

// A gas barrel. For now only what shells and blasts call; the blast comes with the scenery.
class BarellGasController : public bv::Behaviour {
 public:
  void HitBarrels(int damage);
};
