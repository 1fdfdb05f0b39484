// SPDX-License-Identifier: MIT
// The frame, headless: every step's drawing goes to the recorder, the panel
// and the window to fakes. Expected values are formed the way the game
// forms them: in double, rounded to single where the game stores a single.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "game/keyboard.h"
#include "game/random.h"
#include "game/simulation.h"
#include "game/state.h"
#include "math/world.h"
#include "combat_fixture.h"
#include "fakes.h"

namespace kestrune {

// Readable failures for the records compared whole.
static void PrintTo(const Point3& p, std::ostream* os) {
  os->precision(9);
  *os << '(' << p.X << ", " << p.Y << ", " << p.Z << ')';
}
static void PrintTo(const HealthBar& b, std::ostream* os) {
  *os << "{xl " << b.Xl << " xm " << b.Xm << " xr " << b.Xr << " y0 " << b.Y0 << " y1 " << b.Y1
      << '}';
}
namespace call {
static void PrintTo(const LookAt& l, std::ostream* os) {
  os->precision(17);
  *os << "eye (" << l.EyeX << ", " << l.EyeY << ", " << l.EyeZ << ") centre (" << l.CenterX
      << ", " << l.CenterY << ", " << l.CenterZ << ')';
}
static void PrintTo(const DrawFireball& f, std::ostream* os) {
  *os << "fireball at ";
  kestrune::PrintTo(f.At, os);
  *os << " radius " << f.Radius;
}
}  // namespace call

namespace {

using fakes::FakeHost;
using fakes::FakePanel;
using fakes::RecordingDraw;
using fakes::ScriptedUniform;
using Names = std::vector<std::string>;

constexpr double TwoPiD = 2 * double(Pi);
const float StartHeading = static_cast<float>(double(Pi) / 4);

// A game as start-up leaves it, on a flat grid or a seeded random one, with
// the frame wired to recorders.
struct Game : fakes::Arena {
  struct Rough {
    uint32_t Seed;
  };
  explicit Game(float flatHeight = 10) {
    for (float& h : s.HeightMap.Heights) h = flatHeight;
    Start();
  }
  explicit Game(Rough rough) {
    SeededUniform generator(rough.Seed);
    StartGame(s, generator);
  }
  // A new game on the grid as it stands; again after a test has shaped it.
  void Start() { StartOnHeightMap(s); }
  void Frames(int n = 1) {
    for (int i = 0; i < n; ++i) sim.TimerMain_Timer();
  }
  using Arena::Fly;
  // A shell in flight at `at` that was at `before` one tick ago.
  void Fly(int side, int w, Vector at, Vector velocity, Vector before) {
    Shell& shell = Fly(side, w, at, velocity);
    shell.Trail(1) = shell.Trail(2) = shell.Trail(3) = before;
  }
  call::LookAt FirstLookAt() const { return draw.Find<call::LookAt>().at(0); }
};

Names Concat(std::initializer_list<Names> parts) {
  Names all;
  for (const Names& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

const Names SceneStart = {"BeginFrame", "LookAt", "DrawTerrain", "DrawHull", "DrawEnemyMarker"};
const Names MarkerShell = {"DrawMarkerShell", "DrawTrailLine", "DrawTrailLine", "DrawTrailLine"};
const Names EnemyMarkerShell = Concat({{"EnableBlend"}, MarkerShell});
const Names ArrowShell = {"DrawArrowShell", "EnableBlend", "DrawTrailTube", "DrawTrailTube",
                          "DrawTrailTube"};

std::vector<std::string> Words(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

// Behind the player's tank: 10 back along the heading, 3 up, looking at it.
call::LookAt ChaseView(const Tank& t) {
  const double c = std::cos(double(t.Heading));
  const double s = std::sin(double(t.Heading));
  return {(t.X - 10 * c) * 5, (t.Y - 10 * s) * 5, (double(t.Z) + 3) * 5,
          double(t.X) * 5,    double(t.Y) * 5,    double(t.Z) * 5};
}

call::LookAt ShellView(const Vector& eye, const Vector& centre) {
  return {double(eye.X) * 5,    double(eye.Y) * 5,    double(eye.Z) * 5,
          double(centre.X) * 5, double(centre.Y) * 5, double(centre.Z) * 5};
}

// ---------------------------------------------------------------------------
// Step order

TEST(FrameOrder, IdleFrameDrawsTheSceneAndOnlyCountsTheEnemyReloadsDown) {
  Game g(Game::Rough{11});
  Form1State expected = g.s;
  for (int w = 1; w <= 3; ++w) --expected.EnemyTank.Reload(w);

  g.Frames();

  EXPECT_EQ(g.draw.Names(), Concat({SceneStart, {"Present"}}));
  EXPECT_TRUE(g.s == expected);
  EXPECT_TRUE(g.host.Log.empty());
  EXPECT_EQ(g.random.Draws, 0u);
  EXPECT_FALSE(g.draw.Find<call::DrawTerrain>().at(0).GridShown);

  g.draw.Clear();
  Form_KeyDown(g.s, Key::W, 0, false);
  g.Frames();
  EXPECT_TRUE(g.draw.Find<call::DrawTerrain>().at(0).GridShown);
}

TEST(FrameOrder, PlayerShellsThenEnemyShellsEachWeaponInTurn) {
  Game g;
  // Mid-air, far from the ground, the tanks and the fuses.
  g.s.PlayerTank.Reload = {{40, 50, 100}};
  for (int w = 1; w <= 3; ++w) {
    g.Fly(PlayerSide, w, {20.0f + w, 30, 30}, {0.25f, 0, 0});
    g.Fly(EnemySide, w, {60.0f + w, 30, 30}, {0.25f, 0, 0});
  }

  g.Frames();

  EXPECT_EQ(g.draw.Names(), Concat({SceneStart, MarkerShell, ArrowShell, ArrowShell,
                                    EnemyMarkerShell, ArrowShell, ArrowShell, {"Present"}}));
  const auto markers = g.draw.Find<call::DrawMarkerShell>();
  ASSERT_EQ(markers.size(), 2u);
  EXPECT_EQ(markers[0].At.X, (21 + 0.25f) * 5);
  EXPECT_EQ(markers[1].At.X, (61 + 0.25f) * 5);
  const auto arrows = g.draw.Find<call::DrawArrowShell>();
  ASSERT_EQ(arrows.size(), 4u);
  const ShellModel models[4] = {ShellModel::Arrow, ShellModel::RedArrow, ShellModel::Arrow,
                                ShellModel::RedArrow};
  const float xs[4] = {22, 23, 62, 63};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(arrows[i].Model, models[i]) << i;
    EXPECT_EQ(arrows[i].At.X, (xs[i] + 0.25f) * 5) << i;
  }
}

TEST(FrameOrder, FireballsFollowTheirShellsAndTheAirBurstComesLast) {
  Game g;  // flat at 10
  g.s.PlayerTank.Reload = {{40, 50, 3}};  // weapon 3's fuse runs out in this frame
  g.Fly(PlayerSide, 2, {30, 30, 10.5f}, {0, 0, -1});
  g.Fly(PlayerSide, 3, {40, 40, 30}, {0.25f, 0, 0});
  g.Fly(EnemySide, 1, {60, 60, 10.5f}, {0, 0, -1});

  g.Frames();

  EXPECT_EQ(g.draw.Names(),
            Concat({SceneStart, ArrowShell, {"DrawFireball"}, ArrowShell, EnemyMarkerShell,
                    {"DrawFireball", "DrawFireball", "Present"}}));
  const std::vector<call::DrawFireball> expected = {
      {{150, 150, 50}, double(2.5f * 5.0f)},
      {{300, 300, 50}, double(1.1f * 5.0f)},
      {{(40 + 0.25f) * 5, 200, 150}, double(2.2f * 5.0f)}};
  EXPECT_EQ(g.draw.Find<call::DrawFireball>(), expected);
  EXPECT_EQ(g.s.ShellActive, Form1State::ShellFlags{});
  EXPECT_EQ(g.s.PlayerTank.Health, 1000);
  EXPECT_EQ(g.s.EnemyTank.Health, 1000);
}

// ---------------------------------------------------------------------------
// Game end

TEST(FrameEnd, DefeatStopsTheTimersShowsOneMessageUnloadsAndDoesNotPresent) {
  struct Case {
    int16_t Player, Enemy;
    const char* Message;
    Outcome Ending;
  };
  const Case cases[] = {
      {0, 1000, "You Lost!", Outcome::Lost}, {1000, 0, "You Win!", Outcome::Won},
      {0, 0, "You Lost!", Outcome::Lost},    {-7, -300, "You Lost!", Outcome::Lost},
      {1, -1, "You Win!", Outcome::Won},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.Player) + " " + ::testing::PrintToString(c.Enemy));
    Game g;
    g.s.PlayerTank.Health = c.Player;
    g.s.EnemyTank.Health = c.Enemy;
    g.s.PlayerTank.Reload = {{10, 0, 0}};
    // Markers that the panel step would overwrite.
    g.panel.Bar1X2 = -1;
    g.panel.ReadyVisible = {{true, false, false}};

    g.Frames();

    EXPECT_EQ(g.host.Log,
              (Names{"TimerWind off", "TimerMain off", std::string("Message: ") + c.Message,
                     "Unload"}));
    // The outcome reaches the host once, with the timers off and before the message.
    ASSERT_EQ(g.host.Endings.size(), 1u);
    EXPECT_EQ(g.host.Endings[0].How, c.Ending);
    EXPECT_EQ(g.host.Endings[0].After, 2u);
    EXPECT_EQ(g.draw.Names(), SceneStart);
    EXPECT_EQ(g.panel.Bar1X2, -1);
    EXPECT_EQ(g.panel.ReadyVisible, (OneBased<bool, 3>{{true, false, false}}));
    EXPECT_EQ(g.s.PlayerTank.Reload, (OneBased<int16_t, 3>{{10, 0, 0}}));
    EXPECT_EQ(g.s.EnemyTank.Reload, (OneBased<int16_t, 3>{{80, 100, 180}}));
  }
}

TEST(FrameEnd, OwnShellOnTheLastHitPointsLosesInTheSameFrame) {
  Game g;  // flat at 10: the tank stands at (5, 5, 10)
  g.s.PlayerTank.Health = 100;
  g.Fly(PlayerSide, 1, {5, 5, 10.5f}, {0, 0, -1});

  g.Frames();

  EXPECT_EQ(g.s.PlayerTank.Health, -400);
  EXPECT_EQ(g.draw.Names(), Concat({SceneStart, MarkerShell, {"DrawFireball"}}));
  EXPECT_EQ(g.host.Messages(), Names{"You Lost!"});
}

TEST(FrameEnd, AirBurstDamageEndsTheGameOnlyInTheNextFrame) {
  Game g;
  g.s.EnemyTank.Health = 100;
  g.s.PlayerTank.Reload(3) = 3;
  g.Fly(PlayerSide, 3, {95, 95, 10.5f}, {0, 0, 0});  // 0.5 above the enemy

  g.Frames();
  // 180 * (1 - 0.5 / 2.2) = 139.09 off 100.
  EXPECT_EQ(g.s.EnemyTank.Health, -39);
  EXPECT_EQ(g.draw.Names().back(), "Present");
  EXPECT_TRUE(g.host.Log.empty());

  g.draw.Clear();
  g.Frames();
  EXPECT_EQ(g.host.Log, (std::vector<std::string>{"TimerWind off", "TimerMain off",
                                                  "Message: You Win!", "Unload"}));
  EXPECT_EQ(g.draw.Names(), SceneStart);
}

// ---------------------------------------------------------------------------
// Camera

TEST(FrameCamera, StartsBehindThePlayersTank) {
  Game g(Game::Rough{3});
  const float z = g.s.HeightMap(5, 5);
  const double c = std::cos(double(StartHeading));
  const double s = std::sin(double(StartHeading));

  g.Frames();

  const call::LookAt expected{(5 - 10 * c) * 5, (5 - 10 * s) * 5, (double(z) + 3) * 5,
                              25,               25,               double(z) * 5};
  EXPECT_EQ(g.FirstLookAt(), expected);
}

TEST(FrameCamera, QGivesTheFreeCameraPlacedBySliders) {
  struct Case {
    int16_t H1, H2, H3;
    double EyeX, EyeY, EyeZ;
  };
  const Case cases[] = {
      {50, 50, 250, 250, 250, 250},     // start: straight above the centre
      {-50, 150, 1000, -250, 750, 1000},
      {150, -50, 50, 750, -250, 50},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.H1);
    Game g;
    Form_KeyDown(g.s, Key::Q, 0, false);
    g.panel.HScroll = {{c.H1, c.H2, c.H3}};
    g.Frames();
    EXPECT_EQ(g.FirstLookAt(), (call::LookAt{c.EyeX, c.EyeY, c.EyeZ, 250, 250, 10}));
  }
}

TEST(FrameCamera, HeldShellKeyRidesOnlyOnAPlayerShellInFlight) {
  enum View { OnShell, Chase, Free };
  struct Case {
    int16_t Key;
    int FlyingWeapon;  // the player's one shell in flight, 0 for none
    bool ChaseOn;
    View Expected;
  };
  const Case cases[] = {
      {Key::R, 1, true, OnShell},  {Key::T, 2, false, OnShell}, {Key::Y, 3, true, OnShell},
      {Key::R, 0, true, Chase},    {Key::T, 1, true, Chase},    {Key::T, 1, false, Free},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.Key) + " flying " +
                 ::testing::PrintToString(c.FlyingWeapon));
    Game g(Game::Rough{5});
    g.s.PlayerTank.Reload = {{40, 50, 100}};
    const Vector before{30.25f, 40.5f, 20.125f};
    const Vector now{31.5f, 41.75f, 21.0625f};
    if (c.FlyingWeapon != 0) g.Fly(PlayerSide, c.FlyingWeapon, now, {1, 1, 1}, before);
    // The enemy's shells are never ridden on.
    for (int w = 1; w <= 3; ++w) g.Fly(EnemySide, w, {70, 70, 30}, {0, 0, 0}, {71, 71, 31});
    g.s.ChaseView = c.ChaseOn ? TrueFlag : FalseFlag;
    Form_KeyDown(g.s, c.Key, 0, false);

