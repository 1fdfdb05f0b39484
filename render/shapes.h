// SPDX-License-Identifier: MIT
#pragma once
// What the frame draws, written once for both renderers: OpenGL 1.1 in
// render/ and WebGL in web/. Every shape is the sequence of OpenGL's
// immediate-mode calls that makes it, issued on a `Gl` of the renderer's
// own that has these members:
//   Colour(r, g, b, a), Normal(x, y, z), Begin(Primitive), Vertex(x, y, z),
//   End(), Translate(x, y, z), Rotate(degrees, x, y, z), Scale(x, y, z)
// For OpenGL they are the calls of the same names; WebGL turns them into
// buffers and a shader that lights them as OpenGL does. Plain C++, no
// OpenGL: the grid's heights and the models' vertices are the same numbers
// in both. Model coordinates: x forward, y to the left, z up.

#include <initializer_list>

#include "game/drawing.h"
#include "math/numeric.h"

namespace kestrune::shapes {

enum class Primitive { Points, Lines, LineLoop, Triangles, TriangleFan, Quads, Polygon };

struct Vertex {
  float X, Y, Z;
};

template <typename Gl>
void Emit(Gl& gl, std::initializer_list<Vertex> vertices) {
  for (const Vertex& v : vertices) gl.Vertex(v.X, v.Y, v.Z);
}

template <typename Gl>
void EmitPrimitive(Gl& gl, Primitive mode, std::initializer_list<Vertex> vertices) {
  gl.Begin(mode);
  Emit(gl, vertices);
  gl.End();
}

// The terrain and its grid: 99 x 99 cells between the 100 x 100 grid
// points, grid point (x, y) of height h drawn at (5x, 5y, z(h)).
inline constexpr int GridPoints = 100;
inline constexpr int GridCells = GridPoints - 1;
// A cell's corners from its point (i, j): (i, j), (i + 1, j), (i + 1, j + 1),
// (i, j + 1), counter-clockwise seen from above.
inline constexpr int CornerOffsets[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
// The drawing height of a grid point of each layer: the grid lies 0.1
// above the surface, so that its lines win the depth test.
inline float TerrainZ(float h) { return DrawScale * h; }
inline float GridZ(float h) { return static_cast<float>(double(DrawScale) * h + 0.1); }
inline constexpr Rgba TerrainColour{Of255(60), Of255(80), Of255(10), Of255(100)};  // olive
inline constexpr Rgba GridColour{1, 1, 1, 1};

// The tank's hull, three times the size it is drawn.
template <typename Gl>
void Hull(Gl& gl) {
  gl.Colour(0.3f, 0.3f, 0.3f, 1);
  // The two long side walls face inwards: from outside they are culled.
  EmitPrimitive(gl, Primitive::Polygon,
                {{13, -12, 5}, {16, -12, 4}, {16, -12, 3}, {13, -12, 0}, {-13, -12, 0},
                 {-16, -12, 3}, {-16, -12, 5}});
  EmitPrimitive(gl, Primitive::Polygon,
                {{13, 12, 5}, {-16, 12, 5}, {-16, 12, 3}, {-13, 12, 0}, {13, 12, 0},
                 {16, 12, 3}, {16, 12, 4}});
  EmitPrimitive(gl, Primitive::Quads,
                {
                    {16, -12, 4},  {16, -12, 3},  {16, 12, 3},  {16, 12, 4},   // front face
                    {13, -12, 5},  {16, -12, 4},  {16, 12, 4},  {13, 12, 5},   // upper front slope
                    {-16, -12, 5}, {13, -12, 5},  {13, 12, 5},  {-16, 12, 5},  // top
                    {-16, -12, 3}, {-16, -12, 5}, {-16, 12, 5}, {-16, 12, 3},  // rear face
                    {-13, -12, 0}, {-16, -12, 3}, {-16, 12, 3}, {-13, 12, 0},  // lower rear slope
                    {13, -12, 0},  {-13, -12, 0}, {-13, 12, 0}, {13, 12, 0},   // bottom
                    {16, -12, 3},  {13, -12, 0},  {13, 12, 0},  {16, 12, 3},   // lower front slope
                });
  // The block over the rear end.
  EmitPrimitive(gl, Primitive::Polygon,
                {{-13, -7, 6}, {-19, -7, 6}, {-19, -7, 4}, {-16, -7, 1}, {-12, -7, 1},
                 {-12, -7, 5}});
  EmitPrimitive(gl, Primitive::Polygon,
                {{-13, 7, 6}, {-12, 7, 5}, {-12, 7, 1}, {-16, 7, 1}, {-19, 7, 4}, {-19, 7, 6}});
  EmitPrimitive(gl, Primitive::Quads,
                {
                    {-12, -7, 5}, {-12, 7, 5}, {-13, 7, 6}, {-13, -7, 6},
                    {-13, -7, 6}, {-13, 7, 6}, {-19, 7, 6}, {-19, -7, 6},
                    {-19, -7, 6}, {-19, 7, 6}, {-19, 7, 4}, {-19, -7, 4},
                    {-19, -7, 4}, {-19, 7, 4}, {-16, 7, 1}, {-16, -7, 1},
                    {-16, -7, 1}, {-16, 7, 1}, {-12, 7, 1}, {-12, -7, 1},
                    {-12, -7, 1}, {-12, 7, 1}, {-12, 7, 5}, {-12, -7, 5},
                });
}

// The weapon-1 shell: an octahedron with no colour of its own, so it
// takes the current colour.
template <typename Gl>
void Marker(Gl& gl) {
  EmitPrimitive(gl, Primitive::TriangleFan,
                {{0, 0, 0.3f}, {0.3f, 0, 0}, {0, 0.3f, 0}, {-0.3f, 0, 0}, {0, -0.3f, 0},
                 {0.3f, 0, 0}});
  EmitPrimitive(gl, Primitive::TriangleFan,
                {{0, 0, -0.3f}, {0.3f, 0, 0}, {0, -0.3f, 0}, {-0.3f, 0, 0}, {0, 0.3f, 0},
                 {0.3f, 0, 0}});
}

// The arrows' shaft, 0.2 thick, from x = 0 to x = length, and its back cap.
template <typename Gl>
void ShaftQuads(Gl& gl, float length) {
  EmitPrimitive(gl, Primitive::Quads,
                {
                    {0, 0.2f, 0},  {0, 0, 0.2f},  {length, 0, 0.2f},  {length, 0.2f, 0},
                    {0, 0, -0.2f}, {0, 0.2f, 0},  {length, 0.2f, 0},  {length, 0, -0.2f},
                    {0, -0.2f, 0}, {0, 0, -0.2f}, {length, 0, -0.2f}, {length, -0.2f, 0},
                    {0, 0, 0.2f},  {0, -0.2f, 0}, {length, -0.2f, 0}, {length, 0, 0.2f},
                    {0, 0, 0.2f},  {0, 0.2f, 0},  {0, 0, -0.2f},      {0, -0.2f, 0},
                });
}

// The base ring of an arrow's tip, at x = at, closed on its first corner.
template <typename Gl>
void TipRing(Gl& gl, float at) {
  Emit(gl, {{at, 0.2f, 0}, {at, 0, 0.2f}, {at, -0.2f, 0}, {at, 0, -0.2f}, {at, 0.2f, 0}});
}

// Two crossed tail fins, each drawn once per side.
template <typename Gl>
void TailFins(Gl& gl) {
  gl.Colour(0.8f, 0.8f, 0.8f, 1);
  EmitPrimitive(gl, Primitive::Triangles,
                {{0, 0.5f, 0}, {0, -0.5f, 0}, {0.8f, 0, 0}, {0, -0.5f, 0}, {0, 0.5f, 0},
                 {0.8f, 0, 0}, {0, 0, -0.5f}, {0, 0, 0.5f}, {0.8f, 0, 0}, {0, 0, 0.5f},
                 {0, 0, -0.5f}, {0.8f, 0, 0}});
}

// The weapon-2 shell: an arrow along +x from 0.5 to 3.3, its tip light grey.
template <typename Gl>
void Arrow(Gl& gl) {
  gl.Translate(0.5f, 0, 0);
  gl.Colour(0.8f, 0.8f, 0.8f, 1);
  gl.Begin(Primitive::TriangleFan);
  // The only normal any model gives; it stays current after the model.
  gl.Normal(-1, 0, 0);
  gl.Vertex(2.8f, 0, 0);
  TipRing(gl, 1.8f);
  gl.End();
  gl.Colour(0.3f, 0.3f, 0.3f, 1);
  ShaftQuads(gl, 1.8f);
  TailFins(gl);
  gl.Translate(-0.5f, 0, 0);
}

// The weapon-3 shell: an arrow along +x from 0.5 to 3.9, its tip red.
template <typename Gl>
void RedArrow(Gl& gl) {
  gl.Translate(0.5f, 0, 0);
  gl.Begin(Primitive::TriangleFan);
  // Bright at the point, darker at the base: smooth shading fades between.
  gl.Colour(1, 0, 0, 1);
  gl.Vertex(3.4f, 0, 0);
  gl.Colour(0.8f, 0, 0, 1);
  TipRing(gl, 2.4f);
  gl.End();
  gl.Colour(0.4f, 0.4f, 0.4f, 1);
  ShaftQuads(gl, 2.4f);
  TailFins(gl);
  gl.Translate(-0.5f, 0, 0);
}

// The enemy's health bar floats at this drawing height, that of the
// highest ground the terrain can have (5 x 10.1).
inline constexpr float HealthBarZ = 50.5f;

// The enemy: a single red point at the default point size, and its health
// bar, lost health in dark red, remaining health in green.
template <typename Gl>
void EnemyMarker(Gl& gl, Point3 point, const HealthBar& bar) {
  gl.Colour(1, 0, 0, 1);
  gl.Begin(Primitive::Points);
  gl.Vertex(point.X, point.Y, point.Z);
  gl.End();
  const float z = HealthBarZ;
  gl.Begin(Primitive::Quads);
  gl.Colour(0.8f, 0, 0, 0.8f);
  Emit(gl, {{bar.Xm, bar.Y0, z}, {bar.Xm, bar.Y1, z}, {bar.Xr, bar.Y1, z}, {bar.Xr, bar.Y0, z}});
  gl.Colour(0, 1, 0, 1);
  Emit(gl, {{bar.Xl, bar.Y0, z}, {bar.Xl, bar.Y1, z}, {bar.Xm, bar.Y1, z}, {bar.Xm, bar.Y0, z}});
  gl.End();
}

// A weapon-1 trail segment.
template <typename Gl>
void TrailLine(Gl& gl, Point3 from, Point3 to, float alpha) {
  gl.Colour(0.8f, 0.6f, 0.6f, alpha);
  gl.Begin(Primitive::Lines);
  gl.Vertex(from.X, from.Y, from.Z);
  gl.Vertex(to.X, to.Y, to.Z);
  gl.End();
}

// A smoke tube: four quads around a diamond, from its start ring (x = 0)
// to its end ring (x = D), turned to its heading.
template <typename Gl>
void TrailTubeShape(Gl& gl, const TrailTube& tube) {
  const float r0 = tube.R0, r1 = tube.R1, d = tube.D, h = tube.H;
  const float top = tube.HPlusR1, bottom = tube.HMinusR1;
  // Each quad: two start corners (as y and z), then two end corners.
  const float starts[4][2][2] = {{{r0, 0}, {0, r0}},
                                 {{0, -r0}, {r0, 0}},
                                 {{-r0, 0}, {0, -r0}},
                                 {{0, r0}, {-r0, 0}}};
  const float ends[4][2][2] = {{{0, top}, {r1, h}},
                               {{r1, h}, {0, bottom}},
                               {{0, bottom}, {-r1, h}},
                               {{-r1, h}, {0, top}}};
  const Rgba& c0 = tube.StartColour;
  const Rgba& c1 = tube.EndColour;
  gl.Translate(tube.Start.X, tube.Start.Y, tube.Start.Z);
  gl.Rotate(tube.AngleDeg, 0, 0, 1);
  gl.Begin(Primitive::Quads);
  if (!tube.Gradient) gl.Colour(c0.R, c0.G, c0.B, c0.A);
  for (int q = 0; q < 4; ++q) {
    if (tube.Gradient) gl.Colour(c0.R, c0.G, c0.B, c0.A);
    for (const auto& [y, z] : starts[q]) gl.Vertex(0, y, z);
    if (tube.Gradient) gl.Colour(c1.R, c1.G, c1.B, c1.A);
    for (const auto& [y, z] : ends[q]) gl.Vertex(d, y, z);
  }
  gl.End();
  gl.Rotate(-tube.AngleDeg, 0, 0, 1);
  gl.Translate(-tube.Start.X, -tube.Start.Y, -tube.Start.Z);
}

// The placements of the models. No matrix stack: each transform is undone
// by its inverse, in reverse order, around draw().
template <typename Gl, typename Draw>
void AtHull(Gl& gl, Point3 at, float angleDeg, Draw draw) {
  // The model is built three times larger than drawn.
  const float third = 1.0f / 3;
  gl.Translate(at.X, at.Y, at.Z);
  gl.Rotate(angleDeg, 0, 0, 1);
  gl.Scale(third, third, third);
  draw();
  gl.Scale(3, 3, 3);
  gl.Rotate(-angleDeg, 0, 0, 1);
  gl.Translate(-at.X, -at.Y, -at.Z);
}

// A weapon-1 shell body in its colour, a fireball's sphere, at `at`.
template <typename Gl, typename Draw>
void AtPoint(Gl& gl, Point3 at, Draw draw) {
  gl.Translate(at.X, at.Y, at.Z);
  draw();
  gl.Translate(-at.X, -at.Y, -at.Z);
}

// An arrow turned yawDeg about z, then -pitchDeg about y.
template <typename Gl, typename Draw>
void AtArrow(Gl& gl, Point3 at, float yawDeg, float pitchDeg, Draw draw) {
  gl.Translate(at.X, at.Y, at.Z);
  gl.Rotate(yawDeg, 0, 0, 1);
  gl.Rotate(-pitchDeg, 0, 1, 0);
  draw();
  gl.Rotate(pitchDeg, 0, 1, 0);
  gl.Rotate(-yawDeg, 0, 0, 1);
  gl.Translate(-at.X, -at.Y, -at.Z);
}

// Light 0: directional, shining from this direction in eye coordinates
// (mostly from above, behind the eye), grey ambient and diffuse light, no
// specular light. OpenGL's own scene ambient adds 0.2 grey.
inline constexpr Vertex LightDirection{250, 250, 900};
inline constexpr Rgba LightAmbient{Of255(100), Of255(100), Of255(100), Of255(80)};
inline constexpr Rgba LightDiffuse{Of255(100), Of255(100), Of255(100), Of255(40)};
inline constexpr float SceneAmbient = 0.2f;

inline constexpr Rgba MarkerShellColour{0.8f, 0.6f, 0.6f, 0.9f};
inline constexpr Rgba FireballColour{1, 0.8f, 0, 0.8f};
// A fireball's sphere: slices around z and stacks from pole to pole.
inline constexpr int FireballSlices = 16, FireballStacks = 16;

}  // namespace kestrune::shapes
