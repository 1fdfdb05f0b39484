#include <gtest/gtest.h>

#include "game/state.h"

TEST(Smoke, StateBuilds) { kestrune::Form1State s; EXPECT_EQ(s.ChaseView, -1); }