    g.Frames();

    const call::LookAt expected = c.Expected == OnShell ? ShellView(before, now)
                                  : c.Expected == Chase ? ChaseView(g.s.PlayerTank)
                                                        : call::LookAt{250, 250, 250, 250, 250, 10};
    EXPECT_EQ(g.FirstLookAt(), expected);
  }
}

TEST(FrameCamera, FirstFrameAfterALaunchLooksFromTheMuzzleOneStepAhead) {
  Game g(Game::Rough{9});
  Form_KeyDown(g.s, Key::Z, 0, false);
  Form_KeyDown(g.s, Key::R, 0, false);
  const Shell launched = g.s.PlayerShells(1);
  ASSERT_EQ(launched.Trail(1), launched.Position);
  const Vector muzzle = launched.Position;
  const Vector ahead{static_cast<float>(double(muzzle.X) + launched.Velocity.X),
                     static_cast<float>(double(muzzle.Y) + launched.Velocity.Y),
                     static_cast<float>(double(muzzle.Z) + launched.Velocity.Z)};

  g.Frames();
  EXPECT_EQ(g.FirstLookAt(), ShellView(muzzle, ahead));
  // The point looked at is where this frame's step took the shell.
  EXPECT_EQ(g.s.PlayerShells(1).Position, ahead);

  // The next frame's ordinary shell view is the same picture.
  g.draw.Clear();
  g.Frames();
  EXPECT_EQ(g.FirstLookAt(), ShellView(muzzle, ahead));
}

