#pragma once
// The three weapons, shared by both tanks, and their launches.

#include <cstdint>

#include "math/records.h"

namespace kestrune {

struct WeaponSpec {
  int16_t ReloadTicks;  // ticks from a launch until the weapon is ready
  float MuzzleSpeed;    // grid units per tick
  float MuzzleOffset;   // start point ahead of the tank along the turret heading, grid units
  float HeightOffset;   // start point above the tank, grid units
  float Mass;           // divisor of the wind's push
  float BlastRadius;    // grid units
  float MaxDamage;      // hit points at the blast centre
  // Enemy aim:
  double RangeOffset;   // added to the horizontal distance, grid units
  float AimErrorHalfWidth;  // radians
  float AimErrorScale;  // k in r * 0.05 * k
};

// Indexed by weapon 1..3.
inline constexpr WeaponSpec Weapons[4] = {
    {},
    {80, 2.405f, 0.02f, 0.008f, 31.0f, 1.1f, 500, -2, 0.05f, 2},
    {100, 3.625f, 0, 0.01f, 10.6f, 2.5f, 200, -5, 0.05f, 2},
    {180, 2.185f, 0, 0.009f, 1.0e9f, 2.2f, 180, +10, 0.1f, 4},
};

inline constexpr float Gravity1 = 0.098f;         // weapon 1, grid units per tick^2
inline constexpr float LightShellFactor = 0.15f;  // weapons 2 and 3: gravity and wind scale
inline constexpr float Gravity23 = 0.0147f;       // weapons 2 and 3 in flight

// Launch the player's shell of weapon w from the player's tank, which Up
// or Down may be driving (the caller has checked the reload): the shell
// starts at the muzzle, its in-flight flag set.
void PlayerFire(Tank& player, Shell& shell, Flag& inFlight, Flag upHeld, Flag downHeld, int w);

// Aim the enemy's weapon w at the player and launch its shell, unless the
// player is out of reach; draws two numbers from the generator per launch,
// none otherwise.
void EnemyFire(const Tank& player, Tank& enemy, Shell& shell, Flag& inFlight,
               UniformSource& random, int w);

}  // namespace kestrune
