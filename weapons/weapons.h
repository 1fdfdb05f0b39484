// SPDX-License-Identifier: MIT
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
  float Gravity;        // fall of the vertical velocity in ballistic flight, grid units per tick^2
  // 1 for the heavy shell; a light shell's share of the wind's push (the
  // homing weapon 3 feels no wind), and of the heavy shell's gravity in
  // the enemy's aim.
  float LightShellFactor;
  float BlastRadius;    // grid units
  float MaxDamage;      // hit points at the blast centre
  // Enemy aim:
  double RangeOffset;       // added to the horizontal distance, grid units
  float AimErrorHalfWidth;  // radians, either way of the aim
};

// Indexed by weapon 1..3: the heavy shell, the arrow, the homing arrow.
inline constexpr WeaponSpec Weapons[4] = {
    {},
    {80, 2.405f, 0.02f, 0.008f, 31.0f, 0.098f, 1, 1.1f, 500, -2, 0.05f},
    {100, 3.625f, 0, 0.01f, 10.6f, 0.0147f, 0.15f, 2.5f, 200, -5, 0.05f},
    {180, 2.185f, 0, 0.009f, 1.0e9f, 0.0147f, 0.15f, 2.2f, 180, +10, 0.1f},
};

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