// ---------------------------------------------------------------------------
// Driving

TEST(FrameDriving, UpAndDownTogetherNetTheDifferenceAndSampleTheFinalGround) {
  for (const float heading : {StartHeading, 2.0f, 4.0f}) {
    SCOPED_TRACE(heading);
    Game g(Game::Rough{21});
    Tank& t = g.s.PlayerTank;
    t.X = 50;
    t.Y = 50;
    t.Heading = t.TurretHeading = heading;
    g.s.UpHeld = g.s.DownHeld = TrueFlag;
    const double c = std::cos(double(heading));
    const double s = std::sin(double(heading));
    const float x1 = static_cast<float>(50 + c * double(0.8f));
    const float y1 = static_cast<float>(50 + s * double(0.8f));
    const float x2 = static_cast<float>(x1 - c * double(0.8f) * double(0.4f));
    const float y2 = static_cast<float>(y1 - s * double(0.8f) * double(0.4f));

    g.Frames();

    EXPECT_EQ(t.X, x2);
    EXPECT_EQ(t.Y, y2);
    EXPECT_NEAR(t.X - 50, 0.48 * c, 1e-5);
    EXPECT_NEAR(t.Y - 50, 0.48 * s, 1e-5);
    EXPECT_EQ(t.Z, GroundHeight(g.s.HeightMap, x2, y2));
    EXPECT_NE(t.Z, GroundHeight(g.s.HeightMap, x1, y1));
  }
}

