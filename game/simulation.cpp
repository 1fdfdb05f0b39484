#include "game/simulation.h"

namespace kestrune {

void Simulation::TimerMain_Timer() {
  char caption[CaptionSize];
  draw_.BeginFrame();
  ApplyCamera();
  draw_.DrawTerrain(s_.GridShown == TrueFlag);
  DrivePlayerTank();
  ShowTankReadout(caption);
  DrawPlayerTank();
  DrawEnemyMarker();
  for (int w = 1; w <= 3; ++w) {
    if (s_.ShellActive(PlayerSide, w) == TrueFlag) AdvanceShell(PlayerSide, w);
  }
  for (int w = 1; w <= 3; ++w) {
    if (s_.ShellActive(EnemySide, w) == TrueFlag) AdvanceShell(EnemySide, w);
  }
  if (CheckGameEnd()) return;
  UpdatePanel(caption);
  PlayerReloadCountdown();
  EnemyReloadAndFire();
  AirBursts();
  draw_.Present();
}

void Simulation::TimerWind_Timer() {}
void Simulation::ApplyCamera() {}
void Simulation::DrivePlayerTank() {}
void Simulation::ShowTankReadout(char* caption) { caption[0] = 0; }
void Simulation::DrawPlayerTank() {}
void Simulation::DrawEnemyMarker() {}
void Simulation::AdvanceShell(int, int) {}
bool Simulation::FindImpact(const Shell&) { return false; }
void Simulation::ExplodeAt(Vector, float, float, int, int) {}
void Simulation::DrawTrailTube(const Vector&, const Vector&, float, float, Rgba, Rgba, bool) {}
bool Simulation::CheckGameEnd() { return false; }
void Simulation::UpdatePanel(char*) {}
void Simulation::PlayerReloadCountdown() {}
void Simulation::EnemyReloadAndFire() {}
void Simulation::DetonateShell(int, const Shell&, float, float) {}
void Simulation::AirBursts() {}

}  // namespace kestrune
