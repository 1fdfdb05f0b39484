// SPDX-License-Identifier: MIT
// The display lists of the hull and the three shell models (the terrain's
// two are in terrain.cpp), and the release of every OpenGL object. Model
// coordinates: x forward, y to the left, z up.

#include <GL/gl.h>

#include <initializer_list>
#include <span>

#include "render/render.h"

namespace kestrune {

namespace {

struct Vertex {
  float X, Y, Z;
};

void Emit(std::span<const Vertex> vertices) {
  for (const Vertex& v : vertices) glVertex3f(v.X, v.Y, v.Z);
}

void EmitPrimitive(GLenum mode, std::span<const Vertex> vertices) {
  glBegin(mode);
  Emit(vertices);
  glEnd();
}

// The arrows' shaft, 0.2 thick, from x = 0 to x = length, and its back cap.
void ShaftQuads(float length) {
  const Vertex quads[] = {
      {0, 0.2f, 0},  {0, 0, 0.2f},   {length, 0, 0.2f},  {length, 0.2f, 0},
      {0, 0, -0.2f}, {0, 0.2f, 0},   {length, 0.2f, 0},  {length, 0, -0.2f},
      {0, -0.2f, 0}, {0, 0, -0.2f},  {length, 0, -0.2f}, {length, -0.2f, 0},
      {0, 0, 0.2f},  {0, -0.2f, 0},  {length, -0.2f, 0}, {length, 0, 0.2f},
      {0, 0, 0.2f},  {0, 0.2f, 0},   {0, 0, -0.2f},      {0, -0.2f, 0},
  };
  EmitPrimitive(GL_QUADS, quads);
}

// The base ring of an arrow's tip, at x = at, closed on its first corner.
void TipRing(float at) {
  const Vertex ring[] = {
      {at, 0.2f, 0}, {at, 0, 0.2f}, {at, -0.2f, 0}, {at, 0, -0.2f}, {at, 0.2f, 0}};
  Emit(ring);
}

// Two crossed tail fins, each drawn once per side.
void TailFins() {
  glColor4f(0.8f, 0.8f, 0.8f, 1);
  const Vertex fins[] = {
      {0, 0.5f, 0},  {0, -0.5f, 0}, {0.8f, 0, 0}, {0, -0.5f, 0}, {0, 0.5f, 0},  {0.8f, 0, 0},
      {0, 0, -0.5f}, {0, 0, 0.5f},  {0.8f, 0, 0}, {0, 0, 0.5f},  {0, 0, -0.5f}, {0.8f, 0, 0},
  };
  EmitPrimitive(GL_TRIANGLES, fins);
}

}  // namespace

void GlObjects::NewList(uint32_t& id) {
  if (id != 0) glDeleteLists(id, 1);
  id = glGenLists(1);
  glNewList(id, GL_COMPILE);
}

void GlObjects::CompileHullList() {
  NewList(lists_.HullList);
  glColor4f(0.3f, 0.3f, 0.3f, 1);
  // The two long side walls face inwards: from outside they are culled.
  const Vertex rightWall[] = {{13, -12, 5}, {16, -12, 4},  {16, -12, 3}, {13, -12, 0},
                              {-13, -12, 0}, {-16, -12, 3}, {-16, -12, 5}};
  const Vertex leftWall[] = {{13, 12, 5},  {-16, 12, 5}, {-16, 12, 3}, {-13, 12, 0},
                             {13, 12, 0},  {16, 12, 3},  {16, 12, 4}};
  EmitPrimitive(GL_POLYGON, rightWall);
  EmitPrimitive(GL_POLYGON, leftWall);
  const Vertex slab[] = {
      {16, -12, 4},  {16, -12, 3},  {16, 12, 3},  {16, 12, 4},    // front face
      {13, -12, 5},  {16, -12, 4},  {16, 12, 4},  {13, 12, 5},    // upper front slope
      {-16, -12, 5}, {13, -12, 5},  {13, 12, 5},  {-16, 12, 5},   // top
      {-16, -12, 3}, {-16, -12, 5}, {-16, 12, 5}, {-16, 12, 3},   // rear face
      {-13, -12, 0}, {-16, -12, 3}, {-16, 12, 3}, {-13, 12, 0},   // lower rear slope
      {13, -12, 0},  {-13, -12, 0}, {-13, 12, 0}, {13, 12, 0},    // bottom
      {16, -12, 3},  {13, -12, 0},  {13, 12, 0},  {16, 12, 3},    // lower front slope
  };
  EmitPrimitive(GL_QUADS, slab);
  // The block over the rear end.
  const Vertex blockRight[] = {{-13, -7, 6}, {-19, -7, 6}, {-19, -7, 4},
                               {-16, -7, 1}, {-12, -7, 1}, {-12, -7, 5}};
  const Vertex blockLeft[] = {{-13, 7, 6}, {-12, 7, 5}, {-12, 7, 1},
                              {-16, 7, 1}, {-19, 7, 4}, {-19, 7, 6}};
  EmitPrimitive(GL_POLYGON, blockRight);
  EmitPrimitive(GL_POLYGON, blockLeft);
  const Vertex block[] = {
      {-12, -7, 5}, {-12, 7, 5}, {-13, 7, 6}, {-13, -7, 6},
      {-13, -7, 6}, {-13, 7, 6}, {-19, 7, 6}, {-19, -7, 6},
      {-19, -7, 6}, {-19, 7, 6}, {-19, 7, 4}, {-19, -7, 4},
      {-19, -7, 4}, {-19, 7, 4}, {-16, 7, 1}, {-16, -7, 1},
      {-16, -7, 1}, {-16, 7, 1}, {-12, 7, 1}, {-12, -7, 1},
      {-12, -7, 1}, {-12, 7, 1}, {-12, 7, 5}, {-12, -7, 5},
  };
  EmitPrimitive(GL_QUADS, block);
  glEndList();
}

void GlObjects::CompileMarkerList() {
  NewList(lists_.MarkerList);
  // No colour of its own: the octahedron takes the current colour.
  const Vertex upper[] = {{0, 0, 0.3f},  {0.3f, 0, 0},  {0, 0.3f, 0},
                          {-0.3f, 0, 0}, {0, -0.3f, 0}, {0.3f, 0, 0}};
  const Vertex lower[] = {{0, 0, -0.3f}, {0.3f, 0, 0}, {0, -0.3f, 0},
                          {-0.3f, 0, 0}, {0, 0.3f, 0}, {0.3f, 0, 0}};
  EmitPrimitive(GL_TRIANGLE_FAN, upper);
  EmitPrimitive(GL_TRIANGLE_FAN, lower);
  glEndList();
}

void GlObjects::CompileArrowList() {
  NewList(lists_.ArrowList);
  glTranslatef(0.5f, 0, 0);
  glColor4f(0.8f, 0.8f, 0.8f, 1);
  glBegin(GL_TRIANGLE_FAN);
  // The only normal any model gives; it stays current after the list.
  glNormal3f(-1, 0, 0);
  glVertex3f(2.8f, 0, 0);
  TipRing(1.8f);
  glEnd();
  glColor4f(0.3f, 0.3f, 0.3f, 1);
  ShaftQuads(1.8f);
  TailFins();
  glTranslatef(-0.5f, 0, 0);
  glEndList();
}

void GlObjects::CompileRedArrowList() {
  NewList(lists_.RedArrowList);
  glTranslatef(0.5f, 0, 0);
  glBegin(GL_TRIANGLE_FAN);
  // Bright at the point, darker at the base: smooth shading fades between.
  glColor4f(1, 0, 0, 1);
  glVertex3f(3.4f, 0, 0);
  glColor4f(0.8f, 0, 0, 1);
  TipRing(2.4f);
  glEnd();
  glColor4f(0.4f, 0.4f, 0.4f, 1);
  ShaftQuads(2.4f);
  TailFins();
  glTranslatef(-0.5f, 0, 0);
  glEndList();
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