TEST(FrameDriving, DrivingIntoTheMapEdgeSlidesAlongIt) {
  struct Case {
    float X, Y, Heading;
    bool Reverse;  // Down instead of Up
  };
  const Case cases[] = {
      {98, 50, 0.5f, false},  // pushing out over X = 98
      {0, 50, 2.5f, false},   // over X = 0
      {50, 98, 1.0f, false},  // over Y = 98
      {50, 0, 5.0f, false},   // over Y = 0
      {98, 50, 2.5f, true},   // backing out over X = 98
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Heading);
    Game g(Game::Rough{4});
    Tank& t = g.s.PlayerTank;
    t.X = c.X;
    t.Y = c.Y;
    t.Heading = t.TurretHeading = c.Heading;
    (c.Reverse ? g.s.DownHeld : g.s.UpHeld) = TrueFlag;
    const double step = c.Reverse ? -double(0.8f) * double(0.4f) : double(0.8f);
    float x = c.X;
    float y = c.Y;
    for (int tick = 0; tick < 3; ++tick) {
      x = std::clamp(static_cast<float>(x + std::cos(double(c.Heading)) * step), 0.0f, 98.0f);
      y = std::clamp(static_cast<float>(y + std::sin(double(c.Heading)) * step), 0.0f, 98.0f);
    }

    g.Frames(3);

    EXPECT_EQ(t.X, x);
    EXPECT_EQ(t.Y, y);
    EXPECT_TRUE(t.X == c.X || t.Y == c.Y);  // one axis pinned to the edge
    EXPECT_GT(std::abs(t.X - c.X) + std::abs(t.Y - c.Y), 0.4f);  // the other moved
    EXPECT_EQ(t.Z, GroundHeight(g.s.HeightMap, x, y));
  }
}

