// SPDX-License-Identifier: MIT
#pragma once
// The three weapons, shared by both tanks, and their launches.

#include <cstdint>

#include "math/numeric.h"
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

// Indexed by weapon 1..3.
inline constexpr OneBased<WeaponSpec, 3> Weapons{{{
    // The heavy shell.
    {.ReloadTicks = 80, .MuzzleSpeed = 2.405f, .MuzzleOffset = 0.02f, .HeightOffset = 0.008f,
     .Mass = 31.0f, .Gravity = 0.098f, .LightShellFactor = 1, .BlastRadius = 1.1f,
     .MaxDamage = 500, .RangeOffset = -2, .AimErrorHalfWidth = 0.05f},
    // The arrow.
    {.ReloadTicks = 100, .MuzzleSpeed = 3.625f, .MuzzleOffset = 0, .HeightOffset = 0.01f,
     .Mass = 10.6f, .Gravity = 0.0147f, .LightShellFactor = 0.15f, .BlastRadius = 2.5f,
     .MaxDamage = 200, .RangeOffset = -5, .AimErrorHalfWidth = 0.05f},
    // The homing arrow.
    {.ReloadTicks = 180, .MuzzleSpeed = 2.185f, .MuzzleOffset = 0, .HeightOffset = 0.009f,
     .Mass = 1.0e9f, .Gravity = 0.0147f, .LightShellFactor = 0.15f, .BlastRadius = 2.2f,
     .MaxDamage = 180, .RangeOffset = +10, .AimErrorHalfWidth = 0.1f},
}}};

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
