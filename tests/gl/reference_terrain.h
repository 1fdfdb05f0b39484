#pragma once
// The terrain and grid drawn the straightforward way, as the yardstick of
// the game's own drawing (render/terrain.cpp): two display lists with one
// glColor4f and one glBegin/glEnd per cell, 99 × 99 cells, i outer and j
// inner. The pixel tests compare against it and the frame benchmark times it.

#include <GL/gl.h>

#include <cstdint>

#include "game/state.h"

namespace kestrune::reference {

// The corners of cell (i, j), counter-clockwise seen from above.
inline constexpr int CellCorners[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};

inline uint32_t CompileTerrainList(const HeightGrid& heightMap) {
  const GLuint id = glGenLists(1);
  glNewList(id, GL_COMPILE);
  for (int i = 0; i < HeightGrid::Size - 1; ++i) {
    for (int j = 0; j < HeightGrid::Size - 1; ++j) {
      glColor4f(Of255(60), Of255(80), Of255(10), Of255(100));
      glBegin(GL_QUADS);
      for (const auto& [di, dj] : CellCorners) {
        const int x = i + di, y = j + dj;
        glVertex3f(5.0f * x, 5.0f * y, 5 * heightMap(x, y));
      }
      glEnd();
    }
  }
  glEndList();
  return id;
}

inline uint32_t CompileGridList(const HeightGrid& heightMap) {
  const GLuint id = glGenLists(1);
  glNewList(id, GL_COMPILE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_DST_ALPHA);
  for (int i = 0; i < HeightGrid::Size - 1; ++i) {
    for (int j = 0; j < HeightGrid::Size - 1; ++j) {
      glColor4f(1, 1, 1, 1);
      glBegin(GL_LINE_LOOP);
      for (const auto& [di, dj] : CellCorners) {
        const int x = i + di, y = j + dj;
        glVertex3f(5.0f * x, 5.0f * y, static_cast<float>(5.0 * heightMap(x, y) + 0.1));
      }
      glEnd();
    }
  }
  glEndList();
  return id;
}

// The frame's terrain step with these lists.
inline void DrawTerrain(uint32_t terrainList, uint32_t gridList, bool gridShown) {
  glDisable(GL_BLEND);
  glCallList(terrainList);
  if (gridShown) {
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_DST_ALPHA);
    glCallList(gridList);
    glDisable(GL_BLEND);
  }
}

}  // namespace kestrune::reference
