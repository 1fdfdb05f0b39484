// SPDX-License-Identifier: MIT
// The display lists of the hull and the three shell models (the terrain's
// two are in terrain.cpp), made from render/shapes.h, and the release of
// every OpenGL object.

#include <GL/gl.h>

#include <cstdint>
#include <initializer_list>

#include "render/gl_calls.h"
#include "render/render.h"
#include "render/shapes.h"

namespace kestrune {

void GlObjects::NewList(uint32_t& id) {
  if (id != 0) glDeleteLists(id, 1);
  id = glGenLists(1);
  glNewList(id, GL_COMPILE);
}

void GlObjects::CompileHullList() {
  NewList(lists_.HullList);
  GlCalls gl;
  shapes::Hull(gl);
  glEndList();
}

void GlObjects::CompileMarkerList() {
  NewList(lists_.MarkerList);
  GlCalls gl;
  shapes::Marker(gl);
  glEndList();
}

void GlObjects::CompileArrowList() {
  NewList(lists_.ArrowList);
  GlCalls gl;
  shapes::Arrow(gl);
  glEndList();
}

void GlObjects::CompileRedArrowList() {
  NewList(lists_.RedArrowList);
  GlCalls gl;
  shapes::RedArrow(gl);
  glEndList();
}

void GlObjects::CompileAll(const HeightGrid& heightMap) {
  CompileTerrainList(heightMap);
  CompileGridList(heightMap);
  CompileHullList();
  CompileMarkerList();
  CompileArrowList();
  CompileRedArrowList();
}

void GlObjects::Release() {
  for (uint32_t* id : {&lists_.TerrainList, &lists_.MarkerList, &lists_.ArrowList,
                       &lists_.RedArrowList, &lists_.GridList, &lists_.HullList}) {
    if (*id != 0) glDeleteLists(*id, 1);
    *id = 0;
  }
  ReleaseBuffers(terrain_);
  ReleaseBuffers(grid_);
}

}  // namespace kestrune
