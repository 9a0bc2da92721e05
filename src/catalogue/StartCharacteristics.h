#pragma once
#include "catalogue/CharacteristicsFields.h"

// A tank's ten characteristics before any upgrade.
struct StartCharacteristics : CharacteristicsFields {};
