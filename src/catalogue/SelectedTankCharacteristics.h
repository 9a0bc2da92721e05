#pragma once
#include "catalogue/CharacteristicsFields.h"

// The battle record: the characteristics of the equipped tank.
struct SelectedTankCharacteristics : CharacteristicsFields {};