TEST(FrameDriving, GunElevationStopsAtItsLimitsWithoutAMessage) {
  Game g;
  g.s.PageUpHeld = TrueFlag;
  g.Frames(100);
  EXPECT_EQ(g.s.PlayerTank.TurretPitch, static_cast<float>(0.499 * double(Pi)));
  EXPECT_EQ(double(g.s.PlayerTank.TurretPitch), 1.5676547288894653);

  g.s.PageUpHeld = FalseFlag;
  g.s.PageDownHeld = TrueFlag;
  g.Frames(120);
  EXPECT_EQ(g.s.PlayerTank.TurretPitch, static_cast<float>(-double(Pi) / 20));
  EXPECT_TRUE(g.host.Log.empty());
}

TEST(FrameDriving, TurningWrapsIntoOneTurnAndKeepsTheHeight) {
  struct Case {
    float Heading;
    bool Left;
    double Turned;  // before the wrap
  };
  const float nearTurn = 6.28f;
  const Case cases[] = {
      {0, false, -double(0.015f)},
      {nearTurn, true, double(nearTurn) + double(0.015f)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Heading);
    Game g(Game::Rough{8});
    Tank& t = g.s.PlayerTank;
    t.Heading = t.TurretHeading = c.Heading;
    t.Z = 42;  // off the ground: only driving re-samples it
    (c.Left ? g.s.LeftHeld : g.s.RightHeld) = TrueFlag;
    const float expected = static_cast<float>(c.Turned < 0 ? c.Turned + TwoPiD : c.Turned - TwoPiD);

    g.Frames();

    EXPECT_EQ(t.Heading, expected);
    EXPECT_EQ(t.TurretHeading, expected);
    EXPECT_GE(t.Heading, 0);
    EXPECT_LT(double(t.Heading), TwoPiD);
    EXPECT_EQ(t.X, 5);
    EXPECT_EQ(t.Y, 5);
    EXPECT_EQ(t.Z, 42);
  }
}

