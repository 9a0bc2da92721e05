#pragma once

namespace bv {

// Every clip the library builds. The first three are fixed by the game's code; the rest
// are what the scenes put into their sound lists.
namespace ClipNames {
inline constexpr const char* TankShot = "tank_shot_1";
inline constexpr const char* MiniGun = "fireminigun";
inline constexpr const char* Reload = "reloadWeapon";
inline constexpr const char* EngineIdle = "engine_idle";
inline constexpr const char* EngineDriving = "engine_driving";
inline constexpr const char* PlaneEngine = "plane_engine";
inline constexpr const char* ExplosionShell1 = "explosion_shell_1";
inline constexpr const char* ExplosionShell2 = "explosion_shell_2";
inline constexpr const char* ExplosionRpg = "explosion_rpg_1";
inline constexpr const char* ExplosionMine = "explosion_mine_1";
inline constexpr const char* ExplosionBarrel1 = "explosion_barrel_1";
inline constexpr const char* ExplosionBarrel2 = "explosion_barrel_2";
inline constexpr const char* StickmanRifle = "stickman_rifle_1";
inline constexpr const char* StickmanHit1 = "stickman_hit_1";
inline constexpr const char* StickmanHit2 = "stickman_hit_2";
inline constexpr const char* StickmanDeath1 = "stickman_death_1";
inline constexpr const char* StickmanDeath2 = "stickman_death_2";
inline constexpr const char* UiClick = "ui_click";
}  // namespace ClipNames

}  // namespace bv
