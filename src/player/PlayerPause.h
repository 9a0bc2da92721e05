#pragma once

// The battle's global pause as the player's controls see it.
class PlayerPause {
 public:
  static bool IsGlobalPause();
};
