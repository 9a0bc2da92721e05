#include "player/MiniGun_Controller.h"

#include "platform/engine/ComponentRegistry.h"

BV_COMPONENT(MiniGun_Controller);

void MiniGun_Controller::Awake() { Instance = this; }

void MiniGun_Controller::Fire(bv::Vector2 /*touchPos*/) {}
