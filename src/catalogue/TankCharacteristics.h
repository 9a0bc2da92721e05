#pragma once
#include "catalogue/CharacteristicsFields.h"

// The shop record: the characteristics of whichever tank was asked for last.
struct TankCharacteristics : CharacteristicsFields {};