// ---------------------------------------------------------------------------
// Readout and panel

TEST(FrameReadout, StartCaptionThenTheDistanceFigures) {
  struct Case {
    const char* What;
    float StartHeight;  // under the player's start (5, 5); 10 elsewhere
    Flag Up;
    const char* Readout;  // before the first frame
    const char* Caption;  // after it
  };
  const Case cases[] = {
      {"at the start", 10.002f, FalseFlag, "5 5 10.002 45 18",
       "5 5 10.002 45 18 127.28 2.15651965381961"},
      // At (5.5656853, 5.5656853) single differences would give 2.14296499122093.
      {"one tick forward", 10, TrueFlag, "5 5 10 45 18",
       "5.566 5.566 10 45 18 126.48 2.14296508262615"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    Game g;
    g.s.HeightMap(5, 5) = c.StartHeight;
    g.Start();
    char caption[Simulation::CaptionSize];
    g.sim.ShowTankReadout(caption);
    EXPECT_EQ(g.panel.Label1Caption, c.Readout);

    g.s.UpHeld = c.Up;
    g.Frames();
    EXPECT_EQ(g.panel.Label1Caption, c.Caption);
  }
}

TEST(FrameReadout, HeadingInDegreesUpTo360AndElevationWhole) {
  struct Case {
    float Heading, Pitch;
    const char* Degrees;
    const char* Elevation;
  };
  const Case cases[] = {
      {std::nextafter(static_cast<float>(TwoPiD), 0.0f), static_cast<float>(double(Pi) / 10),
       "360", "18"},
      {0, static_cast<float>(0.499 * double(Pi)), "0", "90"},
      {Pi, static_cast<float>(-double(Pi) / 20), "180", "-9"},
      // 0.85000002 in single, 0.8499999964 in double: the single rounds up.
      {0.014835299f, static_cast<float>(double(Pi) / 10), "0.9", "18"},
      // 1.5 degrees: 1.4999999 in double rounds down, where the single 1.5 goes to 2.
      {0, 0.02617993764579296f, "0", "1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.Degrees << " " << c.Elevation);
    Game g;
    g.s.PlayerTank.Heading = c.Heading;
    g.s.PlayerTank.TurretPitch = c.Pitch;
    g.Frames();
    const auto words = Words(g.panel.Label1Caption);
    ASSERT_EQ(words.size(), 7u) << g.panel.Label1Caption;
    EXPECT_EQ(words[3], c.Degrees);
    EXPECT_EQ(words[4], c.Elevation);
  }
}

TEST(FramePanel, HealthLineShowsAHitInTheSameFrame) {
  Game g;
  g.Frames();
  EXPECT_EQ(g.panel.Bar1X2, 196);

  // Weapon 1 bursting right on the player's tank (5, 5, 10): 500 damage.
  g.Fly(PlayerSide, 1, {5, 5, 10.5f}, {0, 0, -1});
  g.Frames();
  EXPECT_EQ(g.s.PlayerTank.Health, 500);
  EXPECT_EQ(g.panel.Bar1X2, 112);
}

TEST(FramePanel, ReloadLineFillsAndReadyShowsAfter81Frames) {
  Game g;
  Form_KeyDown(g.s, Key::Z, 0, false);

  g.Frames();
  EXPECT_EQ(g.panel.ReloadLineX2, (OneBased<float, 3>{{236, 404, 404}}));
  EXPECT_EQ(g.panel.ReadyVisible, (OneBased<bool, 3>{{false, true, true}}));

  g.Frames(78);
  EXPECT_EQ(g.s.PlayerTank.Reload(1), 1);
  EXPECT_FALSE(g.panel.ReadyVisible(1));

  g.Frames();  // the 80th
  EXPECT_EQ(g.panel.ReloadLineX2(1), 401.9f);
  EXPECT_EQ(g.panel.ReloadLineX2(1), static_cast<float>(79.0 / 80 * 168 + 236));
  EXPECT_EQ(g.s.PlayerTank.Reload(1), 0);
  EXPECT_FALSE(g.panel.ReadyVisible(1));

  g.Frames();  // the 81st
  EXPECT_EQ(g.panel.ReloadLineX2(1), 404);
  EXPECT_TRUE(g.panel.ReadyVisible(1));
}

TEST(FramePanel, PlayerWhoNeverFiresSeesEverythingReadyFromTheFirstFrame) {
  Game g;
  g.panel.ReadyVisible = {{false, false, false}};
  g.panel.ReloadLineX2 = {{0, 0, 0}};
  g.Frames();
  EXPECT_EQ(g.panel.ReadyVisible, (OneBased<bool, 3>{{true, true, true}}));
  EXPECT_EQ(g.panel.ReloadLineX2, (OneBased<float, 3>{{404, 404, 404}}));
}

// ---------------------------------------------------------------------------
// Enemy marker

TEST(FrameMarker, RedPointAboveTheEnemyAndItsHealthSplit) {
  // A height where Z*5 rounded to single first would move the point by one ulp.
  const float z = 9.90000248f;
  for (const int16_t health : {int16_t{1000}, int16_t{683}, int16_t{1}}) {
    SCOPED_TRACE(health);
    Game g;
    g.s.HeightMap(95, 95) = z;
    g.Start();
    g.s.EnemyTank.Health = health;
    const double h = health / 1000.0f;

    g.Frames();

    const auto marker = g.draw.Find<call::DrawEnemyMarker>().at(0);
    EXPECT_EQ(marker.Point, (Point3{475, 475, static_cast<float>(double(z) * 5 + 0.6)}));
    const HealthBar bar{472.5f, static_cast<float>((95 - 0.5 + h) * 5), 477.5f, 472.5f, 472.0f};
    EXPECT_EQ(marker.Bar, bar);
    if (health == 1000) {
      EXPECT_EQ(marker.Bar.Xm - marker.Bar.Xl, 5);  // all green
      EXPECT_EQ(marker.Bar.Xm, marker.Bar.Xr);
    }
  }
}

}  // namespace
}  // namespace kestrune
