/*
 * Asks the engine in Awake to keep its object through scene changes.
 */
#include "levels/DontDestroy.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"

BV_COMPONENT(DontDestroy);

void DontDestroy::Awake() { bv::DontDestroyOnLoad(gameObject()); }
