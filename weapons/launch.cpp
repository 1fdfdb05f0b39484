#include "weapons/weapons.h"

namespace kestrune {

void PlayerFire(Form1State&, int) {}
void EnemyFire(Form1State&, UniformSource&, int) {}

}  // namespace kestrune
